// The results store on SQLite and on PostgreSQL alike: reports kept whole and found again exactly,
// hostile texts kept as texts, the hold files imported once, two writers at once, a writer killed in the
// middle, a failed report kept nowhere and a newer schema left alone.
#include "store/results_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "store/report_records.h"
#include "store/scratch_database.h"
#include "store/schema.h"

namespace chemrep::testing {
namespace {

class ResultsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    db = std::make_unique<ScratchDatabase>(GetParam());
    if (!db->unavailable().empty()) GTEST_SKIP() << db->unavailable();
    store = db->Open();
  }

  std::set<std::string> SamplesFound(const ResultQuery& q) {
    std::set<std::string> samples;
    for (const FoundResult& f : store->Find(q)) samples.insert(f.labSampleNumber);
    return samples;
  }

  std::unique_ptr<ScratchDatabase> db;
  std::unique_ptr<ResultsStore> store;
};

ReportRecord MsMsdRecord() {
  ReportRecord r;
  r.report = PrintedBy("2026-12-23T09:15:00+01:00");
  r.report.kind = ReportKind::MsMsdReport;
  r.report.pageFile = "/srv/reports/ms-msd-report-MW5-20261223-091500.pdf";
  r.sample.header.LabSampleNumber = "MW5";
  r.sample.header.MatrixCode = "W";
  r.sample.header.ListCode = "VO";
  r.sample.header.DateAnalysed = "12-23-2026";
  r.sample.header.QuanFileName = "MW5.VO";
  r.sample.SampleFactor = 0.1f;
  r.formFields = {{"SpikeQuanFile", "MW5MS.VO"}, {"DuplicateQuanFile", "MW5MSD.VO"}};
  r.spikes = {{12, "1,1-Dichloroethene", "DCE", 50, 0, 41.3f, 44.9f, 83, 90, -8, ""},
              {27, "Benzene", "BNZ", 50, 12.5f, 0, 60.1f, 0, 95, 0, "not found"}};
  return r;
}

ReportRecord FormIRecord() {
  ReportRecord r = QuanRecord("L26-1216-04", 8);
  r.report.kind = ReportKind::FormI;
  EpaFields epa;
  epa.EpaSampleNo = "VBLK01";
  epa.EpaLabName = "Riverside Environmental";
  epa.EpaMoistureNotDec = "12";
  r.formFields = DataSheetFields(epa);
  r.edits = {{"jdoe", "2026-12-22 14:29:51", "7", "Target 7", "amount", "12.5", "1.25", "Manual integration"},
             {"jdoe", "2026-12-22 14:29:58", "7", "Target 7", "qualifier", "", "B", "Found in blank"}};
  return r;
}

TEST_P(ResultsStoreTest, AReportComesBackEqualWithEveryNumberAtFullPrecision) {
  ReportRecord quan = QuanRecord("L26-1216-03", 15);
  // Numbers that a text of fewer than 17 digits, or a single-precision column, would change.
  quan.compounds[5].amountRead = 0.1 + 0.2;
  quan.compounds[5].reported = 123456789.12345679;
  quan.compounds[6].reported = 5e-324;
  quan.compounds[7].reported = -std::numeric_limits<double>::max();
  quan.compounds[2].recovery = 1.0 / 3.0;
  quan.sample.SampleFactor = 1.0f / 3.0f;
  quan.sample.MoistureCorrected = true;
  quan.sample.header.MatrixCode = "S";
  quan.sample.header.ClientName = "Café Müller µg/kg";  // UTF-8 beyond ASCII
  quan.report.pageFile = "quantitation-report-L26-1216-03-20261222-143005.pdf";
  ReportRecord surrogateReport;
  surrogateReport.report = PrintedBy("2026-12-24T08:00:00Z");
  surrogateReport.report.kind = ReportKind::SurrogateReport;
  surrogateReport.sample.header.ListCode = "VO";

  for (const ReportRecord& record : {quan, MsMsdRecord(), FormIRecord(), surrogateReport}) {
    SCOPED_TRACE(std::string(ReportKindName(record.report.kind)));
    const int64_t number = store->Store(record);
    const std::optional<ReportRecord> back = store->Report(number);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
    // Read by another copy of the program, too.
    EXPECT_EQ(db->Open()->Report(number), record);
  }
  EXPECT_EQ(store->Report(987654), std::nullopt);
}

