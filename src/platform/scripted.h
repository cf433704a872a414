// A display and keyboard for tests: keys come from a script, the screen is read back as cells.
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/console.h"

namespace chemrep {

// Thrown when the program waits for a key and the script has none left, so a test can never hang.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited for a key") {}
};

class ScriptedBackend : public Backend {
 public:
  // Queues keys, in order.
  ScriptedBackend& Keys(std::initializer_list<Key> keys);
  ScriptedBackend& Key1(Key key) { return Keys({key}); }
  // Queues each character of text as one key.
  ScriptedBackend& Type(std::string_view text);
  // Queues text followed by Enter.
  ScriptedBackend& Line(std::string_view text);
  // Queues a check that runs when the program next asks for a key (before that key is taken).
  ScriptedBackend& Then(std::function<void()> check);
  // Marks a moment of the script: the keys after it are typed later, so a look for a waiting key
  // (ReadKey with no wait) finds none here, while a wait for a key goes on to them.
  ScriptedBackend& Pause();

  size_t KeysLeft() const;

  void Present(const ScreenState& screen) override;
  std::optional<Key> ReadKey(int timeoutMs) override;
  void Beep() override { ++beeps; }
  void Delay(int ms, bool endOnKey = false) override {
    delays.push_back(ms);
    (void)endOnKey;
  }

  void MessageShown(std::string_view text) override { messages.emplace_back(text); }

  int beeps = 0;
  std::vector<std::string> messages;  // the texts of the message windows shown, in order
  int presents = 0;
  std::vector<int> delays;
  ScreenState shown;  // what the display showed at the last Present

 private:
  struct PauseMark {};
  std::deque<std::variant<Key, std::function<void()>, PauseMark>> script_;
};

}  // namespace chemrep
