// Keeps each printed report whole in the results database and finds its results again.
#include "store/sql_results_store.h"

#include <map>
#include <utility>

#include "lab/sample_parameters.h"
#include "store/schema.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// Keeps reports, audit lines, signatures, frozen QC limits and hold file lines in SQL tables
// through one session that the store owns. The public methods run inside Guarded, which turns an
// SqlError into a StoreFailure saying what was not done, and all but the schema version query work
// within InTransaction, opened for reading or for writing. Data goes in as bound values made by
// the Value overloads and comes back by column position, so a SELECT list and the code reading its
// rows must change together. A report's own row is inserted first, because the number the database
// gives it keys the sample, compound, edit, spike and form field rows.
SqlValue Value(const std::string& text) { return SqlValue(text); }
SqlValue Value(std::string_view text) { return SqlValue(std::string(text)); }
SqlValue Value(int64_t n) { return SqlValue(n); }
// An int needs its own overload: without it the call would be ambiguous between the int64_t, bool,
// double and float versions, which all rank alike as conversions.
SqlValue Value(int n) { return SqlValue(int64_t{n}); }
// Stored as 1 or 0, which BoolOf reads back. A bare string literal passed to Value would land
// here, since pointer to bool is a standard conversion and beats the one to std::string. Wrap
// literals in std::string first, as AnalysedRuns does.
SqlValue Value(bool yes) { return SqlValue(int64_t{yes ? 1 : 0}); }
SqlValue Value(double v) { return SqlValue(v); }
SqlValue Value(float v) { return SqlValue(static_cast<double>(v)); }
// An empty optional is bound as a default SqlValue, so a missing number stays distinct from a
// zero.
SqlValue Value(const std::optional<double>& v) { return v ? SqlValue(*v) : SqlValue(); }
SqlValue Value(const std::optional<std::string>& v) { return v ? SqlValue(*v) : SqlValue(); }

// Any integer other than 0 counts as true, not just the 1 that Value writes.
bool BoolOf(const SqlValue& v) { return IntegerOf(v) != 0; }

// Cuts the month-first text apart and puts the year first: 03-07-2024 becomes 2024-03-07. With
// year, month and day in that order and at fixed widths, comparing two such texts in SQL compares
// the dates.
std::string DayText(const CalendarDate& d) {
  const std::string mdy = CalendarDateText(d);  // MM-DD-YYYY
  return mdy.substr(6, 4) + "-" + mdy.substr(0, 2) + "-" + mdy.substr(3, 2);
}

// Gives no value for a date that cannot be read, instead of refusing the report. The analysed_on
// column is then null, and a null satisfies neither >= nor <=, so such a report drops out of
// queries limited by analysis date. The text as typed is still kept in date_analysed.
std::optional<std::string> AnalysedOn(const std::string& dateAnalysed) {
  const std::optional<CalendarDate> d = ReadCalendarDate(dateAnalysed);
  return d ? std::optional<std::string>(DayText(*d)) : std::nullopt;
}

// An unknown name throws instead of falling back to some default kind, so one such row fails the
// whole read with a StoreFailure that quotes the name.
ReportKind KindOfReport(const SqlValue& v) {
  const std::string name = TextOf(v);
  if (const std::optional<ReportKind> kind = ReportKindNamed(name)) return *kind;
  throw SqlError("a report of the unknown kind \"" + name + "\"");
}

// Follows the same rule as KindOfReport: the row is neither skipped nor given a default kind.
CompoundKind KindOfCompound(const SqlValue& v) {
  const std::string name = TextOf(v);
  if (const std::optional<CompoundKind> kind = CompoundKindNamed(name)) return *kind;
  throw SqlError("a compound of the unknown kind \"" + name + "\"");
}

