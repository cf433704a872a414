// The quan file reader on instrument reports: header values, the two compound-list layouts, the
// amount table, page headers, code matching, and reports that do not fit.
#include "quan/quan_file_reader.h"

#include "core/error_window.h"
#include "core/name_list.h"
#include "platform/files.h"
#include "quan/name_list_fill.h"
#include "quan/quan_files.h"
#include "support/golden.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Puts instrument reports, stored as fixtures or built in the test, through ReadQuanFile and
// compares what it leaves in the shared state p: the quan table, the sample's header values and
// the EPA fields. Without code matching, the lines of the report fill the table in their order.
// With UseCode set, the name list supplies the entries and the report's lines are matched to them
// by code. The later tests call NameListFill directly, without a report. Settings and name list
// have to be in place before the read, since the result depends on them.
std::string Fixture(const std::string& name) { return ReadFixture("quan/" + name); }

// Fixture for reading one report at a time. A test may call ReadReport repeatedly, and p keeps its
// contents between the calls, which is what the test of stale entries relies on.
class QuanReader : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    BlankSample(p);
    p.settings.QuanDir = "quan/";
    p.settings.FilesDir = "files/";
  }
  // Reads a report put into the quan directory under name.
  void ReadReport(const std::string& name, const std::string& bytes) {
    Write("quan/" + name, bytes);
    // The sample holds the name as a 14-character field while the file is written under the bare
    // name, so the reader has to cut the blanks before it opens the file.
    p.sample.QuanFileName = Pad(name, 14);
    ReadQuanFile(p);
  }
  // Entry i of the quan table, counted from 1 as the file numbers its lines.
  const QuanEntry& Entry(int i) const { return p.quan.table.At(static_cast<size_t>(i - 1)); }
  // The whole 69-character text of entry i, as the quan table holds it.
  std::string Text(int i) const {
    // The widths are number 3, code 4, name 30, scan 5, retention time 6, response 10, amount 9
    // and qualifier 2, together 69. A field of the wrong width shifts the rest and fails the
    // comparison.
    const QuanEntry& e = Entry(i);
    return e.Number.text() + e.Code + e.Name + e.Scan + e.RetTime + e.Response + e.Amount.text() + e.Qualifier;
  }
};

TEST_F(QuanReader, SemivolatileReportWithPageHeadersAndRatioTable) {
  ReadReport("BN0611A.BN", Fixture("BN0611A.BN"));
  const QuanState& q = p.quan;
  ASSERT_EQ(q.table.count, 12);
  // Every compound, with the amount of its own line: the page headers, the ratio table, the lines
  // numbered 0 or without a number, and "NOT FOUND" in the wrong place take nothing.
  struct Row {
    const char* number;
    const char* name;
    // Nine characters, with the number placed as in the report. "       0 " is what a NOT FOUND
    // line leaves.
    const char* amount;
  } rows[] = {
      {"  1", "*1,4-Dichlorobenzene-d4", "   40.000"}, {"  2", "*Naphthalene-d8", "   40.000"},
      {"  3", "$Nitrobenzene-d5", "   45.120"},        {"  4", "$2-Fluorobiphenyl", "   51.300"},
      {"  5", "Phenol", "    12.40"},                  {"  6", "bis(2-Chloroethyl)ether", "    3.150"},
      {"  7", "2-Chlorophenol", "       0 "},          {"  8", "1,3-Dichlorobenzene", "    0.456"},
      {"  9", "1,4-Dichlorobenzene", "    123.4"},     {" 10", "Benzyl alcohol", "       0 "},
      {" 11", "Hexachloroethane", "    7.000"},        {" 12", "Isophorone", "   1234.5"},
  };
  for (int i = 1; i <= 12; ++i) {
    const Row& r = rows[i - 1];
    EXPECT_EQ(Entry(i).Number, r.number) << i;
    EXPECT_EQ(Entry(i).Name, Pad(r.name, 30)) << i;
    EXPECT_EQ(Entry(i).Amount, r.amount) << i;
    EXPECT_EQ(Entry(i).Code, "    ") << i;
    EXPECT_EQ(Entry(i).Qualifier, "  ") << i;
  }
  // Exact fields of a found and a not-found compound.
  EXPECT_EQ(Text(3), "  3    " + Pad("$Nitrobenzene-d5", 30) + " 110510.861" + "    345678" + "   45.120" + "  ");
  EXPECT_EQ(Text(7), "  7    " + Pad("2-Chlorophenol", 30) + Blanks(5) + Blanks(6) + Blanks(10) + "       0 " + "  ");
  EXPECT_EQ(Text(13), Blanks(69));

  const Sample& s = p.sample;
  EXPECT_EQ(s.RunFileName, ">BN0611A::D1");
  EXPECT_EQ(s.DateAnalysed, "06/11/24");
  EXPECT_EQ(s.AnalysisTime, "14:23:05");
  EXPECT_EQ(s.QuanSampleName, " LAB 24-1187 M");
  // The EPA file id is the first 11 characters of the 12-character run file name, so the final "1"
  // is lost.
  EXPECT_EQ(p.epa.EpaLabFileId, ">BN0611A::D");
  EXPECT_EQ(p.epa.EpaDateAnalysed, "06/11/24");
}

