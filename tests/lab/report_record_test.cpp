// The record a printed report leaves in the results database: the same texts the report and its CSV
// rows print, the numbers as computed, the sample's header trimmed and in UTF-8.
#include "lab/report_record.h"

#include <gtest/gtest.h>

#include "lab/result_rows.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

// Builds one small sample in memory, quantifies it and compares the record made from it with the
// results, with the CSV rows and with fixed values. The list below feeds Computed twice, once as
// name list text and once as quan table entries. Computed also fills the caller's
// SampleParameters, which then go with the results into ReportRecordOf or QuanResultsCsv. Tests
// index the compounds by position, so moving a row of the list shifts what they check. The MS/MSD,
// stored name and time tests stand apart and build their own input.
struct Compound {
  const char* mdl;
  const char* name;
  const char* amount;  // nullptr: not in the quan table
  const char* cas;
};

// One internal standard, two surrogates spiked at 50, targets above, between and below the limits.
const std::vector<Compound> kList = {
    {"1", "*Fluorobenzene", "10.0", "462-06-6"},
    {"1", "$Toluene-d8", "48.7", "2037-26-5"},
    {"1", "$Bromofluorobenzene", "51.23", "460-00-4"},
    {"5", "Benzene", "12.345", "71-43-2"},
    {"5", "Toluene", "3.3", "108-88-3"},
    {"5", "Ethylbenzene", "1.1", "100-41-4"},
    {"5", "m,p-Xylene", nullptr, "1330-20-7"},
    {"0.5", "1,2-Dichloro\xE6thane", "0.75", "107-06-2"},
};

// Fills parameters through the reference as well as returning the results, so a test that wants
// other header fields or factors must set them after this call; MatrixCode and SampleFactor set
// earlier would be overwritten.
Results Computed(const ReportOptions& options, SampleParameters& parameters) {
  std::string bytes;
  for (const Compound& c : kList) bytes += FormatNameListEntry({c.mdl, "UG/L", c.name, "", c.cas, "1"});
  QuanTable table;
  // r counts from 1 because it is the compound's number in the name list, not its place in the
  // table.
  for (size_t r = 1; r <= kList.size(); ++r) {
    // A compound without an amount gets no entry but keeps its number: m,p-Xylene is 7, so the
    // table runs from 6 to 8.
    if (!kList[r - 1].amount) continue;
    QuanEntry& e = table.entries.emplace_back();
    // Numbers, names and amounts are padded to fixed widths, so the tests also cover reading them
    // back out of their blanks.
    e.Number = RightAlign(std::to_string(r), 3);
    e.Name = Pad(kList[r - 1].name, 30);
    e.Amount = RightAlign(kList[r - 1].amount, 9);
    // Only Toluene, the fifth compound, is marked as changed, so both answers occur in the list.
    e.ChangedOnReview = r == 5;
  }
  // Counts the entries made, 7 for the 8 compounds of the list, since the one without an amount is
  // absent.
  table.count = table.compoundLines = static_cast<int>(table.entries.size());
  SurrogateFile surrogates;
  surrogates.FractionType = "V";
  // These counts must agree with the head of the list: compound 1 is the internal standard, 2 and
  // 3 are the surrogates, and targets start at 4.
  surrogates.InternalStdCount = 1;
  surrogates.SurrogateCount = 2;
  // One spike for each surrogate, in list order; the recoveries are percents of these, so 48.7 of
  // 50 is 97.4% before rounding.
  surrogates.SurrogateSpike = {50.0, 50.0};
  parameters.header.ListCode = "VO";
  parameters.header.MatrixCode = "W";
  // The padding leaves trailing blanks, three after this 11-character number, for the trimming
  // checks to remove.
  parameters.header.LabSampleNumber = Pad("L26-1216-03", 14);
  parameters.header.ClientSampleNumber = Pad("MW-5", 24);
  parameters.header.QuanFileName = Pad("SAMPLE1.VO", 14);
  parameters.header.DilutionText = Pad("2.5", 8);
  parameters.SampleFactor = 2.5f;
  parameters.SurrogateDilution = 1.0f;
  // Has to follow the list: 0.5, the limit of the last compound, is the lowest among the targets.
  parameters.smallestTargetMdl = 0.5f;
  return Quantify(table, ParseNameList(bytes), surrogates, parameters, options, "NAMES.VOW");
}

