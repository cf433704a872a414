// Creates the results database's tables and brings an older database up to this program's schema.
#include "store/schema.h"

#include <string>

#include "store/results_store.h"

namespace chemrep {
namespace {

// Kept apart from the migrations because the version must be readable before the first of them
// runs. It is executed ahead of each migration, hence IF NOT EXISTS, and the primary key lets a
// version be recorded only once.
constexpr std::string_view kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (\n"
    "  version INTEGER PRIMARY KEY,\n"
    "  applied_at TEXT NOT NULL\n"
    "){strict};\n";

// Version 1: the printed reports and everything they printed, and the archived hold files.
constexpr std::string_view kReportTables = R"sql(
CREATE TABLE report (
  id {id},
  kind TEXT NOT NULL,
  printed_at TEXT NOT NULL,
  login TEXT NOT NULL,
  destination TEXT NOT NULL,
  program_version TEXT NOT NULL,
  printed_sha256 TEXT NOT NULL,
  page_file TEXT
){strict};
-- The local date printed, for finding by date.
CREATE INDEX report_printed_on ON report ((substr(printed_at, 1, 10)));

CREATE TABLE sample (
  report_id {integer} PRIMARY KEY REFERENCES report (id),
  quan_file TEXT NOT NULL,
  list_code TEXT NOT NULL,
  name_list_file TEXT NOT NULL,
  fraction_type TEXT NOT NULL,
  client_name TEXT NOT NULL,
  lab_sample_number TEXT NOT NULL,
  client_sample_number TEXT NOT NULL,
  date_received TEXT NOT NULL,
  date_sampled TEXT NOT NULL,
  date_extracted TEXT NOT NULL,
  date_analysed TEXT NOT NULL,
  analysed_on TEXT, -- the date analysed as YYYY-MM-DD when it can be read, for finding by date
  matrix_code TEXT NOT NULL,
  air_matrix TEXT NOT NULL,
  air_units TEXT NOT NULL,
  list_units TEXT NOT NULL,
  protocol TEXT NOT NULL,
  blank_file_id TEXT NOT NULL,
  dilution_text TEXT NOT NULL,
  surrogate_dilution_text TEXT NOT NULL,
  moisture_text TEXT NOT NULL,
  air_volume_text TEXT NOT NULL,
  run_file TEXT NOT NULL,
  quan_sample_name TEXT NOT NULL,
  analysis_time TEXT NOT NULL,
  sample_factor {real} NOT NULL,
  surrogate_dilution {real} NOT NULL,
  moisture_corrected INTEGER NOT NULL CHECK (moisture_corrected IN (0, 1))
){strict};
CREATE INDEX sample_lab_sample_number ON sample (lab_sample_number);
CREATE INDEX sample_client_sample_number ON sample (client_sample_number);
CREATE INDEX sample_list_code ON sample (list_code, analysed_on);

CREATE TABLE compound_result (
  report_id {integer} NOT NULL REFERENCES report (id),
  entry INTEGER NOT NULL,
  kind TEXT NOT NULL,
  cas_number TEXT NOT NULL,
  name TEXT NOT NULL,
  amount_read {real},
  amount_scaled {real},
  reported_text TEXT NOT NULL,
  reported {real},
  flag TEXT NOT NULL,
  mdl TEXT NOT NULL,
  units TEXT NOT NULL,
  recovery {real},
  changed_on_review INTEGER NOT NULL CHECK (changed_on_review IN (0, 1)),
  PRIMARY KEY (report_id, entry)
){strict};
-- No index by compound name or CAS number: each report would then write a page of each index for every
-- one of its compounds, ten times the pages of the report itself. A search by compound reads the rows
-- in the order stored (a million rows take a fraction of a second); one by sample, method or date
-- goes through their indexes.

CREATE TABLE review_edit (
  report_id {integer} NOT NULL REFERENCES report (id),
  position INTEGER NOT NULL,
  who TEXT NOT NULL,
  changed_at TEXT NOT NULL,
  entry TEXT NOT NULL,
  compound TEXT NOT NULL,
  field TEXT NOT NULL,
  old_value TEXT NOT NULL,
  new_value TEXT NOT NULL,
  PRIMARY KEY (report_id, position)
){strict};

CREATE TABLE spike_result (
  report_id {integer} NOT NULL REFERENCES report (id),
  position INTEGER NOT NULL,
  entry INTEGER NOT NULL,
  name TEXT NOT NULL,
  code TEXT NOT NULL,
  spike_added {real} NOT NULL,
  sample_amount {real} NOT NULL,
  ms_amount {real} NOT NULL,
  msd_amount {real} NOT NULL,
  ms_recovery {real} NOT NULL,
  msd_recovery {real} NOT NULL,
  rpd {real} NOT NULL,
  comment TEXT NOT NULL,
  PRIMARY KEY (report_id, position)
){strict};

CREATE TABLE form_field (
  report_id {integer} NOT NULL REFERENCES report (id),
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (report_id, position),
  UNIQUE (report_id, name)
){strict};

CREATE TABLE hold_import (
  id {id},
  file_key TEXT NOT NULL UNIQUE,
  list_code TEXT NOT NULL,
  imported_at TEXT NOT NULL
){strict};
CREATE INDEX hold_import_list_code ON hold_import (list_code);

CREATE TABLE hold_line (
  import_id {integer} NOT NULL REFERENCES hold_import (id),
  line_number INTEGER NOT NULL,
  text TEXT NOT NULL,
  PRIMARY KEY (import_id, line_number)
){strict};
)sql";

// Version 2: the retention time of a tentatively identified compound, kept with the TIC sheet's rows.
constexpr std::string_view kTicRetentionTime = R"sql(
ALTER TABLE compound_result ADD COLUMN tic_retention_time TEXT;
)sql";

// Version 3: the QC limits a laboratory froze, each with what it was set from and who froze it when.
constexpr std::string_view kFrozenLimits = R"sql(
CREATE TABLE frozen_limit (
  id {id},
  list_code TEXT NOT NULL,
  matrix TEXT NOT NULL,
  kind TEXT NOT NULL,
  compound TEXT NOT NULL,
  n INTEGER NOT NULL,
  mean {real} NOT NULL,
  sd {real} NOT NULL,
  lower_warning {real} NOT NULL,
  upper_warning {real} NOT NULL,
  lower_control {real} NOT NULL,
  upper_control {real} NOT NULL,
  first_date TEXT NOT NULL,
  last_date TEXT NOT NULL,
  effective_on TEXT NOT NULL, -- YYYY-MM-DD
  frozen_by TEXT NOT NULL,
  frozen_at TEXT NOT NULL
){strict};
CREATE INDEX frozen_limit_list_code ON frozen_limit (list_code);
)sql";

