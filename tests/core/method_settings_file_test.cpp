// METHODS.CFG read through the system's INI reader: the demo's file with every value it sets, the
// holding times and prep methods a matrix has of its own, and each rule a line can break named with its
// line number, while a file edited by hand (indented, CR LF, comments) reads as it looks.
#include "core/method_settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/lab_files.h"

namespace chemrep::testing {
namespace {

// Gives METHODS.CFG text to ReadMethodSettings and checks the two things it returns, the settings
// and the list of problems. A good text must be Usable before its settings are looked up by list
// code, matrix and compound; a bad one must yield exactly the problems expected. The last test
// goes one step up, to MethodSettingsOfRun, which loads the file through a files object and holds
// the result as Current. The demo file is read in binary, so its line ends reach the reader as
// they are stored.
std::string DemoFile() {
  std::ifstream in(std::string(CHEMREP_SOURCE_DIR) + "/demo/METHODS.CFG", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keeps the reader's order, so the expected lists below must name the problems in the order of
// their lines.
std::vector<std::string> Problems(const std::string& text) {
  std::vector<std::string> lines;
  for (const MethodSettingsProblem& p : ReadMethodSettings(text).problems) lines.push_back(p.Text());
  return lines;
}

TEST(MethodSettingsFile, TheDemoFileSetsTheDeliverablesOfBothMethods) {
  const MethodSettingsRead read = ReadMethodSettings(DemoFile());
  // The text after << is evaluated only when the assertion fails, so front() is not called on the
  // empty list of a good file.
  ASSERT_TRUE(read.Usable()) << read.problems.front().Text();
  const MethodSettings& s = read.settings;
  EXPECT_EQ(s.lab.labNameCode, "GLEL");
  EXPECT_EQ(s.lab.analysisLocation, "LB");
  EXPECT_EQ(s.lab.qcLevel, "2");

  const AnalysisMethod* vo = s.ForList("vo ");
  ASSERT_NE(vo, nullptr);
  EXPECT_EQ(vo->analyticalMethod, "SW8260B");
  EXPECT_EQ(vo->PrepMethodFor("W"), "SW5030B");
  EXPECT_EQ(vo->PrepMethodFor("S"), "SW5035") << "the soil's own prep method";
  EXPECT_EQ(vo->HoldingTimesFor("W"), (HoldingTimes{std::nullopt, 14, std::nullopt}));
  EXPECT_EQ(vo->water.matrixCode, "WG");
  EXPECT_EQ(vo->soil.resultUnit, "ug/kg");
  EXPECT_EQ(vo->water.subsampleAmount, "5");
  EXPECT_EQ(vo->air.subsampleUnit, "L");
  // Acetone by its CAS number, a compound with no limit of its own at its MDL.
  EXPECT_EQ(ReportingLimitOf(vo->water, " 67-64-1", "Acetone", 10), 20);
  // The last argument is the fallback: Benzene has no limit of its own and gets its 5 back,
  // whereas Acetone's 20 wins over the 10 passed in.
  EXPECT_EQ(ReportingLimitOf(vo->water, "71-43-2", "Benzene", 5), 5);
  // A spike compound by its name as MATRIX.VO writes it, letter case aside.
  const SpikeLimits* dce = SpikeLimitsOf(vo->soil, "", "1,1-DICHLOROETHENE            ");
  ASSERT_NE(dce, nullptr);
  EXPECT_EQ(*dce, (SpikeLimits{59, 172, 22}));
  for (const char* spike : {"1,1-Dichloroethene", "Trichloroethene", "Benzene", "Toluene", "Chlorobenzene"})
    for (const MatrixMethod* m : {&vo->water, &vo->soil}) {
      const SpikeLimits* limits = SpikeLimitsOf(*m, "", spike);
      ASSERT_NE(limits, nullptr) << spike;
      // Recovery and RPD come from separate keys, so finding an entry does not prove that all
      // three limits are set.
      EXPECT_TRUE(limits->recoveryLow && limits->recoveryHigh && limits->rpdMax) << spike;
    }

  const AnalysisMethod* bn = s.ForList("BN");
  ASSERT_NE(bn, nullptr);
  EXPECT_EQ(bn->HoldingTimesFor("W"), (HoldingTimes{7, std::nullopt, 40}));
  EXPECT_EQ(bn->HoldingTimesFor("S"), (HoldingTimes{14, std::nullopt, 40})) << "a soil waits 14 days for extraction";
  EXPECT_EQ(bn->soil.subsampleAmount, "30");
  // A list code without a section gives null, so a caller must check before using the result.
  EXPECT_EQ(s.ForList("PP"), nullptr);
}

TEST(MethodSettingsFile, AFileEditedByHandReadsAsItLooks) {
  // Between them the lines hold CR LF ends, indents by blanks and by a tab, a comment behind a
  // value, # in place of ;, a colon in place of =, capitals in a key and a blank inside a compound
  // name. The last byte, 0x1A, has no line end and must not count as a broken line.
  const std::string text =
      "; the lab's methods\r\n"
      "[vo]\r\n"
      "  analytical_method = SW8260B   ; indented, with a comment\r\n"
      "\tprep_method=SW5030B\r\n"
      "# a comment of another kind\r\n"
      "Water.Matrix_Code : WG\r\n"
      "water.recovery.Vinyl Chloride = 50-150\r\n"
      "water.subsample_unit =\r\n"
      "\x1a";
  const MethodSettingsRead read = ReadMethodSettings(text);
  ASSERT_TRUE(read.Usable()) << read.problems.front().Text();
  const AnalysisMethod* vo = read.settings.ForList("VO");
  ASSERT_NE(vo, nullptr);
  EXPECT_EQ(vo->analyticalMethod, "SW8260B");
  EXPECT_EQ(vo->prepMethod, "SW5030B") << "an indented line is no continuation of the line above";
  EXPECT_EQ(vo->water.matrixCode, "WG");
  EXPECT_EQ(vo->water.subsampleUnit, "") << "an empty value sets nothing";
  // The CAS number is not in the file, so the entry is found by its name in other letter case. A
  // recovery line alone is enough for an entry.
  EXPECT_NE(SpikeLimitsOf(vo->water, "75-01-4", "VINYL CHLORIDE"), nullptr);
}

TEST(MethodSettingsFile, EveryBrokenRuleIsNamedWithItsLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"holding time",
       "[VO]\n\n\n\n\n\n\n\n\n\n\nholding_days.sampled_to_analysed = two weeks\n",
       {"METHODS.CFG line 12: holding time is no number of days: \"two weeks\""}},
      {"holding time of a matrix",
       "[BN]\nsoil.holding_days.sampled_to_extracted = 7.5\n",
       {"METHODS.CFG line 2: holding time is no number of days: \"7.5\""}},
      {"unknown keys",
       "[VO]\nanalytical_methd = SW8260B\nholding_days.to_analysis = 14\nwater.unit = ug/L\n[LAB]\nlab = X\n",
       {"METHODS.CFG line 2: unknown key \"analytical_methd\" in [VO]",
        "METHODS.CFG line 3: unknown key \"holding_days.to_analysis\" in [VO]",
        "METHODS.CFG line 4: unknown key \"water.unit\" in [VO]",
        "METHODS.CFG line 6: unknown key \"lab\" in [LAB]"}},
      {"a matrix that is none",
       "[VO]\nwtr.result_unit = ug/L\n",
       {"METHODS.CFG line 2: \"wtr\" in key \"wtr.result_unit\" is no matrix: water, soil or air"}},
      {"bad numbers",
       "[VO]\nwater.reporting_limit.67-64-1 = 0\nwater.recovery.Benzene = 127-76\nwater.rpd.Benzene = -1\n"
       "water.subsample_amount = five\nwater.recovery.Toluene = 76\nwater.reporting_limit. = 5\n",
       {"METHODS.CFG line 2: reporting limit is no number above 0: \"0\"",
        "METHODS.CFG line 3: recovery limits are no range of percents low-high: \"127-76\"",
        "METHODS.CFG line 4: RPD maximum is no percent: \"-1\"",
        "METHODS.CFG line 5: subsample amount is no number above 0: \"five\"",
        "METHODS.CFG line 6: recovery limits are no range of percents low-high: \"76\"",
        "METHODS.CFG line 7: key \"water.reporting_limit.\" names no compound after its last point"}},
      {"a section again after another",
       "[VO]\nprep_method = A\n[BN]\nprep_method = B\n\n[VO]\nanalytical_method = C\n",
       {"METHODS.CFG line 6: [VO] comes a second time (first on line 1)"}},
      {"a section again right after itself",
       "[LAB]\nqc_level = 1\n; more\n[lab]\nlab_name_code = X\n",
       {"METHODS.CFG line 4: [LAB] comes a second time (first on line 1)"}},
      {"a repeated key, letter case aside",
       "[VO]\nprep_method = A\nwater.matrix_code = WG\nPREP_METHOD = B\n",
       {"METHODS.CFG line 4: key \"PREP_METHOD\" comes a second time in [VO] (first on line 2)"}},
      {"a section that is no list code",
       "[VOA]\nprep_method = A\nanalytical_method = B\n",
       {"METHODS.CFG line 1: [VOA] is neither a list code of two characters nor [LAB]"}},
      {"a key before any section",
       "prep_method = A\n[VO]\n",
       {"METHODS.CFG line 1: key \"prep_method\" stands before the first [section]"}},
      {"a line the reader cannot read",
       "[VO]\nprep_method = A\nSW8260B\n",
       {"METHODS.CFG line 3: neither a [section], a key = value line nor a ; comment"}},
      {"a line too long to read",
       "[VO]\nanalytical_method = " + std::string(180, 'X') + "\r\nprep_method = A\nbad key\n",
       {"METHODS.CFG line 2: the line is longer than 197 characters"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole lists are compared, so a problem too many fails as well. The keys below [VOA] and
    // below a repeated section add no problems of their own, and after the line that is too long
    // the "bad key" further down is not reported.
    EXPECT_EQ(Problems(c.text), c.problems);
    EXPECT_FALSE(ReadMethodSettings(c.text).Usable());
  }
}

TEST(MethodSettingsFile, EachSampleReadsTheFileOfTheReferenceFilesOrNoneAtAll) {
  MemoryFiles files;
  MethodSettingsOfRun run;
  // No file gives no result at all, which a caller must tell apart from a result that has
  // problems.
  EXPECT_EQ(run.Load(files, "ref/"), std::nullopt) << "the rest of CHEMREP runs without the file";
  files.files["ref/METHODS.CFG"] = "[VO]\nanalytical_method = SW8260B\n";
  ASSERT_TRUE(run.Load(files, "ref/") && run.Current()->Usable());
  EXPECT_EQ(run.Current()->settings.ForList("VO")->analyticalMethod, "SW8260B");
  EXPECT_EQ(run.Load(files, "ref/")->settings.ForList("VO")->analyticalMethod, "SW8260B") << "read again, the same";
  // The same run object meets the changed text; a result kept from the first load would still say
  // SW8260B.
  files.files["ref/METHODS.CFG"] = "[VO]\nanalytical_method = SW8260C\n";
  EXPECT_EQ(run.Load(files, "ref/")->settings.ForList("VO")->analyticalMethod, "SW8260C") << "an edit is taken";
  files.files.erase("ref/METHODS.CFG");
  // The earlier result must not come back here, or samples would go on with settings whose file is
  // gone.
  EXPECT_EQ(run.Load(files, "ref/"), std::nullopt) << "nor is a file taken away kept";
}

}  // namespace
}  // namespace chemrep::testing