TEST_F(QuanReader, VolatileReportLayoutBWithLongerAmountTable) {
  ReadReport("VO0612B.VO", Fixture("VO0612B.VO"));
  // The count follows the five compound lines, not the six amount lines.
  ASSERT_EQ(p.quan.table.count, 5);
  EXPECT_EQ(Entry(1).Name, Pad("*Fluorobenzene", 30));
  EXPECT_EQ(Entry(5).Name, Pad("Methylene chloride", 30));
  EXPECT_EQ(Entry(3).Amount, "     1.25");
  EXPECT_EQ(Entry(4).Amount, "       0 ");
  // The sixth amount line has no compound line: it is kept past QuanCount, without a number, so the
  // computation never matches it.
  EXPECT_EQ(Entry(6).Number, "   ");
  EXPECT_EQ(Entry(6).Amount, "    66.60");
  // The type 'G2' table after the amounts takes nothing.
  EXPECT_EQ(Text(7), Blanks(69));
  EXPECT_EQ(p.sample.RunFileName, ">VO0612B::D2");
}

TEST_F(QuanReader, LineEndsAndEndOfFileMarkReadAlike) {
  const std::vector<ReportCompound> compounds = {
      {1, "*Fluorobenzene", "50.00", ""}, {2, "Chloromethane", "", ""}, {3, "Benzene", "0.87", ""}};
  std::vector<std::string> texts;
  // Three line ends with three tails give nine readings of the same report, which must agree.
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    ReportOptions o;
    o.eol = eol;
    for (const char* tail : {"", "\x1a", "\x1a garbage after the end mark\r\n  4  NOT A COMPOUND\r\n"}) {
      ReadReport("RUN.VO", QuanReport(compounds, o) + tail);
      std::string all = std::to_string(p.quan.table.count) + "|" + p.sample.RunFileName + "|" +
                        p.sample.AnalysisTime;
      // The loop goes one entry past the three compounds, so that something stored behind them
      // would show as a difference.
      for (int i = 1; i <= 4; ++i) all += "|" + Text(i);
      texts.push_back(all);
    }
  }
  for (const std::string& t : texts) EXPECT_EQ(t, texts.front());
  // Nine readings that found nothing would also be equal; the count of 3 rules that out.
  EXPECT_EQ(texts.front().substr(0, 2), "3|");
}

TEST_F(QuanReader, AnAmountRowEndedByALoneCrKeepsTheNextRowItsOwn) {
  const std::vector<ReportCompound> compounds = {
      {1, "*Fluorobenzene", "50.00", ""}, {2, "*Toluene-d8", "48.20", ""}, {3, "Benzene", "0.87", ""}};
  std::string bytes = QuanReport(compounds);
  // The amount row of compound 1 ends in a carriage return alone.
  const size_t row = bytes.find("50.00");
  ASSERT_NE(row, std::string::npos);
  // Removes the "\n" one place after the "\r". If the "\r" alone did not end the line, the rows of
  // compounds 1 and 2 would merge into one.
  bytes.erase(bytes.find("\r\n", row) + 1, 1);
  ReadReport("RUN.VO", bytes);
  EXPECT_EQ(Entry(1).Amount, "    50.00");
  EXPECT_EQ(Entry(2).Amount, "    48.20");
  EXPECT_EQ(Entry(3).Amount, "     0.87");
}

