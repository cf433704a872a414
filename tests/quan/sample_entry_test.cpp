// Sample entry: file name rules, remembered values, the soil and air windows and the factors.
#include "quan/sample_entry.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "screens/screen_ids.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// What the analyst types for one sample, field by field (an empty text is a bare Enter).
struct Typed {
  std::string name = "sample.bn";
  std::vector<std::string> texts = {"blk-0114", "acme water works", "l4501", "mw-3 north", "01-10-1994",
                                    "01-09-1994", "01-12-1994", "01-14-1994"};
  std::string matrix = "w";
  std::vector<std::string> window;  // soil: moisture; air: units, size, matrix
  std::string code;                 // the name-list field, asked when UseCode is 1
  std::string protocol = "EPA 624";
  std::string dilution = "1";
  std::string surrogates = "1";
  char changes = 'n';
};

class SampleEntryTest : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    settings.QuanDir = "quan/";
    settings.FilesDir = "ref/";
  }

  void Start() {
    WriteConfig(settings);
    Write("quan/SAMPLE.BN", "quan file\r\n");
    Write("quan/SOIL.VO", "quan file\r\n");
    // The reference files of both methods, which the entry looks for as soon as it knows them.
    for (const char* code : {"BN", "VO"}) {
      Write(std::string("ref/SURROGAT.") + code, "B  1  1 50");
      for (const char* matrix : {"W", "S", "A"}) Write(std::string("ref/NAMES.") + code + matrix, "");
    }
    StartUpOnly();
  }

  void TypeAfterName(const Typed& t) {
    if (settings.UseCode == 1) keys.Line(t.code);
    for (const std::string& text : t.texts) keys.Line(text);
    keys.Line(t.matrix);
    for (const std::string& w : t.window) keys.Line(w);
    keys.Line(t.protocol).Line(t.dilution).Line(t.surrogates);
    keys.Key1(t.changes);
  }
  void TypeSample(const Typed& t) {
    keys.Line(t.name);
    TypeAfterName(t);
  }

  EntryOutcome Run() {
    const EntryOutcome outcome = SampleEntry(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    return outcome;
  }

  Settings settings;
};

TEST_F(SampleEntryTest, EntryScreenShowsItsLabelsFrameAndFieldColours) {
  Start();
  p.form.Show(screens::kSampleEntry);
  EXPECT_EQ(At(1, 25, 32), "CHEMREP DATA AND PARAMETER ENTRY");
  EXPECT_EQ(At(2, 3, 1), "\xC9");
  EXPECT_EQ(At(2, 78, 1), "\xBB");
  EXPECT_EQ(At(24, 3, 1), "\xC8");
  EXPECT_EQ(At(24, 78, 1), "\xBC");
  EXPECT_EQ(At(13, 3, 1), "\xBA");
  EXPECT_EQ(At(13, 78, 1), "\xBA");
  const struct {
    int row, col;
    std::string text;
  } labels[] = {{3, 20, "QUAN FILE NAME :"},     {3, 57, "NAME LIST : ."},      {5, 21, "BLANK FILE ID :"},
                {7, 23, "CLIENT NAME :"},        {9, 17, "LAB SAMPLE NUMBER :"}, {11, 14, "CLIENT SAMPLE NUMBER :"},
                {13, 21, "DATE RECEIVED :"},     {15, 22, "DATE SAMPLED :"},     {17, 20, "DATE EXTRACTED :"},
                {19, 21, "DATE ANALYSED :"},     {21, 6, "MATRIX (Soil/Water/Air) :"},
                {21, 36, "PROTOCOL :"},          {23, 6, "DILUTION FACTORS :"},  {23, 28, "SAMPLE :"},
                {23, 47, "SURROGATES :"}};
  for (const auto& l : labels) {
    EXPECT_EQ(At(l.row, l.col, static_cast<int>(l.text.size())), l.text) << l.text;
    EXPECT_EQ(AttrAt(l.row, l.col), 0x07) << l.text;
  }
  EXPECT_EQ(AttrAt(3, 69), 0x78);  // the "." before the name-list field
  EXPECT_EQ(AttrAt(21, 14), 0x0F);
  EXPECT_EQ(AttrAt(21, 19), 0x0F);
  EXPECT_EQ(AttrAt(21, 25), 0x0F);
  EXPECT_EQ(AttrAt(21, 15), 0x07);
  EXPECT_EQ(AttrAt(2, 3), 0x07);
  // Every field cell in the field colour, and the cell after each field not.
  for (int f = 1; f <= 14; ++f) {
    const FieldEntry& e = p.form.Field(FieldId{screens::kSampleEntry.number, f});
    for (int c = 0; c < e.length; ++c) EXPECT_EQ(con.at(e.row, e.col + c).attr, 0x78) << "field " << f;
    EXPECT_EQ(con.at(e.row, e.col + e.length).ch, ' ') << "field " << f;
  }
}

