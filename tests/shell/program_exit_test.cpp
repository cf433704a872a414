// The exit: the Done line with the time and date, and only the 10cpi code to the printer.
#include <gtest/gtest.h>

#include "shell/program_exit.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Both tests run the program from start to end in the lab directory, with End and Enter queued as
// the keys that leave it, and then look at what is left on the screen or in the bytes the printer
// received.
class QuitTest : public Lab {};

TEST_F(QuitTest, ExitPrintsDoneWithTimeAndDateAndSendsOnlyThe10cpiCode) {
  WriteConfig();
  clock.now = DateTime{2025, 3, 7, 9, 5, 3, 99};
  keys.Keys({kEnd, kEnter});
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(At(12, 20, 29), "Done @ 09:05:03 on 03-07-2025");
  EXPECT_EQ(At(12, 49, 32), std::string(32, ' '));
  for (int r = 1; r <= kRows; ++r) {
    if (r == 12) continue;
    EXPECT_EQ(Row(r), std::string(80, ' ')) << "row " << r << " is cleared";
  }
  EXPECT_EQ(con.CursorRow() + 1, 13) << "the line is ended";
  EXPECT_EQ(con.CursorCol() + 1, 1);
  EXPECT_EQ(printer.bytes, "\x12") << "entry 10 of the demo codes, no line end";
  EXPECT_EQ(end.farewell, "Done @ 09:05:03 on 03-07-2025");
}

TEST_F(QuitTest, TheCodeIsSentAsItIsAndAnEmptyCodeSendsNothing) {
  WriteConfig();
  Write("PRINTER.CFG", "7\r\n10\r\n12\r\n15\r\n\r\n\r\n\r\n\r\n\r\n27,80,0\r\n27,64\r\n");
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  // The length is given because the code ends in a zero byte, where a plain C string would stop:
  // 27,80,0 must arrive as three bytes.
  EXPECT_EQ(printer.bytes, std::string("\x1B\x50\x00", 3));

  // Emptied so that the last check sees the second run alone.
  printer.bytes.clear();
  Write("PRINTER.CFG", "7\r\n10\r\n12\r\n15\r\n\r\n\r\n\r\n\r\n\r\n\r\n27,64\r\n");
  keys.Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(printer.bytes, "");
}

}  // namespace
}  // namespace chemrep::testing
