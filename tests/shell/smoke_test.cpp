// The program starts, shows its main menu and quits through the exit.
#include "support/lab.h"

namespace chemrep::testing {
namespace {

class Smoke : public Lab {};

TEST_F(Smoke, StartsAndQuitsThroughTheMenu) {
  WriteConfig();
  keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump(); })
      .Keys({kEnd, kEnter});
  ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(At(12, 20, 7), "Done @ ");
  EXPECT_EQ(printer.bytes, "\x12");
}

}  // namespace
}  // namespace chemrep::testing