TEST_P(ResultsStoreTest, TextsThatLookLikeSqlAreStoredAndFoundAsTexts) {
  const std::vector<std::string> hostile = {
      "x'); DROP TABLE result;--",
      "x'); DROP TABLE compound_result;--",
      "'; DELETE FROM report; --",
      "Robert\"); DROP TABLE sample; --",
      "$1 $2 ? :name @x \\' \\",
      "O'Brien's 1,1'-biphenyl",
  };
  const int64_t before = store->Store(QuanRecord("BEFORE", 6));
  ReportRecord r = QuanRecord("x'); DROP TABLE report;--", 4 + static_cast<int>(hostile.size()));
  r.sample.header.ClientSampleNumber = "' OR '1'='1";
  for (size_t k = 0; k < hostile.size(); ++k) r.compounds[4 + k].name = hostile[k];
  const int64_t number = store->Store(r);

  for (const std::string& name : hostile) {
    SCOPED_TRACE(name);
    ResultQuery q;
    q.compound = name;
    const std::vector<FoundResult> found = store->Find(q);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].compound.name, name);
    EXPECT_EQ(found[0].report, number);
  }
  ResultQuery bySample;
  bySample.labSampleNumber = "x'); DROP TABLE report;--";
  EXPECT_EQ(store->Find(bySample).size(), r.compounds.size());
  ResultQuery byClient;
  byClient.clientSampleId = "' OR '1'='1";
  EXPECT_EQ(SamplesFound(byClient), std::set<std::string>{"x'); DROP TABLE report;--"});
  // Every table is still there with everything in it.
  EXPECT_EQ(store->Report(number), r);
  EXPECT_EQ(store->Report(before), QuanRecord("BEFORE", 6));
  EXPECT_EQ(db->Open()->Report(before), QuanRecord("BEFORE", 6));
}

TEST_P(ResultsStoreTest, FindMatchesEveryConditionGiven) {
  ReportRecord a = QuanRecord("A-1", 6, "VO", "12/09/26");
  a.report.printedAt = "2026-12-10T08:00:00-05:00";
  ReportRecord b = QuanRecord("B-2", 6, "VO", "12-20-2026");
  b.report.printedAt = "2026-12-21T23:59:59-05:00";
  b.sample.header.ClientSampleNumber = "MW-9";
  ReportRecord c = QuanRecord("C-3", 6, "BN", "01/05/27");
  c.report.printedAt = "2027-01-06T00:00:00+09:00";
  ReportRecord d = QuanRecord("D-4", 6, "BN", "not a date");
  d.report.printedAt = "2027-02-01T12:00:00Z";
  d.compounds[4].name = "Vinyl chloride";
  d.compounds[4].casNumber = "75-01-4";
  for (const ReportRecord& r : {a, b, c, d}) store->Store(r);
  store->Store(MsMsdRecord());  // spiked compounds are no compound results

  ResultQuery all;
  EXPECT_EQ(store->Find(all).size(), 24u);
  struct Case {
    const char* what;
    ResultQuery query;
    std::set<std::string> samples;
  };
  auto query = [](auto&& set) {
    ResultQuery q;
    set(q);
    return q;
  };
  const Case cases[] = {
      {"lab sample number", query([](ResultQuery& q) { q.labSampleNumber = " B-2 "; }), {"B-2"}},
      {"client sample id", query([](ResultQuery& q) { q.clientSampleId = "MW-9"; }), {"B-2"}},
      {"list code", query([](ResultQuery& q) { q.listCode = "BN"; }), {"C-3", "D-4"}},
      {"compound name, any case", query([](ResultQuery& q) { q.compound = "VINYL CHLORIDE"; }), {"D-4"}},
      {"CAS number", query([](ResultQuery& q) { q.compound = "75-01-4"; }), {"D-4"}},
      {"analysed since, the day included",
       query([](ResultQuery& q) { q.analysedSince = CalendarDate{2026, 12, 20}; }), {"B-2", "C-3"}},
      {"analysed until, the day included",
       query([](ResultQuery& q) { q.analysedUntil = CalendarDate{2026, 12, 20}; }), {"A-1", "B-2"}},
      {"printed on one local day",
       query([](ResultQuery& q) {
         q.printedSince = CalendarDate{2026, 12, 21};
         q.printedUntil = CalendarDate{2026, 12, 21};
       }),
       {"B-2"}},
      {"printed since a day, by its local date",
       query([](ResultQuery& q) { q.printedSince = CalendarDate{2027, 1, 6}; }), {"C-3", "D-4"}},
      {"two conditions at once", query([](ResultQuery& q) {
         q.listCode = "VO";
         q.analysedSince = CalendarDate{2026, 12, 10};
       }),
       {"B-2"}},
      {"nothing matches", query([](ResultQuery& q) { q.labSampleNumber = "Z-9"; }), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SamplesFound(c.query), c.samples) << c.what;

  ResultQuery one;
  one.labSampleNumber = "A-1";
  const std::vector<FoundResult> found = store->Find(one);
  ASSERT_EQ(found.size(), 6u);
  for (size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].compound, a.compounds[k]);
    EXPECT_EQ(found[k].printedAt, a.report.printedAt);
    EXPECT_EQ(found[k].quanFile, "SAMPLE1.VO");
    EXPECT_EQ(found[k].dateAnalysed, "12/09/26");
  }
}

