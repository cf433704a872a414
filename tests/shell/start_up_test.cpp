// Start-up: the title screen, CHEMREP.CFG and PRINTER.CFG with their messages, and what a damaged
// file does (a message or the defaults, never a crash).
#include <gtest/gtest.h>

#include <cstdint>

#include "config/printer_codes.h"
#include "config/settings_file.h"
#include "shell/start_up.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// The status window of start-up: WinStatus (70 x 5) at column 5, row 18; its interior starts at
// screen row 20, column 7 (1-based), so window position (x, y) is row 20 + y, column 7 + x.
std::string WindowText(const Console& con, int x, int y, int count) { return con.TextAt(20 + y, 7 + x, count); }
// True when the window shows text at (x, y).
::testing::AssertionResult WindowShows(const Console& con, int x, int y, const std::string& text) {
  // Only as many characters as text has are compared, so whatever follows it in the window goes
  // unchecked. Position (16, 0) is screen row 20, column 23.
  const std::string got = WindowText(con, x, y, static_cast<int>(text.size()));
  if (got == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") the window shows \"" << got << "\"";
}

// A scripted keyboard that also keeps the screen as it was at each timed wait.
class DelayRecorder : public ScriptedBackend {
 public:
  // The base class handles the wait first and the screen is added after it, so delays.back() and
  // atDelay.back() belong to the same wait.
  void Delay(int ms, bool endOnKey) override {
    ScriptedBackend::Delay(ms, endOnKey);
    atDelay.push_back(shown);
  }
  std::vector<ScreenState> atDelay;
};

// Takes 1-based positions like the console's TextAt, while ScreenState counts from 0: column 12
// with 58 characters reads cells 11 to 68.
std::string TextOf(const ScreenState& s, int row1, int col1, int count) {
  std::string out;
  for (int c = col1 - 1; c < col1 - 1 + count; ++c) out += static_cast<char>(s.at(row1 - 1, c).ch);
  return out;
}

// Settings are compared as their file line, so one string comparison covers every item written
// there. The same text also serves as a valid CHEMREP.CFG.
std::string Defaults() { return SettingsLine(Settings{}); }

class StartUpTest : public Lab {
 protected:
  // The frame is one row and one column inside the 1-based count: origin (5, 18) puts its corner
  // at column 6, row 19. 70 columns end at 75 and 5 rows end at 23; the bottom edge is 1 + 68 + 1
  // characters.
  void ExpectStatusBox() {
    EXPECT_EQ(At(19, 6, 1), "\xC9");
    EXPECT_EQ(At(19, 75, 1), "\xBB");
    EXPECT_EQ(At(23, 6, 70), "\xC8" + std::string(68, '\xCD') + "\xBC");
    EXPECT_EQ(AttrAt(19, 6), 0x0F);
  }
  void ExpectMainMenu() { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump(); }
};

TEST_F(StartUpTest, WindowsAndStateAreSetUp) {
  WriteConfig();
  StartUpOnly();
  // A window's number is the index of its row here; {0, 0} fills row 0 so that number 1 finds {40,
  // 12}.
  const int sizes[6][2] = {{0, 0}, {40, 12}, {60, 8}, {70, 5}, {60, 9}, {60, 5}};
  for (WindowId w : {kSmallWindow, kMessageWindow, kStatusWindow, kTallWindow, kShortWindow}) {
    const WindowDefinition& d = p.windows.Definition(w);
    EXPECT_TRUE(d.defined) << w.number;
    EXPECT_EQ(d.width, sizes[w.number][0]) << w.number;
    EXPECT_EQ(d.height, sizes[w.number][1]) << w.number;
    EXPECT_TRUE(d.border) << w.number;
  }
  // With the loop above this shows that no further window is defined; defining one does not open
  // it.
  EXPECT_EQ(p.windows.DefinedCount(), 5);
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(p.windows.TextAttribute(), 0x0F) << "TextColor on TextBack for what follows";
  // The title screen is up while the files load and no key was waited for.
  EXPECT_EQ(At(5, 37, 7), "CHEMREP");
  EXPECT_EQ(At(8, 34, 14), "VERSION   3.10");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(StartUpTest, MissingSettingsShowTheMessageForFiveSecondsThenTheMenu) {
  // With the printer file in place, the missing settings are the only thing to warn about.
  Write("PRINTER.CFG", DotMatrixPrinterCfg());
  // The fixture's own program runs on the plain keyboard, so recording the waits takes a separate
  // console and program.
  DelayRecorder rec;
  Console rcon(rec);
  Program rp(rcon, printer, clock);
  rec.Then([&] { EXPECT_EQ(rcon.TextAt(3, 37, 10), "MAIN  MENU"); }).Keys({kEnd, kEnter});
  // RunProgram leaves by throwing ProgramEnd; rp is declared outside the try so that its state can
  // still be checked afterwards.
  try {
    RunProgram(rp);
  } catch (const ProgramEnd&) {
  }
  // The message stays for 5000 ms of elapsed time, not until a key.
  ASSERT_FALSE(rec.delays.empty());
  // The title makes a timed wait of its own earlier, so the message's wait is the last one, not
  // the first.
  EXPECT_EQ(rec.delays.back(), 5000);
  const ScreenState& during = rec.atDelay.back();
  EXPECT_EQ(TextOf(during, 21, 12, 58), "CHEMREP.CFG file missing  - defaults in effect - do CONFIG");
  EXPECT_EQ(TextOf(during, 19, 6, 1), "\xC9");
  EXPECT_EQ(TextOf(during, 5, 37, 7), "CHEMREP") << "the title screen stays behind the message";
  EXPECT_EQ(SettingsLine(rp.settings), Defaults());
  EXPECT_EQ(rp.windows.OpenCount(), 0);
  EXPECT_EQ(rec.KeysLeft(), 0u);
}

TEST_F(StartUpTest, OldSettingsFileShowsBothLinesAndWaitsForAKey) {
  // The line has all 12 items of format 11, so the format number 10 alone makes it an old file.
  // Loading it anyway would show, for instance as 60 lines per page where the default is 40.
  Write("CHEMREP.CFG", " 10 ,C:\\LAB\\,C:\\QUAN\\,N,60,Y,1,N,Y,Y,N, 1 \r\n");
  Write("PRINTER.CFG", DotMatrixPrinterCfg());
  keys.Then([&] {
        EXPECT_TRUE(WindowShows(con, 16, 0, " An OLD CHEMREP.CFG file was found"));
        EXPECT_TRUE(WindowShows(con, 4, 1, " The file was not loaded  - defaults in effect - do CONFIG"));
        ExpectStatusBox();
        EXPECT_EQ(p.windows.OpenCount(), 1);
      })
      .Pause()
      .Key1('x')
      .Then([&] { ExpectMainMenu(); })
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(SettingsLine(p.settings), Defaults());
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(keys.delays.size(), 1u) << "only the title's pause, no 5-second wait";
}

// Keys typed while the title is up (to pass it) do not close a warning unread: each warning waits for
// a key pressed after it was shown.
TEST_F(StartUpTest, TypeAheadFromTheTitleLeavesEachWarningWaiting) {
  Write("CHEMREP.CFG", " 10 ,C:\\LAB\\,C:\\QUAN\\,N,60,Y,1,N,Y,Y,N, 1 \r\n");
  // Counts the checks that really ran: a scripted step that was never reached would otherwise pass
  // unnoticed.
  int warnings = 0;
  // If start-up did not discard these two keys, they would answer the warnings before anyone could
  // read them.
  keys.Keys({kEnter, kEnter})  // typed during the title
      .Pause()
      .Then([&] {
        EXPECT_TRUE(WindowShows(con, 16, 0, " An OLD CHEMREP.CFG file was found")) << ScreenDump();
        ++warnings;
      })
      .Key1(' ')
      .Pause()
      .Then([&] {
        EXPECT_TRUE(WindowShows(con, 5, 1, "PRINTER.CFG file missing  - NO DEFAULTS - do CONFIG")) << ScreenDump();
        ++warnings;
      })
      .Key1(' ')
      .Then([&] { ExpectMainMenu(); })
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(warnings, 2);
}

// A file of the right format number that cannot be read whole, and damaged files, are old files:
// the message, the defaults, no crash.
TEST_F(StartUpTest, DamagedSettingsFilesKeepTheDefaults) {
  std::string garbage;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  uint32_t x = 12345;
  for (int i = 0; i < 4096; ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition. The top byte is taken because the low
    // bits of such a generator repeat after short periods; the first byte comes out as 0xD3.
    x = x * 1103515245u + 12345u;
    garbage += static_cast<char>(x >> 24);
  }
  // Every entry must end in the old-file warning. The " 11A" line otherwise holds the default
  // values, so for it the warning, not the settings, tells a refusal from a load.
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"binary garbage", garbage},
      {"format 11 but too few items", " 11 ,A\\,B\\,N,60\r\n"},
      {"format 11 but the last item is not a number", " 11 ,,,N,60,Y,1,N,Y,Y,N, X \r\n"},
      {"format number with letters", " 11A ,,,Y,40,N,50 ,Y,N,N,Y, 0 \r\n"},
      {"a very long line", std::string(1 << 20, 'A') + "\r\n"},
      {"only a line end", "\r\n"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Write("CHEMREP.CFG", bytes);
    Write("PRINTER.CFG", DotMatrixPrinterCfg());
    // The same program serves all cases, so a directory that no file names shows that each
    // start-up really puts the defaults back.
    p.settings.FilesDir = "SENTINEL/";
    bool shown = false;
    // The window is gone once the key is taken, so its text is tested while it is up and the
    // result kept for after start-up.
    keys.Then([&] { shown = WindowShows(con, 16, 0, " An OLD CHEMREP.CFG file was found"); }).Pause().Key1(kEnter);
    StartUpOnly();
    EXPECT_TRUE(shown) << ScreenDump();
    EXPECT_EQ(SettingsLine(p.settings), Defaults());
    EXPECT_EQ(keys.KeysLeft(), 0u);
  }
}

TEST_F(StartUpTest, SettingsAreReadInFileOrder) {
  // Items: format, FilesDir, QuanDir, PrintJValues, LinesPerPage, PrintCas, UJCutoff,
  // PrintSurrogates, PrintDilution, PrintMoisture, TwoColumns, UseCode.
  Write("CHEMREP.CFG", " 11 ,LAB\\FILES\\,  QUAN\\ ,Y,55,N,75 ,N,N,N,N, 1 \r\n");
  Write("PRINTER.CFG", DotMatrixPrinterCfg());
  StartUpOnly();
  const Settings& s = p.settings;
  EXPECT_EQ(s.FilesDir, "LAB/FILES/");
  EXPECT_EQ(s.QuanDir, "QUAN/") << "blanks around a directory are dropped";
  EXPECT_EQ(s.PrintJValues, "Y");
  EXPECT_EQ(s.LinesPerPage, "55");
  // Trimmed before comparing, because the item in the file is followed by a blank.
  EXPECT_EQ(Trim(s.UJCutoff), "75");
  EXPECT_EQ(s.UseCode, 1);
  EXPECT_EQ(keys.KeysLeft(), 0u);

  // Each yes/no item on its own, so that no two can be swapped unseen.
  const char* names[] = {"PrintCas", "PrintSurrogates", "PrintDilution", "PrintMoisture", "TwoColumns"};
  for (int which = 0; which < 5; ++which) {
    std::string yn[5] = {"N", "N", "N", "N", "N"};
    // One Y moves through five items: with which = 1 the line reads " 11 ,,,N,40,N,1,Y,N,N,N, 0 ".
    // The first flag stands before the cutoff and the other four after it.
    yn[which] = "Y";
    Write("CHEMREP.CFG", " 11 ,,,N,40," + yn[0] + ",1," + yn[1] + "," + yn[2] + "," + yn[3] + "," + yn[4] + ", 0 \r\n");
    StartUpOnly();
    // names, yn and got share one order; a change to one must be made in all three.
    const std::string got[5] = {p.settings.PrintCas, p.settings.PrintSurrogates, p.settings.PrintDilution,
                                p.settings.PrintMoisture, p.settings.TwoColumns};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], yn[i]) << names[i] << " with " << names[which] << " set";
    EXPECT_EQ(p.settings.PrintJValues, "N");
    EXPECT_EQ(p.settings.UseCode, 0);
  }
}