TEST_F(SampleEntryTest, WaterSampleFillsTheHeaderInCapitals) {
  Start();
  Typed t;
  t.changes = 'x';  // other keys are ignored at the question
  TypeSample(t);
  keys.Then([&] {
    // Typed text fields are shown back in capitals; protocol stays as typed.
    EXPECT_EQ(At(7, 37, 30), Pad("ACME WATER WORKS", 30));
    EXPECT_EQ(At(21, 47, 7), "EPA 624");
    EXPECT_EQ(At(25, 50, 18), "Any changes (y/n) ");
  });
  keys.Keys({kEnter, 'n'});
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  const Sample& s = p.sample;
  EXPECT_EQ(s.QuanFileName, "SAMPLE.BN     ");
  EXPECT_EQ(s.ListCode, "BN");
  EXPECT_EQ(s.NameListFile, "NAMES.BNW     ");
  EXPECT_EQ(s.BlankFileId, "BLK-0114      ");
  EXPECT_EQ(s.ClientName, Pad("ACME WATER WORKS", 30));
  EXPECT_EQ(s.LabSampleNumber, "L4501         ");
  EXPECT_EQ(s.ClientSampleNumber, Pad("MW-3 NORTH", 24));
  EXPECT_EQ(s.DateReceived, "01-10-1994");
  EXPECT_EQ(s.DateSampled, "01-09-1994");
  EXPECT_EQ(s.DateExtracted, "01-12-1994");
  EXPECT_EQ(s.DateAnalysed, "01-14-1994");
  EXPECT_EQ(s.MatrixCode, "W");
  EXPECT_EQ(TrimRight(s.Protocol), "EPA 624");
  EXPECT_EQ(s.DilutionText, "1       ");
  EXPECT_FLOAT_EQ(p.quan.SampleFactor, 1.0f);
  EXPECT_FLOAT_EQ(p.quan.SurrogateDilution, 1.0f);
  EXPECT_FALSE(p.quan.GcEntryMode);
  EXPECT_FALSE(p.quan.BatchMode);
  EXPECT_FALSE(p.quan.MoistureCorrected);
  // The data-sheet copies of the same fields.
  EXPECT_EQ(p.epa.EpaSampleNo, "ACME WATER WO");
  EXPECT_EQ(p.epa.EpaLabName, Pad("L4501", 25));
  EXPECT_EQ(p.epa.EpaSdgNo, "01-14-");
}

TEST_F(SampleEntryTest, GcNameIsAcceptedWithoutAQuanFile) {
  Start();
  Typed t;
  t.name = "gc.vo";
  TypeSample(t);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_TRUE(p.quan.GcEntryMode);
  EXPECT_EQ(p.sample.ListCode, "VO");
  EXPECT_EQ(p.sample.NameListFile, "NAMES.VOW     ");
}

TEST_F(SampleEntryTest, BatchNameStartsABatchWhenTheListExists) {
  Start();
  Write("BATCH.CRP", std::string(153, ' '));
  keys.Line("batch");
  ASSERT_EQ(Run(), EntryOutcome::Batch);
  EXPECT_TRUE(p.quan.BatchMode);
  EXPECT_EQ(p.sample.NameListFile, "BATCH.CRP     ");
}