// Accepts empty text, since the loop then finds nothing to refuse, so the caller has to check the
// length itself. Capitals A to F are refused.
bool IsLowerHex(const std::string& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// How a failure names a report: by its lab sample number, else what else it has.
std::string WhoseReport(const ReportRecord& r) {
  const Sample& h = r.sample.header;
  // The first name that is not empty wins, in this order. A report with none of the three is named
  // by its kind.
  for (const std::string* name : {&h.LabSampleNumber, &h.ClientSampleNumber, &h.QuanFileName})
    if (!name->empty()) return *name;
  return std::string(ReportKindName(r.report.kind));
}

// Runs work; a failure of the database becomes the StoreFailure of what was not done.
template <typename Work>
auto Guarded(const std::string& what, Work&& work) {
  // Only SqlError is translated; other exceptions, such as std::out_of_range from a substr, pass
  // through as they are. Code run in here should therefore check its data and throw SqlError
  // itself.
  try {
    return work();
  } catch (const SqlError& e) {
    throw StoreFailure(what + ": " + e.what());
  }
}

// The columns of a compound result, in the order the statements below name them.
constexpr const char* kCompoundColumns =
    "c.entry, c.kind, c.cas_number, c.name, c.amount_read, c.amount_scaled, c.reported_text, c.reported, c.flag, "
    "c.mdl, c.units, c.recovery, c.changed_on_review, c.tic_retention_time";

// Reads fourteen columns starting at index at, in the order of kCompoundColumns. Report passes 0
// because it selects nothing else; Find passes 9 because nine report and sample columns come
// first.
CompoundRecord CompoundOf(const SqlRow& row, size_t at) {
  CompoundRecord c;
  c.entry = static_cast<int>(IntegerOf(row[at]));
  c.kind = KindOfCompound(row[at + 1]);
  c.casNumber = TextOf(row[at + 2]);
  c.name = TextOf(row[at + 3]);
  c.amountRead = OptionalNumberOf(row[at + 4]);
  c.amountScaled = OptionalNumberOf(row[at + 5]);
  c.reportedText = TextOf(row[at + 6]);
  c.reported = OptionalNumberOf(row[at + 7]);
  c.flag = TextOf(row[at + 8]);
  c.mdl = TextOf(row[at + 9]);
  c.units = TextOf(row[at + 10]);
  c.recovery = OptionalNumberOf(row[at + 11]);
  c.changedOnReview = BoolOf(row[at + 12]);
  // StoreContents writes an empty retention time as null, so null turns back into empty text here.
  c.ticRetentionTime = IsNull(row[at + 13]) ? "" : TextOf(row[at + 13]);
  return c;
}

// Must run after the report row exists, because id is that row's number. The columns, the
// placeholders and the values are three parallel lists of 29, so a new column has to be added at
// the same place in each. Besides the fields as typed, it writes analysed_on, a sortable day
// derived from DateAnalysed that serves the date conditions and is not read back into the record.
void StoreSample(SqlSession& s, int64_t id, const SampleRecord& r) {
  const Sample& h = r.header;
  s.Query(
      "INSERT INTO sample (report_id, quan_file, list_code, name_list_file, fraction_type, client_name, "
      "lab_sample_number, client_sample_number, date_received, date_sampled, date_extracted, date_analysed, "
      "analysed_on, matrix_code, air_matrix, air_units, list_units, protocol, blank_file_id, dilution_text, "
      "surrogate_dilution_text, moisture_text, air_volume_text, run_file, quan_sample_name, analysis_time, "
      "sample_factor, surrogate_dilution, moisture_corrected) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
      "$11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29)",
      {Value(id), Value(h.QuanFileName), Value(h.ListCode), Value(h.NameListFile), Value(h.FractionType),
       Value(h.ClientName), Value(h.LabSampleNumber), Value(h.ClientSampleNumber), Value(h.DateReceived),
       Value(h.DateSampled), Value(h.DateExtracted), Value(h.DateAnalysed), Value(AnalysedOn(h.DateAnalysed)),
       Value(h.MatrixCode), Value(h.AirMatrix), Value(h.AirUnits), Value(h.ListUnits), Value(h.Protocol),
       Value(h.BlankFileId), Value(h.DilutionText), Value(r.SurrogateDilutionText), Value(h.MoistureText),
       Value(r.AirVolumeText), Value(h.RunFileName), Value(h.QuanSampleName), Value(h.AnalysisTime),
       Value(r.SampleFactor), Value(r.SurrogateDilution), Value(r.MoistureCorrected)});
}

// Writes the rows that hang on a report, inside the transaction opened by Store. Edits, spikes and
// form fields get a position so that Report can return them in their present order. Compounds have
// no position and come back ordered by their entry number.
void StoreContents(SqlSession& s, int64_t id, const ReportRecord& r) {
  for (const CompoundRecord& c : r.compounds)
    s.Query(
        "INSERT INTO compound_result (report_id, entry, kind, cas_number, name, amount_read, amount_scaled, "
        "reported_text, reported, flag, mdl, units, recovery, changed_on_review, tic_retention_time) VALUES ($1, $2, "
        "$3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)",
        {Value(id), Value(c.entry), Value(CompoundKindName(c.kind)), Value(c.casNumber), Value(c.name),
         Value(c.amountRead), Value(c.amountScaled), Value(c.reportedText), Value(c.reported), Value(c.flag),
         Value(c.mdl), Value(c.units), Value(c.recovery), Value(c.changedOnReview),
         c.ticRetentionTime.empty() ? SqlValue() : Value(c.ticRetentionTime)});
  // Positions count from 1, so the edit at index 0 is stored as position 1. The cast to int64_t is
  // needed because a size_t matches no Value overload exactly and the call would be ambiguous.
  for (size_t k = 0; k < r.edits.size(); ++k) {
    const ReviewEdit& e = r.edits[k];
    s.Query(
        "INSERT INTO review_edit (report_id, position, who, changed_at, entry, compound, field, old_value, "
        "new_value, reason) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
        {Value(id), Value(static_cast<int64_t>(k + 1)), Value(e.who), Value(e.when), Value(e.entry),
         Value(e.compound), Value(e.field), Value(e.oldValue), Value(e.newValue), Value(e.reason)});
  }
  for (size_t k = 0; k < r.spikes.size(); ++k) {
    const SpikeRecord& p = r.spikes[k];
    s.Query(
        "INSERT INTO spike_result (report_id, position, entry, name, code, spike_added, sample_amount, ms_amount, "
        "msd_amount, ms_recovery, msd_recovery, rpd, comment) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
        "$11, $12, $13)",
        {Value(id), Value(static_cast<int64_t>(k + 1)), Value(p.entry), Value(p.name), Value(p.code),
         Value(p.spikeAdded), Value(p.sampleAmount), Value(p.msAmount), Value(p.msdAmount), Value(p.msRecovery),
         Value(p.msdRecovery), Value(p.rpd), Value(p.comment)});
  }
  // AnalysedRuns later looks up two of these rows by their name, so the names are data that other
  // queries depend on, not just labels.
  for (size_t k = 0; k < r.formFields.size(); ++k)
    s.Query("INSERT INTO form_field (report_id, position, name, value) VALUES ($1, $2, $3, $4)",
            {Value(id), Value(static_cast<int64_t>(k + 1)), Value(r.formFields[k].name),
             Value(r.formFields[k].value)});
}

// Expects the 27 columns in the order Report selects them: 24 texts, then the two factors, then
// the moisture flag.
SampleRecord SampleOf(const SqlRow& row) {
  SampleRecord r;
  Sample& h = r.header;
  // Lists where each text column goes, in column order. Some targets lie in the header and some in
  // the record itself. Swapping two entries, here or in the SELECT, still compiles and quietly
  // exchanges two fields, since they are all text.
  std::string* texts[] = {&h.QuanFileName,    &h.ListCode,       &h.NameListFile,          &h.FractionType,
                          &h.ClientName,      &h.LabSampleNumber, &h.ClientSampleNumber,   &h.DateReceived,
                          &h.DateSampled,     &h.DateExtracted,  &h.DateAnalysed,          &h.MatrixCode,
                          &h.AirMatrix,       &h.AirUnits,       &h.ListUnits,             &h.Protocol,
                          &h.BlankFileId,     &h.DilutionText,   &r.SurrogateDilutionText, &h.MoistureText,
                          &r.AirVolumeText,   &h.RunFileName,    &h.QuanSampleName,        &h.AnalysisTime};
  size_t at = 0;
  for (std::string* text : texts) *text = TextOf(row[at++]);
  // After the loop at is 24, the index of sample_factor. The factors were widened from float to
  // double when stored, which is exact, so narrowing an unaltered double gives the same float
  // again.
  r.SampleFactor = static_cast<float>(NumberOf(row[at++]));
  r.SurrogateDilution = static_cast<float>(NumberOf(row[at++]));
  r.MoistureCorrected = BoolOf(row[at]);
  return r;
}

}  // namespace

