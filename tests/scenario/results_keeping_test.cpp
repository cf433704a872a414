// Every printed report kept in the results database: an interactive sample with its review changes, a
// batch run, a database that refuses a report (told, counted, the print and hold line kept), and one
// that cannot be opened (the program does not start printing).
#include <filesystem>
#include <sstream>

#include "core/audit_log.h"
#include "platform/digest.h"
#include "platform/headless.h"
#include "scenario/quanreport_lab.h"
#include "shell/batch_command.h"
#include "store/results_store.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

// A database that takes nothing, as a full disk or a server gone away.
class RefusingStore : public ResultsStore {
 public:
  // The try is counted before the throw, so tries holds the attempts even though none succeeds.
  // The text names the lab sample, which lets the batch case tell from standard error which report
  // each refusal belongs to.
  int64_t Store(const ReportRecord& r) override {
    ++tries;
    throw StoreFailure("report of " + r.sample.header.LabSampleNumber + " not stored: database or disk is full");
  }
  // The reading side answers with empty results instead of throwing, so a failure seen with this
  // store comes from a write.
  std::optional<ReportRecord> Report(int64_t) override { return std::nullopt; }
  std::vector<FoundResult> Find(const ResultQuery&) override { return {}; }
  std::vector<int64_t> Reports(const ReportQuery&) override { return {}; }
  std::vector<HistoryRow> SurrogateRecoveries(const std::string&) override { return {}; }
  std::vector<SpikeHistoryRow> SpikeRecoveries(const std::string&) override { return {}; }
  void FreezeLimits(const std::vector<FrozenLimits>&) override {}
  std::vector<FrozenLimits> FrozenLimitsOf(const std::string&) override { return {}; }
  std::vector<AnalysedRun> AnalysedRuns(const CalendarDate&, const CalendarDate&) override { return {}; }
  int ImportHoldLines(const std::string&, const std::vector<std::string>&) override { return 0; }
  std::vector<HoldSource> ImportedHoldFiles(const std::string&) override { return {}; }
  // Audit lines are refused as well as reports, so a single printed sample meets two separate
  // failures: its report and its trail line.
  void RecordAuditEvent(const AuditRecord&) override { throw StoreFailure("audit line not kept: disk is full"); }
  std::vector<AuditRecord> AuditEvents(const std::optional<std::string>&) override { return {}; }
  std::vector<std::string> PrintedBy(const std::string&) override { return {}; }
  void AddSignature(const Signature&) override { throw StoreFailure("signature not kept: disk is full"); }
  std::vector<Signature> Signatures(const std::string&) override { return {}; }
  std::vector<Signature> VoidSignatures(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  int SchemaVersion() override { return 1; }
  int tries = 0;
};

// Two roads lead to the database here: the scripted keys drive the fixture's own program p, while
// RunBatchHeadless builds a second Program. Both use the same printer, clock and directory, so
// printed bytes pile up and report numbers run on from one run to the next within a test.
class ResultsKeeping : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    WriteMethod(6);
    // An empty amount is a compound the run did not find. Three entries (internal standard and two
    // surrogates) come before the targets, so the first amount belongs to entry 4 and the sixth,
    // 20, to entry 9.
    WriteQuan("RUN1.VO", {"", "1.2", "3.25", "41.7", "", "20"}, ">VO0114A::D1");
    WriteQuan("RUN2.VO", {"", "", "", "", "", "20"}, ">VO0114B::D1");
    p.loginName = "mkowalski";
    p.printerDestination = "LPT1.PRN";
    // The last figure is the offset from UTC in minutes: -300 is five hours behind, and the stored
    // times end in -05:00. A fixed clock is what allows whole time stamps to be compared.
    clock.now = DateTime{2026, 12, 22, 14, 30, 5, 42, -300};
  }
  // The laboratory's database, as chemrep results opens it.
  std::unique_ptr<ResultsStore> Database() { return OpenResultsStore("", "ref/"); }

  // A batch of the two runs without a terminal; the exit status, standard error in err.
  int RunBatchHeadless(std::string& err) {
    // The list is written anew on each call, because a batch that prints all its records leaves no
    // BATCH.CRP behind.
    WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record("RUN2.VO", "S", "2", "L4501-02")});
    std::ostringstream out, errors;
    // The backend writes to the same stream as the batch command's errors, so what the program
    // tells on its screens and what the command adds both end up in err.
    HeadlessBackend backend(errors);
    Console console(backend);
    Program headless(console, printer, clock);
    // The second Program takes nothing from p by itself: a setting the batch should follow has to
    // be copied here. The login name is not among those copied.
    headless.databaseChoice = p.databaseChoice;
    headless.CsvDir = csvDir;
    // The store is moved out, so it serves one call only; a later call in the same test goes by
    // databaseChoice again.
    if (injected) headless.store = std::move(injected);
    const int status = RunHeadlessBatch(headless, out, errors, {});
    // Assigned, not appended: err holds the messages of the latest run alone, which matters where
    // one test runs two batches.
    err = errors.str();
    return status;
  }
  // Null unless a test fills it; the batch then opens the database that databaseChoice names.
  std::unique_ptr<ResultsStore> injected;
  std::string csvDir;
};

