// The Form III driven by scripted keys: the MS/MSD entry screen asking for the EPA sample number, the
// QC limits of METHODS.CFG per method and matrix, the form printed, its CSV written and its record
// kept; results typed by hand, and a METHODS.CFG that breaks a rule.
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/digest.h"
#include "shell/ms_msd_lab.h"
#include "store/results_store.h"

namespace chemrep::testing {
namespace {

using namespace ms_msd_lab;
using ::testing::HasSubstr;

// Limits for the first two of the spiked compounds, for water only.
constexpr const char* kMethods =
    "[VO]\r\n"
    "analytical_method = SW8260B\r\n"
    "water.recovery.SPIKED COMPOUND 1 = 61-145\r\n"
    "water.rpd.SPIKED COMPOUND 1 = 14\r\n"
    "water.recovery.Spiked Compound 2 = 71-120\r\n"
    "water.rpd.Spiked Compound 2 = 14\r\n"
    "soil.recovery.SPIKED COMPOUND 3 = 10-20\r\n";

class FormIIITest : public MsMsdTest {
 protected:
  void SetUp() override {
    MsMsdTest::SetUp();
    p.epa.EpaLabName = "GREAT LAKES ENV LAB      ";
    p.epa.EpaSdgNo = "MW5   ";
  }
};

TEST_F(FormIIITest, ThePrintedFormItsCsvAndItsRecord) {
  // 90/80 % inside; 60 % below 71 with an RPD of 29; a compound without water limits.
  Case({{"50", "0", "45", "40"}, {"50", "10", "40", "50"}, {"50", "0", "20", "10"}});
  Write("ref/METHODS.CFG", kMethods);
  p.databaseChoice = "";
  p.CsvDir = "csv/";
  std::filesystem::create_directory("csv");
  EntryKeys k;
  k.id = "MW5MS";
  Type(k);
  keys.Then([&] {
    EXPECT_EQ(At(13, 27, 16), "EPA SAMPLE NO. :") << "the sample ID field asks for the EPA sample number";
    EXPECT_EQ(AttrAt(13, 27), 0x0F);
    EXPECT_EQ(At(4, 34, 12), "MS/MSD ENTRY");
  });
  Run(MsMsdForm::FormIII);

  const std::string& b = printer.bytes;
  EXPECT_THAT(b, HasSubstr("WATER VOLATILE MATRIX SPIKE/MATRIX SPIKE DUPLICATE RECOVERY"));
  EXPECT_THAT(b, HasSubstr("Matrix Spike - EPA Sample No.: \x1B-\x01MW5MS        \x1B-"));
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 2         |    50 |      10 |      40 |   60*| 71-120  |\r\n"));
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 2         |    50 |      50 |   80 |  29*| 14   | 71-120  |\r\n"));
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 3         |    50 |      10 |   20 |  67 |      |         |\r\n"))
      << "soil limits do not hold for water";
  EXPECT_THAT(b, HasSubstr("RPD: 1 out of 2 outside limits\r\n"));
  EXPECT_THAT(b, HasSubstr("Spike Recovery: 1 out of 4 outside limits\r\n"));
  EXPECT_EQ(b.find("MATRIX SPIKE RESULTS"), std::string::npos) << "not the laboratory's own page";

  const std::string csv = Read("csv/FORMIII-MW5MS.csv");
  const std::vector<std::string> rows = SplitLines(csv);
  ASSERT_EQ(rows.size(), 5u) << csv;  // a header, three compounds and the end
  EXPECT_EQ(rows[2],
            "MW5MS,VO,SW8260B,water,12/18/26,S1.VO,S1MS.VO,S1MSD.VO,SPIKED COMPOUND 2,ug/L,50,10,40,60,yes,50,80,no,"
            "29,yes,71,120,14");
  EXPECT_EQ(rows[3].substr(rows[3].find("COMPOUND 3")), "COMPOUND 3,ug/L,50,0,20,40,no,10,20,no,67,no,,,");

  const std::optional<ReportRecord> r = OpenResultsStore("", "ref/")->Report(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->report.kind, ReportKind::FormIII);
  EXPECT_EQ(r->report.printedSha256, Sha256Hex(printer.bytes));
  EXPECT_EQ(r->sample.header.LabSampleNumber, "MW5MS");
  ASSERT_EQ(r->spikes.size(), 3u);
  EXPECT_DOUBLE_EQ(r->spikes[1].rpd, 29.0) << "the form's RPD, without the sign of the lab's page";
  EXPECT_DOUBLE_EQ(r->spikes[1].msRecovery, 60.0);
  const std::vector<FormField> fields = {
      {"EpaSampleNo", "MW5MS"},       {"SpikeQuanFile", "S1MS.VO"}, {"DuplicateQuanFile", "S1MSD.VO"},
      {"RecoveryLimits.1", "61-145"}, {"RpdLimit.1", "14"},         {"RecoveryLimits.2", "71-120"},
      {"RpdLimit.2", "14"},           {"RecoveryLimits.3", ""},     {"RpdLimit.3", ""},
      {"RpdOutside", "1 of 2"},       {"RecoveryOutside", "1 of 4"}};
  EXPECT_EQ(r->formFields, fields);
}

TEST_F(FormIIITest, TheEpaSampleNumberIsAskedUntilItFitsTheForm) {
  Case({{"50", "0", "45", "40"}});
  keys.Line("s1.vo").Line("s1ms.vo").Line("s1msd.vo");
  keys.Line("");
  keys.Then([&] { EXPECT_EQ(NoteLine(), "Type the EPA sample number of the spiked sample, such as MW5."); });
  keys.Line("MW5-1218MSDXX");  // 13 characters: taken
  keys.Line("w").Line("12-18-2026").Line("1");
  Run(MsMsdForm::FormIII);
  EXPECT_THAT(printer.bytes, HasSubstr("EPA Sample No.: \x1B-\x01MW5-1218MSDXX\x1B-"));
  EXPECT_THAT(printer.bytes, HasSubstr("  | SPIKED COMPOUND 1         |    50 |      40 |   80 |  12 |      |         |"))
      << "no METHODS.CFG: no limits and no marks";
  EXPECT_THAT(printer.bytes, HasSubstr("RPD: 0 out of 0 outside limits"));

  printer.bytes.clear();
  keys.Line("s1.vo").Line("s1ms.vo").Line("s1msd.vo");
  keys.Line("MW5-1218MSDXYZ");
  keys.Then([&] { EXPECT_EQ(NoteLine(), "An EPA sample number has at most 13 characters - type it again."); });
  keys.Line("MW5").Line("w").Line("12-18-2026").Line("1");
  PrintFormIII(p);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_THAT(printer.bytes, HasSubstr("EPA Sample No.: \x1B-\x01MW5          \x1B-"));
}

TEST_F(FormIIITest, ResultsTypedByHandAndAMethodsFileThatBreaksARule) {
  Method("VO", "V", {{"TRICHLOROETHENE"}});
  Spikes("VO", {{3, "50"}});
  Write("ref/METHODS.CFG", "[VO]\r\nwater.rpd.TRICHLOROETHENE = fourteen\r\n");
  keys.Line("gc.vo").Line("MW5").Line("w").Line("12-18-2026").Line("1");
  for (const char* typed : {"8", "60", "63"}) keys.Keys({kDown, kDown, kF1}).Line(typed).Key1(kF3).Key1(kEsc);
  keys.Then([&] {
    EXPECT_THAT(ScreenDump(), HasSubstr("METHODS.CFG cannot be used: the Form III"));
    EXPECT_THAT(ScreenDump(), HasSubstr("METHODS.CFG line 2:"));
    EXPECT_TRUE(printer.bytes.empty()) << "told before anything is printed";
  });
  keys.Key1(' ');
  Run(MsMsdForm::FormIII);
  EXPECT_THAT(printer.bytes,
              HasSubstr("  | TRICHLOROETHENE           |    50 |       8 |      60 |  104 |         |\r\n"));
  EXPECT_THAT(printer.bytes, HasSubstr("  | TRICHLOROETHENE           |    50 |      63 |  110 |   6 |      |         |"));
}

FrozenLimits Frozen(const char* compound, QcKind kind, double lcl, double ucl) {
  FrozenLimits f;
  f.listCode = "VO";
  f.matrix = "water";
  f.kind = kind;
  f.compound = compound;
  f.n = 25;
  f.lowerControl = lcl;
  f.upperControl = ucl;
  f.effective = {2026, 1, 1};
  f.frozenBy = "qa";
  f.frozenAt = "2026-01-05T08:00:00-05:00";
  return f;
}

// With limits frozen for a compound the form prints them (in whole percent, as it judges) and marks
// what falls outside them, and the values outside are told before it prints; a compound without frozen
// limits keeps those of METHODS.CFG. The MS/MSD page is judged the same way and prints as before.
TEST_F(FormIIITest, FrozenLimitsArePrintedJudgedAndToldBeforePrinting) {
  Case({{"50", "0", "45", "40"}, {"50", "10", "40", "50"}, {"50", "0", "20", "10"}});
  Write("ref/METHODS.CFG", kMethods);
  p.databaseChoice = "";
  EntryKeys k;
  k.id = "MW5MS";
  // The laboratory's MS/MSD page of the runs before any limits are frozen.
  Type(k);
  Run();
  const std::string unjudgedPage = printer.bytes;
  printer.bytes.clear();
  OpenResultsStore("", "ref/")->FreezeLimits({Frozen("Spiked Compound 2", QcKind::SpikeRecovery, 75.4, 124.6),
                                              Frozen("Spiked Compound 2", QcKind::Rpd, 0, 24.6),
                                              // Compound 3's MSD of 20 % is on the limit the form prints (20).
                                              Frozen("SPIKED COMPOUND 3", QcKind::SpikeRecovery, 20.4, 60.2)});
  Type(k);
  keys.Then([&] {
    const std::string screen = ScreenDump();
    EXPECT_THAT(screen, HasSubstr("QC LIMITS EXCEEDED by MW5MS:"));
    // The form's whole percents against the limits it prints.
    EXPECT_THAT(screen, HasSubstr("SPIKED COMPOUND 2 MS recovery 60.0 outside 75.0-125.0"));
    EXPECT_THAT(screen, HasSubstr("SPIKED COMPOUND 2 RPD 29.0 above 25.0"));
    EXPECT_THAT(screen, ::testing::Not(HasSubstr("MSD recovery"))) << "80 is within, and 20 on the form's limit";
    EXPECT_TRUE(printer.bytes.empty()) << "told before anything is printed";
  });
  keys.Key1(' ');
  Run(MsMsdForm::FormIII);
  const std::string& b = printer.bytes;
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 2         |    50 |      10 |      40 |   60*| 75-125  |\r\n"));
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 2         |    50 |      50 |   80 |  29*| 25   | 75-125  |\r\n"));
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 1         |    50 |       0 |      45 |   90 | 61-145  |\r\n"))
      << "no frozen limits: those of METHODS.CFG";
  EXPECT_THAT(b, HasSubstr("  | SPIKED COMPOUND 3         |    50 |       0 |      20 |   40 | 20-60   |\r\n"));
  const std::optional<ReportRecord> r = OpenResultsStore("", "ref/")->Report(2);
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->report.kind, ReportKind::FormIII);
  auto field = [&](const std::string& name) {
    for (const FormField& f : r->formFields)
      if (f.name == name) return f.value;
    return std::string("(none)");
  };
  EXPECT_EQ(field("QcMsStatus.2"), "outside");
  EXPECT_EQ(field("QcMsdStatus.2"), "within");
  EXPECT_EQ(field("QcRpdStatus.2"), "outside");
  EXPECT_EQ(field("QcRpdLimit.2"), "<= 25.0");
  EXPECT_EQ(field("QcMsStatus.1"), "(none)") << "nothing frozen for compound 1";

  // The MS/MSD page of the same runs again: told the same, printed as it was before the freeze.
  printer.bytes.clear();
  Type(k);
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("SPIKED COMPOUND 2 MS recovery 60.0 outside 75.4-124.6")); });
  keys.Key1(' ');
  Run();
  EXPECT_EQ(printer.bytes, unjudgedPage);
  const std::optional<ReportRecord> page = OpenResultsStore("", "ref/")->Report(3);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->report.kind, ReportKind::MsMsdReport);
  EXPECT_TRUE(std::any_of(page->formFields.begin(), page->formFields.end(),
                          [](const FormField& f) { return f.name == "QcMsStatus.2" && f.value == "outside"; }));
}

}  // namespace
}  // namespace chemrep::testing