// Takes over ownership of the session, which must not be null: the methods use it without a check.
SqlResultsStore::SqlResultsStore(std::unique_ptr<SqlSession> session) : session_(std::move(session)) {}

// Returns the number the database gave the new report. The report, its sample and its contents are
// written in one transaction, so a failure at a late row does not leave a report with only part of
// its rows.
int64_t SqlResultsStore::Store(const ReportRecord& r) {
  return Guarded("report of " + WhoseReport(r) + " not stored", [&] {
    // Find takes the first ten characters of the printed time as its day, which works only for
    // text in this form. This check and the next come before the transaction, so a refused report
    // has touched nothing.
    if (!IsIsoTimeWithOffset(r.report.printedAt))
      throw SqlError("its printed time \"" + r.report.printedAt + "\" is no ISO 8601 time with a UTC offset");
    // The length has to be tested as well, because IsLowerHex by itself accepts text of any
    // length, even none.
    if (r.report.printedSha256.size() != 64 || !IsLowerHex(r.report.printedSha256))
      throw SqlError("its SHA-256 \"" + r.report.printedSha256 + "\" is not 64 hexadecimal digits");
    SqlSession& s = *session_;
    return InTransaction(s, Transaction::Write, [&] {
      const PrintedReport& p = r.report;
      const std::vector<SqlRow> made = s.Query(
          "INSERT INTO report (kind, printed_at, login, destination, program_version, printed_sha256, page_file) "
          "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
          {Value(ReportKindName(p.kind)), Value(p.printedAt), Value(p.login), Value(p.destination),
           Value(p.programVersion), Value(p.printedSha256), Value(p.pageFile)});
      // Guards the made[0][0] on the next line, which would read past the end of an empty result.
      if (made.empty()) throw SqlError("the database gave the new report no number");
      const int64_t id = IntegerOf(made[0][0]);
      // The sample row is as necessary as the report row: Report throws when it is missing, and
      // the searches join to it and would pass over the report.
      StoreSample(s, id, r.sample);
      StoreContents(s, id, r);
      return id;
    });
  });
}

// Returns no value when there is no report of that number, but throws when the report is there and
// its sample is not. The head, sample, compounds, edits, spikes and form fields are read in one
// transaction, so they are meant to be seen as one state of the database.
std::optional<ReportRecord> SqlResultsStore::Report(int64_t number) {
  return Guarded("report " + std::to_string(number) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    // The return type is spelled out because the lambda returns both std::nullopt and a
    // ReportRecord, from which no single type could be deduced.
    return InTransaction(s, Transaction::Read, [&]() -> std::optional<ReportRecord> {
      const std::vector<SqlValue> id = {Value(number)};
      const std::vector<SqlRow> head = s.Query(
          "SELECT kind, printed_at, login, destination, program_version, printed_sha256, page_file FROM report "
          "WHERE id = $1",
          id);
      if (head.empty()) return std::nullopt;
      ReportRecord r;
      const SqlRow& h = head[0];
      // Filled by position, in the order of the SELECT above. Only the page file may be null, and
      // then it stays an empty optional.
      r.report = {KindOfReport(h[0]), TextOf(h[1]), TextOf(h[2]),          TextOf(h[3]),
                  TextOf(h[4]),       TextOf(h[5]), OptionalTextOf(h[6])};
      const std::vector<SqlRow> sample = s.Query(
          "SELECT quan_file, list_code, name_list_file, fraction_type, client_name, lab_sample_number, "
          "client_sample_number, date_received, date_sampled, date_extracted, date_analysed, matrix_code, "
          "air_matrix, air_units, list_units, protocol, blank_file_id, dilution_text, surrogate_dilution_text, "
          "moisture_text, air_volume_text, run_file, quan_sample_name, analysis_time, sample_factor, "
          "surrogate_dilution, moisture_corrected FROM sample WHERE report_id = $1",
          id);
      // Store writes both rows together, so a report without a sample is treated as a failure and
      // not as a report that was not found.
      if (sample.empty()) throw SqlError("report " + std::to_string(number) + " has no sample");
      r.sample = SampleOf(sample[0]);
      for (const SqlRow& row : s.Query(std::string("SELECT ") + kCompoundColumns +
                                           " FROM compound_result c WHERE c.report_id = $1 ORDER BY c.entry",
                                       id))
        r.compounds.push_back(CompoundOf(row, 0));
      // Ordering by position restores the sequence the edits had when stored. A null reason
      // becomes empty text.
      for (const SqlRow& row : s.Query("SELECT who, changed_at, entry, compound, field, old_value, new_value, reason "
                                       "FROM review_edit WHERE report_id = $1 ORDER BY position",
                                       id))
        r.edits.push_back({TextOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3]), TextOf(row[4]),
                           TextOf(row[5]), TextOf(row[6]), IsNull(row[7]) ? "" : TextOf(row[7])});
      for (const SqlRow& row : s.Query("SELECT entry, name, code, spike_added, sample_amount, ms_amount, msd_amount, "
                                       "ms_recovery, msd_recovery, rpd, comment FROM spike_result WHERE report_id = $1 "
                                       "ORDER BY position",
                                       id))
        r.spikes.push_back({static_cast<int>(IntegerOf(row[0])), TextOf(row[1]), TextOf(row[2]), NumberOf(row[3]),
                            NumberOf(row[4]), NumberOf(row[5]), NumberOf(row[6]), NumberOf(row[7]), NumberOf(row[8]),
                            NumberOf(row[9]), TextOf(row[10])});
      for (const SqlRow& row :
           s.Query("SELECT name, value FROM form_field WHERE report_id = $1 ORDER BY position", id))
        r.formFields.push_back({TextOf(row[0]), TextOf(row[1])});
      return r;
    });
  });
}