TEST_P(ResultsStoreTest, ReportsToDeliverMatchEveryConditionInTheOrderStored) {
  const int64_t a = store->Store(QuanRecord("A-1", 4, "VO", "12/09/26"));
  const int64_t b = store->Store(QuanRecord("B-2", 4, "VO", "12-20-2026"));
  ReportRecord formI = FormIRecord();
  formI.sample.header.DateAnalysed = "12/20/26";
  const int64_t f = store->Store(formI);
  const int64_t m = store->Store(MsMsdRecord());  // analysed 12-23-2026
  const int64_t odd = store->Store(QuanRecord("x' OR '1'='1", 4, "BN", "not a date"));
  struct Case {
    const char* what;
    ReportQuery query;
    std::vector<int64_t> reports;
  };
  const Case cases[] = {
      {"every report", {}, {a, b, f, m, odd}},
      {"lab sample numbers, trimmed", {{" B-2 ", "MW5"}, {}, {}, {}}, {b, m}},
      {"kinds", {{}, {ReportKind::FormI, ReportKind::MsMsdReport}, {}, {}}, {f, m}},
      {"analysed from a day to a day, both included",
       {{}, {}, CalendarDate{2026, 12, 20}, CalendarDate{2026, 12, 23}}, {b, f, m}},
      {"a sample number that looks like SQL is a text", {{"x' OR '1'='1"}, {}, {}, {}}, {odd}},
      {"all conditions at once",
       {{"A-1", "B-2", "MW5"}, {ReportKind::QuantitationReport}, CalendarDate{2026, 12, 10}, {}}, {b}},
      {"nothing matches", {{"Z-9"}, {}, {}, {}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(store->Reports(c.query), c.reports) << c.what;
}

TEST_P(ResultsStoreTest, SurrogateRecoveriesOfAListCodeInTheOrderPrinted) {
  ReportRecord first = QuanRecord("S-1", 6, "VO", "12/09/26");
  first.compounds[2].recovery = 101.25;
  first.compounds[3].recovery = 1.0 / 7.0;
  ReportRecord soil = QuanRecord("S-2", 6, "VO", "unreadable");
  soil.sample.header.MatrixCode = "S";
  soil.compounds[3].recovery = std::nullopt;
  store->Store(first);
  store->Store(QuanRecord("OTHER", 6, "BN"));
  store->Store(soil);
  store->Store(MsMsdRecord());
  ReportRecord noSurrogates = QuanRecord("S-3", 2, "VO");
  store->Store(noSurrogates);

  const std::vector<HistoryRow> rows = store->SurrogateRecoveries("VO");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].sampleNumber, "S-1");
  EXPECT_EQ(rows[0].dateAnalysed, "12/09/26");
  EXPECT_EQ(rows[0].analysisTime, "14:23:05");
  EXPECT_EQ(rows[0].date, (CalendarDate{2026, 12, 9}));
  EXPECT_EQ(rows[0].matrix, "water");
  EXPECT_EQ(rows[0].recoveries, (std::vector<std::optional<double>>{101.25, 1.0 / 7.0}));
  EXPECT_EQ(rows[1].sampleNumber, "S-2");
  EXPECT_EQ(rows[1].matrix, "soil");
  EXPECT_EQ(rows[1].date, std::nullopt);
  EXPECT_EQ(rows[1].sortDate, (CalendarDate{2026, 12, 9})) << "ordered with the report printed before it";
  EXPECT_EQ(rows[1].recoveries, (std::vector<std::optional<double>>{100.0 / 3.0 + 3, std::nullopt}));
  EXPECT_TRUE(store->SurrogateRecoveries("XX").empty());
}

// The runs a Form V lists: the quantitation reports and Form I pages of the days asked for, whatever
// their method, an MS/MSD report or another day's run left out.
TEST_P(ResultsStoreTest, TheRunsAnalysedOnTheDaysOfATune) {
  auto run = [](const std::string& sample, const std::string& date, const std::string& time, const std::string& file) {
    ReportRecord r = QuanRecord(sample, 4, "VO", date);
    r.sample.header.AnalysisTime = time;
    r.sample.header.RunFileName = file;
    return r;
  };
  store->Store(run("DAYBEFORE", "12/15/26", "23:59:59", "VOA1215Z.D"));
  store->Store(run("L26-1216-03", "12/16/26", "14:32:07", "VOA1216C.D"));
  ReportRecord formI = run("", "12-16-2026", "15:10", "VOA1216D.D");
  formI.report.kind = ReportKind::FormI;
  formI.formFields = {{"EpaSampleNo", "MW5-1216"}, {"EpaLabSampleId", "L26-1216-05"}};
  store->Store(formI);
  ReportRecord blankSheet = run("L26-1216-06", "12/16/26", "16:00", "VOA1216E.D");
  blankSheet.report.kind = ReportKind::FormI;
  blankSheet.formFields = {{"EpaSampleNo", "VBLK01"}, {"EpaLabSampleId", ""}};
  store->Store(blankSheet);
  ReportRecord msMsd = MsMsdRecord();
  msMsd.sample.header.DateAnalysed = "12/16/26";
  store->Store(msMsd);
  store->Store(run("SEMIVOLATILE", "12/17/26", "01:30:00", "BNA1217A.D"));
  store->Store(run("NODATE", "", "02:00", "VOA1217B.D"));
  store->Store(run("DAYAFTER", "12/18/26", "00:00:00", "VOA1218A.D"));

  const std::vector<AnalysedRun> runs = store->AnalysedRuns({2026, 12, 16}, {2026, 12, 17});
  const std::vector<AnalysedRun> expected = {
      {"", "L26-1216-03", "VOA1216C.D", "12/16/26", "14:32:07"},
      {"MW5-1216", "L26-1216-05", "VOA1216D.D", "12-16-2026", "15:10"},
      {"VBLK01", "L26-1216-06", "VOA1216E.D", "12/16/26", "16:00"},  // no lab sample ID typed on the sheet
      {"", "SEMIVOLATILE", "BNA1217A.D", "12/17/26", "01:30:00"},
  };
  EXPECT_EQ(runs, expected);
  EXPECT_TRUE(store->AnalysedRuns({2026, 12, 19}, {2026, 12, 20}).empty());
}

// A TIC sheet's rows come back with their retention times, beside a report whose compounds have none.
TEST_P(ResultsStoreTest, ATicSheetKeepsTheRetentionTimeOfEachTic) {
  ReportRecord sheet = QuanRecord("L26-1216-03", 0);
  sheet.report.kind = ReportKind::FormITic;
  for (const auto& [rt, name] : {std::pair<const char*, const char*>{"9.5", "Cyclohexane"}, {"12:30", "Unknown"}}) {
    CompoundRecord& c = sheet.compounds.emplace_back();
    c.entry = static_cast<int>(sheet.compounds.size());
    c.kind = CompoundKind::Tic;
    c.name = name;
    c.amountRead = 24691.0 / 3.0;
    c.reported = 10.0;
    c.reportedText = "10";
    c.flag = "J";
    c.ticRetentionTime = rt;
  }
  const ReportRecord quan = QuanRecord("L26-1216-04", 6);
  const int64_t a = store->Store(sheet);
  const int64_t b = store->Store(quan);
  EXPECT_EQ(store->Report(a), sheet);
  EXPECT_EQ(store->Report(b), quan);
  EXPECT_EQ(db->QueryRaw("SELECT tic_retention_time FROM compound_result WHERE report_id = " + std::to_string(b) +
                         " AND entry = 1"),
            (std::vector<std::vector<std::string>>{{"NULL"}}))
      << "no retention time for the compounds of a name list";
  ResultQuery q;
  q.compound = "Cyclohexane";
  EXPECT_TRUE(store->Find(q).empty()) << "a TIC's estimate is not found as a result of the sample";
}

// A database of schema 1, as the CHEMREP before the TIC sheets wrote it, gains the retention time
// column when this one opens it, in a step of its own; the reports in it stay as they were.
TEST_P(ResultsStoreTest, ASchema1DatabaseIsBroughtUpToDateWithItsReportsIntact) {
  const ReportRecord kept = QuanRecord("OLD-1", 8);
  const ReportRecord msMsd = MsMsdRecord();
  ASSERT_EQ(store->Store(kept), 1);
  ASSERT_EQ(store->Store(msMsd), 2);
  store.reset();
  // Back to schema 1: without what the later steps added and their records.
  db->ExecuteRaw("DROP TABLE frozen_limit");
  db->ExecuteRaw("ALTER TABLE compound_result DROP COLUMN tic_retention_time");
  db->ExecuteRaw("ALTER TABLE review_edit DROP COLUMN reason");
  db->ExecuteRaw("DROP TABLE audit_event");
  db->ExecuteRaw("DROP TABLE signature");
  db->ExecuteRaw("DELETE FROM schema_version WHERE version > 1");
  ASSERT_EQ(db->QueryRaw("SELECT max(version) FROM schema_version"), (std::vector<std::vector<std::string>>{{"1"}}));

  store = db->Open();
  EXPECT_EQ(store->SchemaVersion(), KnownSchemaVersion());
  std::vector<std::vector<std::string>> versions;
  for (const Migration& m : Migrations()) versions.push_back({std::to_string(m.version)});
  EXPECT_EQ(db->QueryRaw("SELECT version FROM schema_version ORDER BY version"), versions);
  EXPECT_EQ(db->QueryRaw("SELECT count(*) FROM compound_result WHERE tic_retention_time IS NULL"),
            (std::vector<std::vector<std::string>>{{"8"}}))
      << "the column is there, empty for the reports kept before";
  EXPECT_EQ(store->Report(1), kept);
  EXPECT_EQ(store->Report(2), msMsd);
  ResultQuery q;
  q.labSampleNumber = "OLD-1";
  EXPECT_EQ(store->Find(q).size(), 8u);
  const ReportRecord next = QuanRecord("NEW-1", 4);
  EXPECT_EQ(store->Report(store->Store(next)), next) << "and it takes new reports";
}

// Signatures and the audit trail's lines are kept by lab sample number, as given; voiding marks every
// standing signature of the sample, and only those.
TEST_P(ResultsStoreTest, SignaturesAndAuditLinesAreKeptAndVoidedBySample) {
  ReportRecord printed = QuanRecord("L26-1", 4);
  printed.report.login = "mkowalski";
  store->Store(printed);
  ReportRecord again = QuanRecord("L26-1", 4);
  again.report.login = "jdoe";
  store->Store(again);
  store->Store(MsMsdRecord());
  EXPECT_EQ(store->PrintedBy(" L26-1 "), (std::vector<std::string>{"mkowalski", "jdoe"}));
  EXPECT_TRUE(store->PrintedBy("L26-9").empty());

  const Signature review{"L26-1", kReviewed, "asmith", "Anna Smith", "2026-12-22T15:00:00-05:00", "", ""};
  const Signature other{"L26-2", kReviewed, "asmith", "Anna Smith", "2026-12-22T15:01:00-05:00", "", ""};
  const Signature approval{"L26-1", kApproved, "bchen", "Bo Chen", "2026-12-22T16:00:00-05:00", "", ""};
  for (const Signature& g : {review, other, approval}) store->AddSignature(g);
  EXPECT_EQ(store->Signatures("L26-1"), (std::vector<Signature>{review, approval}));
  EXPECT_THROW(store->AddSignature({"L26-1", "looked at", "x", "", "2026-12-22T16:00:00-05:00", "", ""}), StoreFailure);
  EXPECT_THROW(store->AddSignature({"L26-1", kReviewed, "x", "", "12-22-2026 16:00", "", ""}), StoreFailure);

  const std::string at = "2026-12-23T09:00:00-05:00";
  EXPECT_EQ(store->VoidSignatures("L26-1", at, "a new quantitation report was printed"),
            (std::vector<Signature>{review, approval}));
  EXPECT_TRUE(store->VoidSignatures("L26-1", at, "again").empty()) << "a voided signature is not voided again";
  const std::vector<Signature> kept = store->Signatures("L26-1");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].voidedAt, at);
  EXPECT_EQ(kept[1].voidReason, "a new quantitation report was printed");
  EXPECT_EQ(store->Signatures("L26-2"), (std::vector<Signature>{other})) << "another sample's signature stands";

  const AuditRecord line{"2026-12-22T15:00:00-05:00", "asmith", "signed", "L26-1", "reviewed\tAnna Smith",
                         Sha256Hex("the line")};
  store->RecordAuditEvent(line);
  store->RecordAuditEvent({"2026-12-22T15:02:00-05:00", "asmith", "file-saved", "", "name list", Sha256Hex("2")});
  EXPECT_EQ(store->AuditEvents(std::string("L26-1")), (std::vector<AuditRecord>{line}));
  EXPECT_EQ(store->AuditEvents(std::nullopt).size(), 2u);
}