// Version 4: the audit trail beside AUDIT.LOG, the reason given for each change on the review screen,
// and the signatures of review and approval.
constexpr std::string_view kAuditTrail = R"sql(
ALTER TABLE review_edit ADD COLUMN reason TEXT;

CREATE TABLE audit_event (
  id {id},
  at TEXT NOT NULL,
  login TEXT NOT NULL,
  event TEXT NOT NULL,
  lab_sample_number TEXT NOT NULL,
  details TEXT NOT NULL,
  line_sha256 TEXT NOT NULL
){strict};
CREATE INDEX audit_event_lab_sample_number ON audit_event (lab_sample_number);

CREATE TABLE signature (
  id {id},
  lab_sample_number TEXT NOT NULL,
  meaning TEXT NOT NULL CHECK (meaning IN ('reviewed', 'approved')),
  login TEXT NOT NULL,
  full_name TEXT NOT NULL,
  signed_at TEXT NOT NULL,
  voided_at TEXT,
  void_reason TEXT
){strict};
CREATE INDEX signature_lab_sample_number ON signature (lab_sample_number);
)sql";

// Needs the schema_version table to exist and a transaction opened by the caller, so that the
// answer still holds when the caller acts on it. max() over an empty table gives one row holding
// NULL, which counts as version 0.
int VersionInTransaction(SqlSession& session) {
  const std::vector<SqlRow> rows = session.Query("SELECT max(version) FROM schema_version", {});
  return rows.empty() || IsNull(rows[0][0]) ? 0 : static_cast<int>(IntegerOf(rows[0][0]));
}

