// The quantitation computation on real files: name list, surrogate file and quan file in, results out.
#include "quan/computation.h"

#include <cfloat>
#include <filesystem>
#include <optional>

#include "core/error_window.h"
#include "quan/quan_file_reader.h"
#include "quan/quan_files.h"
#include "quan/surrogate_parameters.h"
#include "support/lab.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// The semivolatile method of the tests: one internal standard, two surrogates, eleven targets.
std::vector<ListRecord> SemivolatileList() {
  return {
      {"10", "*Naphthalene-d8", "", "1146-65-2"},
      {"10", "$Nitrobenzene-d5", "", "4165-60-0"},
      {"10", "$2-Fluorobiphenyl", "", "321-60-8"},
      {"10", "Phenol", "", "108-95-2"},
      {"10", "2-Chlorophenol", "", "95-57-8"},
      {"10", "1,3-Dichlorobenzene", "", "541-73-1"},
      {"10", "1,4-Dichlorobenzene", "", "106-46-7"},
      {".01", "Benzyl alcohol", "", "100-51-6"},
      {"0.5", "Hexachloroethane", "", "67-72-1"},
      {"10", "Isophorone", "", "78-59-1"},
      {"10", "Naphthalene", "", "91-20-3"},
      {".001", "Nitrobenzene", "", "98-95-3"},
      {"10", "Hexachlorobutadiene", "", "87-68-3"},
      {"10", "2-Methylnaphthalene", "", "91-57-6"},
  };
}

// Its run: surrogate 2 ($2-Fluorobiphenyl, compound 3) and the last target (14) are missing from the
// report, compound 13 is listed "NOT FOUND".
std::vector<ReportCompound> SemivolatileRun() {
  return {
      {1, "*Naphthalene-d8", "40.000"}, {2, "$Nitrobenzene-d5", "45.00"}, {4, "Phenol", "4.00"},
      {5, "2-Chlorophenol", "5.00"},    {6, "1,3-Dichlorobenzene", "7.00"}, {7, "1,4-Dichlorobenzene", "12.0"},
      {8, "Benzyl alcohol", "0.0456"},  {9, "Hexachloroethane", "0.96"},   {10, "Isophorone", "99.6"},
      {11, "Naphthalene", "123456"},    {12, "Nitrobenzene", "0.005"},     {13, "Hexachlorobutadiene", ""},
  };
}

class Computation : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    WriteConfig();
    StartUpOnly();
    p.settings.FilesDir = "files/";
    p.settings.QuanDir = "quan/";
    p.settings.PrintJValues = "Y";
    p.settings.PrintCas = "N";
    p.settings.UJCutoff = "50 ";
    Write("files/NAMES.BNW", NameList(SemivolatileList()));
    Write("files/SURROGAT.BN", SurrogateFile({"B", "1", "2", "50", "50"}));
    Write("quan/SMP0611.BN", QuanReport(SemivolatileRun()));
    Sample& s = p.sample;
    s.QuanFileName = Pad("SMP0611.BN", 14);
    s.ListCode = "BN";
    s.MatrixCode = "W";
    s.NameListFile = Pad("NAMES.BNW", 14);
    p.quan.SampleFactor = 1.0f;
    p.quan.SurrogateDilution = 1.0f;
    p.quan.BatchMode = true;  // no review screen
  }

  // Result k and quan table entry i, counted from 1 as the report and the review list count them.
  const ResultEntry& Result(int k) { return p.quan.results.Reported(k); }
  QuanEntry& Line(int i) { return p.quan.table.entries[static_cast<size_t>(i - 1)]; }

  void Compute() {
    p.sample.NameListFile = Pad("NAMES." + p.sample.ListCode + (p.sample.MatrixCode == "S" ? "S" : "W"), 14);
    ComputeSample(p);
  }

  struct Expected {
    const char* name;
    double value;
    const char* flag;
  };
  void ExpectResults(const std::vector<Expected>& expected) {
    ASSERT_EQ(p.quan.results.ResultCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const ResultEntry& e = Result(static_cast<int>(i) + 1);
      EXPECT_EQ(e.CompoundName, Pad(expected[i].name, 30)) << i + 1;
      EXPECT_DOUBLE_EQ(e.Value, expected[i].value) << expected[i].name;
      EXPECT_EQ(e.FlagText, Pad(expected[i].flag, 3)) << expected[i].name;
    }
  }
};