// A file copied while the instrument was writing it names compounds its amount table never reaches;
// read as it stands they would be reported not found.
TEST_F(QuanReader, AFileCutShortIsWarnedOfInteractivelyAndRefusedInABatch) {
  WriteConfig();
  StartUpOnly();  // the message window
  p.settings.QuanDir = "quan/";
  std::vector<ReportCompound> compounds;
  for (int n = 1; n <= 6; ++n) compounds.push_back({n, "Compound " + std::to_string(n), std::to_string(n) + ".5"});
  const std::string whole = QuanReport(compounds);
  // The cut falls just behind the line end of the fourth amount row. The last line is therefore
  // complete, and the damage shows in the counts alone: six compounds against four amounts.
  const std::string cut = whole.substr(0, whole.find("\r\n", whole.find("    4.5")) + 2);

  ReadReport("RUN.VO", whole);
  p.quan.BatchMode = true;
  EXPECT_NO_THROW(CheckQuanFileWhole(p));
  p.quan.BatchMode = false;
  CheckQuanFileWhole(p);  // no window, no key waited for

  ReadReport("RUN.VO", cut);
  EXPECT_EQ(p.quan.table.compoundLines, 6);
  EXPECT_EQ(p.quan.table.amountLines, 4);
  // The steps are queued before the call because CheckQuanFileWhole waits for a key. The first
  // reads the screen while the window is up, and Enter then closes it.
  keys.Then([&] {
        const std::string screen = ScreenDump();
        for (const char* line : {"The quan file is cut short:", "quan/RUN.VO",
                                 "It names 6 compounds but has amounts for 4."})
          EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
      })
      .Key1(kEnter);
  CheckQuanFileWhole(p);
  // The Enter has been used up, which shows that the check did stop for a key.
  EXPECT_EQ(keys.KeysLeft(), 0u);

  p.quan.BatchMode = true;
  // A batch run gets a Failure in place of the window, with the path as its second line.
  try {
    CheckQuanFileWhole(p);
    ADD_FAILURE() << "a batch run went on with the file";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kSubscriptOutOfRange);
    EXPECT_EQ(f.lines.at(1), "quan/RUN.VO");
  }
}

TEST_F(QuanReader, StaleEntriesOfAnEarlierSampleAreCleared) {
  ReadReport("BN0611A.BN", Fixture("BN0611A.BN"));
  // Two compounds follow a report of twelve, so entries 3 to 12 would still hold the earlier
  // sample if the reader overwrote just what it needs.
  ReadReport("SHORT.BN", QuanReport({{1, "*Naphthalene-d8", "40.0", ""}, {2, "Phenol", "2.5", ""}}));
  EXPECT_EQ(p.quan.table.count, 2);
  EXPECT_EQ(Entry(2).Amount, "      2.5");
  for (int i = 3; i <= 12; ++i) EXPECT_EQ(Text(i), Blanks(69)) << i;
}

TEST_F(QuanReader, ReportWithoutTableHeadingYieldsNoCompounds) {
  // Set beforehand because the report has no "FILE:" line: the value must survive the read.
  p.sample.RunFileName = "quan/NOHEAD.BN";
  ReadReport("NOHEAD.BN", "Quantitation Report\r\n06/12/24 09:15:00\r\n  1  Phenol\r\n");
  EXPECT_EQ(p.quan.table.count, 0);
  EXPECT_EQ(Text(1), Blanks(69));
  // Header lines still set what they hold; without "FILE:" the run file name stays.
  EXPECT_EQ(p.sample.DateAnalysed, "06/12/24");
  EXPECT_EQ(p.sample.AnalysisTime, "09:15:00");
  EXPECT_EQ(p.sample.RunFileName, "quan/NOHEAD.BN");
  // The EPA id is still derived from the name that stayed: "quan/NOHEAD" is its first 11
  // characters.
  EXPECT_EQ(p.epa.EpaLabFileId, "quan/NOHEAD");
}