// Words for the refusal message: with versions 1 to 4 in the list it gives "1 to 4", and with a
// single migration it would give "schema 1".
std::string KnownVersions() {
  const int first = Migrations().front().version, last = KnownSchemaVersion();
  return first == last ? "schema " + std::to_string(last)
                       : std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

// The list is built at the first call and shared after that; its views point at constants that
// live as long as the program. Order matters: BringSchemaUpToDate runs it from the front and
// KnownSchemaVersion takes the last entry. A new version goes at the end, and the text of an
// existing one must stay as it is, because a database that has recorded that version skips it and
// would never receive the change.
const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> migrations = {
      {1, "the printed reports and the archived hold files", kReportTables},
      {2, "the retention times of the TIC sheets' compounds", kTicRetentionTime},
      {3, "the frozen QC limits", kFrozenLimits},
      {4, "the audit trail, the reasons for review changes and the signatures", kAuditTrail},
  };
  return migrations;
}

// Taken from the last migration, so adding one raises the known version with no second number to
// keep in step.
int KnownSchemaVersion() { return Migrations().back().version; }

// Looks for the version table among the database's table names before reading it, since selecting
// from a missing table is an error. The lookup and the read share one read transaction, so they
// see the same state and nothing is created in a new database.
int StoredSchemaVersion(SqlSession& session) {
  return InTransaction(session, Transaction::Read, [&] {
    for (const SqlRow& row : session.Query(std::string(session.Dialect().tableNames), {}))
      if (TextOf(row[0]) == "schema_version") return VersionInTransaction(session);
    // Zero is below the first migration's version, so a database without the table goes through
    // all of them.
    return 0;
  });
}

// Equal versions pass. A database at 5 opened by a program that knows 4 is refused with both
// numbers in the message. It is used on the version read at opening and again inside each
// migration's transaction.
void RefuseNewerSchema(SqlSession& session, int stored) {
  if (stored <= KnownSchemaVersion()) return;
  throw StoreFailure(session.Name() + " was written by a newer CHEMREP (schema " + std::to_string(stored) +
                     "; this one knows " + KnownVersions() + "): it is not changed");
}

// A stored version above the known one also returns at once and without an error, so
// RefuseNewerSchema has to be called with the same number first if such a database is to be turned
// away.
void BringSchemaUpToDate(SqlSession& session, int stored) {
  // A database already up to date is only read, so one that cannot be written still opens.
  if (stored >= KnownSchemaVersion()) return;
  // The loop visits every migration and leaves the skipping to the check inside: from version 2,
  // the passes for 1 and 2 change no report tables, then 3 and 4 run. As each has its own
  // transaction, a failure in 4 leaves 3 in place, and the next opening resumes there.
  for (const Migration& m : Migrations()) {
    InTransaction(session, Transaction::Schema, [&] {
      // Must come before the version is read, because a new database has no such table yet and the
      // query below would fail.
      session.Execute(InDialect(kVersionTable, session.Dialect()));
      // Another copy may have brought the schema on while this one waited for it.
      const int now = VersionInTransaction(session);
      // The version may have risen past this program's since the caller checked it, if the other
      // copy was a newer one. The exception leaves before the migration's text is run.
      RefuseNewerSchema(session, now);
      // Leaves only the lambda, so the loop goes on to the next migration. Without this check a
      // second run would fail, since the CREATE TABLE and ADD COLUMN statements do not allow for
      // what already exists.
      if (now >= m.version) return;
      // The text still holds words in braces, such as {id} and {real}, which InDialect has to turn
      // into the database's own before it can be executed.
      session.Execute(InDialect(m.sql, session.Dialect()));
      // Recorded in the same transaction as the tables, so a version is never noted without its
      // changes or the reverse. The cast is there because applied_at is a text column, while
      // CURRENT_TIMESTAMP is a timestamp value in PostgreSQL and already text in SQLite.
      session.Query("INSERT INTO schema_version (version, applied_at) VALUES ($1, CAST(CURRENT_TIMESTAMP AS TEXT))",
                    {SqlValue(int64_t{m.version})});
    });
  }
}

}  // namespace chemrep