// The kind in the CSV's wording, with a blank where the stored name has a hyphen. Whatever is
// neither standard nor surrogate reads "target", which fits the kinds in the list.
const char* CsvKind(CompoundKind k) {
  return k == CompoundKind::InternalStandard ? "internal standard" : k == CompoundKind::Surrogate ? "surrogate" : "target";
}

TEST(ReportRecord, EachCompoundKeepsWhatTheReportAndItsCsvRowsPrint) {
  // Both settings run because they change how a result under its limits is reported, and record
  // and CSV must agree either way.
  for (const bool jValues : {true, false}) {
    SCOPED_TRACE(jValues ? "J values" : "ND for U and J");
    ReportOptions options;
    options.jValues = jValues;
    SampleParameters parameters;
    const Results results = Computed(options, parameters);
    const ReportRecord r = ReportRecordOf(PrintedReport{}, parameters, results, options);
    EXPECT_EQ(r.report.kind, ReportKind::QuantitationReport);
    ASSERT_EQ(r.compounds.size(), kList.size());

    // The compound columns of the CSV rows of the same report, made again from the record (whether a
    // target was detected is the results' own).
    const std::string csv = QuanResultsCsv(parameters.header, results, options, "");
    std::vector<std::string> rows;
    // Starts after the heading line and steps from one line end to the next. Each row keeps its CR
    // LF, because the tail it is compared with ends in one too.
    for (size_t at = csv.find("\r\n") + 2; at < csv.size(); at = csv.find("\r\n", at) + 2)
      rows.push_back(csv.substr(at, csv.find("\r\n", at) + 2 - at));
    // Stops here on a mismatch, since the loop below indexes the rows by compound.
    ASSERT_EQ(rows.size(), r.compounds.size());
    for (size_t k = 0; k < r.compounds.size(); ++k) {
      const CompoundRecord& c = r.compounds[k];
      const bool target = c.kind == CompoundKind::Target;
      const bool notDetected = results.compounds[k].NotDetected;
      // The reported text goes in one of two neighbouring columns: the first if detected, the
      // second if not. m,p-Xylene, missing from the table, so has its text in the second and "N"
      // after the flag. The detected column and the limit stay blank for standards and surrogates.
      const std::string tail =
          CsvRecord({c.casNumber, c.name, notDetected ? "" : c.reportedText, notDetected ? c.reportedText : "", c.flag,
                     target ? (notDetected ? "N" : "Y") : "", c.units, target ? c.mdl : "", "2.5", CsvKind(c.kind),
                     c.changedOnReview ? "yes" : "no", "", "", ""});  // no holding time checked, no QC limits frozen
      // Without this a row shorter than the tail would make the unsigned subtraction below wrap
      // round, and substr would throw.
      ASSERT_GE(rows[k].size(), tail.size());
      EXPECT_EQ(rows[k].substr(rows[k].size() - tail.size()), tail) << c.name;
    }

    for (size_t k = 0; k < r.compounds.size(); ++k) {
      const CompoundRecord& c = r.compounds[k];
      const ResultEntry& e = results.compounds[k];
      // Entries count from 1 in the record, while the vector counts from 0.
      EXPECT_EQ(c.entry, static_cast<int>(k + 1));
      EXPECT_EQ(c.kind, e.kind);
      EXPECT_EQ(c.recovery, e.Recovery());
      // An internal standard is what the others are measured against, so it has no reported value:
      // the number is absent, not zero, and the text is empty.
      if (c.kind == CompoundKind::InternalStandard) {
        EXPECT_EQ(c.reported, std::nullopt);
        EXPECT_EQ(c.reportedText, "");
      } else {
        EXPECT_EQ(c.reported, e.Value);
      }
    }
  }
}