// A header line counts as the date line when its first "/" stands in columns 1 to 3 and its first
// ":" no later than column 12. The digits are not checked, so "  /  :" passes.
TEST_F(QuanReader, DateLineTest) {
  struct Case {
    const char* line;
    bool isDate;
  } cases[] = {
      {"06/11/24 14:23:05", true},
      {"6/11/24  8:03:00 AM", true},  // "/" in column 2, ":" in column 10
      {"  /  :", true},
      {"Date: 06/11/24 14:23", false},  // first "/" past column 3
      {"06/11/2024      14:23", false},  // first ":" past column 12
      {"06-11-24 14:23:05", false},
  };
  for (const Case& c : cases) {
    // A marker no report line contains, so a change shows that the line was taken.
    p.sample.DateAnalysed = "unchanged";
    ReadReport("D.BN", std::string(c.line) + "\r\n NO  NAME\r\n");
    EXPECT_EQ(p.sample.DateAnalysed != "unchanged", c.isDate) << c.line;
    if (c.isDate) {
      EXPECT_EQ(p.sample.DateAnalysed, Left(c.line, 8)) << c.line;
      // Date and time are cut at fixed columns, not parsed: "6/11/24  8:03:00 AM" gives "6/11/24 "
      // and, from column 10, "8:03:00 ", without the AM.
      EXPECT_EQ(p.sample.AnalysisTime, Mid(c.line, 10, 8)) << c.line;
    }
  }
}

TEST_F(QuanReader, LastMatchingHeaderLineWins) {
  // The labels are matched in upper, lower or mixed case. The run file name is 12 characters long
  // and leaves out the blank behind "file:", so the second line gives ">SECOND::D2 ".
  ReadReport("H.BN",
             "File: >FIRST::D1\r\nSample: ONE\r\n01/02/03 04:05:06\r\nfile: >SECOND::D2 and more\r\n"
             "SAMPLE:TWO-SAMPLE-NAME-LONGER\r\n07/08/09 10:11:12\r\n NO  NAME\r\nFile: >THIRD::D3\r\n");
  EXPECT_EQ(p.sample.RunFileName, ">SECOND::D2 ");  // the table's page header is not a header line
  // The sample name is the 14 characters directly behind the colon; a blank there would be kept,
  // as in " LAB 24-1187 M" above.
  EXPECT_EQ(p.sample.QuanSampleName, "TWO-SAMPLE-NAM");
  EXPECT_EQ(p.sample.DateAnalysed, "07/08/09");
  EXPECT_EQ(p.sample.AnalysisTime, "10:11:12");
}

TEST_F(QuanReader, CompoundAndAmountColumnRules) {
  std::string report = "File: >RULES::D1\r\n NO  NAME\r\n";
  report += "  1  Taken: number in columns 1-3\r\n";
  report += "  0  Not taken: 0\r\n";
  report += "     Not taken: blanks\r\n";
  report += "ab2  Not taken: text\r\n";
  // The value read is 2, but the field keeps its three characters as they stand, " 2x".
  report += " 2x  Taken: the number ends at x\r\n";
  // The number is columns 1-3 and the name columns 6-35, so the digits 4 and 5 are dropped and the
  // name begins "67890".
  report += "1234567890 Taken: columns 1-3 read 123\r\n";
  report += "      %TOT\r\n";
  std::string amount;
  // An amount line has its number in columns 6-8 and its amount in the nine columns from 53.
  Place(amount, 6, "  1");
  Place(amount, 53, "     1.50");
  report += amount + "\r\n";
  std::string zero = amount;
  Place(zero, 6, "  0");
  report += zero + "\r\n";  // long, but columns 6-8 read 0
  std::string blank = amount;
  Place(blank, 6, "   ");
  report += blank + "\r\n";  // long, but columns 6-8 blank
  // Amount lines go to the entries in their order, not by number: this one reads 123 but fills
  // entry 2, although entry 3 is the one numbered "123".
  report += "  1  12345678901234567890 1\r\n";  // 27 characters: columns 6-8 read 123
  std::string shortLine = "     9";
  report += shortLine + "\r\n";  // columns 6-8 read 9 but the line is not longer than 25
  report += " NOT FOUND\r\n";  // starts in column 2
  report += "     NOT FOUND    \r\n";  // 18 characters: taken
  report += "     NOT FOUND     \r\n";  // 19 characters: taken
  report += "     NOT FOUND      \r\n";  // 20 characters: not taken
  ReadReport("RULES.BN", report);
  // Four amount lines were taken for three compounds. The fourth lands in entry 4 without raising
  // the count.
  EXPECT_EQ(p.quan.table.count, 3);
  EXPECT_EQ(Entry(1).Name, Pad("Taken: number in columns 1-3", 30));
  EXPECT_EQ(Entry(2).Number, " 2x");
  EXPECT_EQ(Entry(3).Number, "123");
  EXPECT_EQ(Entry(3).Name, Pad("67890 Taken: columns 1-3 read", 30));
  EXPECT_EQ(Entry(1).Amount, "     1.50");
  // Columns 10-14. The line ends at column 27, far before the amount at column 53, so entry 2 gets
  // a blank amount.
  EXPECT_EQ(Entry(2).Scan, "56789");
  EXPECT_EQ(Entry(2).RetTime, "123456");  // columns 16-21 of a 27-character line
  EXPECT_EQ(Entry(2).Amount, Blanks(9));
  EXPECT_EQ(Entry(3).Amount, "       0 ");
  EXPECT_EQ(Entry(4).Amount, "       0 ");
  EXPECT_EQ(Entry(5).Amount, Blanks(9));
  EXPECT_EQ(Entry(5).Number, "   ");
}

