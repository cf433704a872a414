// Holding times on the road of a sample: a volatile sample analysed 15 days after it was sampled is
// warned of over the review screen and in a batch, one analysed after 14 days is not; a date that cannot
// be read is said so; a METHODS.CFG that cannot be used is named by its line; and the printed report
// is the same bytes whatever the warning.
#include <sstream>

#include "platform/headless.h"
#include "scenario/quanreport_lab.h"
#include "shell/batch_command.h"

namespace chemrep::testing {
namespace {

constexpr const char* kVolatileMethods =
    "[VO]\r\nanalytical_method = SW8260B\r\nholding_days.sampled_to_analysed = 14\r\n";

class QuanReportHoldingTime : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    WriteMethod(6);
  }
  // RUN1.VO analysed on the day the instrument wrote: mm/dd/yy.
  void WriteRun(const std::string& analysed) {
    std::vector<ReportCompound> compounds = {
        {1, "BROMOCHLOROMETHANE", "50.0"}, {2, "TOLUENE-D8", "45.0"}, {3, "4-BROMOFLUOROBENZENE", "52.0"},
        {4, "CHLOROMETHANE", "20"},       {9, "BENZENE", "7.5"}};
    ReportOptions o;
    o.runFile = ">VO0124A::D1";
    o.dateTime = analysed + " 10:15:00";
    Write("quan/RUN1.VO", QuanReport(compounds, o));
  }
  // The whole screen's text holds this line.
  bool Shows(const std::string& text) const { return ScreenDump().find(text) != std::string::npos; }

  // One sample sampled on 01-09-1994 typed, reviewed and printed; the keys after the review's first
  // page is drawn are the test's (a notice takes one).
  std::string PrintTyped(const std::string& sampled, const std::function<void()>& atReview) {
    printer.bytes.clear();
    keys = ScriptedBackend{};
    KeysToQuanReport();
    SampleKeys sample;
    sample.texts[5] = sampled;
    KeysForSample(sample);
    atReview();
    keys.Then([&] { EXPECT_EQ(At(4, 3, 3), "  1") << "the review's first page\n" << ScreenDump(); });
    keys.Key1(kEsc);
    KeysToLeave();
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u);
    return printer.bytes;
  }
};

TEST_F(QuanReportHoldingTime, FifteenDaysWarnOverTheReviewScreenFourteenDoNot) {
  WriteRun("01/24/94");
  const std::string withoutFile = PrintTyped("01-09-1994", [] {});
  Write("ref/METHODS.CFG", kVolatileMethods);
  const std::string late = PrintTyped("01-09-1994", [&] {
    keys.Then([&] {
      EXPECT_TRUE(Shows("HOLDING TIME EXCEEDED by RUN1.VO:")) << ScreenDump();
      EXPECT_TRUE(Shows("Sampled 01-09-1994, analysed 01/24/94: 15 > 14 days"));
      EXPECT_EQ(p.windows.OpenCount(), 1) << "the warning window over the review screen";
    });
    keys.Key1(kEnter);
    keys.Then([&] { EXPECT_EQ(p.windows.OpenCount(), 0); });
  });
  EXPECT_EQ(late, withoutFile) << "the printed report is the same";

  const std::string inTime = PrintTyped("01-10-1994", [&] {
    keys.Then([&] {
      EXPECT_FALSE(Shows("HOLDING TIME")) << ScreenDump();
      EXPECT_EQ(p.windows.OpenCount(), 0);
    });
  });
  EXPECT_FALSE(inTime.empty());

  // The file edited between two samples: the next sample is checked against the new limit.
  Write("ref/METHODS.CFG", "[VO]\r\nholding_days.sampled_to_analysed = 30\r\n");
  PrintTyped("01-09-1994", [&] { keys.Then([&] { EXPECT_FALSE(Shows("HOLDING TIME")) << ScreenDump(); }); });
}

TEST_F(QuanReportHoldingTime, ADateThatCannotBeReadIsSaidSo) {
  WriteRun("01/24/94");
  Write("ref/METHODS.CFG", kVolatileMethods);
  PrintTyped("01-41-1994", [&] {
    keys.Then([&] {
      EXPECT_TRUE(Shows("Holding times of RUN1.VO not checked:")) << ScreenDump();
      EXPECT_TRUE(Shows("Date sampled \"01-41-1994\" cannot be read: not checked"));
    });
    keys.Key1(kEnter);
  });
}

TEST_F(QuanReportHoldingTime, AFileThatCannotBeUsedIsNamedByItsLine) {
  WriteRun("01/24/94");
  Write("ref/METHODS.CFG", "[VO]\r\nholding_days.sampled_to_analysed = two weeks\r\n");
  PrintTyped("01-09-1994", [&] {
    keys.Then([&] {
      EXPECT_TRUE(Shows("METHODS.CFG cannot be used: holding times")) << ScreenDump();
      EXPECT_TRUE(Shows("METHODS.CFG line 2: holding time is no number of days:"));
      EXPECT_TRUE(Shows("\"two weeks\""));
    });
    keys.Key1(kEnter);
  });
}

TEST_F(QuanReportHoldingTime, ABatchRecordIsWarnedOfOnStandardErrorAndPrintedAsItIs) {
  WriteRun("01/24/94");
  BatchEntry late = Record("RUN1.VO", "W", "1", "L4501-01");
  late.DateSampled = "01-09-1994";
  BatchEntry inTime = late;
  inTime.DateSampled = "01-10-1994";
  auto run = [&](const std::vector<BatchEntry>& records, std::string& err) {
    WriteBatch(records);
    std::ostringstream out, messages;
    HeadlessBackend backend(messages);
    Console console(backend);
    MemoryPrinter lpt;
    Program headless(console, lpt, clock);
    EXPECT_EQ(RunHeadlessBatch(headless, out, messages, HeadlessBatchOptions{}), kBatchAllPrinted);
    err = messages.str();
    return lpt.bytes;
  };
  std::string err;
  const std::string withoutFile = run({late, inTime}, err);
  EXPECT_EQ(err, "");
  Write("ref/METHODS.CFG", kVolatileMethods);
  EXPECT_EQ(run({late, inTime}, err), withoutFile);
  EXPECT_EQ(err, "HOLDING TIME EXCEEDED by RUN1.VO: Sampled 01-09-1994, analysed 01/24/94: 15 > 14 days\n")
      << "one line for the late record, none for the one in time";
}

}  // namespace
}  // namespace chemrep::testing