// Returns one FoundResult for each matching compound row, so a report with ten matching compounds
// gives ten. Conditions left out of the query add nothing to the statement, and those given must
// all hold. An empty query returns the compounds of all quantitation reports and Forms I.
std::vector<FoundResult> SqlResultsStore::Find(const ResultQuery& q) {
  return Guarded("results not read from " + session_->Name(), [&] {
    // The statement is made of fixed pieces, one for each condition given; the values are always bound.
    std::string sql = std::string("SELECT r.id, r.kind, r.printed_at, s.lab_sample_number, s.client_sample_number, "
                                  "s.list_code, s.date_analysed, s.matrix_code, s.quan_file, ") +
                      kCompoundColumns +
                      " FROM compound_result c JOIN report r ON r.id = c.report_id JOIN sample s ON s.report_id = "
                      "r.id WHERE r.kind IN ($1, $2)";
    // The results of samples: a TIC sheet's estimates are not.
    std::vector<SqlValue> values = {Value(ReportKindName(ReportKind::QuantitationReport)),
                                    Value(ReportKindName(ReportKind::FormI))};
    // Pushes the value first, so that the new size of values is its placeholder number, then
    // copies the piece with that number in place of each question mark. The two kinds already hold
    // $1 and $2, so the first condition added becomes $3. A piece cannot contain a question mark
    // for any other purpose.
    auto condition = [&](const char* piece, SqlValue value) {
      values.push_back(std::move(value));
      const std::string n = "$" + std::to_string(values.size());
      for (const char* c = piece; *c; ++c) {
        if (*c == '?') sql += n;
        else sql += *c;
      }
    };
    if (q.labSampleNumber) condition(" AND s.lab_sample_number = ?", Value(Trim(*q.labSampleNumber)));
    if (q.clientSampleId) condition(" AND s.client_sample_number = ?", Value(Trim(*q.clientSampleId)));
    // The compound may be given by name or by CAS number. The two calls below form one bracketed
    // condition, the first opening it and the second closing it, so both must run and in this
    // order. As the first condition of a search they give AND (lower(c.name) = $3 OR c.cas_number
    // = $4). Without the brackets the OR would let rows past the other conditions.
    if (q.compound) {
      std::string lower = Trim(*q.compound);
      // Lowers only the letters A to Z and leaves other bytes alone, so the result does not depend
      // on the locale and multi-byte characters stay whole.
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      condition(" AND (lower(c.name) = ?", Value(lower));
      condition(" OR c.cas_number = ?)", Value(Trim(*q.compound)));
    }
    if (q.listCode) condition(" AND s.list_code = ?", Value(Trim(*q.listCode)));
    // Both ends of the range are included. Once either is given, reports whose analysis date could
    // not be read are left out, because their analysed_on is null.
    if (q.analysedSince) condition(" AND s.analysed_on >= ?", Value(DayText(*q.analysedSince)));
    if (q.analysedUntil) condition(" AND s.analysed_on <= ?", Value(DayText(*q.analysedUntil)));
    // Compares the day as written in the printed time, without converting its offset. A report
    // printed at 2024-03-07T23:30:00-05:00 counts as March 7, although it was already March 8 in
    // UTC.
    if (q.printedSince) condition(" AND substr(r.printed_at, 1, 10) >= ?", Value(DayText(*q.printedSince)));
    if (q.printedUntil) condition(" AND substr(r.printed_at, 1, 10) <= ?", Value(DayText(*q.printedUntil)));
    sql += " ORDER BY r.id, c.entry";
    SqlSession& s = *session_;
    return InTransaction(s, Transaction::Read, [&] {
      std::vector<FoundResult> found;
      for (const SqlRow& row : s.Query(sql, values)) {
        FoundResult f;
        f.report = IntegerOf(row[0]);
        f.kind = KindOfReport(row[1]);
        f.printedAt = TextOf(row[2]);
        f.labSampleNumber = TextOf(row[3]);
        f.clientSampleNumber = TextOf(row[4]);
        f.listCode = TextOf(row[5]);
        f.dateAnalysed = TextOf(row[6]);
        f.matrixCode = TextOf(row[7]);
        f.quanFile = TextOf(row[8]);
        // The compound columns start at index 9, after the nine read above. A column added before
        // them moves this number.
        f.compound = CompoundOf(row, 9);
        found.push_back(std::move(f));
      }
      return found;
    });
  });
}

