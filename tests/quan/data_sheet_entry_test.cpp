// The EPA data sheet entry: the dotted sheet, the header defaults, the fields of each fraction, the
// choice fields and the values they store.
#include "quan/data_sheet_entry.h"

#include <gmock/gmock.h>

#include <map>

#include "quan/sample_entry.h"
#include "screens/screen_ids.h"
#include "support/golden.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

namespace field = fields::epa_data_sheet;

// The answers of one sheet by field number; each text is one answer ended by Enter (an empty text is
// a bare Enter), so a field refused once takes two. Fields a fraction does not ask are left out of the
// keys whatever is given for them.
struct Sheet {
  std::map<int, std::vector<std::string>> answers = {
      {1, {"sample.vo"}},     {2, {"mw3-1216"}},   {3, {""}},          {4, {""}},       {5, {""}},
      {6, {""}},              {7, {""}},           {8, {"mw3"}},       {9, {"w"}},      {10, {"5"}},
      {11, {"ml"}},           {12, {""}},          {13, {""}},         {14, {""}},      {15, {""}},
      {16, {""}},             {17, {"7.0"}},       {18, {"l26-1216-03"}}, {19, {"voa1216c.d"}},
      {20, {"12/14/26"}},     {21, {"12/15/26"}},  {22, {"12/16/26"}}, {23, {"ug/l"}},  {24, {""}},
      {25, {"1.0"}},          {26, {"1"}},
  };
  char changes = 'n';
};

// The question order after the matrix: volatiles skip 14 to 17 and 21 and are asked 24.
std::vector<int> QuestionOrder(bool volatiles) {
  std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  if (volatiles)
    order.push_back(24);
  else
    order.insert(order.end(), {14, 15, 16, 17});
  order.insert(order.end(), {18, 19, 20});
  if (!volatiles) order.push_back(21);
  order.insert(order.end(), {22, 23, 25, 26});
  return order;
}

class DataSheetEntry : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    Settings s;
    s.QuanDir = "quan/";
    s.FilesDir = "ref/";
    WriteConfig(s);
    Write("quan/SAMPLE.VO", "quan file\r\n");
    Write("quan/SAMPLE.BN", "quan file\r\n");
    Write("ref/SURROGAT.VO", "V  1  3 50 50 50");
    Write("ref/SURROGAT.BN", "B  3  2100100");
    StartUpOnly();
    p.quan.EpaMode = true;
    // The contract header as the EPA forms menu loads it.
    EpaFields& e = p.epa;
    e.EpaLabName = Pad("GREAT LAKES ENV LAB", 25);
    e.EpaContract = Pad("68-D6-0042", 11);
    e.EpaLabCode = Pad("GLEL", 7);
    e.EpaCaseNo = Pad("24117", 6);
    e.EpaSasNo = Pad("", 7);
    e.EpaSdgNo = Pad("MW3", 6);
    e.EpaLevel = "LOW   ";
    e.EpaExtraction = "SEPF";
    e.EpaGpcCleanup = "N  ";
    e.EpaColumn = "CAP   ";
  }

  void Type(const Sheet& sheet, bool volatiles) {
    for (int f : QuestionOrder(volatiles))
      for (const std::string& answer : sheet.answers.at(f)) keys.Line(answer);
    keys.Key1(sheet.changes);
  }

  EntryOutcome Run() {
    const EntryOutcome outcome = SampleEntry(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    return outcome;
  }

  std::string Shown(FieldId f) {
    const FieldEntry& e = p.form.Field(f);
    return At(e.row + 1, e.col + 1, e.length);
  }
};

// The sheet as the analyst first sees it: every field dotted, the header's values in their fields.
TEST_F(DataSheetEntry, FirstSheetShowsTheHeaderDefaultsInTheDottedForm) {
  keys.Then([&] { ExpectGolden("screens/epa_data_sheet_first.txt", ScreenText(), oldCwd.string()); });
  keys.Line("");
  EXPECT_EQ(Run(), EntryOutcome::Ended);
}