TEST_F(Computation, FlagsRecoveriesAndRoundingOfOneSample) {
  Compute();
  ExpectResults({
      {"$Nitrobenzene-d5", 90, ""},       // 45 of 50 spiked
      {"$2-Fluorobiphenyl", 20, ""},      // missing: MDL 10 x 1 x 100 / 50
      {"Phenol", 10, "U"},                // 4 is below half the MDL of 10
      {"2-Chlorophenol", 5, ""},          // exactly half the MDL
      {"1,3-Dichlorobenzene", 7, "J"},    // between half the MDL and the MDL
      {"1,4-Dichlorobenzene", 12, ""},    // above the MDL
      {"Benzyl alcohol", 0.04, ""},       // 0.0456: only 0.05 of a hundredth is added
      {"Hexachloroethane", 1, ""},        // 0.96
      {"Isophorone", 100, ""},            // 99.6 becomes 100 and stays 100
      {"Naphthalene", 120000, ""},        // 123456 -> 123000 -> 120000
      {"Nitrobenzene", 0.005, ""},        // left as it is
      {"Hexachlorobutadiene", 10, "U"},   // NOT FOUND
      {"2-Methylnaphthalene", 10, "U"},   // not in the report
  });
  const QuanState& q = p.quan;
  EXPECT_EQ(q.surrogates.InternalStdCount, 1);
  EXPECT_EQ(q.surrogates.SurrogateCount, 2);
  EXPECT_EQ(q.results.FirstTarget, 4);
  EXPECT_EQ(p.sample.FractionType, "B");
  EXPECT_EQ(p.sample.ListUnits, Pad("UG/L", 32));
  EXPECT_EQ(p.carried.mask, "####.###");  // smallest target MDL 0.001 x factor 1
  EXPECT_EQ(p.sample.NameListFile, Pad("NAMES.BNW", 14));  // the file name, never with its directory
  EXPECT_EQ(p.sample.RunFileName, ">BN0611A::D1");
  EXPECT_EQ(Result(1).CasNumber, Blanks(11));
  EXPECT_EQ(Result(3).CasNumber, Blanks(11));
  // The window is closed.
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

TEST_F(Computation, ReadingWindowStaysUpWhileTheFilesAreRead) {
  // A missing surrogate file is reported while the reading window is up; the report closes it.
  std::filesystem::remove(dir / "files/SURROGAT.BN");
  keys.Then([&] {
        EXPECT_EQ(At(16, 30, 18), "READING QUAN FILES") << ScreenDump();
        EXPECT_NE(ScreenDump().find("files/SURROGAT.BN"), std::string::npos) << ScreenDump();
      })
      .Keys({kEnter});
  Compute();
  EXPECT_EQ(p.windows.OpenCount(), 0);
  EXPECT_EQ(At(16, 30, 18), Blanks(18));
  // The computation went on with the parameters it had (none at start-up).
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 0);
  EXPECT_EQ(p.quan.results.ResultCount(), 14);
}

TEST_F(Computation, SampleFactorAndNotDetectedReporting) {
  struct Case {
    const char* jValues;
    float factor;
    std::vector<Expected> targets;  // Phenol, 2-Chlorophenol, 1,3-Dichlorobenzene, Hexachlorobutadiene
  };
  const double nd = static_cast<double>(1.234f) * 10;  // factor x MDL, not rounded
  const Case cases[] = {
      {"Y", 1.234f, {{"Phenol", 12, "U"}, {"2-Chlorophenol", 6, ""}, {"1,3-Dichlorobenzene", 9, "J"},
                     {"Hexachlorobutadiene", 12, "U"}}},
      {"N", 1.234f, {{"Phenol", nd, "ND"}, {"2-Chlorophenol", 6, ""}, {"1,3-Dichlorobenzene", nd, "ND"},
                     {"Hexachlorobutadiene", nd, "ND"}}},
      {"N", 1.0f, {{"Phenol", 10, "ND"}, {"2-Chlorophenol", 5, ""}, {"1,3-Dichlorobenzene", 10, "ND"},
                   {"Hexachlorobutadiene", 10, "ND"}}},
  };
  for (const Case& c : cases) {
    p.settings.PrintJValues = c.jValues;
    p.quan.SampleFactor = c.factor;
    Compute();
    const int at[] = {3, 4, 5, 12};
    for (int i = 0; i < 4; ++i) {
      const ResultEntry& e = Result(at[i]);
      EXPECT_EQ(e.CompoundName, Pad(c.targets[i].name, 30));
      EXPECT_DOUBLE_EQ(e.Value, c.targets[i].value) << c.jValues << " " << c.targets[i].name;
      EXPECT_EQ(e.FlagText, Pad(c.targets[i].flag, 3)) << c.jValues << " " << c.targets[i].name;
    }
    // Surrogates are recoveries, never "ND".
    EXPECT_EQ(Result(2).FlagText, "   ");
    EXPECT_DOUBLE_EQ(Result(2).Value, 20);
  }
}

