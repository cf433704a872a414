// The tune report with a source of analysed runs: the source is asked for the tune's instrument, the
// form lists the runs of the 12 hours after the tune, and the results database's runs are that source.
#include "shell/tune_report_job.h"

#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>

#include "core/results_store.h"
#include "store/results_store.h"
#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

using ::testing::ElementsAre;

class TuneReportJob : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    Settings s;
    s.FilesDir = "ref/";
    s.QuanDir = "quan/";
    WriteConfig(s);
    Write("ref/TUNE.CFG", ReadSourceFile("demo/TUNE.CFG"));
    Write("quan/BFB.TXT", ReadSourceFile("demo/quan/BFB1216A.TXT"));
    StartUpOnly();
  }
  void KeysForTune(const std::string& instrument) {
    keys.Line("bfb1216a").Line(instrument).Line("12/16/26").Line("20:05").Line("bfb.txt").Key1(kEnter);
  }
  // The lines of the run table that name a run, printer codes and blanks left out.
  std::vector<std::string> RunRows() const {
    std::vector<std::string> rows;
    for (const std::string& line : SplitLines(printer.bytes)) {
      // "  | 01 | VBLK1216 ...": a numbered row with a sample in it.
      if (line.size() < 12 || line.compare(0, 4, "  | ") != 0 || !std::isdigit(static_cast<unsigned char>(line[4])) ||
          line[7] != '|' || line[9] == ' ')
        continue;
      std::string row;
      for (char c : line)
        if (c != ' ') row += c;
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(TuneReportJob, TheFormListsTheRunsOfTheInstrumentWithinTwelveHours) {
  std::vector<std::string> asked;
  const AnalysedRunSource source = [&](const std::string& instrument, long long) {
    asked.push_back(instrument);
    return std::vector<AnalysedRun>{
        {"VBLK1217", "VBLK1217", "VBLK1217.D", "12/17/26", "06:40:00"},
        {"BEFORE", "L-1", "VOA1216F.D", "12/16/26", "19:58:00"},
        {"VBLK1216B", "VBLK1216B", "VOA1216G.D", "12/16/26", "20:30:10"},
        {"MW7-1216", "L26-1216-11", "VOA1216H.D", "12-16-2026", "23:10"},
        {"AFTER", "L-2", "VOA1217C.D", "12/17/26", "08:05:00"},
    };
  };
  KeysForTune("msd-2");
  PrintTuneReport(p, TuneCompound::Bfb, source);
  EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  EXPECT_THAT(asked, ElementsAre("MSD-2")) << "the source is asked for the tune's instrument";
  EXPECT_THAT(RunRows(), ElementsAre("|01|VBLK1216B|VBLK1216B|VOA1216G.D|12/16/26|20:30|",
                                     "|02|MW7-1216|L26-1216-11|VOA1216H.D|12/16/26|23:10|",
                                     "|03|VBLK1217|VBLK1217|VBLK1217.D|12/17/26|06:40|"));
}

// The runs kept by the reports printed: a Form I names its EPA sample number; the runs before the tune
// and those 12 hours after it are left out, of every instrument (the database keeps none).
TEST_F(TuneReportJob, TheRunsComeFromTheResultsDatabase) {
  p.store = OpenResultsStore("", "ref/");
  auto keep = [&](ReportKind kind, const std::string& sample, const std::string& date, const std::string& time,
                  const std::string& runFile, std::vector<FormField> fields = {}) {
    ReportRecord r;
    r.report.kind = kind;
    r.report.printedAt = "2026-12-17T09:00:00-05:00";
    r.report.printedSha256 = std::string(64, 'a');
    r.sample.header.LabSampleNumber = sample;
    r.sample.header.DateAnalysed = date;
    r.sample.header.AnalysisTime = time;
    r.sample.header.RunFileName = runFile;
    r.formFields = std::move(fields);
    p.store->Store(r);
  };
  keep(ReportKind::QuantitationReport, "L26-1216-09", "12/16/26", "19:58:00", "VOA1216F.D");
  keep(ReportKind::FormI, "", "12/16/26", "20:30:10", "VOA1216G.D",
       {{"EpaSampleNo", "VBLK1216B"}, {"EpaLabSampleId", "VBLK1216B"}});
  keep(ReportKind::QuantitationReport, "L26-1216-11", "12-16-2026", "23:10", "VOA1216H.D");
  keep(ReportKind::MsMsdReport, "MW5", "12/16/26", "", "");
  keep(ReportKind::QuantitationReport, "L26-1217-01", "12/17/26", "08:04:59", "VOA1217B.D");
  keep(ReportKind::QuantitationReport, "L26-1217-02", "12/17/26", "08:05:00", "VOA1217C.D");
  KeysForTune("msd-2");
  PrintTuneReport(p, TuneCompound::Bfb, StoredAnalysedRuns(p));
  EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  std::vector<std::string> rows;  // the numbered rows that name a lab file, blanks left out
  for (const std::string& line : SplitLines(printer.bytes)) {
    if (line.find(".D ") == std::string::npos) continue;
    std::string row;
    for (char c : line)
      if (c != ' ') row += c;
    rows.push_back(row);
  }
  EXPECT_THAT(rows, ElementsAre("|01|VBLK1216B|VBLK1216B|VOA1216G.D|12/16/26|20:30|",
                                "|02||L26-1216-11|VOA1216H.D|12/16/26|23:10|",
                                "|03||L26-1217-01|VOA1217B.D|12/17/26|08:04|"))
      << "a laboratory report has no EPA sample number";
}

// The printed form is kept in the results database with its check and runs, and written as CSV.
TEST_F(TuneReportJob, ThePrintedFormIsKeptAndWrittenAsCsv) {
  p.store = OpenResultsStore("", "ref/");
  std::filesystem::create_directory(dir / "csv");
  p.CsvDir = "csv/";
  const AnalysedRunSource source = [](const std::string&, long long) {
    return std::vector<AnalysedRun>{{"VBLK1216B", "VBLK1216B", "VOA1216G.D", "12/16/26", "20:30:10"}};
  };
  KeysForTune("msd-2");
  PrintTuneReport(p, TuneCompound::Bfb, source);
  EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  const std::optional<ReportRecord> r = p.store->Report(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->report.kind, ReportKind::FormV);
  auto field = [&](const std::string& name) {
    for (const FormField& f : r->formFields)
      if (f.name == name) return f.value;
    return std::string("(none)");
  };
  EXPECT_EQ(field("Compound"), "BFB");
  EXPECT_EQ(field("LabFileId"), "BFB1216A");
  EXPECT_EQ(field("TunePasses"), "yes");
  EXPECT_EQ(field("m/z 95"), "100.0 passes");
  EXPECT_EQ(field("Run 1"), "VBLK1216B|VBLK1216B|VOA1216G.D|12/16/26 20:30:10");
  const std::string csv = Read("csv/FORMV-BFB1216A.csv");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "compound,lab_file_id,instrument_id,injection_date,injection_time,row,mass,of_mass,percent,criterion,"
            "passes,epa_sample_no,lab_sample_id,run_lab_file_id,date_analysed,time_analysed");
  EXPECT_NE(csv.find("BFB,BFB1216A,MSD-2,12/16/26,20:05,mass,95,95,100.0,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",run,,,,,,VBLK1216B,VBLK1216B,VOA1216G.D,12/16/26,20:30:10\r\n"), std::string::npos) << csv;
}

TEST_F(TuneReportJob, WithoutADatabaseTheFormListsNoRuns) {
  EXPECT_TRUE(NoAnalysedRuns("MSD-2", 0).empty());
  KeysForTune("msd-2");
  PrintTuneReport(p, TuneCompound::Bfb, StoredAnalysedRuns(p));
  EXPECT_TRUE(RunRows().empty());
  EXPECT_NE(printer.bytes.find("FORM V VOA"), std::string::npos);
}

}  // namespace
}  // namespace chemrep::testing