TEST_F(ResultsKeeping, AnInteractiveSampleIsKeptWithItsHeaderResultsAndReviewChanges) {
  p.databaseChoice = "";  // CHEMREP.DB beside the reference files
  KeysToQuanReport();
  KeysForSample(SampleKeys{});
  keys.Key1(kUp);                                // entry 1
  for (int i = 0; i < 3; ++i) keys.Key1(kDown);  // entry 4, CHLOROMETHANE, not found
  keys.Key1(kF1);
  keys.Line("12.5");
  keys.Line("peak split");  // the reason
  keys.Key1(kEsc);
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  ASSERT_TRUE(Exists("ref/CHEMREP.DB"));

  // Opened only after the program has ended, so what is read is what reached the file and not
  // something held in memory.
  const std::unique_ptr<ResultsStore> db = Database();
  const std::optional<ReportRecord> r = db->Report(1);
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(db->Report(2).has_value()) << "one report printed, one kept";
  EXPECT_EQ(r->report.kind, ReportKind::QuantitationReport);
  // Clock 14:30:05 with offset -300 gives this text; the 42 after the seconds is dropped.
  EXPECT_EQ(r->report.printedAt, "2026-12-22T14:30:05-05:00");
  EXPECT_EQ(r->report.login, "mkowalski");
  EXPECT_EQ(r->report.destination, "LPT1.PRN");
  // The digest is of the job the printer took: all it was sent but the 10 cpi code of the exit.
  ASSERT_EQ(printer.bytes.back(), '\x12');
  EXPECT_EQ(r->report.printedSha256, Sha256Hex(printer.bytes.substr(0, printer.bytes.size() - 1)));
  EXPECT_FALSE(r->report.pageFile.has_value());

  const Sample& h = r->sample.header;
  EXPECT_EQ(h.LabSampleNumber, "L4501-03");
  EXPECT_EQ(h.ClientName, "LAKESIDE UTILITY");
  EXPECT_EQ(h.ClientSampleNumber, "MW-3");
  EXPECT_EQ(h.DateSampled, "01-09-1994");
  EXPECT_EQ(h.QuanFileName, "RUN1.VO");
  EXPECT_EQ(h.ListCode, "VO");
  EXPECT_EQ(h.Protocol, "EPA 624");
  EXPECT_EQ(r->sample.SurrogateDilutionText, "1");
  EXPECT_FLOAT_EQ(r->sample.SampleFactor, 1.0f);

  // Every record of the name list, internal standard and surrogates included, as printed.
  ASSERT_EQ(r->compounds.size(), 9u);
  // Index 3 is entry 4 on the review screen, as entries count from 1. Indexes 0 to 2 are the
  // internal standard and the two surrogates, and six targets make up the nine.
  const CompoundRecord& chloromethane = r->compounds[3];
  EXPECT_EQ(chloromethane.name, "CHLOROMETHANE");
  // The amount is kept as typed, and beside it the text as printed: 12.5 is reported as 13, so
  // neither can stand in for the other.
  EXPECT_EQ(chloromethane.amountRead, 12.5);
  EXPECT_EQ(chloromethane.reportedText, "13");
  EXPECT_TRUE(chloromethane.changedOnReview);
  EXPECT_EQ(r->compounds[4].flag, "U") << Printed("VINYL CHLORIDE");
  EXPECT_EQ(r->compounds[0].kind, CompoundKind::InternalStandard);
  EXPECT_EQ(r->compounds[0].amountRead, 50.0) << "an internal standard keeps the amount the run found";
  EXPECT_EQ(r->compounds[0].reportedText, "") << "and is not reported";
  EXPECT_EQ(r->compounds[1].kind, CompoundKind::Surrogate);
  EXPECT_DOUBLE_EQ(*r->compounds[1].recovery, 90.0);
  ASSERT_EQ(r->edits.size(), 1u);
  const ReviewEdit& edit = r->edits[0];
  // Joined into one string, so a mismatch shows the whole edit at once. The old value is 0 because
  // the run had no amount for this compound.
  EXPECT_EQ(edit.who + "|" + edit.when + "|" + edit.entry + "|" + edit.compound + "|" + edit.field + "|" +
                edit.oldValue + "|" + edit.newValue + "|" + edit.reason,
            "mkowalski|2026-12-22T14:30:05-05:00|4|CHLOROMETHANE|amount|0|12.5|peak split");
  // The trail has the change and the printed report, in the database too.
  const std::vector<AuditRecord> trail = db->AuditEvents(std::string("L4501-03"));
  ASSERT_EQ(trail.size(), 2u);
  EXPECT_EQ(trail[0].event + "|" + trail[0].details,
            "change|RUN1.VO\t4\tCHLOROMETHANE\tamount\t0\t12.5\tpeak split");
  EXPECT_EQ(trail[1].event, "printed");
  // The 32 characters are 19 of the report kind, a tab, 11 of "to LPT1.PRN" and a tab. What
  // follows them is left out of the comparison.
  EXPECT_EQ(trail[1].details.substr(0, 32), "quantitation-report\tto LPT1.PRN\t");
  const std::string log = Read("ref/AUDIT.LOG");
  // A SHA-256 digest is 64 hex digits, and CR LF makes 66. This holds only while the printed event
  // is the last line written to the log.
  EXPECT_EQ(log.substr(log.size() - 66), trail[1].lineSha256 + "\r\n") << "the database names the log's line by its digest";

  // Found again by compound, as chemrep results finds it.
  ResultQuery q;
  // Asked in lower case. The single hit also shows that the surrogate 4-BROMOFLUOROBENZENE, whose
  // name ends in the same word, is not taken for benzene.
  q.compound = "benzene";
  const std::vector<FoundResult> found = db->Find(q);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].labSampleNumber, "L4501-03");
  EXPECT_EQ(found[0].compound.reportedText, "20");
}