TEST_F(Computation, EpaModeForcesJValuesCasAndOnePercentAndRestoresThem) {
  p.settings.PrintJValues = "N";
  p.settings.PrintCas = "N";
  p.settings.UJCutoff = "50 ";
  p.quan.EpaMode = true;
  Compute();
  ExpectResults({
      {"$Nitrobenzene-d5", 90, ""},      {"$2-Fluorobiphenyl", 20, ""},   {"Phenol", 4, "J"},
      {"2-Chlorophenol", 5, "J"},        {"1,3-Dichlorobenzene", 7, "J"}, {"1,4-Dichlorobenzene", 12, ""},
      {"Benzyl alcohol", 0.04, ""},      {"Hexachloroethane", 1, ""},     {"Isophorone", 100, ""},
      {"Naphthalene", 120000, ""},       {"Nitrobenzene", 0.005, ""},     {"Hexachlorobutadiene", 10, "U"},
      {"2-Methylnaphthalene", 10, "U"},
  });
  EXPECT_EQ(Result(1).CasNumber, "  4165-60-0");
  EXPECT_EQ(Result(3).CasNumber, "   108-95-2");
  EXPECT_EQ(p.settings.PrintJValues, "N");
  EXPECT_EQ(p.settings.PrintCas, "N");
  EXPECT_EQ(p.settings.UJCutoff, "50 ");
}

