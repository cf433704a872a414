// Runs the program with no terminal: message windows become lines on standard error.
#include "platform/headless.h"

namespace chemrep {

std::optional<Key> HeadlessBackend::ReadKey(int timeoutMs) {
  if (timeoutMs == 0) return std::nullopt;
  return kEnter;
}

void HeadlessBackend::MessageShown(std::string_view text) {
  messages_ << text << '\n';
  messages_.flush();
}

}  // namespace chemrep