FrozenLimits Frozen(const char* compound, QcKind kind, CalendarDate effective, double lcl, double ucl) {
  FrozenLimits f;
  f.listCode = "VO";
  f.matrix = "water";
  f.kind = kind;
  f.compound = compound;
  f.n = 24;
  f.mean = (lcl + ucl) / 2;
  f.sd = (ucl - lcl) / 6;
  f.lowerWarning = f.mean - 2 * f.sd;
  f.upperWarning = f.mean + 2 * f.sd;
  f.lowerControl = lcl;
  f.upperControl = ucl;
  f.firstDate = "09-01-2026";
  f.lastDate = "12-09-2026";
  f.effective = effective;
  f.frozenBy = "mkowalski";
  f.frozenAt = "2026-12-22T14:30:05-05:00";
  return f;
}

// A database of schema 2 gains the table of frozen limits, and the limits frozen come back as they
// went in (full precision, the effective date, who and when), per list code in the order frozen.
TEST_P(ResultsStoreTest, FrozenLimitsAreKeptWholeFromASchema2DatabaseOn) {
  ASSERT_EQ(store->Store(QuanRecord("OLD-1", 4)), 1);
  store.reset();
  // Back to schema 2: without what steps 3 and on added.
  db->ExecuteRaw("DROP TABLE frozen_limit");
  db->ExecuteRaw("ALTER TABLE review_edit DROP COLUMN reason");
  db->ExecuteRaw("DROP TABLE audit_event");
  db->ExecuteRaw("DROP TABLE signature");
  db->ExecuteRaw("DELETE FROM schema_version WHERE version >= 3");
  store = db->Open();
  EXPECT_EQ(store->SchemaVersion(), KnownSchemaVersion());
  EXPECT_TRUE(store->FrozenLimitsOf("VO").empty());

  const std::vector<FrozenLimits> first = {Frozen("Toluene-d8", QcKind::Surrogate, {2026, 1, 1}, 84.4 + 1.0 / 3, 114.9),
                                           Frozen("Benzene", QcKind::Rpd, {2026, 1, 1}, 0, 24.25)};
  store->FreezeLimits(first);
  FrozenLimits bn = Frozen("Phenol-d5", QcKind::Surrogate, {2026, 6, 1}, 20, 110);
  bn.listCode = "BN";
  store->FreezeLimits({bn});
  const FrozenLimits newer = Frozen("Toluene-d8", QcKind::Surrogate, {2026, 7, 1}, 86, 113);
  store->FreezeLimits({newer});
  EXPECT_EQ(store->FrozenLimitsOf("vo"), (std::vector<FrozenLimits>{first[0], first[1], newer}));
  EXPECT_EQ(store->FrozenLimitsOf("BN"), std::vector<FrozenLimits>{bn});

  // A freeze with a time that cannot be read keeps none of its limits.
  FrozenLimits bad = newer;
  bad.frozenAt = "12-22-2026 14:30";
  EXPECT_THROW(store->FreezeLimits({newer, bad}), StoreFailure);
  EXPECT_EQ(store->FrozenLimitsOf("VO").size(), 3u);
}

