// The batch list screen: a new BATCH.CRP each time, values repeated from the previous entry, the
// sample type and dilution loops, and the warning shown at the end.
#include <gtest/gtest.h>

#include <utility>

#include "core/batch_list.h"
#include "reffiles/batch_list_editor.h"
#include "reffiles/reffiles_lab.h"
#include "text/fixed.h"
#include "screens/screen_ids.h"

namespace chemrep::testing {
namespace {

struct Sample {
  std::string quan, blank, client, lab, clientId, received, sampled, extracted, analysed, matrix, sampleDil,
      surrDil;
};

// One 153-byte record as stored: the dilution factors right-aligned in 8.
std::string BatchRecord(const Sample& s) {
  auto right8 = [](const std::string& t) { return std::string(8 - t.size(), ' ') + t; };
  return Cols(s.quan, 14) + Cols(s.blank, 14) + Cols(s.client, 30) + Cols(s.lab, 14) + Cols(s.clientId, 24) +
         Cols(s.received, 10) + Cols(s.sampled, 10) + Cols(s.extracted, 10) + Cols(s.analysed, 10) +
         Cols(s.matrix, 1) + right8(s.sampleDil) + right8(s.surrDil);
}

const std::vector<std::string> kWarning = {
    "\xC9" + std::string(48, '\xCD') + "\xBB",
    "\xBA                     WARNING                    \xBA",
    "\xBA" + std::string(48, ' ') + "\xBA",
    "\xBA While running in batch mode, CHEMREP does not  \xBA",
    "\xBA offer the option to edit the result values.    \xBA",
    "\xBA You will therefore have to edit the quan files \xBA",
    "\xBA using an ASCII text processor such as WORDSTAR \xBA",
    "\xBA (tm) in it's non-document mode before running  \xBA",
    "\xBA CHEMREP. CHEMREP also expects all relevent     \xBA",
    "\xBA files to be present and will halt with an error\xBA",
    "\xBA message if a file is not present.              \xBA",
    "\xBA" + std::string(48, ' ') + "\xBA",
    "\xBA          press any key to continue             \xBA",
    "\xC8" + std::string(48, '\xCD') + "\xBC",
};

class BatchList : public RefLab {
 protected:
  void Run() {
    EditBatchList(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }
  void ExpectText(int row, int col, const std::string& text, uint8_t attr) {
    EXPECT_EQ(At(row, col, static_cast<int>(text.size())), text) << "row " << row << "\n" << ScreenDump();
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(AttrAt(row, col + static_cast<int>(i)), attr) << "'" << text << "' cell " << i;
  }
  void ExpectWarning() {
    for (size_t i = 0; i < kWarning.size(); ++i) ExpectText(5 + static_cast<int>(i), 15, kWarning[i], 0x78);
  }
  // The end of the list: a blank quan file name, then the key that closes the warning.
  void KeysEnd() {
    keys.Line("").Then([&] { ExpectWarning(); });
    keys.Key1(' ');
  }
  const Sample first{"VOA01.VO", "VBLK01", "RIVERSIDE WATER DISTRICT", "L2201-1", "MW-1", "03-01-1991",
                     "02-28-1991", "03-02-1991", "03-04-1991", "W", "1", "1.5"};
};

TEST_F(BatchList, ScreenLayout) {
  StartIn();
  p.form.Show(screens::kBatchEntry);
  ExpectText(1, 3, "ENRTY # : ", 0x07);
  ExpectText(1, 13, "   ", 0x78);
  ExpectText(1, 33, "BATCH FILE ENTRY", 0x07);
  ExpectText(2, 3, "\xC9\xCD", 0x0F);
  ExpectText(2, 77, "\xCD\xBB", 0x0F);
  ExpectText(12, 3, "\xBA", 0x0F);
  ExpectText(12, 78, "\xBA", 0x0F);
  ExpectText(24, 3, "\xC8\xCD", 0x0F);
  ExpectText(24, 77, "\xCD\xBC", 0x0F);
  const std::vector<std::pair<int, std::pair<int, std::string>>> labels = {
      {3, {20, "QUAN FILE NAME :"}},     {5, {21, "BLANK FILE ID :"}},  {7, {23, "CLIENT NAME :"}},
      {9, {17, "LAB SAMPLE NUMBER :"}},  {11, {14, "CLIENT SAMPLE NUMBER :"}},
      {13, {21, "DATE RECEIVED :"}},     {15, {22, "DATE SAMPLED :"}},   {17, {20, "DATE EXTRACTED :"}},
      {19, {21, "DATE ANALYSED :"}},     {23, {7, "DILUTION FACTORS :"}}, {23, {28, "SAMPLE :"}},
      {23, {47, "SURROGATES:"}},
  };
  for (const auto& [row, label] : labels) ExpectText(row, label.first, label.second, 0x07);
  ExpectText(21, 6, "SAMPLE TYPE (", 0x07);
  ExpectText(21, 19, "S", 0x0F);
  ExpectText(21, 20, "oil/", 0x07);
  ExpectText(21, 24, "W", 0x0F);
  ExpectText(21, 25, "ater/", 0x07);
  ExpectText(21, 30, "A", 0x0F);
  ExpectText(21, 31, "ir) :", 0x07);
  ExpectText(21, 37, " ", 0x78);
  ExpectText(23, 37, std::string(8, ' '), 0x78);
  ExpectText(23, 59, std::string(8, ' '), 0x78);
  ExpectText(3, 37, std::string(14, ' '), 0x78);
}

TEST_F(BatchList, BlankNameAtEntryOneOverNoListLeavesAnEmptyListAndShowsTheWarning) {
  StartIn("lab/");
  keys.Then([&] { EXPECT_EQ(At(1, 13, 3), " 1 "); });
  KeysEnd();
  Run();
  ASSERT_TRUE(Exists("BATCH.CRP"));  // in the current directory, not the files directory
  EXPECT_FALSE(Exists("lab/BATCH.CRP"));
  EXPECT_EQ(Read("BATCH.CRP"), "");
  EXPECT_EQ(con.color, 0x07);
  EXPECT_EQ(p.pendingNote, "BATCH.CRP saved");
}

// A list that holds records is replaced only after the analyst says so, told how many records it
// holds and how many take their place; "n" leaves it byte for byte, without the batch warning.
TEST_F(BatchList, ReplacingAListThatHoldsRecordsAsksFirstNamingHowMany) {
  const std::string two = BatchRecord(first) + BatchRecord(first);
  const struct {
    int typed;
    char answer;
    std::string question;
  } cases[] = {
      {0, 'n', "BATCH.CRP holds 2 records: replace them with an empty list? (y/n)"},
      {0, 'y', "BATCH.CRP holds 2 records: replace them with an empty list? (y/n)"},
      {1, 'n', "BATCH.CRP holds 2 records: replace them with the 1 typed? (y/n)"},
      {1, 'y', "BATCH.CRP holds 2 records: replace them with the 1 typed? (y/n)"},
  };
  StartIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + " typed, " + c.answer);
    Write("BATCH.CRP", two);
    keys = ScriptedBackend{};
    if (c.typed == 1) {
      keys.Line(first.quan).Line(first.blank).Line(first.client).Line(first.lab).Line(first.clientId);
      keys.Line(first.received).Line(first.sampled).Line(first.extracted).Line(first.analysed);
      keys.Line("w").Line("1").Line("1.5");
    }
    keys.Line("").Then([&] {
      EXPECT_EQ(NoteLine(), c.question);
      EXPECT_EQ(Read("BATCH.CRP"), two) << "nothing is replaced before the answer";
    });
    keys.Key1(c.answer);
    if (c.answer == 'y') {
      keys.Then([&] { ExpectWarning(); });
    } else {
      keys.Then([&] { EXPECT_EQ(NoteLine(), "BATCH.CRP kept as it was. Press any key."); });
    }
    keys.Key1(' ');
    Run();
    const std::string expected = c.answer == 'n' ? two : c.typed == 1 ? BatchRecord(first) : std::string();
    EXPECT_EQ(Read("BATCH.CRP"), expected);
  }
}

TEST_F(BatchList, SecondEntryRepeatsTheValuesButAsksTheDilutionsAgain) {
  StartIn();
  keys.Line(first.quan).Line(first.blank).Line(first.client).Line(first.lab).Line(first.clientId);
  keys.Line(first.received).Line(first.sampled).Line(first.extracted).Line(first.analysed);
  keys.Line("w").Line("1").Line("1.5");
  // Entry 2: a new name, Enter on fields 2 to 10 (they still show entry 1's values), and the
  // dilution factors typed again after Enter alone was refused.
  keys.Then([&] {
    EXPECT_EQ(At(1, 13, 3), " 2 ");
    EXPECT_EQ(At(7, 37, 24), "RIVERSIDE WATER DISTRICT");
    EXPECT_EQ(At(23, 59, 3), "1.5");
  });
  keys.Line("VOA02.VO");
  for (int field = 2; field <= 10; ++field) keys.Key1(kEnter);
  keys.Line("").Line("0").Line("10");
  keys.Line("").Line("20");
  KeysEnd();
  Run();
  Sample second = first;
  second.quan = "VOA02.VO";
  second.sampleDil = "10";
  second.surrDil = "20";
  EXPECT_EQ(Read("BATCH.CRP"), BatchRecord(first) + BatchRecord(second));
}

// A dilution that is no number (a decimal comma, a unit after it) would be computed as another factor
// and printed as typed: it is refused with its reason and asked again, and never stored.
TEST_F(BatchList, DilutionsThatAreNoNumbersAreRefusedWithTheReason) {
  const std::string notNumber = "A dilution factor is a number such as 2 or 0.5 - type it again.";
  const std::string notAbove = "A dilution factor must be a number above 0 - type it again.";
  StartIn();
  keys.Line(first.quan).Line(first.blank).Line(first.client).Line(first.lab).Line(first.clientId);
  keys.Line(first.received).Line(first.sampled).Line(first.extracted).Line(first.analysed);
  keys.Line("w");
  const std::pair<const char*, std::string> bad[] = {
      {"2x", notNumber}, {"1,5", notNumber}, {"-1", notAbove}, {"0", notAbove}, {"", notAbove}};
  for (const auto& answer : bad)
    keys.Line(answer.first).Then([&, expected = answer.second] { EXPECT_EQ(NoteLine(), expected) << ScreenDump(); });
  keys.Line("1").Line("1 5").Then([&] { EXPECT_EQ(NoteLine(), notNumber); }).Line("1.5");
  KeysEnd();
  Run();
  EXPECT_EQ(keys.beeps, 6);
  EXPECT_EQ(Read("BATCH.CRP"), BatchRecord(first));
}

TEST_F(BatchList, ChangedFieldsAndSampleTypes) {
  StartIn();
  // Entry 1: only what is needed; the sample type is asked until it is S, W or A.
  keys.Line("SOIL1.BN");
  for (int field = 2; field <= 9; ++field) keys.Key1(kEnter);
  // A dilution typed after three blanks is still the typed number (there is no earlier one to keep).
  keys.Line("").Line("x").Line("s").Line("2").Line("   4");
  // Entry 2: a name typed without "." beeps; three leading blanks keep a value; a new client.
  keys.Line("SOIL2").Then([&] { EXPECT_EQ(keys.beeps, 3) << "two refused sample types, then the name"; }).Line("SOIL2.BN");
  keys.Line("   NOT TAKEN").Line("ACME CHEMICAL").Key1(kEnter).Key1(kEnter);
  keys.Line("01-02-1991").Keys({kEnter, kEnter, kEnter});
  keys.Line("a").Line("5").Line("6");
  KeysEnd();
  Run();
  const Sample one{"SOIL1.BN", "", "", "", "", "", "", "", "", "S", "2", "4"};
  const Sample two{"SOIL2.BN", "", "ACME CHEMICAL", "", "", "01-02-1991", "", "", "", "A", "5", "6"};
  EXPECT_EQ(Read("BATCH.CRP"), BatchRecord(one) + BatchRecord(two));
}

// Nothing limits the list: from entry 100 on the number still shows whole in its 3-wide field.
TEST_F(BatchList, EntryNumbersFromOneHundredShowWhole) {
  StartIn();
  std::string expected;
  for (int n = 1; n <= 100; ++n) {
    if (n == 99) keys.Then([&] { EXPECT_EQ(At(1, 13, 3), " 99"); });
    if (n == 100) keys.Then([&] { EXPECT_EQ(At(1, 13, 3), "100") << ScreenDump(); });
    Sample s = first;
    s.quan = "VOA" + std::to_string(n) + ".VO";
    keys.Line(s.quan);
    if (n == 1) {
      keys.Line(s.blank).Line(s.client).Line(s.lab).Line(s.clientId);
      keys.Line(s.received).Line(s.sampled).Line(s.extracted).Line(s.analysed).Line(s.matrix);
    } else {
      for (int field = 2; field <= 10; ++field) keys.Key1(kEnter);
    }
    keys.Line(s.sampleDil).Line(s.surrDil);
    expected += BatchRecord(s);
  }
  KeysEnd();
  Run();
  EXPECT_EQ(Read("BATCH.CRP"), expected);
}

TEST_F(BatchList, ParseAndFormatKeepTheFieldWidths) {
  const std::string record = BatchRecord(first);
  ASSERT_EQ(record.size(), kBatchRecord);
  const BatchEntry e = ParseBatchEntry(record);
  EXPECT_EQ(e.QuanFileName, Cols("VOA01.VO", 14));
  EXPECT_EQ(e.ClientName, Cols("RIVERSIDE WATER DISTRICT", 30));
  EXPECT_EQ(e.DateAnalysed, "03-04-1991");
  EXPECT_EQ(e.MatrixCode, "W");
  EXPECT_EQ(e.SampleDilution, "       1");
  EXPECT_EQ(e.SurrogateDilutionText, "     1.5");
  EXPECT_EQ(FormatBatchEntry(e), record);
}

// Through the file maintenance menu: line 10 builds the list, the warning's key returns to the menu.
TEST_F(BatchList, FromTheFileMaintenanceMenu) {
  UseFilesDir("");
  KeysToFileMenu();
  KeysToFileMenuLine(10);
  keys.Line(first.quan).Line(first.blank).Line(first.client).Line(first.lab).Line(first.clientId);
  keys.Line(first.received).Line(first.sampled).Line(first.extracted).Line(first.analysed);
  keys.Line("W").Line("1").Line("1.5");
  KeysEnd();
  keys.Then([&] { EXPECT_NE(ScreenDump().find(" CREATE BATCH FILE          "), std::string::npos); });
  KeysToQuit();
  RunProgramToEnd();
  EXPECT_EQ(Read("BATCH.CRP"), BatchRecord(first));
}

}  // namespace
}  // namespace chemrep::testing