TEST(ReportRecord, AmountsAreTheNumbersReadAndScaledAtFullPrecision) {
  ReportOptions options;
  SampleParameters parameters;
  const ReportRecord r = ReportRecordOf(PrintedReport{}, parameters, Computed(options, parameters), options);
  // 12.345 has no exact binary form, so equality with the double would fail if the amount had
  // passed through a float on its way.
  EXPECT_EQ(r.compounds[3].amountRead, 12.345);
  // The scaled amount equals the one read although Computed sets SampleFactor to 2.5: under the
  // default options the factor is not multiplied in here.
  EXPECT_EQ(r.compounds[3].amountScaled, 12.345);
  // 51.23 / 50 is 102.46%, kept as 102.
  EXPECT_EQ(r.compounds[2].recovery, 102.0) << "51.23 of 50 rounds to a whole percent";
  EXPECT_EQ(r.compounds[6].amountRead, std::nullopt) << "not in the quan table";
  EXPECT_EQ(r.compounds[6].flag, "U");
  EXPECT_TRUE(r.compounds[4].changedOnReview);
  EXPECT_EQ(r.compounds[7].name, "1,2-Dichloro\u00b5thane") << "code page 437 made UTF-8";
}

TEST(ReportRecord, TheHeaderTrimmedTheFactorsAndAFormIsDataSheet) {
  ReportOptions options;
  SampleParameters parameters;
  const Results results = Computed(options, parameters);
  // Set after Computed, which would otherwise replace some of these. In code page 437, 0x82 is e
  // acute and 0x81 is u umlaut; each becomes two bytes in UTF-8.
  parameters.header.ClientName = Pad("Caf\x82 M\x81ller", 30);
  parameters.header.DateAnalysed = " 12/09/26 ";
  parameters.header.MatrixCode = "S";
  parameters.header.MoistureText = Pad("12.5", 8);
  // The factor for 12.5% moisture: 1 - 0.125 = 0.875 of the soil is dry, so amounts grow by 1 /
  // 0.875.
  parameters.SampleFactor = 1.0f / 0.875f;
  parameters.MoistureCorrected = true;
  QuanRecordExtras extras;
  extras.surrogateDilutionText = "     1.0";
  extras.epa.EpaSampleNo = Pad("VBLK01", 13);
  extras.epa.EpaMoistureNotDec = "  12";
  extras.edits = {{"jdoe", "2026-12-22 14:29:51", "5", "Toluene", "amount", "33.0", "3.3", "Transcription error"}};
  PrintedReport printed;
  printed.printedAt = "2026-12-22T14:30:05-05:00";
  printed.pageFile = "quantitation-report-L26-1216-03-20261222-143005.pdf";

  const ReportRecord report = ReportRecordOf(printed, parameters, results, options, extras);
  EXPECT_EQ(report.sample.header.ClientName, "Caf\u00e9 M\u00fcller");
  EXPECT_EQ(report.sample.header.LabSampleNumber, "L26-1216-03");
  EXPECT_EQ(report.sample.header.DateAnalysed, "12/09/26");
  EXPECT_EQ(report.sample.header.MoistureText, "12.5");
  EXPECT_EQ(report.sample.SurrogateDilutionText, "1.0");
  // Exact equality holds only if the record keeps the float as given; a factor worked out again
  // from the moisture text could differ in its last bits.
  EXPECT_EQ(report.sample.SampleFactor, 1.0f / 0.875f);
  EXPECT_TRUE(report.sample.MoistureCorrected);
  EXPECT_EQ(report.report.pageFile, printed.pageFile);
  EXPECT_EQ(report.edits, extras.edits);
  EXPECT_TRUE(report.formFields.empty()) << "the laboratory's report has no data sheet";

  // Only the option changes; the same results and extras now give the other kind of record, with
  // the data sheet's fields.
  options.formI = true;
  const ReportRecord form = ReportRecordOf(printed, parameters, results, options, extras);
  EXPECT_EQ(form.report.kind, ReportKind::FormI);
  // Guards the indexes below, which look at the first field, one in the middle and the last.
  ASSERT_EQ(form.formFields.size(), 25u);
  EXPECT_EQ(form.formFields[0], (FormField{"EpaSampleNo", "VBLK01"}));
  EXPECT_EQ(form.formFields[11], (FormField{"EpaMoistureNotDec", "12"}));
  // A field that was never filled in is still recorded, with an empty value, so the list keeps its
  // length and order.
  EXPECT_EQ(form.formFields[24], (FormField{"EpaDilutionSurrogates", ""}));
}