// The MS/MSD reports and Form IIIs of a list code come back one row per report with their spikes.
TEST_P(ResultsStoreTest, SpikeRecoveriesOfAListCode) {
  const ReportRecord msMsd = MsMsdRecord();
  store->Store(QuanRecord("L1", 4));
  store->Store(msMsd);
  ReportRecord other = MsMsdRecord();
  other.sample.header.ListCode = "BN";
  store->Store(other);
  const std::vector<SpikeHistoryRow> rows = store->SpikeRecoveries(msMsd.sample.header.ListCode);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sampleNumber, msMsd.sample.header.LabSampleNumber);
  EXPECT_EQ(rows[0].dateAnalysed, msMsd.sample.header.DateAnalysed);
  EXPECT_EQ(rows[0].matrix, MatrixWord(msMsd.sample.header.MatrixCode));
  EXPECT_FALSE(rows[0].formIII);
  EXPECT_EQ(rows[0].spikes, msMsd.spikes);
}

TEST_P(ResultsStoreTest, AHoldFileImportedAgainAddsNothing) {
  const std::vector<std::string> lines = {" 8 ,L1,12/09/26,14:23:05,12/02/26,>VO1,water, 95, 102",
                                          " 8 ,L2,12/10/26,09:01:44,12/02/26,>VO2,soil, 88, 91", ""};
  EXPECT_EQ(store->ImportHoldLines("SR021100.VO", lines), 3);
  EXPECT_EQ(store->ImportHoldLines("SR021100.VO", lines), 0);
  EXPECT_EQ(db->Open()->ImportHoldLines("SR021100.VO", lines), 0) << "nor from another copy";
  EXPECT_EQ(store->ImportHoldLines("SR021200.VO", {lines[1]}), 1);
  EXPECT_EQ(store->ImportHoldLines("SR021100.BN", {lines[0]}), 1);

  std::vector<HoldSource> vo = store->ImportedHoldFiles("vo");
  ASSERT_EQ(vo.size(), 2u);
  EXPECT_EQ(vo[0].name, "SR021100.VO");
  EXPECT_EQ(vo[0].lines, lines);
  EXPECT_EQ(vo[1].name, "SR021200.VO");
  EXPECT_EQ(vo[1].lines, std::vector<std::string>{lines[1]});

  // The current hold file grows: only its new line is added.
  std::vector<std::string> grown = lines;
  grown.push_back(" 8 ,L3,12/11/26,10:00:00,12/02/26,>VO3,water, 99, 97");
  EXPECT_EQ(store->ImportHoldLines("SR021100.VO", grown), 1);
  // A line that is no longer what was imported refuses the whole import, its new lines too.
  std::vector<std::string> changed = grown;
  changed[1] = " 8 ,L2,12/10/26,09:01:44,12/02/26,>VO2,soil, 88, 19";
  changed.push_back(" 8 ,L4,12/12/26,10:00:00,12/02/26,>VO4,water, 90, 90");
  try {
    store->ImportHoldLines("SR021100.VO", changed);
    ADD_FAILURE() << "a changed line was taken";
  } catch (const StoreFailure& e) {
    EXPECT_STREQ(e.what(), "hold lines of SR021100.VO not imported: line 2 differs from the line imported before");
  }
  EXPECT_EQ(store->ImportedHoldFiles("VO")[0].lines, grown);
}