TEST_F(SampleEntryTest, BatchNameWithoutAListReportsTheMissingFileAndAsksAgain) {
  Start();
  keys.Line("batch");
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("An CHEMREP file is missing!"));
    EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("BATCH.CRP"));
  });
  keys.Key1(' ');
  keys.Then([&] { EXPECT_FALSE(p.quan.BatchMode); });
  TypeSample(Typed{});
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_FALSE(p.quan.BatchMode);
  EXPECT_EQ(p.sample.QuanFileName, "SAMPLE.BN     ");
}

TEST_F(SampleEntryTest, BlankNameOnTheFirstPassEndsTheEntry) {
  Start();
  keys.Line("");
  EXPECT_EQ(Run(), EntryOutcome::Ended);
}

// Names that cannot name a quan file of a method: the invalid-name window, then a blank answer ends.
TEST_F(SampleEntryTest, InvalidNamesShowTheWindowAndForgetTheName) {
  for (const std::string name : {"sample", "sample./b", "sample.\\b", "gc./x"}) {
    SCOPED_TRACE(name);
    keys = ScriptedBackend{};
    Start();
    keys.Line(name);
    keys.Then([&] {
      // Window positions inside the interior, which starts at row 9, column 22.
      EXPECT_EQ(At(10, 32, 16), "Invalid filename");
      EXPECT_EQ(At(13, 23, 33), "  file names require a two letter");
      EXPECT_EQ(At(14, 25, 30), " extention   (ie:  .BN or .VO)");
      EXPECT_EQ(At(16, 24, 34), "please reenter or rename your file");
      EXPECT_EQ(At(18, 28, 26), "Press any key to continue.");
      EXPECT_EQ(At(8, 21, 1), "\xC9");  // the window's corner at column 20, row 7 (0-based)
      EXPECT_EQ(p.windows.OpenCount(), 1);
    });
    keys.Key1('q');
    keys.Then([&] {
      EXPECT_EQ(At(10, 32, 16), Blanks(16));
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
    keys.Line("");
    const int beepsBefore = keys.beeps;
    EXPECT_EQ(Run(), EntryOutcome::Ended);
    EXPECT_EQ(keys.beeps - beepsBefore, 1);
    EXPECT_EQ(p.sample.ListCode, "  ");
  }
}

TEST_F(SampleEntryTest, MissingQuanFileIsReportedWithItsPathAndAskedAgain) {
  Start();
  keys.Line("nofile.bn");
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("Quan file quan/NOFILE.BN does not exist!"));
    EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("Verify filename and/or make sure file is"));
  });
  keys.Key1(' ');
  TypeSample(Typed{});
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.QuanFileName, "SAMPLE.BN     ");
}