TEST_F(ResultsKeeping, ABatchKeepsEveryRecordsReportAndTheirSurrogates) {
  p.databaseChoice = "";
  std::string err;
  EXPECT_EQ(RunBatchHeadless(err), kBatchAllPrinted) << err;
  const std::unique_ptr<ResultsStore> db = Database();
  // Reports are numbered from 1 in the order of the batch list, so number 2 is RUN2.VO and a
  // number 3 would mean a record kept twice.
  ASSERT_TRUE(db->Report(2).has_value());
  EXPECT_FALSE(db->Report(3).has_value());
  EXPECT_EQ(db->Report(1)->sample.header.LabSampleNumber, "L4501-01");
  EXPECT_EQ(db->Report(2)->sample.header.MatrixCode, "S");
  EXPECT_EQ(db->Report(2)->sample.SurrogateDilutionText, "1");
  // The recoveries at full precision, where the hold file keeps four characters.
  const std::vector<HistoryRow> rows = db->SurrogateRecoveries("VO");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].matrix, "soil");
  ASSERT_EQ(rows[1].recoveries.size(), 2u);
  EXPECT_DOUBLE_EQ(*rows[1].recoveries[1], 104.0);
}

FrozenLimits Frozen(const char* compound, const char* matrix, double lcl, double ucl) {
  FrozenLimits f;
  f.listCode = "VO";
  f.matrix = matrix;
  f.compound = compound;
  f.n = 25;
  f.lowerControl = lcl;
  f.upperControl = ucl;
  // In force long before the clock's 2026-12-22, so the date does not keep these limits from
  // applying.
  f.effective = {1990, 1, 1};
  f.frozenBy = "qa";
  f.frozenAt = "2026-01-05T08:00:00-05:00";
  return f;
}