// Returns report numbers in ascending order. Unlike Find it sets no limit on the kind by itself:
// with no kinds in the query, reports of all kinds qualify.
std::vector<int64_t> SqlResultsStore::Reports(const ReportQuery& q) {
  return Guarded("reports not read from " + session_->Name(), [&] {
    // Fixed pieces for the conditions given, a placeholder for each value; the values are always bound.
    std::string sql = "SELECT r.id FROM report r JOIN sample s ON s.report_id = r.id WHERE 1 = 1";
    std::vector<SqlValue> values;
    // Adds one IN list with a placeholder for each text. An empty list means no condition, and
    // leaving early also avoids an empty pair of brackets, which standard SQL does not accept. Two
    // sample numbers and one kind give IN ($1, $2) for the samples and IN ($3) for the kind, since
    // the numbering runs on through the shared values vector.
    auto anyOf = [&](const char* column, const std::vector<SqlValue>& texts) {
      if (texts.empty()) return;
      sql += std::string(" AND ") + column + " IN (";
      for (size_t k = 0; k < texts.size(); ++k) {
        values.push_back(texts[k]);
        sql += (k ? ", $" : "$") + std::to_string(values.size());
      }
      sql += ")";
    };
    std::vector<SqlValue> samples, kinds;
    for (const std::string& n : q.labSampleNumbers) samples.push_back(Value(Trim(n)));
    for (const ReportKind k : q.kinds) kinds.push_back(Value(ReportKindName(k)));
    anyOf("s.lab_sample_number", samples);
    anyOf("r.kind", kinds);
    if (q.analysedSince) {
      // The value is pushed before its number is taken from values.size(); the other way round the
      // placeholder would point at the value before it.
      values.push_back(Value(DayText(*q.analysedSince)));
      sql += " AND s.analysed_on >= $" + std::to_string(values.size());
    }
    if (q.analysedUntil) {
      values.push_back(Value(DayText(*q.analysedUntil)));
      sql += " AND s.analysed_on <= $" + std::to_string(values.size());
    }
    sql += " ORDER BY r.id";
    SqlSession& s = *session_;
    return InTransaction(s, Transaction::Read, [&] {
      std::vector<int64_t> numbers;
      for (const SqlRow& row : s.Query(sql, values)) numbers.push_back(IntegerOf(row[0]));
      return numbers;
    });
  });
}

namespace {

// A history row's sample, date and matrix as the database holds them, and where it came from. A date
// that cannot be read is ordered with the report printed before it (lastDate).
template <class Row>
void PlaceInHistory(Row& h, const SqlValue& number, const SqlValue& date, const SqlValue& matrix,
                    CalendarDate& lastDate, std::string source) {
  h.sampleNumber = TextOf(number);
  h.dateAnalysed = TextOf(date);
  h.date = ReadCalendarDate(h.dateAnalysed);
  // Carries the last readable date on to the rows that follow. If three reports have 03-01-2024,
  // an unreadable text and 03-05-2024, the second sorts under 03-01-2024 while its own date stays
  // empty. This works only if the rows are placed in report order with the same lastDate passed
  // each time.
  if (h.date) lastDate = *h.date;
  h.sortDate = lastDate;
  h.matrix = MatrixWord(TextOf(matrix));
  h.source = std::move(source);
}

}  // namespace

std::vector<HistoryRow> SqlResultsStore::SurrogateRecoveries(const std::string& listCode) {
  return Guarded("surrogate recoveries of " + Trim(listCode) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      return s.Query(
          "SELECT r.id, s.lab_sample_number, s.date_analysed, s.analysis_time, s.matrix_code, c.recovery FROM "
          "compound_result c JOIN report r ON r.id = c.report_id JOIN sample s ON s.report_id = r.id WHERE "
          "s.list_code = $1 AND c.kind = $2 AND r.kind IN ($3, $4) ORDER BY r.id, c.entry",
          {Value(Trim(listCode)), Value(CompoundKindName(CompoundKind::Surrogate)),
           Value(ReportKindName(ReportKind::QuantitationReport)), Value(ReportKindName(ReportKind::FormI))});
    });
    std::vector<HistoryRow> history;
    // Starts at -1, which is not expected as a report number, so the first row opens a history row
    // before history.back() is used. The grouping relies on ORDER BY r.id: if a report's rows were
    // not next to each other, it would be split into several history rows.
    int64_t report = -1;
    // Reports that come before the first readable date are sorted under this zeroed date.
    CalendarDate lastDate{};
    for (const SqlRow& row : rows) {
      if (IntegerOf(row[0]) != report) {
        report = IntegerOf(row[0]);
        // The reference holds only until the next emplace_back, which may move the rows, so it is
        // used only within this block.
        HistoryRow& h = history.emplace_back();
        PlaceInHistory(h, row[1], row[2], row[4], lastDate, session_->Name() + " report " + std::to_string(report));
        h.analysisTime = TextOf(row[3]);
      }
      // A recovery that is null is kept as an empty optional and not skipped, so that the later
      // ones keep their place in the list.
      history.back().recoveries.push_back(OptionalNumberOf(row[5]));
    }
    return history;
  });
}