// A missing surrogate file is told as soon as the quan file's name gives the method, and a missing
// name list as soon as the matrix is typed, not after the rest of the sample: the name is asked again.
TEST_F(SampleEntryTest, AMissingReferenceFileIsToldAsSoonAsItIsKnown) {
  const struct {
    const char* missing;
    int fieldsBefore;  // text fields and the matrix typed before it is told
  } cases[] = {{"ref/SURROGAT.BN", 0}, {"ref/NAMES.BNW", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    keys = ScriptedBackend{};
    Start();
    std::filesystem::remove(dir / c.missing);
    const Typed t;
    keys.Line(t.name);
    for (int k = 0; k < c.fieldsBefore && k < 8; ++k) keys.Line(t.texts[static_cast<size_t>(k)]);
    if (c.fieldsBefore == 9) keys.Line(t.matrix);
    keys.Then([&] {
      EXPECT_THAT(ScreenDump(), ::testing::HasSubstr("An CHEMREP file is missing!"));
      EXPECT_THAT(ScreenDump(), ::testing::HasSubstr(c.missing));
    });
    keys.Key1(' ');
    keys.Then([&] {
      EXPECT_EQ(NoteLine(), "Type another quan file name, or press Enter alone to go back to the menu.");
    });
    keys.Line("");
    EXPECT_EQ(Run(), EntryOutcome::Ended);
    EXPECT_EQ(p.windows.OpenCount(), 0);
  }
}

// After a missing quan file the name is forgotten and the bottom line says how to go back: Enter
// alone then ends the entry instead of naming the missing file again.
TEST_F(SampleEntryTest, MissingQuanFileLeavesAWayBackToTheMenu) {
  Start();
  keys.Line("nofile.bn");
  keys.Key1(' ');
  keys.Then([&] {
    EXPECT_EQ(NoteLine(), "Type another quan file name, or press Enter alone to go back to the menu.");
  });
  keys.Line("");
  EXPECT_EQ(Run(), EntryOutcome::Ended);
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

// Answers that do not read wholly as the number a field needs are refused with the reason on the
// bottom line and the same field asked again; the sample then takes only the good answer.
TEST_F(SampleEntryTest, NumbersThatDoNotReadAreRefusedWithTheReason) {
  const std::string dilution = "A dilution factor is a number such as 2 or 0.5 - type it again.";
  const std::string above = "A dilution factor must be a number above 0 - type it again.";
  const std::string moisture = "The percent moisture is a number such as 12.5 - type it again.";
  const std::string size = "The sample size is a volume in ml above 0, such as 500 - type it again.";
  struct Case {
    std::string matrix;
    std::vector<std::string> window, dilution, surrogates;
    std::vector<std::string> reasons;  // in the order they are shown
    float sampleFactor, surrogateDilution;
    std::string dilutionText, moistureText;
  };
  const std::vector<Case> cases = {
      {"w", {}, {"1,5", "2x", "1.5"}, {"1"}, {dilution, dilution}, 1.5f, 1.0f, "1.5     ", ""},
      {"w", {}, {"0", "2"}, {"-1", "0.5"}, {above, above}, 2.0f, 0.5f, "2       ", ""},
      {"s", {"ab", "12,5", "50"}, {"1"}, {"1"}, {moisture, moisture}, 2.0f, 1.0f, "1       ", "50      "},
      {"s", {"100", "50"}, {"1"}, {"1"}, {"The percent moisture must be below 100 - type it again."}, 2.0f, 1.0f,
       "1       ", "50      "},
      {"a", {"", "500ml", "0", "500", ""}, {"1"}, {"1"}, {size, size}, 2.0f, 1.0f, "1       ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("matrix " + c.matrix + ", first refused '" + c.reasons[0] + "'");
    keys = ScriptedBackend{};
    p.entry = EntryMemory{};
    Start();
    std::vector<std::string> shown;
    keys.Line("sample.bn");
    for (const std::string& text : Typed{}.texts) keys.Line(text);
    keys.Line(c.matrix);
    const auto typeAll = [&](const std::vector<std::string>& answers) {
      for (const std::string& a : answers) {
        keys.Line(a);
        keys.Then([&] {
          if (!NoteLine().empty() && (shown.empty() || keys.beeps > static_cast<int>(shown.size())))
            shown.push_back(NoteLine());
        });
      }
    };
    typeAll(c.window);
    keys.Line("EPA 624");
    typeAll(c.dilution);
    typeAll(c.surrogates);
    keys.Key1('n');
    ASSERT_EQ(Run(), EntryOutcome::Accepted);
    EXPECT_EQ(shown, c.reasons);
    EXPECT_EQ(keys.beeps, static_cast<int>(c.reasons.size()));
    EXPECT_FLOAT_EQ(p.quan.SampleFactor, c.sampleFactor);
    EXPECT_FLOAT_EQ(p.quan.SurrogateDilution, c.surrogateDilution);
    EXPECT_EQ(p.sample.DilutionText, c.dilutionText);
    if (c.matrix == "s") {
      EXPECT_EQ(p.sample.MoistureText, c.moistureText);
    }
  }
}

TEST_F(SampleEntryTest, QuanFileFoundIgnoringCase) {
  Start();
  Write("quan/lower.bn", "x\r\n");
  Typed t;
  t.name = "lower.bn";
  TypeSample(t);
  EXPECT_EQ(Run(), EntryOutcome::Accepted);
}

TEST_F(SampleEntryTest, SoilMoistureGivesTheDryWeightFactor) {
  Start();
  Typed t;
  t.name = "soil.vo";
  t.matrix = "soil";  // one character fits: "s", the rest beeps
  t.window = {"20"};
  t.dilution = "2";
  keys.Line(t.name);
  for (const std::string& text : t.texts) keys.Line(text);
  keys.Line(t.matrix);
  keys.Then([&] {
    EXPECT_EQ(At(21, 32, 14), "SOIL  ANALYSIS");
    EXPECT_EQ(AttrAt(21, 32), 0x70);
    EXPECT_EQ(At(21, 11, 1), "\xC9");
    EXPECT_EQ(At(23, 18, 18), "Percent moisture :");
    EXPECT_EQ(AttrAt(23, 18), 0x07);
    EXPECT_EQ(At(23, 37, 8), "0       ");  // the first pass offers 0
  });
  keys.Line("20");
  keys.Then([&] { EXPECT_EQ(At(21, 6, 8), "MATRIX (") << "the window is closed"; });
  keys.Line(t.protocol).Line(t.dilution).Line(t.surrogates).Key1('n');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.MatrixCode, "S");
  EXPECT_EQ(p.sample.NameListFile, "NAMES.VOS     ");
  EXPECT_EQ(p.sample.MoistureText, "20      ");
  EXPECT_TRUE(p.quan.MoistureCorrected);
  EXPECT_EQ(p.quan.SampleFactor, 2.5f);
  EXPECT_EQ(p.sample.DilutionText, "2       ");
}

TEST_F(SampleEntryTest, SoilWithoutMoistureIsNotCorrected) {
  Start();
  Typed t;
  t.matrix = "S";
  t.window = {""};
  t.dilution = "4";
  TypeSample(t);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_FALSE(p.quan.MoistureCorrected);
  EXPECT_EQ(p.quan.SampleFactor, 4.0f);
}

TEST_F(SampleEntryTest, MoistureOfAHundredPercentOrMoreIsAskedAgain) {
  Start();
  Typed t;
  t.matrix = "s";
  t.window = {"100", "150", "50"};
  t.dilution = "1";
  TypeSample(t);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.quan.SampleFactor, 2.0f);
}

TEST_F(SampleEntryTest, AirVolumeGivesTheAirFactor) {
  Start();
  Typed t;
  t.matrix = "a";
  keys.Line(t.name);
  for (const std::string& text : t.texts) keys.Line(text);
  keys.Line(t.matrix);
  keys.Then([&] {
    EXPECT_EQ(At(5, 34, 14), " AIR ANALYSIS ");
    EXPECT_EQ(AttrAt(5, 34), 0x70);
    EXPECT_EQ(At(5, 10, 1), "\xC9");
    EXPECT_EQ(At(7, 22, 14), "Result units :");
    EXPECT_EQ(At(9, 18, 18), "Sample size (ml) :");
    EXPECT_EQ(At(11, 28, 8), "Matrix :");
    EXPECT_EQ(At(7, 37, 15), "total nanograms");
    EXPECT_EQ(At(9, 37, 4), "1000");
    EXPECT_EQ(At(11, 37, 3), "AIR");
  });
  keys.Line("").Line("500").Line("");
  keys.Line(t.protocol).Line("1").Line("1").Key1('n');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.MatrixCode, "A");
  EXPECT_EQ(p.sample.NameListFile, "NAMES.BNW     ");
  EXPECT_EQ(p.quan.SampleFactor, 2.0f);
  EXPECT_EQ(p.sample.AirUnits, Pad("total nanograms", 32));
  EXPECT_EQ(p.sample.AirMatrix, Pad("AIR", 14));
  // The window is gone and the client fields it covered are back.
  EXPECT_EQ(At(7, 37, 16), "ACME WATER WORKS");
}

