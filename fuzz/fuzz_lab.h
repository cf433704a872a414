// What every reader harness shares: a temporary lab directory as the current directory, the
// program's state on a scripted keyboard, and the failures a reader may end with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/program.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "platform/scripted.h"

namespace chemrep::fuzz {

// Makes the temporary lab directory (once per process) the current directory, with plain settings
// (reference files here, quan files in quan/) and printer codes.
void EnterLab();

// Makes a copy of the demo laboratory (settings, reference files, hold files, quan files, batch list)
// the current directory, once per process, three folders below a temporary directory of its own so
// that a directory typed as ".." still stays inside it.
void EnterDemoLab();
// Puts the demo laboratory back as it was copied: files changed are written again, files a run added
// (printed pages, archives, worksheets) are removed.
void RestoreDemoLab();

// A file of the lab, written whole.
void WriteLabFile(const std::string& name, std::string_view bytes);

// The fuzzer's bytes as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A freshly started program: windows, settings and printer codes as start-up leaves them. Keys for
// the messages a reader may show; when they run out the reader's step ends as at any other wait.
struct FuzzProgram {
  FuzzProgram();
  ScriptedBackend keys;
  Console con{keys};
  MemoryPrinter printer;
  FixedClock clock;
  Program p{con, printer, clock};
};

// Runs a reader; the ways the program's own readers end on bad input (a numbered failure, the end of
// the program after a fatal one, a message waiting for a key) are expected. Anything else escapes
// and is a finding.
template <typename F>
void Expecting(F&& reader) {
  try {
    reader();
  } catch (const Failure&) {
  } catch (const ProgramEnd&) {
  } catch (const ScriptExhausted&) {
  }
}

}  // namespace chemrep::fuzz