// Works like SurrogateRecoveries, with one history row per report and its spikes gathered below
// it, but reads MS/MSD reports and Forms III. A report of these kinds without spike rows does not
// appear, because the query starts from spike_result.
std::vector<SpikeHistoryRow> SqlResultsStore::SpikeRecoveries(const std::string& listCode) {
  return Guarded("spike recoveries of " + Trim(listCode) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      return s.Query(
          "SELECT r.id, r.kind, s.lab_sample_number, s.date_analysed, s.matrix_code, p.entry, p.name, p.code, "
          "p.spike_added, p.sample_amount, p.ms_amount, p.msd_amount, p.ms_recovery, p.msd_recovery, p.rpd, "
          "p.comment FROM spike_result p JOIN report r ON r.id = p.report_id JOIN sample s ON s.report_id = r.id "
          "WHERE s.list_code = $1 AND r.kind IN ($2, $3) ORDER BY r.id, p.position",
          {Value(Trim(listCode)), Value(ReportKindName(ReportKind::MsMsdReport)),
           Value(ReportKindName(ReportKind::FormIII))});
    });
    std::vector<SpikeHistoryRow> history;
    int64_t report = -1;
    CalendarDate lastDate{};
    for (const SqlRow& row : rows) {
      if (IntegerOf(row[0]) != report) {
        report = IntegerOf(row[0]);
        SpikeHistoryRow& h = history.emplace_back();
        // Both kinds come back in one list, and this flag tells them apart.
        h.formIII = KindOfReport(row[1]) == ReportKind::FormIII;
        PlaceInHistory(h, row[2], row[3], row[4], lastDate, session_->Name() + " report " + std::to_string(report));
      }
      // Takes columns 5 to 15 in the same field order that Report uses for its spikes, so a change
      // to SpikeRecord affects both places.
      history.back().spikes.push_back({static_cast<int>(IntegerOf(row[5])), TextOf(row[6]), TextOf(row[7]),
                                       NumberOf(row[8]), NumberOf(row[9]), NumberOf(row[10]), NumberOf(row[11]),
                                       NumberOf(row[12]), NumberOf(row[13]), NumberOf(row[14]), TextOf(row[15])});
    }
    return history;
  });
}

// Adds the given limits as new rows and leaves those already stored unchanged. They go in together
// in one transaction, so a failure at one does not leave the earlier ones behind.
void SqlResultsStore::FreezeLimits(const std::vector<FrozenLimits>& limits) {
  Guarded("QC limits not frozen in " + session_->Name(), [&] {
    // Checks the times of the whole batch before the transaction opens, so one bad time stops it
    // before a row is written.
    for (const FrozenLimits& f : limits)
      if (!IsIsoTimeWithOffset(f.frozenAt))
        throw SqlError("the time frozen \"" + f.frozenAt + "\" is no ISO 8601 time with a UTC offset");
    SqlSession& s = *session_;
    InTransaction(s, Transaction::Write, [&] {
      // The list code is trimmed and put in capitals here and again in FrozenLimitsOf, so vo and
      // VO mean the same list. Changing only one side would make stored limits impossible to find.
      for (const FrozenLimits& f : limits)
        s.Query(
            "INSERT INTO frozen_limit (list_code, matrix, kind, compound, n, mean, sd, lower_warning, upper_warning, "
            "lower_control, upper_control, first_date, last_date, effective_on, frozen_by, frozen_at) VALUES ($1, "
            "$2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)",
            {Value(Upper(Trim(f.listCode))), Value(f.matrix), Value(QcKindName(f.kind)), Value(Trim(f.compound)),
             Value(f.n), Value(f.mean), Value(f.sd), Value(f.lowerWarning), Value(f.upperWarning),
             Value(f.lowerControl), Value(f.upperControl), Value(f.firstDate), Value(f.lastDate),
             Value(DayText(f.effective)), Value(f.frozenBy), Value(f.frozenAt)});
      return 0;
    });
    return 0;
  });
}

// Returns all the limits frozen for the list, in the order of their row ids. It does not pick
// those in force on some day; that is left to the caller, who has the effective date of each.
std::vector<FrozenLimits> SqlResultsStore::FrozenLimitsOf(const std::string& listCode) {
  return Guarded("frozen QC limits of " + Trim(listCode) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      return s.Query(
          "SELECT list_code, matrix, kind, compound, n, mean, sd, lower_warning, upper_warning, lower_control, "
          "upper_control, first_date, last_date, effective_on, frozen_by, frozen_at FROM frozen_limit WHERE "
          "list_code = $1 ORDER BY id",
          {Value(Upper(Trim(listCode)))});
    });
    std::vector<FrozenLimits> frozen;
    frozen.reserve(rows.size());
    for (const SqlRow& row : rows) {
      FrozenLimits f;
      f.listCode = TextOf(row[0]);
      f.matrix = TextOf(row[1]);
      const std::string kind = TextOf(row[2]);
      const std::optional<QcKind> k = QcKindNamed(kind);
      if (!k) throw SqlError("frozen limits of the unknown kind \"" + kind + "\"");
      f.kind = *k;
      f.compound = TextOf(row[3]);
      f.n = static_cast<int>(IntegerOf(row[4]));
      f.mean = NumberOf(row[5]);
      f.sd = NumberOf(row[6]);
      f.lowerWarning = NumberOf(row[7]);
      f.upperWarning = NumberOf(row[8]);
      f.lowerControl = NumberOf(row[9]);
      f.upperControl = NumberOf(row[10]);
      f.firstDate = TextOf(row[11]);
      f.lastDate = TextOf(row[12]);
      const std::string day = TextOf(row[13]);  // YYYY-MM-DD
      // Turns the stored day back into the month-first form for ReadCalendarDate: 2024-03-07
      // becomes 03-07-2024. The length is checked first because substr throws std::out_of_range
      // when it starts beyond the end of a short text, and Guarded would not translate that.
      const std::optional<CalendarDate> effective =
          day.size() == 10 ? ReadCalendarDate(day.substr(5, 2) + "-" + day.substr(8, 2) + "-" + day.substr(0, 4))
                           : std::nullopt;
      if (!effective) throw SqlError("frozen limits effective on \"" + day + "\", which is no date");
      f.effective = *effective;
      f.frozenBy = TextOf(row[14]);
      f.frozenAt = TextOf(row[15]);
      frozen.push_back(std::move(f));
    }
    return frozen;
  });
}