TEST_F(SampleEntryTest, AirWindowTakesTypedUnitsSizeAndMatrix) {
  Start();
  Typed t;
  t.matrix = "A";
  t.window = {"ug/m3", "-5", "", "Tedlar bag"};  // a volume that is not positive is refused; Enter keeps 1000
  t.dilution = "3";
  TypeSample(t);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.AirUnits, Pad("ug/m3", 32));
  EXPECT_EQ(p.sample.AirMatrix, Pad("Tedlar bag", 14));
  EXPECT_EQ(p.quan.SampleFactor, 3.0f);
}

TEST_F(SampleEntryTest, MatrixAndDilutionAreAskedUntilAcceptable) {
  Start();
  Typed t;
  keys.Line(t.name);
  for (const std::string& text : t.texts) keys.Line(text);
  // x is refused; a bare Enter then repeats the remembered X, also refused.
  keys.Line("x").Line("").Line("w");
  keys.Line("");
  // Zero, no number, negative and nothing remembered are refused.
  keys.Line("0").Line("abc").Line("-2").Line("").Line("10");
  keys.Line("").Line("0.5");
  keys.Key1('n');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.MatrixCode, "W");
  EXPECT_EQ(p.sample.DilutionText, "10      ");
  EXPECT_FLOAT_EQ(p.quan.SampleFactor, 10.0f);
  EXPECT_FLOAT_EQ(p.quan.SurrogateDilution, 0.5f);
}

