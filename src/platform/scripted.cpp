// The scripted keyboard and display that lets tests drive the whole program.
#include "platform/scripted.h"

namespace chemrep {

ScriptedBackend& ScriptedBackend::Keys(std::initializer_list<Key> keys) {
  for (Key k : keys) script_.emplace_back(k);
  return *this;
}

ScriptedBackend& ScriptedBackend::Type(std::string_view text) {
  // Going through unsigned char keeps byte 0x82 as 130; where char is signed, a direct cast would
  // start from -126.
  for (char c : text) script_.emplace_back(static_cast<Key>(static_cast<unsigned char>(c)));
  return *this;
}

ScriptedBackend& ScriptedBackend::Line(std::string_view text) {
  Type(text);
  return Key1(kEnter);
}

ScriptedBackend& ScriptedBackend::Then(std::function<void()> check) {
  script_.emplace_back(std::move(check));
  return *this;
}

ScriptedBackend& ScriptedBackend::Pause() {
  script_.emplace_back(PauseMark{});
  return *this;
}

size_t ScriptedBackend::KeysLeft() const {
  size_t n = 0;
  for (const auto& item : script_)
    if (std::holds_alternative<Key>(item)) ++n;
  return n;
}

void ScriptedBackend::Present(const ScreenState& screen) {
  shown = screen;
  ++presents;
}

std::optional<Key> ScriptedBackend::ReadKey(int timeoutMs) {
  while (!script_.empty() && !std::holds_alternative<Key>(script_.front())) {
    if (std::holds_alternative<PauseMark>(script_.front())) {
      script_.pop_front();
      // The mark is used up by the look that meets it: after Type("A").Pause().Type("B"), three
      // ReadKey(0) calls give A, nothing, then B.
      if (timeoutMs == 0) return std::nullopt;  // nothing typed yet at this moment
      continue;
    }
    auto check = std::get<std::function<void()>>(script_.front());
    // Removed before it runs, so a check that itself reads a key does not meet itself again; items
    // it queues go behind the rest of the script.
    script_.pop_front();
    check();
  }
  if (script_.empty()) {
    // Checks at the script's end have already run by here, even with no key after them.
    if (timeoutMs == 0) return std::nullopt;
    throw ScriptExhausted();
  }
  Key k = std::get<Key>(script_.front());
  script_.pop_front();
  return k;
}

}  // namespace chemrep