TEST_F(QuanReader, CodeMatchingTakesTheFirstLineOfACode) {
  // Has to be set before the read: from here on the table follows the name list's order, and the
  // report's lines are looked up by code.
  p.settings.UseCode = 1;
  Write("files/NAMES.PPW", NameList({{"0.05", "*Pentachloronitrobenzene", "I001"},
                                     {"0.1", "$Decachlorobiphenyl", "S001"},
                                     {"0.05", "gamma-BHC", "P020"},
                                     {"0.05", "alpha-BHC", "P010"},
                                     {"0.05", "Aldrin", "P099"},
                                     {"0.05", "Heptachlor", "P040"}}));
  p.sample.NameListFile = Pad("NAMES.PPW", 14);
  p.sample.LabSampleNumber = Pad("24-1190", 14);
  ReadReport("PP0613C.PP", Fixture("PP0613C.PP"));
  const QuanState& q = p.quan;
  EXPECT_EQ(q.table.compoundLines, 6);
  EXPECT_EQ(q.table.count, 6);  // the name list's records
  // Parsing the bytes directly shows the report's own lines before they are matched. Index 4 is
  // the fifth line, a second one with code P010, which the table below must pass over.
  const QuanTable lines = ParseQuanFile(Fixture("PP0613C.PP"), QuanMatch{true}, "PP0613C.PP");
  EXPECT_EQ(lines.entries[4].Code, "P010");
  EXPECT_EQ(lines.entries[4].Name, Pad("alpha-BHC (second column)", 30));
  struct Row {
    const char* number;
    const char* code;
    const char* name;
    const char* scan;
    const char* amount;
  } rows[] = {
      {" 1 ", "I001", "*Pentachloronitrobenzene", "  301", "    10.00"},
      {" 2 ", "S001", "$Decachlorobiphenyl", " 1501", "     9.10"},
      {" 3 ", "P020", "gamma-BHC", "  640", "    0.220"},
      {" 4 ", "P010", "alpha-BHC", "  522", "    0.150"},  // the first P010 line, not the second
      {" 5 ", "P099", "Aldrin", "     ", "       0 "},   // no line for its code
      {" 6 ", "P040", "Heptachlor", "  810", "    0.075"},
  };
  for (int i = 1; i <= 6; ++i) {
    const Row& r = rows[i - 1];
    EXPECT_EQ(Entry(i).Number, r.number) << i;
    EXPECT_EQ(Entry(i).Code, r.code) << i;
    EXPECT_EQ(Entry(i).Name, Pad(r.name, 30)) << i;  // names come from the name list
    EXPECT_EQ(Entry(i).Scan, r.scan) << i;
    EXPECT_EQ(Entry(i).Amount, r.amount) << i;
  }
  EXPECT_EQ(p.sample.QuanSampleName, Pad("24-1190", 14));
  // The same single blank that NameListFill leaves, as its own test below shows.
  EXPECT_EQ(p.sample.AnalysisTime, " ");
}

TEST_F(QuanReader, CodeMatchingInLayoutBAndBlankCodes) {
  p.settings.UseCode = 1;
  Write("files/NAMES.VOW", NameList({{"5", "*Fluorobenzene", "I100"}, {"5", "Benzene", ""}, {"5", "Toluene", "V200"}}));
  p.sample.NameListFile = Pad("NAMES.VOW", 14);
  ReportOptions o;
  o.layoutB = true;
  o.withCodes = true;
  // The names differ from the list on purpose, "Fluorobenzene" against "*Fluorobenzene" and
  // "Unknown hydrocarbon" against "Benzene": the code alone decides the match.
  ReadReport("CODED.VO", QuanReport({{1, "Fluorobenzene", "50.0", "I100"},
                                     {2, "Unknown hydrocarbon", "3.3", "    "},
                                     {3, "Toluene", "7.7", "V200"}},
                                    o));
  const QuanTable lines = ParseQuanFile(ReadFileBytes("quan/CODED.VO"), QuanMatch{true}, "CODED.VO");
  EXPECT_EQ(lines.entries[2].Code, "V200");
  EXPECT_EQ(lines.entries[2].Name, Pad("Toluene", 30));
  EXPECT_EQ(Entry(1).Amount, "     50.0");
  // A blank code matches a blank code: all four characters are compared, blanks included.
  EXPECT_EQ(Entry(2).Amount, "      3.3");
  EXPECT_EQ(Entry(3).Amount, "      7.7");
}

