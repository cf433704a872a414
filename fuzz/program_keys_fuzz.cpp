// The whole program on the demo laboratory under random keys, from the main menu on: every screen,
// editor and report the keys reach. Never a crash and never a hang (the fuzzer's time limit). The keys
// never hold '/' or '\', so that a directory typed on the settings screen stays inside the laboratory's
// temporary folder.
#include <iterator>
#include <string>

#include "core/program.h"
#include "fuzz_lab.h"
#include "shell/start_up.h"

using namespace chemrep;

namespace {

// Keys 0 to 23 are the program's named keys; the rest are the byte itself.
Key KeyOf(uint8_t b) {
  static const Key named[] = {kEnter, kEsc,  kTab,   kBackspace, kUp,   kDown,   kLeft, kRight,
                              kHome,  kEnd,  kPgUp,  kPgDn,      kF1,   kF2,     kF3,   kF4,
                              kF5,    kF6,   kF7,    kF8,        kF9,   kF10,    kDelete, kInsert};
  if (b < std::size(named)) return named[b];
  if (b == '/' || b == '\\') return 'N';
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterDemoLab();
  fuzz::RestoreDemoLab();
  fuzz::FuzzProgram program;
  program.keys = ScriptedBackend{};
  for (size_t i = 0; i < size && i < 4000; ++i) program.keys.Key1(KeyOf(data[i]));
  fuzz::Expecting([&] { RunProgram(program.p); });
  return 0;
}
