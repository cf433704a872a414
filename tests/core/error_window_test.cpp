// The error handler: each failure's message lines at their places, the windows it closes, and
// which failures end the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/error_window.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

// Drives the error handler with scripted keys and reads back what it drew. A test queues a check
// and a key before the call, because the handler draws its window and then waits: the check looks
// at the screen during that wait, and the key lets the call go on. Screen cells, open windows and
// the lines in keys.messages are looked at afterwards. One test walks a table of failure numbers;
// the others cover notices, windows already open, missing or unreadable files, refusals and work
// that goes on after a failure.
struct Line {
  // Column and row inside the message window, both from 0: {15, 2} is drawn at screen column 11 +
  // 15 = 26, row 7 + 2 = 9.
  int x, y;
  std::string text;
};
// Ends means ReportError leaves by throwing ProgramEnd with a code other than 0; Returns means it
// comes back with the screen as it was.
enum class After { Returns, Ends };
struct ErrorRow {
  int16_t number;
  // 0 makes the test report a FileKind::Quan, any other value a FileKind::Program. Failure 53 has
  // a row for each, since its lines depend on the kind.
  int16_t missingFileKind;
  std::vector<Line> lines;
  After action;
};

const std::string kName = "QUANDATA/VOA0412.D01";

const std::vector<ErrorRow>& Table() {
  // The closing line with a full stop. The rows for 53 and 61 spell theirs out because it has none
  // there, and those for 24 and 71 have wording of their own.
  const std::string cont = "Press any key to continue.";
  static const std::vector<ErrorRow> rows = {
      {1, 0, {{15, 2, "Not Currently Implemented."}, {16, 5, cont}}, After::Returns},
      {53, 0,
       {{5, 0, "Quan file " + kName + " does not exist!"},
        {7, 2, "Verify filename and/or make sure file is"},
        {10, 3, "in the specified DRIVE:\\PATH."},
        {16, 5, "Press any key to continue"}},
       After::Returns},
      {53, 1,
       {{16, 0, "An CHEMREP file is missing!"},
        {20, 1, kName},
        {15, 3, "Need to run file maintainence."},
        {16, 5, "Press any key to continue"}},
       After::Returns},
      {61, 0,
       {{24, 0, "DISK FULL"}, {3, 2, "CHEMREP needs disk space for temporary file storage."},
        {16, 5, "Press any key to continue"}},
       After::Returns},
      // The device that failed is named under the heading.
      {24, 0,
       {{21, 0, "DEVICE UNAVAILABLE"}, {19, 1, kName}, {22, 2, "** please fix **"},
        {14, 5, "Press any key when device ready."}},
       After::Returns},
      {54, 0, {{22, 0, "Bad file mode"}, {10, 2, "A disk READ or WRITE error has occured"}, {16, 5, cont}}, After::Returns},
      {64, 0, {{17, 2, "Illegal file name used."}, {16, 5, cont}}, After::Returns},
      {57, 0,
       {{18, 0, "FATAL device I/O error!"}, {6, 2, "You will need to restart the program to continue."}, {16, 5, cont}},
       After::Ends},
      {68, 0, {{19, 0, "Device unavailable"}, {13, 2, "Accessed device is not on-line."}, {16, 5, cont}}, After::Returns},
      {72, 0, {{21, 0, "Disk media error!"}, {6, 2, "A physical flaw has been detected on the disk."}, {16, 5, cont}},
       After::Returns},
      {71, 0,
       {{18, 0, "Disk drive not ready!"}, {5, 2, "Disk door open or disk not in accessed drive."},
        {12, 5, "Fix and press any key to continue."}},
       After::Returns},
      {11, 0, {{18, 2, "Division by zero error."}, {16, 5, cont}}, After::Returns},
      {58, 0, {{23, 2, "FILE exists"}, {16, 5, cont}}, After::Returns},
      {55, 0, {{22, 2, "File already open"}, {16, 5, cont}}, After::Returns},
      {51, 0, {{17, 2, "Compiler internal error."}, {16, 5, cont}}, After::Ends},
      {7, 0, {{22, 1, "OUT OF MEMORY"}, {8, 3, "You will need to add memory to run CHEMREP."}, {16, 5, cont}}, After::Ends},
      {14, 0, {{5, 2, "Out of string space - not enough memory allocated"}, {16, 5, cont}}, After::Ends},
      {6, 0, {{19, 2, "Calculation overflow"}, {16, 5, cont}}, After::Returns},
      {76, 0, {{22, 2, "PATH not found"}, {19, 3, kName}, {16, 5, cont}}, After::Returns},  // and the path
      {75, 0, {{18, 2, "PATH/FILE access error"}, {16, 5, cont}}, After::Returns},
      {70, 0, {{7, 2, "Attempted to write to a WRITE PROTECTED disk."}, {16, 5, cont}}, After::Returns},
      {5, 0, {{19, 2, "Undefined error :  5"}, {16, 5, cont}}, After::Returns},
      {999, 0, {{19, 2, "Undefined error :  999"}, {16, 5, cont}}, After::Returns},
  };
  return rows;
}