TEST_F(QuanReader, ReportOfMoreThan120CompoundsIsRefused) {
  std::vector<ReportCompound> compounds;
  for (int i = 1; i <= 120; ++i) compounds.push_back({i, "Compound " + std::to_string(i), "1.0", ""});
  // Exactly 120 compounds still fit; the 121st, added below, makes the reader refuse the report
  // instead of dropping the rest.
  ReadReport("FULL.BN", QuanReport(compounds));
  EXPECT_EQ(p.quan.table.count, 120);
  EXPECT_EQ(Entry(120).Number, "120");
  EXPECT_EQ(Entry(120).Amount, "      1.0");

  compounds.push_back({121, "Compound 121", "1.0", ""});
  try {
    ReadReport("LONG.BN", QuanReport(compounds));
    FAIL() << "a report of 121 compounds was read";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kSubscriptOutOfRange);
    ASSERT_GE(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0], "Quan file has more than 120 compounds!");
    EXPECT_EQ(f.lines[1], "quan/LONG.BN");
  }
}

TEST_F(QuanReader, AmountTableOfMoreThan120LinesIsRefused) {
  std::string report = " NO  NAME\r\n  1  Phenol\r\n      %TOT\r\n";
  // The amounts have a limit of their own: a single compound line with 121 NOT FOUND lines is
  // refused too.
  for (int i = 0; i < 121; ++i) report += "     NOT FOUND\r\n";
  try {
    ReadReport("AMOUNTS.BN", report);
    FAIL() << "an amount table of 121 lines was read";
  } catch (const Failure& f) {
    ASSERT_FALSE(f.lines.empty());
    EXPECT_EQ(f.lines[0], "Quan file has more than 120 amounts!");
  }
}

TEST_F(QuanReader, MissingReportIsAQuanFileFailure) {
  p.sample.QuanFileName = Pad("NOFILE.BN", 14);
  try {
    ReadQuanFile(p);
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kFileNotFound);
    // The kind makes the message speak of a "Quan file", and the name in it has lost the padding
    // of the sample's field.
    EXPECT_EQ(f.kind, FileKind::Quan);
    EXPECT_EQ(f.fileName, "quan/NOFILE.BN");
    EXPECT_EQ(ErrorMessageFor(f).lines.front().text, "Quan file quan/NOFILE.BN does not exist!");
  }
}

TEST_F(QuanReader, RandomBytesAndHugeLinesReadSafely) {
  std::string noise;
  uint32_t x = 12345;
  for (int i = 0; i < 200000; ++i) {
    // A generator with a fixed start value, so each run reads the same bytes. The unsigned product
    // wraps modulo 2^32, which the language defines.
    x = x * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(x >> 23));
  }
  ReadReport("NOISE.BN", noise);
  EXPECT_LE(p.quan.table.count, 120);

  // Random bytes inside the tables: whatever is taken stays within the tables' fields.
  ReadReport("NOISE2.BN", " NO  NAME\r\n" + noise + "\r\n      %TOT\r\n" + noise);
  EXPECT_LE(p.quan.table.count, 120);
  // Entries past the count are measured as well: noise must not change the width of a field,
  // whether a line was taken or not.
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(Text(i).size(), 69u);

  // A 10 MB line in each part of the report.
  const std::string huge(10 * 1024 * 1024, '7');
  // Fields are cut by column, so 10 MB of sevens yields 12 characters of run file name, 3 of
  // number, 30 of name and 9 of amount.
  ReadReport("HUGE.BN", "File: " + huge + "\r\n" + huge + "\r\n NO  NAME\r\n" + huge + "\r\n      %TOT\r\n" +
                            "     " + huge + "\r\n");
  EXPECT_EQ(p.quan.table.count, 1);
  EXPECT_EQ(p.sample.RunFileName, std::string(12, '7'));
  EXPECT_EQ(Entry(1).Number, "777");
  EXPECT_EQ(Entry(1).Name, std::string(30, '7'));
  EXPECT_EQ(Entry(1).Amount, std::string(9, '7'));
}