TEST_F(DataSheetEntry, VolatileWaterSheetFillsTheSampleAndTheDataSheet) {
  Type(Sheet{}, true);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  const Sample& s = p.sample;
  const EpaFields& e = p.epa;
  EXPECT_EQ(s.FractionType, "V");
  EXPECT_EQ(s.NameListFile, "NAMES.VOW     ");
  EXPECT_EQ(s.ClientName, Pad("MW3-1216", 30));
  // The lab sample id replaces the lab name in the lab sample number; volatiles have no date extracted.
  EXPECT_EQ(s.LabSampleNumber, "L26-1216-03   ");
  EXPECT_EQ(s.DateExtracted, Blanks(10));
  EXPECT_EQ(s.ClientSampleNumber, Pad("68-D6-0042", 24));
  EXPECT_EQ(s.DateAnalysed, Pad("MW3", 10));
  EXPECT_EQ(s.DilutionText, "1.0     ");
  EXPECT_FLOAT_EQ(p.quan.SampleFactor, 1.0f);
  EXPECT_FLOAT_EQ(p.quan.SurrogateDilution, 1.0f);
  EXPECT_FALSE(p.quan.MoistureCorrected);
  EXPECT_EQ(e.EpaSampleNo, "MW3-1216     ");
  EXPECT_EQ(e.EpaLabName, Pad("GREAT LAKES ENV LAB", 25));
  EXPECT_EQ(e.EpaSdgNo, "MW3   ");
  EXPECT_EQ(e.EpaMatrix, "WATER ");
  EXPECT_EQ(e.EpaSampleWtVol, "    5");
  EXPECT_EQ(e.EpaWtVolUnit, "ML  ");
  EXPECT_EQ(e.EpaLevel, "LOW   ");
  EXPECT_EQ(e.EpaColumn, "CAP   ");
  EXPECT_EQ(e.EpaLabSampleId, "L26-1216-03  ");
  EXPECT_EQ(e.EpaLabFileId, "VOA1216C.D ");
  EXPECT_EQ(e.EpaDateReceived, "12/14/26");
  EXPECT_EQ(e.EpaDateAnalysed, "12/16/26");
  EXPECT_EQ(e.EpaConcUnits, "UG/L ");
  EXPECT_EQ(e.EpaDilutionSample, "1.0     ");
  EXPECT_EQ(e.EpaDilutionSurrogates, "1       ");
  // Never asked for a volatile fraction.
  EXPECT_EQ(e.EpaPh, "");
  EXPECT_EQ(e.EpaDateExtracted, "");
  // The sheet keeps its dotted form; the matrix shows its word.
  EXPECT_EQ(Shown(field::kMatrix), "WATER.");
  EXPECT_EQ(Shown(field::kEpaSampleNo), "MW3-1216.....");
  EXPECT_EQ(Shown(field::kPh), ".....");
}

TEST_F(DataSheetEntry, SemivolatileSoilSheetAsksTheExtractFieldsAndCorrectsForMoisture) {
  Sheet sheet;
  sheet.answers[1] = {"sample.bn"};
  sheet.answers[9] = {"soil"};
  sheet.answers[10] = {"30.0"};
  sheet.answers[11] = {"g"};
  sheet.answers[13] = {"20"};
  sheet.answers[14] = {"18"};
  sheet.answers[16] = {"yes"};
  sheet.answers[23] = {"ug/kg"};
  sheet.answers[25] = {"2"};
  Type(sheet, false);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  const EpaFields& e = p.epa;
  EXPECT_EQ(p.sample.NameListFile, "NAMES.BNS     ");
  EXPECT_EQ(e.EpaMatrix, "SOIL  ");
  EXPECT_EQ(e.EpaMoistureNotDec, "  20");
  EXPECT_EQ(e.EpaMoistureDec, "  18");
  EXPECT_EQ(e.EpaExtraction, "SEPF");
  EXPECT_EQ(e.EpaGpcCleanup, "YES");
  EXPECT_EQ(e.EpaPh, "  7.0");
  EXPECT_EQ(e.EpaDateExtracted, "12/15/26");
  EXPECT_EQ(p.sample.DateExtracted, "12/15/26  ");
  EXPECT_EQ(e.EpaConcUnits, "UG/KG");
  EXPECT_EQ(Shown(field::kMatrix), "SOIL..");
  // Dilution 2 on a dry weight basis: 2 / (1 - 0.2).
  EXPECT_FLOAT_EQ(p.quan.SampleFactor, 2.5f);
  EXPECT_TRUE(p.quan.MoistureCorrected);
  EXPECT_EQ(p.sample.MoistureText, "20      ");
}