// With frozen limits a recovery outside them is told before the report prints (in a batch, on standard
// error); the printed bytes are those without limits, and the CSV file and the stored record carry the
// outcome. A matrix without frozen limits is not judged.
TEST_F(ResultsKeeping, ARecoveryOutsideTheFrozenLimitsIsToldAndKeptWithTheReport) {
  p.databaseChoice = "";
  csvDir = "csv/";
  std::filesystem::create_directory(dir / "csv");
  std::string err;
  ASSERT_EQ(RunBatchHeadless(err), kBatchAllPrinted) << err;
  EXPECT_THAT(err, ::testing::Not(HasSubstr("QC LIMITS"))) << "nothing frozen, nothing judged";
  // Kept as the yardstick for the second run, which prints the same two records with limits
  // frozen.
  const std::string unjudged = printer.bytes;
  EXPECT_THAT(Read("csv/RUN1.VO.csv"), HasSubstr(",holding_time,qc_limits,qc_status\r\n"));

  // TOLUENE-D8 recovers 90 (45 of 50), 4-BROMOFLUOROBENZENE 104.
  Database()->FreezeLimits({Frozen("Toluene-d8", "water", 95, 115), Frozen("4-Bromofluorobenzene", "water", 80, 120)});
  // The printer adds to its bytes; without clearing, the second run would be compared with both
  // jobs together. The CSV directory is emptied likewise, so the file read below can only be the
  // second run's.
  printer.bytes.clear();
  std::filesystem::remove_all(dir / "csv");
  std::filesystem::create_directory(dir / "csv");
  ASSERT_EQ(RunBatchHeadless(err), kBatchAllPrinted) << err;
  // Frozen as "Toluene-d8" and reported as TOLUENE-D8: the limits are found whatever the case.
  // 90.0 lies below the lower limit of 95.0.
  EXPECT_THAT(err, HasSubstr("QC LIMITS EXCEEDED by RUN1.VO: TOLUENE-D8 recovery 90.0 outside 95.0-115.0"));
  EXPECT_THAT(err, ::testing::Not(HasSubstr("BROMOFLUOROBENZENE recovery"))) << "within its limits";
  EXPECT_THAT(err, ::testing::Not(HasSubstr("RUN2.VO:"))) << "a soil sample, and no soil limits";
  EXPECT_EQ(printer.bytes, unjudged) << "the printed report is the same";

  const std::string csv = Read("csv/RUN1.VO.csv");
  EXPECT_THAT(csv, HasSubstr(",TOLUENE-D8,90,,,,percent recovery,,1,surrogate,no,,95.0-115.0,outside\r\n"));
  EXPECT_THAT(csv, HasSubstr(",4-BROMOFLUOROBENZENE,104,,,,percent recovery,,1,surrogate,no,,80.0-120.0,within\r\n"));
  // The first batch stored reports 1 and 2, so the second run's RUN1.VO is 3 and its RUN2.VO is 4.
  const std::optional<ReportRecord> kept = Database()->Report(3);
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->sample.header.QuanFileName, "RUN1.VO");
  std::vector<FormField> qc;
  for (const FormField& f : kept->formFields)
    if (f.name.rfind("Qc", 0) == 0) qc.push_back(f);
  // The number after the dot is the entry: 2 and 3 are the surrogates, entry 1 being the internal
  // standard. Each has its limits first and then its status.
  EXPECT_EQ(qc, (std::vector<FormField>{{"QcLimits.2", "95.0-115.0"},
                                        {"QcStatus.2", "outside"},
                                        {"QcLimits.3", "80.0-120.0"},
                                        {"QcStatus.3", "within"}}));
  // The size is tested first because back() on an empty vector is undefined.
  EXPECT_FALSE(Database()->Report(4)->formFields.size() > 0 &&
               Database()->Report(4)->formFields.back().name.rfind("Qc", 0) == 0)
      << "the soil sample keeps no QC outcome";
}