class ErrorsTest : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    p.windows.Reset();
    p.windows.Define(40, 12, true);
    // 60 by 8 with the frame, so 58 by 6 inside: the only size here that fits the message window's
    // frame at columns 10 to 69 and rows 6 to 13.
    p.windows.Define(60, 8, true);
    p.windows.Define(70, 5, true);
    p.windows.Define(60, 9, true);
    p.windows.Define(60, 5, true);
  }
  // Letters and attributes depend on the place, so a cell left over or put back elsewhere shows.
  // Row 1, column 2 and row 2, column 1 both get 'd', but their attributes are 1 + 5 = 6 and 1 + 7
  // = 8.
  void FillPattern() {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        con.Put(r, c, static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>(1 + (r * 3 + c) % 200));
  }
};

// WinMessage is at column 9, row 5; its 58 x 6 interior starts at screen row 7, column 11 (1-based).
TEST_F(ErrorsTest, EveryRowShowsItsLinesAtTheirPlaces) {
  for (const ErrorRow& row : Table()) {
    SCOPED_TRACE("failure " + std::to_string(row.number) + " kind " + std::to_string(row.missingFileKind));
    // Filled again for each row, because a failure that ends the program leaves the screen
    // cleared.
    FillPattern();
    const ScreenState before = con.screen();
    // The failure names the file as the file layer gives it, trailing blanks and all.
    Failure failure(row.number, "test", kName + "   ");
    failure.kind = row.missingFileKind == 0 ? FileKind::Quan : FileKind::Program;
    keys.Then([&] {
          // Starts from blanks and lays the expected texts over them, so comparing whole rows also
          // proves that nothing else is in the window and no pattern shows through.
          std::vector<std::string> interior(6, std::string(58, ' '));
          for (const Line& l : row.lines) interior[static_cast<size_t>(l.y)].replace(static_cast<size_t>(l.x), l.text.size(), l.text);
          for (int y = 0; y < 6; ++y) EXPECT_EQ(At(7 + y, 11, 58), interior[static_cast<size_t>(y)]) << "line " << y;
          for (const Line& l : row.lines) EXPECT_EQ(AttrAt(7 + l.y, 11 + l.x), 0x0F) << l.text;
          EXPECT_EQ(At(6, 10, 60), "\xC9" + std::string(58, '\xCD') + "\xBB");
          EXPECT_EQ(At(13, 10, 60), "\xC8" + std::string(58, '\xCD') + "\xBC");
          EXPECT_EQ(At(9, 10, 1), "\xBA");
          EXPECT_EQ(At(9, 69, 1), "\xBA");
          EXPECT_EQ(AttrAt(6, 10), 0x0F);
        })
        .Key1('x');
    bool ended = false;
    try {
      ReportError(p, failure);
    } catch (const ProgramEnd& end) {
      ended = true;
      EXPECT_NE(end.code, 0);
    }
    // A key left over would be taken by the next row, together with this row's check.
    EXPECT_EQ(keys.KeysLeft(), 0u) << "it waited for a key";
    // A display that draws nothing gets the window as one line: the number, then the lines.
    ASSERT_FALSE(keys.messages.empty());
    const std::string& line = keys.messages.back();
    EXPECT_EQ(line.rfind(std::to_string(row.number) + ": " + row.lines.front().text, 0), 0u) << line;
    // Without its first letter the text is found whether it is written with a capital or not.
    EXPECT_EQ(line.find("ress any key"), std::string::npos) << line;
    if (row.action == After::Ends) {
      EXPECT_TRUE(ended) << "a fatal failure ends the program";
      for (int r = 1; r <= kRows; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << "the screen is cleared";
    } else {
      EXPECT_FALSE(ended);
      EXPECT_EQ(con.screen().cells, before.cells) << "the message window is closed";
      EXPECT_EQ(p.windows.OpenCount(), 0);
    }
  }
}

TEST_F(ErrorsTest, FailuresAndNoticesAreOneLineEachForADisplayThatDrawsNothing) {
  Failure missing(kFileNotFound, "test", "quan/RUN9.VO   ");
  missing.kind = FileKind::Quan;
  keys.Keys({kEnter, kEnter, kEnter});
  ReportError(p, missing);
  ReportError(p, Failure(kDiskFull, "test"));
  ShowNotice(p, {"The name list ref/NAMES.VOW has no target compounds:", "no Form I data sheet is printed."});
  // The lines are joined by one blank, the line asking for a key is left out, and a notice has no
  // number in front.
  EXPECT_EQ(keys.messages,
            (std::vector<std::string>{"53: Quan file quan/RUN9.VO does not exist! Verify filename and/or make sure "
                                      "file is in the specified DRIVE:\\PATH.",
                                      "61: DISK FULL CHEMREP needs disk space for temporary file storage.",
                                      "The name list ref/NAMES.VOW has no target compounds: no Form I data sheet "
                                      "is printed."}));
}

TEST_F(ErrorsTest, OpenMessageWindowsCloseWithTheErrorWindow) {
  FillPattern();
  // Taken before the first window opens, so equal cells at the end mean that all three windows are
  // undone, not just the error window.
  const ScreenState before = con.screen();
  p.windows.Open(kSmallWindow, {2, 1}, kMessageStyle);
  p.windows.Print("READING QUAN FILES");
  p.windows.Open(kTallWindow, {15, 12}, kWorkingStyle);
  keys.Key1(kEnter);
  ReportError(p, Failure(kDiskFull, "test"));
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(con.screen().cells, before.cells) << "both windows are gone with the error window";
}

TEST_F(ErrorsTest, MissingFileIsTheOneCheckedWithoutTrailingBlanks) {
  Write("FIRST.D01", "");
  // The message has 45 characters, and the 3 blanks that make up 48 show that nothing follows it.
  // Blanks kept from the name would push "does not exist!" to the right.
  keys.Then([&] { EXPECT_EQ(At(7, 16, 48), "Quan file LAB/QUAN/SECOND.D01 does not exist!   "); }).Key1(kEnter);
  // The empty file counts as there. A report here would use up the check and the key meant for the
  // second file.
  EXPECT_FALSE(ReportIfMissing(p, "FIRST.D01", FileKind::Quan)) << "a file that is there is no failure";
  EXPECT_TRUE(ReportIfMissing(p, "LAB/QUAN/SECOND.D01      ", FileKind::Quan));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// A name list that is there but cannot be read is no missing file: the message says it cannot be read
// and why, so no one recreates a list that exists.
TEST_F(ErrorsTest, AFileThatCannotBeReadIsNotReportedMissing) {
  std::filesystem::create_symlink("NAMES.VOS", dir / "NAMES.VOS");  // a link to itself opens as no file
  keys.Then([&] {
        const std::string screen = ScreenDump();
        EXPECT_EQ(screen.find("missing"), std::string::npos) << screen;
        for (const char* line : {"A CHEMREP file cannot be read!", "NAMES.VOS", "Too many levels of symbolic links"})
          EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
      })
      .Key1(kEnter);
  EXPECT_TRUE(ReportIfMissing(p, "NAMES.VOS"));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  if (::geteuid() != 0) {  // permissions do not stop the superuser
    // The link has to go first: while it points to itself, the name cannot be opened for writing
    // either.
    std::filesystem::remove(dir / "NAMES.VOS");
    Write("NAMES.VOS", "a list");
    std::filesystem::permissions(dir / "NAMES.VOS", std::filesystem::perms::none);
    keys.Then([&] { EXPECT_NE(ScreenDump().find("Permission denied"), std::string::npos) << ScreenDump(); })
        .Key1(kEnter);
    EXPECT_TRUE(ReportIfMissing(p, "NAMES.VOS"));
  }
}

TEST_F(ErrorsTest, ARefusalShowsItsLinesCentredAndAFailureNineWithoutThemIsUndefined) {
  keys.Then([&] {
        // Centred in 58 columns, halves rounded down: (58 - 39) / 2 = 9, (58 - 13) / 2 = 22 and
        // (58 - 26) / 2 = 16.
        EXPECT_EQ(At(7, 11 + 9, 39), "Name list has 130 compounds - too many!");
        EXPECT_EQ(At(8, 11 + 22, 13), "ref/NAMES.VOW");
        EXPECT_EQ(At(12, 11 + 16, 26), "Press any key to continue.");
      })
      .Key1(kEnter);
  try {
    RefuseInput({"Name list has 130 compounds - too many!", "ref/NAMES.VOW"});
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kSubscriptOutOfRange);
    ReportError(p, f);
  }
  // The same number without lines of its own falls to the undefined text, at the place the table
  // gives for 5 and 999.
  keys.Then([&] { EXPECT_EQ(At(9, 11 + 19, 20), "Undefined error :  9"); }).Key1(kEnter);
  ReportError(p, Failure(kSubscriptOutOfRange, "no lines"));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(ErrorsTest, ContinueAfterFailureReportsAndCarriesOn) {
  std::vector<int> done;
  keys.Then([&] { EXPECT_EQ(At(9, 11 + 22, 14), "PATH not found"); }).Key1(kEnter);
  // The throw comes after the push, so the 1 in done shows that the work ran up to its failure,
  // and reaching the next call shows that the failure did not get out.
  ContinueAfterFailure(p, [&] {
    done.push_back(1);
    throw Failure(kPathNotFound, "test");
  });
  ContinueAfterFailure(p, [&] { done.push_back(2); });
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

}  // namespace
}  // namespace chemrep::testing