TEST_F(Computation, EpaSettingsComeBackWhenAFailureLeavesTheComputation) {
  p.settings.PrintJValues = "N";
  p.settings.UJCutoff = "25 ";
  p.quan.EpaMode = true;
  p.sample.QuanFileName = Pad("NOSUCH.BN", 14);
  std::optional<Failure> failure;
  try {
    Compute();
    FAIL() << "a missing quan file was computed";
  } catch (const Failure& f) {
    failure = f;
  }
  EXPECT_EQ(failure->number, kFileNotFound);
  EXPECT_EQ(p.settings.PrintJValues, "N");
  EXPECT_EQ(p.settings.PrintCas, "N");
  EXPECT_EQ(p.settings.UJCutoff, "25 ");
  // The reading window is still up, so the error handler closes it.
  EXPECT_EQ(p.windows.OpenCount(), 1);
  keys.Keys({kEnter});
  ReportError(p, *failure);
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

TEST_F(Computation, SurrogateDilutionAndRoundingOfRecoveries) {
  Write("quan/SMP0611.BN", QuanReport({{1, "*Naphthalene-d8", "40.000"},
                                       {2, "$Nitrobenzene-d5", "50.80"},
                                       {3, "$2-Fluorobiphenyl", "24.74"},
                                       {4, "Phenol", "40"}}));
  p.quan.SurrogateDilution = 2.0f;
  Compute();
  EXPECT_DOUBLE_EQ(Result(1).Value, 203);  // 2 / 50 x 50.8 x 100 = 203.2
  EXPECT_DOUBLE_EQ(Result(2).Value, 99);   // 98.96
  p.quan.SurrogateDilution = 1.0f;
  Compute();
  EXPECT_DOUBLE_EQ(Result(1).Value, 102);  // 101.6
  EXPECT_DOUBLE_EQ(Result(2).Value, 49);   // 49.48
}

TEST_F(Computation, BaseMultiplierScalesTargetAmountsInSinglePrecision) {
  std::vector<ListRecord> list = {{"10", "*Naphthalene-d8"}, {"0.5", "Phenol"}, {"0.5", "Isophorone"},
                                  {"0.5", "Naphthalene"}};
  for (ListRecord& r : list) {
    r.multiplier = "1000";
    r.units = "UG/KG";
  }
  Write("files/NAMES.BNW", NameList(list));
  Write("files/SURROGAT.BN", SurrogateFile({"B", "1", "0"}));
  Write("quan/SMP0611.BN", QuanReport({{1, "*Naphthalene-d8", "40.000"},
                                       {2, "Phenol", "0.0123"},
                                       {3, "Isophorone", "0.000123"},
                                       {4, "Naphthalene", "123456"}}));
  Compute();
  // The amounts as read stay in the quan table; the results hold them scaled.
  EXPECT_EQ(Line(2).Amount, "   0.0123");
  const std::vector<ResultEntry>& compounds = p.quan.results.compounds;
  // An internal standard's amount is kept as the run found it, never scaled.
  EXPECT_EQ(compounds[0].AmountRead, 40.0);
  EXPECT_EQ(compounds[0].AmountScaled, compounds[0].AmountRead);
  EXPECT_EQ(compounds[1].AmountRead, 0.0123);
  EXPECT_EQ(compounds[1].AmountScaled, 12.3);  // the single-precision product 12.3000002 held as 12.3
  EXPECT_EQ(compounds[2].AmountScaled, 0.123);
  EXPECT_EQ(compounds[3].AmountScaled, 1.2346e8);  // 123456000 rounded to what 9 characters hold
  // Computing again scales the amounts as read once more, never the scaled ones.
  const Results first = p.quan.results;
  ComputeResults(p);
  EXPECT_EQ(p.quan.results, first);
  EXPECT_DOUBLE_EQ(Result(1).Value, 12);
  EXPECT_DOUBLE_EQ(Result(2).Value, 0.5);
  EXPECT_EQ(Result(2).FlagText, "U  ");
  EXPECT_DOUBLE_EQ(Result(3).Value, 123460000);
  EXPECT_EQ(p.sample.ListUnits, Pad("UG/KG", 32));
  EXPECT_EQ(p.carried.mask, "######.#");  // smallest MDL 0.5
}

TEST_F(Computation, CompoundsAreMatchedByNumberWhereverTheReportPutsThem) {
  // The report lacks the internal standard and lists compound 4 twice; the analyst marked Phenol "B".
  std::vector<ListRecord> list = {{"10", "*Naphthalene-d8"}, {"10", "$Nitrobenzene-d5"}, {"10", "Phenol"},
                                  {"10", "2-Chlorophenol"},  {"10", "Isophorone"}};
  list[0].multiplier = "2";
  Write("files/NAMES.BNW", NameList(list));
  Write("files/SURROGAT.BN", SurrogateFile({"B", "1", "1", "50"}));
  Write("quan/SMP0611.BN", QuanReport({{2, "$Nitrobenzene-d5", "45.0"},
                                       {3, "Phenol", "30"},
                                       {4, "2-Chlorophenol", "4"},
                                       {4, "2-Chlorophenol (confirmation)", "99"},
                                       {5, "Isophorone", "7"}}));
  p.quan.EpaMode = false;
  LoadSurrogateParameters(p);
  ReadQuanFile(p);
  Line(2).Qualifier = "B ";  // Phenol's line on the review screen
  Line(1).Qualifier = "* ";  // the surrogate's line
  ComputeResults(p);
  ExpectResults({{"$Nitrobenzene-d5", 90, "*"},
                 {"Phenol", 60, "B"},
                 {"2-Chlorophenol", 8, "J"},  // 4 x 2, not the confirmation line's 99
                 {"Isophorone", 14, ""}});
}

TEST_F(Computation, QualifiersFollowTheFlag) {
  LoadSurrogateParameters(p);
  ReadQuanFile(p);
  Line(3).Qualifier = "B ";  // Phenol, flagged U
  Line(4).Qualifier = "B ";  // 2-Chlorophenol, no flag
  Line(5).Qualifier = "E ";  // 1,3-Dichlorobenzene, flagged J
  ComputeResults(p);
  EXPECT_EQ(Result(3).FlagText, "UB ");
  EXPECT_EQ(Result(4).FlagText, "B  ");
  EXPECT_EQ(Result(5).FlagText, "JE ");
  p.settings.PrintJValues = "N";
  ReadQuanFile(p);
  Line(3).Qualifier = "B ";
  ComputeResults(p);
  EXPECT_EQ(Result(3).FlagText, "NDB");
}

TEST_F(Computation, MaskFromTheSmallestTargetLimitHeldPerListAndMatrix) {
  // Smallest target MDL 0.5 with factor 10 gives h = 5.
  std::vector<ListRecord> list = SemivolatileList();
  for (ListRecord& r : list) r.mdl = "0.5";
  list[0].mdl = "0.0001";  // an internal standard's MDL does not count
  Write("files/NAMES.BNW", NameList(list));
  p.quan.SampleFactor = 10.0f;
  Compute();
  EXPECT_EQ(p.carried.mask, "########");

  // The same list and matrix keep the MDL found before, even when the list changed.
  for (ListRecord& r : list) r.mdl = "0.05";
  Write("files/NAMES.BNW", NameList(list));
  p.quan.SampleFactor = 1.0f;
  Compute();
  EXPECT_EQ(p.carried.mask, "######.#");  // still 0.5 x 1

  // Another matrix in between makes the list count again.
  Write("files/NAMES.BNS", NameList(list));
  p.sample.MatrixCode = "S";
  Compute();
  EXPECT_EQ(p.carried.mask, "#####.##");  // 0.05 x 1
  p.sample.MatrixCode = "W";
  Compute();
  EXPECT_EQ(p.carried.mask, "#####.##");

  // A list without targets leaves 9999999.
  Write("files/NAMES.BNS", NameList({list[0], list[1], list[2]}));
  p.sample.MatrixCode = "S";
  Compute();
  EXPECT_EQ(p.carried.mask, "########");
  EXPECT_EQ(p.quan.results.ResultCount(), 2);
}

TEST(ComputationMask, ThresholdsAreSinglePrecision) {
  struct Case {
    float h;
    const char* mask;
  } cases[] = {
      {9999999.0f, "########"}, {2.0001f, "########"}, {2.0f, "######.#"}, {0.1f, "######.#"},
      {0.0999f, "#####.##"},    {0.01f, "#####.##"},   {0.001f, "####.###"}, {0.0009999f, "###.####"},
      {0.0001f, "###.####"},    {0.00001f, "##.#####"}, {0.0000099f, "current"}, {0.0f, "current"},
      {0.5f * 10.0f, "########"}, {0.05f * 1.0f, "#####.##"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskForSmallestLimit(c.h, "current"), c.mask) << c.h;
}

TEST(ComputationRounding, LadderByMagnitude) {
  struct Case {
    double v;
    double rounded;
  } cases[] = {
      {0.0456, 0.04},   {0.96, 1},         {99.6, 100},        {123456, 120000},  {0.005, 0.005},
      {0.0004, 0},      {0.000996, 0.001}, {0.0149, 0.01},     {0.015, 0.01},     {0.095, 0.09},
      {0.0996, 0.1},    {0.25, 0.3},       {0.35, 0.4},        {0.995, 1},        {2.5, 3},
      {150, 150},       {155, 160},        {1050, 1100},       {1000.4, 1000},    {10500, 11000},
      {99999, 100000},  {100001, 100000},  {155000, 160000},   {0, 0},            {7, 7},
      // The exact bounds stay as they are.
      {0.01, 0.01},     {0.1, 0.1},        {1, 1},             {100, 100},        {1000, 1000},
      {10000, 10000},   {0.001, 0.001},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundByMagnitude(c.v), c.rounded) << c.v;
}

TEST_F(Computation, GcEntryModeFillsFromTheNameList) {
  p.quan.GcEntryMode = true;
  p.sample.QuanFileName = Pad("NAMES.BN", 14);
  p.sample.LabSampleNumber = Pad("24-1187", 14);
  Compute();
  EXPECT_EQ(p.quan.table.count, 14);
  EXPECT_EQ(p.sample.QuanSampleName, Pad("24-1187", 14));
  // Nothing typed: every compound is not detected, every surrogate at its MDL recovery.
  EXPECT_DOUBLE_EQ(Result(1).Value, 20);
  EXPECT_EQ(Result(3).FlagText, "U  ");
  EXPECT_EQ(Result(13).FlagText, "U  ");
}

TEST_F(Computation, MissingNameListIsReportedAndGivesNoResults) {
  p.sample.ListCode = "XX";
  Write("files/SURROGAT.XX", SurrogateFile({"B", "0", "0"}));
  p.quan.results.compounds.assign(3, ResultEntry{});  // results of an earlier sample
  keys.Then([&] { EXPECT_NE(ScreenDump().find("An CHEMREP file is missing!"), std::string::npos); })
      .Keys({kEnter})
      .Then([&] { EXPECT_NE(ScreenDump().find("files/NAMES.XXW"), std::string::npos); })
      .Keys({kEnter});
  Compute();
  EXPECT_EQ(p.quan.results.ResultCount(), 0);
  EXPECT_TRUE(p.quan.results.compounds.empty());
  EXPECT_FALSE(Exists("files/NAMES.XXW"));
  EXPECT_EQ(p.windows.OpenCount(), 0);
}

TEST_F(Computation, ListsThatDoNotFitAreRefused) {
  struct Case {
    std::vector<ListRecord> list;
    const char* message;
  };
  std::vector<ListRecord> longList(121, ListRecord{"1", "Compound"});
  const Case cases[] = {
      {longList, "Name list has 121 compounds - too many!"},
      {{{"10", "*Naphthalene-d8"}, {"10", "$Nitrobenzene-d5"}}, "Name list is shorter than its surrogate file says!"},
  };
  for (const Case& c : cases) {
    Write("files/NAMES.BNW", NameList(c.list));
    p.carried.listPair.clear();
    std::optional<Failure> refusal;
    try {
      Compute();
      ADD_FAILURE() << c.message;
    } catch (const Failure& f) {
      refusal = f;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->number, kSubscriptOutOfRange);
    ASSERT_GE(refusal->lines.size(), 2u);
    EXPECT_EQ(refusal->lines[0], c.message);
    EXPECT_EQ(refusal->lines[1], "files/NAMES.BNW");
    // The error handler shows the refusal and closes the reading window.
    keys.Then([&] {
          EXPECT_NE(ScreenDump().find(c.message), std::string::npos) << ScreenDump();
          EXPECT_NE(ScreenDump().find("files/NAMES.BNW"), std::string::npos);
        })
        .Keys({kEnter});
    ReportError(p, *refusal);
    EXPECT_EQ(p.windows.OpenCount(), 0);
  }
}

TEST_F(Computation, RefusedSurrogateFileIsReadAgainForTheNextSample) {
  Write("files/SURROGAT.BN", SurrogateFile({"B", "1", "-2"}));
  EXPECT_THROW(Compute(), Failure);
  p.windows.CloseAll();  // as the main menu's trap does
  Write("files/SURROGAT.BN", SurrogateFile({"B", "1", "2", "50", "50"}));
  Compute();
  EXPECT_EQ(p.quan.surrogates.SurrogateCount, 2);
  EXPECT_DOUBLE_EQ(Result(1).Value, 90);
  EXPECT_EQ(p.carried.mask, "####.###");
}

TEST_F(Computation, SurrogateSpikedAtZeroIsADivisionFailure) {
  Write("files/SURROGAT.BN", SurrogateFile({"B", "1", "2", "50", "0"}));
  try {
    Compute();
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kDivisionByZero);
  }
}

TEST_F(Computation, RandomBytesReportGivesNotDetectedResults) {
  std::string noise;
  uint32_t x = 99;
  for (int i = 0; i < 100000; ++i) {
    x = x * 1664525u + 1013904223u;
    noise.push_back(static_cast<char>(x >> 24));
  }
  Write("quan/SMP0611.BN", noise);
  // Reporting every compound not found is what such a file gives; the analyst is told before that.
  keys.Then([&] {
    const std::string screen = ScreenDump();
    for (const char* line : {"No compound table was found in the quan file", "quan/SMP0611.BN",
                             "Every compound will be reported NOT FOUND."})
      EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  });
  keys.Key1(kEnter);
  Compute();
  ASSERT_EQ(p.quan.results.ResultCount(), 13);
  for (int k = 3; k <= 13; ++k) EXPECT_EQ(Result(k).FlagText, "U  ") << k;
}

}  // namespace
}  // namespace chemrep::testing