// "N/A" in either moisture field (any letter case, with or without the slash) is what analysts type
// for a water sample: taken as typed, right-aligned, and no moisture correction.
TEST_F(DataSheetEntry, MoistureOfAWaterSampleMayBeNotApplicable) {
  const struct {
    std::string notDecanted, decanted, shownNotDecanted, shownDecanted;
  } cases[] = {
      {"N/A", "N/A", " N/A", " N/A"},
      {"n/a", "na", " n/a", "  na"},
      {"NA ", " N/A", "  NA", " N/A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notDecanted + "|" + c.decanted);
    keys = ScriptedBackend{};
    p.entry = EntryMemory{};
    Sheet sheet;
    sheet.answers[1] = {"sample.bn"};
    sheet.answers[13] = {c.notDecanted};
    sheet.answers[14] = {c.decanted};
    sheet.answers[25] = {"2"};
    Type(sheet, false);
    ASSERT_EQ(Run(), EntryOutcome::Accepted);
    EXPECT_EQ(keys.beeps, 0) << "nothing refused";
    EXPECT_EQ(p.epa.EpaMoistureNotDec, c.shownNotDecanted);
    EXPECT_EQ(p.epa.EpaMoistureDec, c.shownDecanted);
    EXPECT_EQ(Shown(field::kMoistureNotDec), c.shownNotDecanted);
    EXPECT_FALSE(p.quan.MoistureCorrected);
    EXPECT_FLOAT_EQ(p.quan.SampleFactor, 2.0f) << "the dilution alone, no dry weight factor";
  }
}

// Each choice field against the answers an analyst types: accepted answers store their code, refused
// ones (including a bare Enter with nothing acceptable remembered) ask the field again.
TEST_F(DataSheetEntry, ChoiceFieldsStoreTheirCodesAndAskAgainForOthers) {
  struct Case {
    int field;
    std::vector<std::string> answers;  // the last one is accepted
    std::string EpaFields::*stored;
    std::string code;
  };
  const Case cases[] = {
      {12, {"medium"}, &EpaFields::EpaLevel, "MED   "},
      {12, {"high", "low"}, &EpaFields::EpaLevel, "LOW   "},
      {11, {"x", "grams"}, &EpaFields::EpaWtVolUnit, "G   "},
      {11, {"", "ml"}, &EpaFields::EpaWtVolUnit, "ML  "},  // nothing remembered on the first sheet
      {23, {"ug/kg"}, &EpaFields::EpaConcUnits, "UG/KG"},
      {23, {"ugl"}, &EpaFields::EpaConcUnits, "UG/L "},  // L is tested first
      {23, {"mg", "ug/l"}, &EpaFields::EpaConcUnits, "UG/L "},
      {15, {"cont"}, &EpaFields::EpaExtraction, "CONT"},
      {15, {"sonc"}, &EpaFields::EpaExtraction, "SONC"},
      {15, {"sepf"}, &EpaFields::EpaExtraction, "SEPF"},  // the word on the screen, not its first letter
      {15, {""}, &EpaFields::EpaExtraction, "SEPF"},      // the header's SEPF kept
      {15, {"x", "f"}, &EpaFields::EpaExtraction, "SEPF"},
      {16, {"maybe", "no"}, &EpaFields::EpaGpcCleanup, "NO "},
      {17, {"14"}, &EpaFields::EpaPh, "   14"},
      {17, {"14.5", "6.5"}, &EpaFields::EpaPh, "  6.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " answered " + c.answers.front());
    keys = ScriptedBackend{};
    p.entry = EntryMemory{};  // a first sheet of the run each time
    SetUp();
    Sheet sheet;
    sheet.answers[1] = {"sample.bn"};
    sheet.answers[c.field] = c.answers;
    Type(sheet, false);
    ASSERT_EQ(Run(), EntryOutcome::Accepted);
    EXPECT_EQ(p.epa.*c.stored, c.code);
  }
}

TEST_F(DataSheetEntry, ARefusedPhIsBlankedBeforeItIsAskedAgain) {
  Sheet sheet;
  sheet.answers[1] = {"sample.bn"};
  sheet.answers[17] = {"14.5"};
  for (int f : QuestionOrder(false)) {
    for (const std::string& answer : sheet.answers.at(f)) keys.Line(answer);
    if (f == 17) break;
  }
  keys.Then([&] { EXPECT_EQ(Shown(field::kPh), "....."); });
  keys.Line("7");
  for (int f : {18, 19, 20, 21, 22, 23, 25, 26}) keys.Line(sheet.answers.at(f).front());
  keys.Key1('n');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.epa.EpaPh, "    7");
}

// The number fields of the sheet refuse answers that do not read wholly as numbers, with the reason on
// the bottom line, and ask again; the next answer is stored as before.
TEST_F(DataSheetEntry, NumberFieldsRefuseAnswersThatAreNoNumbers) {
  const struct {
    int field;
    std::vector<std::string> answers;
    std::string reason;
    std::string EpaFields::*stored;
    std::string value;
  } cases[] = {
      {10, {"5g", "5"}, "The sample weight or volume is a number - type it again.", &EpaFields::EpaSampleWtVol, "    5"},
      {13, {"ab", "12"}, "The percent moisture is a number, or N/A - type it again.", &EpaFields::EpaMoistureNotDec, "  12"},
      {14, {"1,5", "2"}, "The percent moisture is a number, or N/A - type it again.", &EpaFields::EpaMoistureDec, "   2"},
      {13, {"N/A/", "n/a"}, "The percent moisture is a number, or N/A - type it again.", &EpaFields::EpaMoistureNotDec, " n/a"},
      {17, {"x", "7"}, "The pH is a number from 0 to 14 - type it again.", &EpaFields::EpaPh, "    7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + ", answer '" + c.answers[0] + "'");
    keys = ScriptedBackend{};
    p.entry = EntryMemory{};
    Sheet sheet;
    sheet.answers[1] = {"sample.bn"};
    sheet.answers[c.field] = c.answers;
    bool noted = false;
    for (int f : QuestionOrder(false)) {
      for (const std::string& answer : sheet.answers.at(f)) {
        keys.Line(answer);
        if (f == c.field && answer == c.answers[0]) keys.Then([&] { noted = NoteLine() == c.reason; });
      }
    }
    keys.Key1('n');
    ASSERT_EQ(Run(), EntryOutcome::Accepted);
    EXPECT_TRUE(noted) << ScreenDump();
    EXPECT_EQ(keys.beeps, 1);
    EXPECT_EQ(p.epa.*c.stored, c.value);
  }
}

// Air samples have no place on the data sheet; an unknown extraction with nothing remembered asks again.
TEST_F(DataSheetEntry, AirMatrixAndAnEmptyExtractionAreAskedAgain) {
  p.epa.EpaExtraction = "    ";
  Sheet sheet;
  sheet.answers[1] = {"sample.bn"};
  sheet.answers[9] = {"a", "w"};
  sheet.answers[15] = {"", "c"};
  Type(sheet, false);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.MatrixCode, "W");
  EXPECT_EQ(p.epa.EpaExtraction, "CONT");
}

// The next sheet shows what the last one stored, and Enter everywhere keeps it.
TEST_F(DataSheetEntry, TheNextSheetKeepsTheLastValues) {
  Type(Sheet{}, true);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  const EpaFields first = p.epa;
  p.epa.EpaLabName = Pad("ANOTHER LAB", 25);  // the header defaults are taken only once in a run
  keys.Then([&] {
    EXPECT_EQ(Shown(field::kQuanFileName), "...............");
    EXPECT_EQ(Shown(field::kLabName), "GREAT LAKES ENV LAB......");
    EXPECT_EQ(Shown(field::kWtVolUnit), "ML..");
    EXPECT_EQ(Shown(field::kSampleWtVol), "    5");
  });
  keys.Line("sample.vo");
  for (size_t n = 1; n < QuestionOrder(true).size(); ++n) keys.Line("");
  keys.Key1('n');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.epa.EpaLabName, first.EpaLabName);
  EXPECT_EQ(p.epa.EpaSampleWtVol, first.EpaSampleWtVol);
  EXPECT_EQ(p.epa.EpaWtVolUnit, first.EpaWtVolUnit);
  EXPECT_EQ(p.epa.EpaColumn, first.EpaColumn);
  EXPECT_EQ(p.epa.EpaConcUnits, first.EpaConcUnits);
  EXPECT_EQ(p.epa.EpaDilutionSample, first.EpaDilutionSample);
  EXPECT_EQ(p.sample.LabSampleNumber, "L26-1216-03   ");
}

// Without the method's surrogate file the sheet cannot tell its fraction: reported, and the quan file
// name is asked again (a blank answer then ends the entry).
TEST_F(DataSheetEntry, MissingSurrogateFileIsReportedAndTheNameAskedAgain) {
  Write("quan/OTHER.XX", "quan file\r\n");
  keys.Line("other.xx");
  for (int f = 2; f <= 9; ++f) keys.Line(f == 9 ? "w" : "");
  keys.Then([&] { EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("SURROGAT.XX")); });
  keys.Key1(' ');
  keys.Line("");
  EXPECT_EQ(Run(), EntryOutcome::Ended);
  EXPECT_FALSE(Exists("ref/SURROGAT.XX"));
}

}  // namespace
}  // namespace chemrep::testing