// Factors are single-precision reals: a typed number that reads as above 0 but has no finite
// single-precision factor other than 0 (alone or times the dry-weight or air factor) would print
// every result as an overflow or as 0. Such a factor is asked again like a 0.
TEST_F(SampleEntryTest, FactorsBeyondSinglePrecisionAreAskedAgain) {
  const struct {
    std::string matrix;
    std::vector<std::string> window;
    std::vector<std::string> dilutions, surrogates;
    float factor, surrogateFactor;
  } cases[] = {
      {"w", {}, {"1e39", "1e-50", "3"}, {"1"}, 3.0f, 1.0f},
      {"w", {}, {"2"}, {"1e39", "4e-46", "0.5"}, 2.0f, 0.5f},
      {"s", {"50"}, {"3e38", "2"}, {"1"}, 4.0f, 1.0f},  // 3e38 fits, 3e38 x 2 does not
      // A volume so small that 1000 / volume overflows is refused; Enter then keeps the volume offered.
      {"a", {"", "1e-44", "", ""}, {"1"}, {"1"}, 1.0f, 1.0f},
      {"a", {"", "1e-30", ""}, {"1e10", "1"}, {"1"}, 1e33f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matrix + " " + c.dilutions.front() + " " + c.surrogates.front());
    keys = ScriptedBackend{};
    Start();
    Typed t;
    keys.Line(t.name);
    for (const std::string& text : t.texts) keys.Line(text);
    keys.Line(c.matrix);
    for (const std::string& w : c.window) keys.Line(w);
    keys.Line(t.protocol);
    for (const std::string& d : c.dilutions) keys.Line(d);
    for (const std::string& d : c.surrogates) keys.Line(d);
    keys.Key1('n');
    ASSERT_EQ(Run(), EntryOutcome::Accepted);
    EXPECT_FLOAT_EQ(p.quan.SampleFactor, c.factor);
    EXPECT_FLOAT_EQ(p.quan.SurrogateDilution, c.surrogateFactor);
    EXPECT_EQ(TrimRight(p.sample.DilutionText), c.dilutions.back());
  }
}

TEST_F(SampleEntryTest, YesToChangesWithABlankNameKeepsTheAcceptedSample) {
  Start();
  Typed t;
  t.matrix = "s";
  t.window = {"20"};
  t.dilution = "2";
  t.changes = 'y';
  TypeSample(t);
  keys.Line("");  // the name already accepted stays
  for (size_t i = 0; i < t.texts.size(); ++i) keys.Line("");
  keys.Line("");  // the matrix remembered: soil
  keys.Then([&] { EXPECT_EQ(At(23, 37, 2), "20") << "the second pass offers the moisture typed last"; });
  keys.Line("");
  keys.Line("").Line("").Line("");
  keys.Key1('N');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.QuanFileName, "SAMPLE.BN     ");
  EXPECT_EQ(p.sample.ClientName, Pad("ACME WATER WORKS", 30));
  EXPECT_EQ(p.sample.MatrixCode, "S");
  EXPECT_EQ(p.quan.SampleFactor, 2.5f);
}