TEST_F(ResultsKeeping, AReportTheDatabaseRefusesIsToldAndThePrintAndHoldLineStand) {
  auto refusing = std::make_unique<RefusingStore>();
  // Taken before the move: p owns the store from then on, and the reference stays good for reading
  // tries as long as p keeps it.
  RefusingStore& store = *refusing;
  p.store = std::move(refusing);
  KeysToQuanReport();
  KeysForSample(SampleKeys{});
  keys.Key1(kEsc);
  keys.Then([&] {
    const std::string screen = ScreenDump();
    EXPECT_THAT(screen, HasSubstr("The quantitation report of L4501-03 was not kept:"));
    EXPECT_THAT(screen, HasSubstr("database or disk is full"));
    EXPECT_THAT(screen, HasSubstr("The printed report stands; the database holds none of it."));
  });
  // One key dismisses each message. KeysLeft being 0 at the end shows that exactly the scripted
  // keys were used, with no further message taking one.
  keys.Key1(' ');
  // The database takes no line of the audit trail either: told once, the log has them.
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("AUDIT.LOG has every line of it.")); });
  keys.Key1(' ');
  KeysToLeave();
  RunProgramToEnd();
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // No amount was changed on review, so the printed event is the only trail line there was to
  // refuse.
  EXPECT_EQ(p.auditLinesNotStored, 1);
  EXPECT_THAT(Read("ref/AUDIT.LOG"), HasSubstr("\tprinted\tL4501-03\tquantitation-report\t"));
  EXPECT_EQ(store.tries, 1);
  EXPECT_EQ(p.reportsNotStored, 1);
  EXPECT_EQ(Count("\f"), 1) << "the report was printed";
  EXPECT_THAT(Read("ref/SURRHOLD.VO"), HasSubstr("L4501-03,"));
}

TEST_F(ResultsKeeping, ABatchWhoseReportsAreNotKeptPrintsThemAllAndExits1) {
  injected = std::make_unique<RefusingStore>();
  std::string err;
  // The status tells of the reports not kept, not of the printing, which went through for both
  // records.
  EXPECT_EQ(RunBatchHeadless(err), kBatchStopped);
  EXPECT_EQ(Count("\f"), 2) << "every record printed";
  EXPECT_FALSE(Exists("BATCH.CRP")) << "and none is left to print twice";
  // The text after the colon is the store's own exception message, passed on behind the program's
  // sentence.
  EXPECT_THAT(err, HasSubstr("The quantitation report of L4501-01 was not kept: report of L4501-01 not stored"));
  EXPECT_THAT(err, HasSubstr("The quantitation report of L4501-02 was not kept:"));
  EXPECT_THAT(err, HasSubstr("chemrep batch: 2 printed reports were not kept in the results database"));
}

TEST_F(ResultsKeeping, ADatabaseThatCannotBeOpenedStopsThePrintingBeforeItStarts) {
  // Any text that is not a database will do; it is kept in a variable so the file can be compared
  // byte for byte after each refusal.
  const std::string garbage = "these are the minutes of the safety meeting, no database\n";
  Write("ref/CHEMREP.DB", garbage);
  p.databaseChoice = "";
  keys.Then([&] { EXPECT_THAT(ScreenDump(), HasSubstr("The results database cannot be used:")); });
  keys.Key1(' ');
  const ProgramEnd end = RunProgramToEnd();
  EXPECT_EQ(end.code, 1);
  EXPECT_THAT(end.farewell, HasSubstr("CHEMREP.DB"));
  EXPECT_EQ(Read("ref/CHEMREP.DB"), garbage) << "never written";

  // The batch the same way: nothing printed, the list kept for another try.
  printer.bytes.clear();
  std::string err;
  // Nothing is injected, and the empty databaseChoice is copied over, so the batch meets the same
  // unusable file.
  EXPECT_EQ(RunBatchHeadless(err), kBatchStopped);
  EXPECT_EQ(printer.bytes, "");
  EXPECT_TRUE(Exists("BATCH.CRP"));
  EXPECT_THAT(err, HasSubstr("The results database cannot be used:"));
  EXPECT_EQ(Read("ref/CHEMREP.DB"), garbage);
}

}  // namespace
}  // namespace chemrep::testing
