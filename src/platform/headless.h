// A display and keyboard for runs without a terminal (cron, setsid): nothing is drawn, every wait for
// a key is answered at once, and the text of every message window goes to a stream (standard error).
#pragma once
#include <ostream>

#include "platform/console.h"

namespace chemrep {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::ostream& messages) : messages_(messages) {}

  void Present(const ScreenState&) override {}
  // A wait is answered with Enter, as an analyst would dismiss a message; a poll finds no key.
  std::optional<Key> ReadKey(int timeoutMs) override;
  void Beep() override {}
  // Time is not spent waiting for a reader that is not there.
  void Delay(int, bool) override {}
  void MessageShown(std::string_view text) override;
  bool Draws() const override { return false; }

 private:
  std::ostream& messages_;
};

}  // namespace chemrep