// Uses the reader's directories and its Entry and Text helpers, but fills the table from a name
// list alone.
class NameListFillTest : public QuanReader {};

TEST_F(NameListFillTest, NumbersCodesNamesAndZeroAmounts) {
  std::vector<ListRecord> records;
  // 101 records give numbers of one, two and three digits, which are set differently: " 7 ", " 42"
  // and "100".
  for (int r = 1; r <= 101; ++r)
    records.push_back({"1.0", "Compound " + std::to_string(r), "C" + std::to_string(r)});
  Write("files/NAMES.GCW", NameList(records));
  p.sample.NameListFile = Pad("NAMES.GCW", 14);
  p.sample.LabSampleNumber = Pad("24-1201", 14);
  // The table needs its full length first, since index 109 is written directly. Entry 110 lies
  // past the 101 records and must come out blank.
  p.quan.table.entries.resize(120);
  p.quan.table.entries[109].Amount = "   99.000";  // a stale entry 110 of an earlier sample
  NameListFill(p);
  EXPECT_EQ(p.quan.table.count, 101);
  // Blanks(21) covers scan, retention time and response, 5 + 6 + 10 characters. The amount starts
  // as not found until a report supplies one.
  EXPECT_EQ(Text(7), " 7 C7  " + Pad("Compound 7", 30) + Blanks(21) + "       0 " + "  ");
  EXPECT_EQ(Entry(1).Number, " 1 ");
  EXPECT_EQ(Entry(42).Number, " 42");
  EXPECT_EQ(Entry(99).Number, " 99");
  EXPECT_EQ(Entry(100).Number, "100");
  EXPECT_EQ(Entry(101).Code, "C101");
  EXPECT_EQ(Text(110), Blanks(69));
  EXPECT_EQ(p.sample.AnalysisTime, " ");
  EXPECT_EQ(p.sample.QuanSampleName, Pad("24-1201", 14));

  p.sample.LabSampleNumber = Blanks(14);
  NameListFill(p);
  // A blank lab sample number gives seven blanks, not the fourteen of its field.
  EXPECT_EQ(p.sample.QuanSampleName, Blanks(7));
}

TEST_F(NameListFillTest, MissingListGivesNoCompoundsAndIsNotCreated) {
  p.sample.NameListFile = Pad("NAMES.XXW", 14);
  // A missing list is no failure: it leaves an empty table, and looking for it must not create the
  // file.
  NameListFill(p);
  EXPECT_EQ(p.quan.table.count, 0);
  EXPECT_FALSE(Exists("files/NAMES.XXW"));
}

TEST_F(NameListFillTest, ListOfMoreThan120RecordsIsRefused) {
  std::vector<ListRecord> records(121, ListRecord{"1", "Compound"});
  Write("files/NAMES.BIGW", NameList(records));
  p.sample.NameListFile = Pad("NAMES.BIGW", 14);
  try {
    NameListFill(p);
    FAIL() << "a list of 121 records was used";
  } catch (const Failure& f) {
    ASSERT_GE(f.lines.size(), 2u);
    // The second line names the list with its directory, as the refusal of a long quan file does.
    EXPECT_EQ(f.lines[1], "files/NAMES.BIGW");
  }
}

// NameListFile is the list's file name: the reference-file directory is put in front of it, once.
TEST_F(NameListFillTest, PathIsTheFilesDirectoryAndTheFileName) {
  p.sample.NameListFile = Pad("NAMES.BNW", 14);
  EXPECT_EQ(NameListPath(p), "files/NAMES.BNW");
  // The fill must leave the sample's field without the directory; otherwise the next call would
  // look for "files/files/NAMES.BNW".
  NameListFill(p);
  EXPECT_EQ(p.sample.NameListFile, Pad("NAMES.BNW", 14));
  EXPECT_EQ(NameListPath(p), "files/NAMES.BNW");
  // No separator is put in between, so FilesDir has to bring its own slash, and an empty one
  // leaves the bare name.
  p.settings.FilesDir = "";
  EXPECT_EQ(NameListPath(p), "NAMES.BNW");
}

}  // namespace
}  // namespace chemrep::testing