TEST(ReportRecord, AnMsMsdReportKeepsEachSpikedCompound) {
  // The amounts passed to ComputeMsMsd below go with these entries by position: the second number
  // of each list is benzene's.
  const std::vector<SpikeEntry> spikes = {{12, Pad("1,1-Dichloroethene", 30), "DCE ", 50.0f},
                                          {27, Pad("Benzene", 30), "BNZ ", 50.0f}};
  const MsMsdResults computed = ComputeMsMsd(spikes, {0.0f, 2.5f}, {41.3f, 0.0f}, {44.9f, 51.0f});
  MsMsdSample sample{"MW5 ", "W", "VO", "V", "12-23-2026", "MW5.VO", "MW5MS.VO", "MW5MSD.VO", 1.0f};
  const ReportRecord r = ReportRecordOf(PrintedReport{}, sample, computed);
  EXPECT_EQ(r.report.kind, ReportKind::MsMsdReport);
  EXPECT_EQ(r.sample.header.LabSampleNumber, "MW5");
  EXPECT_EQ(r.sample.header.QuanFileName, "MW5.VO");
  // The header has room for one quan file, the unspiked sample's, so the files of the two spikes
  // are kept as form fields.
  EXPECT_EQ(r.formFields, (std::vector<FormField>{{"SpikeQuanFile", "MW5MS.VO"}, {"DuplicateQuanFile", "MW5MSD.VO"}}));
  ASSERT_EQ(r.spikes.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const SpikeLine& line = computed.lines[k];
    const SpikeRecord& s = r.spikes[k];
    // Here the entry is the compound's quan number, 12 or 27, not its position from 1 as in a
    // quantitation record.
    EXPECT_EQ(s.entry, line.entry.QuanEntryNumber);
    // Compared with the computed lines, not with literals, so the record must carry the figures
    // over unchanged.
    EXPECT_EQ(s.msAmount, line.ms);
    EXPECT_EQ(s.msdAmount, line.msd);
    EXPECT_EQ(s.msRecovery, line.recovery.msRecovery);
    EXPECT_EQ(s.msdRecovery, line.recovery.msdRecovery);
    EXPECT_EQ(s.rpd, line.recovery.rpd);
  }
  EXPECT_EQ(r.spikes[0].name, "1,1-Dichloroethene");
  EXPECT_EQ(r.spikes[0].code, "DCE");
  EXPECT_EQ(r.spikes[0].comment, "");
  EXPECT_EQ(r.spikes[1].comment, "not found") << "no benzene in the matrix spike";
}