TEST_P(ResultsStoreTest, AReportThatFailsHalfwayLeavesNothingOfIt) {
  store->Store(QuanRecord("KEPT", 6));
  const std::string before = db->Snapshot();
  ReportRecord broken = QuanRecord("L26-1216-03", 40);
  broken.edits = FormIRecord().edits;
  broken.compounds[39].entry = 1;  // the last compound row clashes with the first
  try {
    store->Store(broken);
    ADD_FAILURE() << "stored";
  } catch (const StoreFailure& e) {
    EXPECT_EQ(std::string(e.what()).rfind("report of L26-1216-03 not stored: ", 0), 0u) << e.what();
  }
  ResultQuery q;
  q.labSampleNumber = "L26-1216-03";
  EXPECT_TRUE(store->Find(q).empty());
  ReportRecord noTime = QuanRecord("L26-1216-05");
  noTime.report.printedAt = "12-22-2026 14:30:05";
  EXPECT_THROW(
      {
        try {
          store->Store(noTime);
        } catch (const StoreFailure& e) {
          EXPECT_STREQ(e.what(), "report of L26-1216-05 not stored: its printed time \"12-22-2026 14:30:05\" is no "
                                 "ISO 8601 time with a UTC offset");
          throw;
        }
      },
      StoreFailure);
  EXPECT_EQ(db->Snapshot(), before) << "no row of either report is left";
  // The store goes on working after the failure.
  const ReportRecord next = QuanRecord("NEXT", 6);
  EXPECT_EQ(store->Report(store->Store(next)), next);
}