TEST_F(SampleEntryTest, YesToChangesTakesNewValuesAndMatrix) {
  Start();
  Typed t;
  t.matrix = "s";
  t.window = {"20"};
  t.changes = 'y';
  TypeSample(t);
  Typed second;
  second.name = "soil.vo";
  second.texts = {"", "other client", "", "", "", "", "", ""};
  second.matrix = "w";
  second.dilution = "5";
  TypeSample(second);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.QuanFileName, "SOIL.VO       ");
  EXPECT_EQ(p.sample.ListCode, "VO");
  EXPECT_EQ(p.sample.NameListFile, "NAMES.VOW     ");
  EXPECT_EQ(p.sample.ClientName, Pad("OTHER CLIENT", 30));
  EXPECT_EQ(p.sample.LabSampleNumber, "L4501         ");
  // Water now: no dry-weight correction is left over from the soil pass.
  EXPECT_FALSE(p.quan.MoistureCorrected);
  EXPECT_EQ(p.quan.SampleFactor, 5.0f);
}

TEST_F(SampleEntryTest, NextEntryShowsTheLastSampleAndOffersFreshWindowValues) {
  Start();
  Typed t;
  t.matrix = "s";
  t.window = {"20"};
  TypeSample(t);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);

  keys.Then([&] {
    EXPECT_EQ(At(3, 37, 14), Blanks(14)) << "the quan file name starts blank";
    EXPECT_EQ(At(7, 37, 16), "ACME WATER WORKS");
    EXPECT_EQ(At(21, 47, 7), "EPA 624");
    EXPECT_EQ(At(23, 37, 1), "1");
  });
  keys.Line("soil.vo");
  for (size_t i = 0; i < t.texts.size(); ++i) keys.Line("");
  keys.Line("");
  keys.Then([&] { EXPECT_EQ(At(23, 37, 2), "0 ") << "a new entry offers 0 again"; });
  keys.Line("").Line("").Line("").Line("").Key1('n');
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.MatrixCode, "S");
  EXPECT_FALSE(p.quan.MoistureCorrected);
  // MoistureText keeps what was typed last.
  EXPECT_EQ(p.sample.MoistureText, "20      ");
  EXPECT_EQ(p.sample.DateAnalysed, "01-14-1994");
}

TEST_F(SampleEntryTest, TypedNameListCodeReplacesTheFileNameCode) {
  settings.UseCode = 1;
  Start();
  keys.Line("sample.bn");
  keys.Line("/x");  // a code that would lead out of the files directory is refused
  keys.Then([&] { EXPECT_EQ(At(10, 32, 16), "Invalid filename"); });
  keys.Key1(' ');
  Typed t;
  t.code = "vo";
  keys.Then([&] { EXPECT_EQ(At(3, 70, 2), "  "); });
  TypeAfterName(t);
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.ListCode, "VO");
  EXPECT_EQ(p.sample.NameListFile, "NAMES.VOW     ");

  // Next sample: the field shows the code, and Enter keeps it over the file name's code.
  keys.Then([&] { EXPECT_EQ(At(3, 70, 2), "VO"); });
  TypeSample(Typed{});
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.ListCode, "VO");
}

TEST_F(SampleEntryTest, BlankNameListCodeWithNoneRememberedKeepsTheFileNameCode) {
  settings.UseCode = 1;
  Start();
  TypeSample(Typed{});
  ASSERT_EQ(Run(), EntryOutcome::Accepted);
  EXPECT_EQ(p.sample.ListCode, "BN");
}

}  // namespace
}  // namespace chemrep::testing