TEST_F(StartUpTest, DefaultsSavedUnchangedReadBackTheSame) {
  Write("CHEMREP.CFG", " 11 ,,,Y,40,N,50 ,Y,N,N,Y, 0 \r\n");
  Write("PRINTER.CFG", DotMatrixPrinterCfg());
  p.settings.PrintCas = "Y";  // changed before, so that the load shows
  StartUpOnly();
  // The file written above spells out the defaults, so the loaded settings must turn back into
  // exactly the default line.
  EXPECT_EQ(SettingsLine(p.settings), Defaults());
  EXPECT_EQ(p.settings.FilesDir, "");
  EXPECT_EQ(p.settings.QuanDir, "");
}

TEST_F(StartUpTest, MissingPrinterCodesShowTheMessageUntilAKeyAndLeaveEveryCodeEmpty) {
  Write("CHEMREP.CFG", Defaults());
  // Filled beforehand so that an entry left untouched can be told from one that was emptied.
  for (auto& code : p.PrinterCodes) code = "old";
  keys.Then([&] {
        EXPECT_TRUE(WindowShows(con, 5, 1, "PRINTER.CFG file missing  - NO DEFAULTS - do CONFIG"));
        ExpectStatusBox();
      })
      .Pause()
      .Key1(' ')
      .Then([&] { ExpectMainMenu(); })
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(p.PrinterCodes[k - 1], "") << "entry " << k;
  EXPECT_EQ(printer.bytes, "") << "the exit sends the empty 10cpi code: nothing";
}