TEST_P(ResultsStoreTest, ADatabaseOfANewerSchemaIsRefusedAndNotWritten) {
  EXPECT_EQ(store->SchemaVersion(), KnownSchemaVersion());
  store->Store(QuanRecord("OLD", 6));
  store.reset();
  const int newer = KnownSchemaVersion() + 2;
  db->ExecuteRaw("INSERT INTO schema_version (version, applied_at) VALUES (" + std::to_string(newer) + ", 'later')");
  const std::string before = db->Snapshot();
  const std::string bytes = GetParam() == Backend::Sqlite ? db->FileBytes() : "";
  try {
    db->Open();
    ADD_FAILURE() << "opened";
  } catch (const StoreFailure& e) {
    const std::string name = GetParam() == Backend::Sqlite ? db->sqlitePath : WithoutPassword(db->postgresConnection);
    EXPECT_EQ(e.what(), name + " was written by a newer CHEMREP (schema " + std::to_string(newer) +
                            "; this one knows 1 to " + std::to_string(KnownSchemaVersion()) + "): it is not changed");
  }
  EXPECT_EQ(db->Snapshot(), before);
  if (GetParam() == Backend::Sqlite) {
    EXPECT_EQ(db->FileBytes(), bytes) << "the file is not the same byte for byte";
  }
}

TEST_P(ResultsStoreTest, OpenedAgainTheSchemaIsKeptAndNoMigrationRunsTwice) {
  const ReportRecord r = QuanRecord("L26-1216-03");
  const int64_t number = store->Store(r);
  for (int k = 0; k < 3; ++k) store = db->Open();
  EXPECT_EQ(store->SchemaVersion(), KnownSchemaVersion());
  EXPECT_EQ(store->Report(number), r);
  // One row per migration, each recorded when it ran.
  EXPECT_EQ(db->QueryRaw("SELECT count(*) FROM schema_version")[0][0], std::to_string(Migrations().size()));
}

