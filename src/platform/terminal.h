// The terminal backend: the virtual screen drawn with ncursesw, keys decoded from the terminal's bytes.
#pragma once
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"

namespace chemrep {

class TerminalBackend : public Backend {
 public:
  struct Options {
    FILE* out = nullptr;       // where the drawing goes
    int inFd = -1;             // where keys come from
    const char* term = nullptr;  // terminal type (nullptr: $TERM)
    bool realTerminal = true;  // a tty: raw mode, signals restore it, the size is followed
  };

  // Opens /dev/tty. Throws std::runtime_error when there is no terminal.
  static std::unique_ptr<TerminalBackend> OpenTty();
  explicit TerminalBackend(const Options& options);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenState& screen) override;
  std::optional<Key> ReadKey(int timeoutMs) override;
  void Beep() override;
  void Delay(int ms, bool endOnKey = false) override;

  // Gives the terminal back as it was (also done by the destructor and on fatal signals).
  void Restore();
  // Takes a new terminal size (a test's resize, or after SIGWINCH).
  void Resize(int rows, int cols);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ReadInput(int timeoutMs);  // waits for bytes (or a resize); true when bytes came
  void DecodeReady();
  std::deque<Key> ready_;
  KeyDecoder decoder_;
};

}  // namespace chemrep