TEST(ReportRecord, StoredNamesOfTheKinds) {
  const std::pair<ReportKind, const char*> reports[] = {{ReportKind::QuantitationReport, "quantitation-report"},
                                                        {ReportKind::FormI, "form-i"},
                                                        {ReportKind::MsMsdReport, "ms-msd-report"},
                                                        {ReportKind::SurrogateReport, "surrogate-report"},
                                                        {ReportKind::FormIII, "form-iii"},
                                                        {ReportKind::FormITic, "form-i-tic"}};
  // Checks both directions, so a stored name must lead back to the kind that wrote it.
  for (const auto& [kind, name] : reports) {
    EXPECT_EQ(ReportKindName(kind), name);
    EXPECT_EQ(ReportKindNamed(name), kind);
  }
  const std::pair<CompoundKind, const char*> compounds[] = {{CompoundKind::InternalStandard, "internal-standard"},
                                                            {CompoundKind::Surrogate, "surrogate"},
                                                            {CompoundKind::Target, "target"},
                                                            {CompoundKind::Tic, "tic"}};
  for (const auto& [kind, name] : compounds) {
    EXPECT_EQ(CompoundKindName(kind), name);
    EXPECT_EQ(CompoundKindNamed(name), kind);
  }
  // Lookup takes the stored spelling only; a title or an empty text gives no kind instead of a
  // default.
  EXPECT_EQ(ReportKindNamed("Form I"), std::nullopt);
  EXPECT_EQ(CompoundKindNamed(""), std::nullopt);
}

TEST(ReportRecord, PrintedTimesAreIsoWithTheirOffset) {
  // The refused texts depart from the form one at a time: no offset, a blank for the T, month
  // first, an offset without its colon, a lower case z, and nothing at all.
  const std::pair<const char*, bool> cases[] = {
      {"2026-12-22T14:30:05-05:00", true}, {"2026-12-22T19:30:05Z", true},  {"2026-12-22T14:30:05+05:30", true},
      {"2026-12-22T14:30:05", false},      {"2026-12-22 14:30:05-05:00", false}, {"12-22-2026T14:30:05Z", false},
      {"2026-12-22T14:30:05-0500", false}, {"2026-12-22T14:30:05z", false}, {"", false},
  };
  for (const auto& [text, iso] : cases) EXPECT_EQ(IsIsoTimeWithOffset(text), iso) << text;
}

}  // namespace
// The sample's own fields lead every row, each guarded and quoted as a spreadsheet needs.
TEST(ReportRecord, EveryCsvRowStartsWithTheSamplesFieldsAsTyped) {
  ReportOptions options;
  SampleParameters parameters;
  const Results results = Computed(options, parameters);
  // A copy, so the results stay as computed while the printed fields change.
  Sample header = parameters.header;
  header.ClientSampleNumber = Pad("=SUM(A1,A2) \"X\"", 24);
  header.RunFileName = Pad("@VOA1219.D", 14);
  header.DateAnalysed = Pad("12/19/26", 8);
  const std::string csv = QuanResultsCsv(header, results, options, "SW8260B", "-3 days past holding time");
  // A text starting with = or @ gets an apostrophe so that a spreadsheet does not run it as a
  // formula. The client number also holds a comma and quotes, so it is quoted and its inner quotes
  // are doubled.
  const std::string lead =
      "L26-1216-03,\"'=SUM(A1,A2) \"\"X\"\"\",SAMPLE1.VO,'@VOA1219.D,SW8260B,water,,,,12/19/26,,";
  size_t rows = 0;
  for (size_t at = csv.find("\r\n") + 2; at < csv.size(); at = csv.find("\r\n", at) + 2, ++rows) {
    const std::string row = csv.substr(at, csv.find("\r\n", at) - at);
    // A row shorter than the lead just compares unequal, as substr from 0 is cut at the end of the
    // text.
    EXPECT_EQ(row.substr(0, lead.size()), lead) << row;
    EXPECT_NE(row.find(",2.5,"), std::string::npos) << row;
    EXPECT_NE(row.find(",'-3 days past holding time,,"), std::string::npos) << row;
  }
  // Without the count, a CSV of headings alone would pass, the loop never having run.
  EXPECT_EQ(rows, kList.size());
}

}  // namespace chemrep::testing