// Includes both the from and the until day. The runs come in order of report number, not of
// analysis time, and a run whose report was printed twice is listed twice.
std::vector<AnalysedRun> SqlResultsStore::AnalysedRuns(const CalendarDate& from, const CalendarDate& until) {
  return Guarded("runs analysed not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      // The two form fields are fetched by subqueries and not by joins, so a report without them
      // stays in the result with nulls in their place.
      return s.Query(
          "SELECT s.lab_sample_number, s.run_file, s.date_analysed, s.analysis_time, "
          "(SELECT f.value FROM form_field f WHERE f.report_id = r.id AND f.name = $1), "
          "(SELECT f.value FROM form_field f WHERE f.report_id = r.id AND f.name = $2) "
          "FROM report r JOIN sample s ON s.report_id = r.id WHERE r.kind IN ($3, $4) AND s.analysed_on >= $5 AND "
          "s.analysed_on <= $6 ORDER BY r.id",
          {Value(std::string("EpaSampleNo")), Value(std::string("EpaLabSampleId")),
           Value(ReportKindName(ReportKind::QuantitationReport)), Value(ReportKindName(ReportKind::FormI)),
           Value(DayText(from)), Value(DayText(until))});
    });
    std::vector<AnalysedRun> runs;
    runs.reserve(rows.size());
    for (const SqlRow& row : rows) {
      // A Form I names the sample by its data sheet's numbers where the analyst typed them.
      const std::string epaLabSampleId = IsNull(row[5]) ? "" : TextOf(row[5]);
      // The first field is empty when no EpaSampleNo was stored. The second falls back to the
      // lab's own sample number both when EpaLabSampleId is missing and when it was stored empty.
      runs.push_back({IsNull(row[4]) ? "" : TextOf(row[4]), epaLabSampleId.empty() ? TextOf(row[0]) : epaLabSampleId,
                      TextOf(row[1]), TextOf(row[2]), TextOf(row[3])});
    }
    return runs;
  });
}

int SqlResultsStore::ImportHoldLines(const std::string& fileKey, const std::vector<std::string>& lines) {
  return Guarded("hold lines of " + fileKey + " not imported", [&] {
    // Keeps what follows the last slash or backslash. With neither present, find_last_of returns
    // npos, and adding 1 wraps round to 0, so the whole key is the name.
    const std::string name = fileKey.substr(fileKey.find_last_of("/\\") + 1);
    // The list code is what follows the last dot: in SR021100.VO the dot is at index 8 and the
    // code is VO. Names that are empty, have no dot or end in one give no code and are refused.
    const size_t dot = name.rfind('.');
    if (name.empty() || dot == std::string::npos || dot + 1 == name.size())
      throw SqlError("a hold file's name ends in its list code (SR021100.VO)");
    const std::string listCode = Upper(name.substr(dot + 1));
    SqlSession& s = *session_;
    return InTransaction(s, Transaction::Write, [&] {
      // On a repeated import the existing row and its first import time are kept. The insert may
      // thus add nothing, which is why the id is fetched by a separate query. The full key
      // identifies the file, so the same name under two folders makes two imports.
      s.Query("INSERT INTO hold_import (file_key, list_code, imported_at) VALUES ($1, $2, "
              "CAST(CURRENT_TIMESTAMP AS TEXT)) ON CONFLICT (file_key) DO NOTHING",
              {Value(fileKey), Value(listCode)});
      const int64_t id = IntegerOf(s.Query("SELECT id FROM hold_import WHERE file_key = $1", {Value(fileKey)}).at(0)[0]);
      // Lines kept by earlier imports, by line number counted from 1.
      std::map<int64_t, std::string> kept;
      for (const SqlRow& row : s.Query("SELECT line_number, text FROM hold_line WHERE import_id = $1", {Value(id)}))
        kept.emplace(IntegerOf(row[0]), TextOf(row[1]));
      int added = 0;
      for (size_t n = 0; n < lines.size(); ++n) {
        const int64_t number = static_cast<int64_t>(n + 1);
        // Converted before the comparison, because hold_line holds the converted text; a raw line
        // with characters outside ASCII would otherwise seem to differ from its own earlier
        // import.
        const std::string text = Cp437ToUtf8(lines[n]);
        if (const auto found = kept.find(number); found != kept.end()) {
          // A changed line throws inside the transaction, so lines added earlier in this loop are
          // not kept either.
          if (found->second != text)
            throw SqlError("line " + std::to_string(number) + " differs from the line imported before");
          continue;
        }
        s.Query("INSERT INTO hold_line (import_id, line_number, text) VALUES ($1, $2, $3)",
                {Value(id), Value(number), Value(text)});
        ++added;
      }
      return added;
    });
  });
}

// Returns the files in the order they were first imported, each with its lines in line order. The
// left join keeps a file that has no lines.
std::vector<HoldSource> SqlResultsStore::ImportedHoldFiles(const std::string& listCode) {
  return Guarded("hold files of " + Trim(listCode) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      return s.Query(
          "SELECT i.id, i.file_key, l.text FROM hold_import i LEFT JOIN hold_line l ON l.import_id = i.id WHERE "
          "i.list_code = $1 ORDER BY i.id, l.line_number",
          {Value(Upper(Trim(listCode)))});
    });
    std::vector<HoldSource> files;
    int64_t import = -1;
    for (const SqlRow& row : rows) {
      if (IntegerOf(row[0]) != import) {
        import = IntegerOf(row[0]);
        files.push_back({TextOf(row[1]), {}});
      }
      // A file without lines comes as a single row with null text; it has its entry by now and
      // simply gets no line.
      if (!IsNull(row[2])) files.back().lines.push_back(TextOf(row[2]));
    }
    return files;
  });
}