TEST_F(StartUpTest, BothFilesMissingShowBothMessagesInTurn) {
  DelayRecorder rec;
  Console rcon(rec);
  Program rp(rcon, printer, clock);
  rec.Then([&] {
       EXPECT_EQ(rcon.TextAt(21, 12, 51), "PRINTER.CFG file missing  - NO DEFAULTS - do CONFIG");
       // This runs while the printer warning is up; the 5-second wait already being recorded
       // proves the order of the two messages.
       EXPECT_EQ(rec.delays.back(), 5000) << "the settings message came first";
     })
      .Pause()
      .Key1(kEnter)
      .Then([&] { EXPECT_EQ(rcon.TextAt(3, 37, 10), "MAIN  MENU"); })
      .Keys({kEnd, kEnter});
  try {
    RunProgram(rp);
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(rec.KeysLeft(), 0u);
}

TEST_F(StartUpTest, PrinterLineOutsideTheByteRangeIsRefusedByLine) {
  Write("CHEMREP.CFG", Defaults());
  Write("PRINTER.CFG", "7\r\n10\r\n12\r\n15,256\r\n27,87,1\r\n27,45,1\r\n27,45,0\r\n-1\r\n27,70\r\n18\r\n27,64\r\n");
  keys.Then([&] {
        // Both interior rows, 68 characters each, are joined, so the test does not depend on which
        // row names the line.
        const std::string window = WindowText(con, 0, 0, 68) + WindowText(con, 0, 1, 68);
        EXPECT_NE(window.find("PRINTER.CFG line 4 "), std::string::npos) << window;
      })
      .Pause()
      .Key1(kEnter)
      .Then([&] {
        const std::string window = WindowText(con, 0, 0, 68) + WindowText(con, 0, 1, 68);
        EXPECT_NE(window.find("PRINTER.CFG line 8 "), std::string::npos) << window;
      })
      .Pause()
      .Key1(kEnter)
      .Then([&] { ExpectMainMenu(); })
      .Keys({kEnd, kEnter});
  RunProgramToEnd();
  EXPECT_EQ(p.PrinterCodes[kCodeCompressed], "");
  EXPECT_EQ(p.PrinterCodes[kCodeEmphasizedOn], "");
  EXPECT_EQ(p.PrinterCodes[kCodeFormFeed], "\x0C");
  EXPECT_EQ(p.PrinterCodes[kCodeEmphasizedOff], "\x1B\x46");
  EXPECT_EQ(printer.bytes, "\x12");
}

class PrinterCodesLoad : public Lab {
 protected:
  // Calls the loader without the rest of start-up, so refused lines are read from its result
  // instead of from warnings on the screen. Every entry starts as "old", which shows any the
  // loader skips.
  PrinterLoad Load(const std::string& file) {
    Write("PRINTER.CFG", file);
    for (auto& code : p.PrinterCodes) code = "old";
    return LoadPrinterCodes(p);
  }
};

TEST_F(PrinterCodesLoad, LinesBecomeCodeBytes) {
  struct {
    const char* line;
    // A std::string, since codes may contain zero bytes; those are built with an explicit length
    // because a plain literal would end at the first one.
    std::string code;
  } cases[] = {
      {"27,69", "\x1B\x45"},
      {"  27,  69", "\x1B\x45"},
      {"27,69   ", "\x1B\x45"},
      {"NONE", "NONE"},
      {"27,0,15", std::string("\x1B\0\x0F", 3)},
      {"27,", "\x1B"},
      {"0", std::string(1, '\0')},
      {"", ""},
      {"2.5,3.5,27.5,26.5", "\x02\x04\x1C\x1A"},  // halves go to the even neighbour
      {"27,32", "\x1B"},                         // a trailing byte 32 is dropped at start-up
      {"254.5,0.4,32,32", std::string("\xFE\0", 2)},
  };
  std::string file;
  for (const auto& c : cases) file += std::string(c.line) + "\r\n";
  // The loop below pairs entry k with case k - 1, and the extra line is the 12th only while there
  // are exactly 11 cases.
  ASSERT_EQ(std::size(cases), 11u);
  file += "256\r\n";  // a 12th line is not read (it would be refused)
  const PrinterLoad load = Load(file);
  EXPECT_FALSE(load.missing);
  EXPECT_TRUE(load.refusedLines.empty());
  // Halves round to even: 2.5 gives 2, 3.5 gives 4, 27.5 gives 28 (0x1C) and 26.5 gives 26 (0x1A).
  // Trailing 32s are dropped however many there are, so 254.5,0.4,32,32 leaves 0xFE and 0.
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(p.PrinterCodes[k - 1], cases[k - 1].code) << "line " << k << ": " << cases[k - 1].line;
}

TEST_F(PrinterCodesLoad, MissingLinesLeaveEntriesEmpty) {
  const PrinterLoad load = Load("7\n10\n");  // LF line ends are read too
  EXPECT_FALSE(load.missing);
  EXPECT_EQ(p.PrinterCodes[kCodeBell], "\x07");
  EXPECT_EQ(p.PrinterCodes[kCodeLineFeed], "\x0A");
  for (int k = 3; k <= 11; ++k) EXPECT_EQ(p.PrinterCodes[k - 1], "") << k;
}

TEST_F(PrinterCodesLoad, LinesThatAreNotByteValuesAreRefused) {
  const PrinterLoad load =
      Load("256\r\n-1\r\n1e30\r\n99999999999999999999\r\n27,300,1\r\n255.5\r\n255\r\n-0.4\r\nESC\r\n27,,15\r\n");
  EXPECT_EQ(load.refusedLines, (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 10}));
  EXPECT_EQ(p.PrinterCodes[8], "") << "letters send no 0 byte";
  EXPECT_EQ(p.PrinterCodes[9], "");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(p.PrinterCodes[k - 1], "") << k;
  EXPECT_EQ(p.PrinterCodes[kCodeUnderlineOff], "\xFF");
  EXPECT_EQ(p.PrinterCodes[kCodeEmphasizedOn], std::string(1, '\0'));
}