// A child process that runs work on a store of its own and ends with 0 when it did all of it.
pid_t Child(const ScratchDatabase& db, const std::function<void(ResultsStore&)>& work, int ready = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  int status = 0;
  try {
    std::unique_ptr<ResultsStore> store = db.Open();
    if (ready >= 0 && ::write(ready, "r", 1) != 1) ::_exit(3);
    work(*store);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
    status = 2;
  }
  ::_exit(status);
}

int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_P(ResultsStoreTest, TwoProcessesStoringAtOnceLoseAndMixNothing) {
  store.reset();
  constexpr int kReports = 500;
  auto writer = [](const std::string& code) {
    return [code](ResultsStore& s) {
      for (int n = 0; n < kReports; ++n) {
        ReportRecord r = QuanRecord(code + "-" + std::to_string(n), 5, code);
        r.compounds[4].reported = n + 0.5;
        s.Store(r);
      }
    };
  };
  const pid_t one = Child(*db, writer("P1")), two = Child(*db, writer("P2"));
  EXPECT_EQ(ExitStatus(one), 0);
  EXPECT_EQ(ExitStatus(two), 0);

  store = db->Open();
  for (const std::string code : {"P1", "P2"}) {
    ResultQuery q;
    q.listCode = code;
    std::map<std::string, std::vector<FoundResult>> reports;
    for (FoundResult& f : store->Find(q)) reports[f.labSampleNumber].push_back(std::move(f));
    ASSERT_EQ(reports.size(), static_cast<size_t>(kReports)) << code;
    for (int n = 0; n < kReports; ++n) {
      const std::vector<FoundResult>& rows = reports[code + "-" + std::to_string(n)];
      ASSERT_EQ(rows.size(), 5u) << code << "-" << n;
      for (const FoundResult& f : rows) EXPECT_EQ(f.report, rows[0].report);
      EXPECT_EQ(rows[4].compound.reported, n + 0.5);
    }
  }
}

TEST_P(ResultsStoreTest, AWriterKilledInTheMiddleLeavesOnlyWholeReports) {
  store.reset();
  constexpr int kKills = 100;
  std::mt19937 random(12345);
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2], stored[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(stored), 0);
    const pid_t pid = Child(
        *db,
        [kill, told = stored[1]](ResultsStore& s) {
          for (int n = 0;; ++n) {
            // The sample number says how many compound rows its report has.
            const int compounds = 3 + n % 6;
            s.Store(QuanRecord("K" + std::to_string(kill) + "-" + std::to_string(n) + "-" + std::to_string(compounds),
                               compounds, "KL"));
            // Each report kept is told, so the parent can kill the writer after a given number of them
            // however slow the machine is.
            if (::write(told, "s", 1) != 1) return;
          }
        },
        ready[1]);
    ::close(ready[1]);
    ::close(stored[1]);
    char byte = 0;
    const bool opened = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // After none, one or two reports kept, at a random moment of the next one.
    for (int keptBefore = kill % 3; opened && keptBefore > 0; --keptBefore)
      if (::read(stored[0], &byte, 1) != 1) break;
    if (opened) std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
    ::kill(pid, SIGKILL);
    ::close(stored[0]);
    EXPECT_EQ(ExitStatus(pid), 128 + SIGKILL) << "kill " << kill;
    ASSERT_TRUE(opened) << "kill " << kill << ": the child could not open the database";
  }

  store = db->Open();  // the database opens again
  ResultQuery q;
  q.listCode = "KL";
  std::map<int64_t, std::pair<std::string, size_t>> reports;
  for (const FoundResult& f : store->Find(q)) {
    auto& [sample, rows] = reports[f.report];
    sample = f.labSampleNumber;
    ++rows;
  }
  EXPECT_GE(reports.size(), static_cast<size_t>(kKills / 4)) << "the children stored too little to be killed in a store";
  for (const auto& [number, report] : reports) {
    const std::string& sample = report.first;
    EXPECT_EQ(report.second, std::stoul(sample.substr(sample.rfind('-') + 1))) << sample << " is not whole";
    EXPECT_TRUE(store->Report(number).has_value());
  }
  if (GetParam() == Backend::Sqlite) {
    EXPECT_EQ(db->QueryRaw("PRAGMA integrity_check")[0][0], "ok");
  }
  const ReportRecord after = QuanRecord("AFTER", 6);
  EXPECT_EQ(store->Report(store->Store(after)), after);
}

INSTANTIATE_TEST_SUITE_P(Backends, ResultsStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); });

}  // namespace
}  // namespace chemrep::testing