// The sample number is trimmed here and in AuditEvents, so spaces around it do not keep an event
// from being found.
void SqlResultsStore::RecordAuditEvent(const AuditRecord& a) {
  Guarded("audit line \"" + a.event + "\" not kept in " + session_->Name(), [&] {
    SqlSession& s = *session_;
    InTransaction(s, Transaction::Write, [&] {
      s.Query("INSERT INTO audit_event (at, login, event, lab_sample_number, details, line_sha256) VALUES ($1, $2, $3, "
              "$4, $5, $6)",
              {Value(a.at), Value(a.login), Value(a.event), Value(Trim(a.labSampleNumber)), Value(a.details),
               Value(a.lineSha256)});
    });
  });
}

// Without a sample number it returns all events, in row id order. An empty text is not the same as
// no number: it asks for the events stored with an empty one.
std::vector<AuditRecord> SqlResultsStore::AuditEvents(const std::optional<std::string>& labSampleNumber) {
  return Guarded("audit lines not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      const std::string columns = "SELECT at, login, event, lab_sample_number, details, line_sha256 FROM audit_event";
      return labSampleNumber
                 ? s.Query(columns + " WHERE lab_sample_number = $1 ORDER BY id", {Value(Trim(*labSampleNumber))})
                 : s.Query(columns + " ORDER BY id", {});
    });
    std::vector<AuditRecord> found;
    for (const SqlRow& row : rows)
      found.push_back({TextOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3]), TextOf(row[4]), TextOf(row[5])});
    return found;
  });
}

std::vector<std::string> SqlResultsStore::PrintedBy(const std::string& labSampleNumber) {
  return Guarded("reports of " + Trim(labSampleNumber) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    const std::vector<SqlRow> rows = InTransaction(s, Transaction::Read, [&] {
      return s.Query(
          "SELECT r.login FROM report r JOIN sample s ON s.report_id = r.id WHERE s.lab_sample_number = $1 AND r.kind "
          "IN ($2, $3) ORDER BY r.id",
          {Value(Trim(labSampleNumber)), Value(ReportKindName(ReportKind::QuantitationReport)),
           Value(ReportKindName(ReportKind::FormI))});
    });
    std::vector<std::string> logins;
    for (const SqlRow& row : rows) logins.push_back(TextOf(row[0]));
    return logins;
  });
}

namespace {

// Holds the start of the statement up to the table name, and callers append their own WHERE. The
// column order is the one SignaturesOf reads.
constexpr const char* kSignatureColumns =
    "SELECT lab_sample_number, meaning, login, full_name, signed_at, voided_at, void_reason FROM signature";

// A signature that still stands has null in voided_at, which becomes empty text here, so callers
// tell a voided one by its time being filled in.
std::vector<Signature> SignaturesOf(const std::vector<SqlRow>& rows) {
  std::vector<Signature> found;
  for (const SqlRow& row : rows)
    found.push_back({TextOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3]), TextOf(row[4]),
                     IsNull(row[5]) ? "" : TextOf(row[5]), IsNull(row[6]) ? "" : TextOf(row[6])});
  return found;
}

}  // namespace

// The insert does not name the two void columns. A signature counts as standing while voided_at is
// null, which is the condition VoidSignatures looks for.
void SqlResultsStore::AddSignature(const Signature& g) {
  Guarded("signature \"" + g.meaning + "\" of " + Trim(g.labSampleNumber) + " not kept", [&] {
    if (!IsIsoTimeWithOffset(g.signedAt))
      throw SqlError("its time \"" + g.signedAt + "\" is no ISO 8601 time with a UTC offset");
    SqlSession& s = *session_;
    InTransaction(s, Transaction::Write, [&] {
      s.Query("INSERT INTO signature (lab_sample_number, meaning, login, full_name, signed_at) VALUES ($1, $2, $3, "
              "$4, $5)",
              {Value(Trim(g.labSampleNumber)), Value(g.meaning), Value(g.login), Value(g.fullName), Value(g.signedAt)});
    });
  });
}

// Returns voided signatures along with the standing ones, in row id order.
std::vector<Signature> SqlResultsStore::Signatures(const std::string& labSampleNumber) {
  return Guarded("signatures of " + Trim(labSampleNumber) + " not read from " + session_->Name(), [&] {
    SqlSession& s = *session_;
    return SignaturesOf(InTransaction(s, Transaction::Read, [&] {
      return s.Query(std::string(kSignatureColumns) + " WHERE lab_sample_number = $1 ORDER BY id",
                     {Value(Trim(labSampleNumber))});
    }));
  });
}

// Marks the sample's standing signatures as voided without deleting them, and returns them as they
// were before, with their void fields empty. Signatures voided earlier keep their first time and
// reason. With none standing, the result is empty and the update changes nothing.
std::vector<Signature> SqlResultsStore::VoidSignatures(const std::string& labSampleNumber, const std::string& at,
                                                       const std::string& reason) {
  return Guarded("signatures of " + Trim(labSampleNumber) + " not voided", [&] {
    SqlSession& s = *session_;
    return InTransaction(s, Transaction::Write, [&] {
      // Must be read before the update, after which no row would match voided_at IS NULL. Sharing
      // one write transaction ties the returned list to the rows that are updated.
      const std::vector<Signature> standing = SignaturesOf(
          s.Query(std::string(kSignatureColumns) + " WHERE lab_sample_number = $1 AND voided_at IS NULL ORDER BY id",
                  {Value(Trim(labSampleNumber))}));
      s.Query("UPDATE signature SET voided_at = $1, void_reason = $2 WHERE lab_sample_number = $3 AND voided_at IS NULL",
              {Value(at), Value(reason), Value(Trim(labSampleNumber))});
      return standing;
    });
  });
}

// Opens no transaction here, unlike the other queries, and hands the session straight to
// StoredSchemaVersion.
int SqlResultsStore::SchemaVersion() {
  return Guarded("schema version of " + session_->Name() + " not read",
                 [&] { return StoredSchemaVersion(*session_); });
}

}  // namespace chemrep