TEST_F(PrinterCodesLoad, DamagedFilesGiveCodesOrEmptyEntriesNeverACrash) {
  std::string garbage;
  // Seeded with a constant, so the damaged file is the same on every run.
  uint32_t x = 777;
  for (int i = 0; i < 8192; ++i) {
    x = x * 1664525u + 1013904223u;
    garbage += static_cast<char>(x >> 24);
  }
  std::string longLine;
  for (int i = 0; i < 100000; ++i) longLine += "27,";
  // The literal is split after \x1A because a hex escape takes in all hex digits that follow, and
  // 27 would become part of it.
  for (const std::string& file : {garbage, std::string(), longLine + "\r\n18\r\n", std::string("\x1A" "27\r\n")}) {
    const PrinterLoad load = Load(file);
    // An empty file still counts as present; missing is for a file that is not there.
    EXPECT_FALSE(load.missing);
    for (int k = 1; k <= 11; ++k) EXPECT_NE(p.PrinterCodes[k - 1], "old") << k;
  }
  // The long line is one code of 100000 ESC bytes; the end-of-file byte ends the file.
  Load(longLine + "\r\n18\r\n");
  // 100000 times "27," gives one byte each, and the comma at the end adds none.
  EXPECT_EQ(p.PrinterCodes[kCodeBell], std::string(100000, '\x1B'));
  EXPECT_EQ(p.PrinterCodes[kCodeLineFeed], "\x12");
  Load("\x1A" "27\r\n");
  EXPECT_EQ(p.PrinterCodes[kCodeBell], "");
}

TEST_F(StartUpTest, GarbagePrinterFileNeverStopsTheStart) {
  Write("CHEMREP.CFG", Defaults());
  std::string garbage;
  // 37 is odd, so any 256 steps in a row produce every byte value once; the first are 11, 48 and
  // 85.
  for (int i = 0; i < 2000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  Write("PRINTER.CFG", garbage);
  for (int i = 0; i < 11; ++i) keys.Pause().Key1(kEnter);  // one for each refused line at most
  StartUpOnly();
  // The number of warnings is left open, so unused keys are not checked; what counts is that
  // start-up returns with every window closed.
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

}  // namespace
}  // namespace chemrep::testing
