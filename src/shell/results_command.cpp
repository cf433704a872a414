// Finds the stored results of printed reports again, and brings archived hold files into the database.
#include "shell/results_command.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "config/settings_file.h"
#include "core/settings.h"
#include "lab/hold_line.h"
#include "lab/signatures.h"
#include "platform/failure.h"
#include "reports/surrogate_history.h"
#include "store/results_store.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// Two commands over the results database: one queries it, the other fills it from archived hold
// files. A query turns its arguments into a ResultQuery, opens a store that must already exist,
// gives the found rows their signature status and writes them as table, CSV or JSON. An import may
// create the store and hands it the archived files one after another. Both read their database
// options through TakeDatabaseOption and get the store from OpenForCommand, which has already
// written the reason when it returns null. A refused command line exits with 2, before the
// database is opened.
constexpr const char* kResultsUsage =
    "Usage: chemrep results [--sample LABNO] [--client-sample ID] [--compound NAME|CAS] [--code XX]\n"
    "                       [--since MM-DD-YYYY] [--until MM-DD-YYYY] [--format table|csv|json]\n"
    "                       [--database DB] [--files DIR]\n";
constexpr const char* kStoreUsage = "Usage: chemrep store import [--database DB] [--files DIR]\n";

// File names are appended to the result directly, so it must end in a slash: "data" becomes
// "data/" and "data/" stays. Empty stays empty and means the current directory; a slash added to
// it would name the root.
std::string AsDirectory(std::string dir) {
  if (dir.empty()) return "";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// The shortest text that reads back as the same number.
std::string NumberText(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
  // no terminating zero, hence the string is built from the two pointers.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}
std::string NumberText(const std::optional<double>& v) { return v ? NumberText(*v) : std::string(); }

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters below; as unsigned they are copied through unchanged, which keeps UTF-8 text
    // whole.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// One found result as named texts, in the columns' order; numbers at full precision, "" for none.
std::vector<std::pair<std::string, std::string>> Fields(const FoundResult& r) {
  const CompoundRecord& c = r.compound;
  // This order is both the CSV column order and the JSON key order. The CSV header is taken from
  // an empty result, so the names and their number must not depend on the row.
  return {{"report", std::to_string(r.report)},
          {"kind", std::string(ReportKindName(r.kind))},
          {"printed_at", r.printedAt},
          {"lab_sample_number", r.labSampleNumber},
          {"client_sample_number", r.clientSampleNumber},
          {"list_code", r.listCode},
          {"date_analysed", r.dateAnalysed},
          {"matrix", r.matrixCode},
          {"quan_file", r.quanFile},
          {"entry", std::to_string(c.entry)},
          {"compound_kind", std::string(CompoundKindName(c.kind))},
          {"cas_number", c.casNumber},
          {"compound", c.name},
          {"amount_read", NumberText(c.amountRead)},
          {"amount_scaled", NumberText(c.amountScaled)},
          {"reported_text", c.reportedText},
          {"reported", NumberText(c.reported)},
          {"flag", c.flag},
          {"mdl", c.mdl},
          {"units", c.units},
          {"recovery", NumberText(c.recovery)},
          {"changed_on_review", c.changedOnReview ? "yes" : "no"},
          {"status", r.status}};
}

// Which fields are numbers in JSON.
bool NumberField(const std::string& name) {
  // The names must match those in Fields exactly; a numeric field left out here would be written
  // as a quoted string. mdl and reported_text are kept as text and so stay quoted.
  static const std::set<std::string> numbers = {"report", "entry", "amount_read", "amount_scaled", "reported",
                                                "recovery"};
  return numbers.count(name) > 0;
}

std::string Table(const std::vector<FoundResult>& rows) {
  struct Column {
    const char* heading;
    size_t width;
    std::string (*text)(const FoundResult&);
  };
  // One array drives the heading line and the rows, so a new column needs only one entry. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  static const Column columns[] = {
      {"LAB SAMPLE", 14, [](const FoundResult& r) { return r.labSampleNumber; }},
      {"ANALYSED", 10, [](const FoundResult& r) { return r.dateAnalysed; }},
      {"CODE", 4, [](const FoundResult& r) { return r.listCode; }},
      {"COMPOUND", 30, [](const FoundResult& r) { return r.compound.name; }},
      {"RESULT", 9, [](const FoundResult& r) { return r.compound.reportedText; }},
      {"FLAG", 4, [](const FoundResult& r) { return r.compound.flag; }},
      {"UNITS", 16, [](const FoundResult& r) { return r.compound.units; }},
      {"STATUS", 12, [](const FoundResult& r) { return r.status; }},
  };
  std::string out;
  for (const Column& c : columns) out += Pad(c.heading, c.width) + " ";
  out = TrimRight(out) + "\n";
  for (const FoundResult& r : rows) {
    std::string line;
    for (const Column& c : columns) line += Pad(c.text(r), c.width) + " ";
    out += TrimRight(line) + "\n";
  }
  return out;
}

bool ReadDate(const std::string& text, std::optional<CalendarDate>& into) {
  // The field is written even when the length test then refuses the text, so a caller must drop
  // the query on false. Ten characters require leading zeros and a four-digit year: 01-05-1996
  // passes, 1-5-1996 has only eight.
  into = ReadCalendarDate(text);
  return into.has_value() && Trim(text).size() == 10;
}

}  // namespace

// True means that the argument was one of the two options, not that it was good: a missing value
// also gives true, with why filled in. Callers therefore have to test why as well. On success i is
// left on the value, so the caller's own ++i moves past it: --files at 2 leaves i at 3.
bool TakeDatabaseOption(const std::vector<std::string>& args, size_t& i, DatabaseOptions& o, std::string& why) {
  const std::string& arg = args[i];
  if (arg != "--database" && arg != "--files") return false;
  if (i + 1 >= args.size() || args[i + 1].empty()) {
    why = arg + (arg == "--database" ? " needs none, a database file or a postgresql:// address" : " needs a directory");
    return true;
  }
  (arg == "--database" ? o.database : o.filesDir) = args[++i];
  return true;
}

std::string FilesDirectory(const DatabaseOptions& o) {
  // A directory given on the command line wins, and CHEMREP.CFG is then not read at all.
  if (o.filesDir) return AsDirectory(*o.filesDir);
  Settings settings;
  ReadSettingsFile(settings);
  return settings.FilesDir;
}

std::unique_ptr<ResultsStore> OpenForCommand(const DatabaseOptions& o, const char* command, std::ostream& err,
                                             bool mayCreate) {
  const std::string named = ChosenDatabase(o.database);
  const std::string filesDir = FilesDirectory(o);
  if (named == "none") {
    err << "chemrep " << command << ": no results database (--database none)\n";
    return nullptr;
  }
  // A query never makes a database file: none there means nothing was kept yet.
  const bool sqliteFile = named.rfind("postgres", 0) != 0;
  // An empty name stands for the default file in the reference-file directory. This path serves
  // the existence test and its message; the store is opened from the name and directory
  // themselves.
  const std::string file = named.empty() ? filesDir + kResultsDatabaseName : named;
  // With an error code exists does not throw; a path that cannot be examined counts as absent and
  // gets the same message.
  std::error_code ignored;
  if (sqliteFile && !mayCreate && !std::filesystem::exists(file, ignored)) {
    err << "chemrep " << command << ": there is no results database " << file << " (no report has been kept)\n";
    return nullptr;
  }
  try {
    return OpenResultsStore(named, filesDir);
  } catch (const StoreFailure& f) {
    err << "chemrep " << command << ": " << f.what() << "\n";
    return nullptr;
  }
}

void ImportArchivedHoldFiles(ResultsStore& store, const std::string& filesDir, std::ostream& out) {
  int files = 0, lines = 0;
  for (const std::string& code : ArchivedHoldCodes(filesDir)) {
    for (const HoldSource& source : ReadHoldSources(filesDir, code)) {
      // Both the test and the key given to the store use the upper-cased name, so the letter case
      // of a file on disk neither hides the current hold file nor makes an archive look new.
      if (Upper(source.name) == SurrogateHoldFileName(code)) continue;  // still being filled
      const int added = store.ImportHoldLines(Upper(source.name), source.lines);
      out << source.name << ": " << (added == 0 ? "kept before" : std::to_string(added) + " lines kept") << "\n";
      // Files that added nothing are left out of the totals: additions of 12, 0 and 5 lines end as
      // "2 hold files with 17 lines newly kept".
      files += added > 0 ? 1 : 0;
      lines += added;
    }
  }
  out << files << " hold file" << (files == 1 ? "" : "s") << " with " << lines << " line" << (lines == 1 ? "" : "s")
      << " newly kept\n";
}

std::string FormatFoundResults(const std::vector<FoundResult>& rows, const std::string& format) {
  // The format is not checked here: whatever is neither table nor csv comes out as JSON.
  // RunResultsCommand refuses other words beforehand.
  if (format == "table") return Table(rows);
  std::string out;
  if (format == "csv") {
    std::vector<std::string> header;
    // Taking the names from an empty result gives a header row even when no rows were found.
    for (const auto& [name, value] : Fields(FoundResult{})) header.push_back(name);
    out += CsvRecord(header);
    for (const FoundResult& r : rows) {
      std::vector<std::string> values;
      for (const auto& [name, value] : Fields(r)) values.push_back(value);
      out += CsvRecord(values);
    }
    return out;
  }
  out = "[";
  for (size_t k = 0; k < rows.size(); ++k) {
    // The separator goes before each object but the first, so no comma trails the last one. No
    // rows at all give "[]".
    out += k == 0 ? "\n  {" : ",\n  {";
    bool first = true;
    for (const auto& [name, value] : Fields(rows[k])) {
      out += (first ? "" : ", ") + JsonString(name) + ": ";
      first = false;
      // JSON has no empty number, so a numeric field without a value becomes null, while an empty
      // text stays "".
      out += NumberField(name) ? (value.empty() ? "null" : value) : JsonString(value);
    }
    out += "}";
  }
  return out + (rows.empty() ? "]\n" : "\n]\n");
}

int RunResultsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ResultQuery query;
  DatabaseOptions options;
  std::string format = "table";
  std::string why;
  // The first problem ends the loop, since each refusal fills why. Help is answered wherever it
  // stands, unless an earlier argument was already refused. An option given twice keeps its last
  // value.
  for (size_t i = 0; i < args.size() && why.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << kResultsUsage
          << "Finds the results of the printed reports kept in the results database: one row per compound of\n"
             "every quantitation report and Form I that matches all the conditions given. --since and --until\n"
             "are dates analysed (both days included); --compound is a name (any letter case) or a CAS number.\n"
             "The database is --database, else $CHEMREP_DATABASE, else CHEMREP.DB in the reference-file\n"
             "directory (--files, else the one CHEMREP.CFG here names). Exit status 1 when nothing matches.\n";
      return 0;
    }
    if (TakeDatabaseOption(args, i, options, why)) continue;
    // Each text option maps to the query member it fills, so another one needs only an entry here
    // and in the usage text.
    static const std::map<std::string, std::optional<std::string> ResultQuery::*> texts = {
        {"--sample", &ResultQuery::labSampleNumber},
        {"--client-sample", &ResultQuery::clientSampleId},
        {"--compound", &ResultQuery::compound},
        {"--code", &ResultQuery::listCode}};
    const bool takesValue = texts.count(arg) || arg == "--since" || arg == "--until" || arg == "--format";
    if (!takesValue) {
      why = "unknown argument " + arg;
      break;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      why = arg + " needs a value";
      break;
    }
    const std::string& value = args[++i];
    if (const auto text = texts.find(arg); text != texts.end()) {
      // Only the list code is upper-cased here; the other texts go into the query as typed.
      query.*(text->second) = arg == "--code" ? Upper(value) : value;
    } else if (arg == "--format") {
      format = value;
      if (format != "table" && format != "csv" && format != "json") why = "--format is table, csv or json, not " + value;
    } else if (!ReadDate(value, arg == "--since" ? query.analysedSince : query.analysedUntil)) {
      why = arg + " needs a date MM-DD-YYYY, not " + value;
    }
  }
  if (!why.empty()) {
    err << "chemrep results: " << why << "\n" << kResultsUsage;
    return 2;
  }
  const std::unique_ptr<ResultsStore> store = OpenForCommand(options, "results", err, false);
  if (!store) return 1;
  try {
    std::vector<FoundResult> rows = store->Find(query);
    // Each sample's status from its signatures: not reviewed, reviewed or approved.
    std::map<std::string, std::string> statuses;
    for (FoundResult& r : rows) {
      const std::string sample = Trim(r.labSampleNumber);
      // Rows come one per compound, so a sample usually has many; its signatures are read once and
      // the status reused. The trimmed number is the key, as signing also trims the number it is
      // given.
      if (!statuses.count(sample)) statuses[sample] = ResultStatus(store->Signatures(sample));
      r.status = statuses[sample];
    }
    // The output is written even without rows, so CSV still has its header and JSON its empty
    // array. The notice goes to err and does not mix with them.
    out << FormatFoundResults(rows, format);
    if (rows.empty()) err << "chemrep results: no stored result matches\n";
    return rows.empty() ? 1 : 0;
  } catch (const StoreFailure& f) {
    err << "chemrep results: " << f.what() << "\n";
    return 1;
  }
}

int RunStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kStoreUsage
        << "Keeps every archived surrogate hold file (SR<digits>.CODE) of the reference-file directory in the\n"
           "results database, so that chemrep qc finds a laboratory's history there. A file kept before adds\n"
           "nothing; one whose lines differ from those kept under its name is refused.\n";
    return 0;
  }
  DatabaseOptions options;
  // The test for no arguments has to come first, as args[0] does not exist then.
  std::string why = args.empty() || args[0] != "import" ? "the only store command is import" : "";
  for (size_t i = 1; i < args.size() && why.empty(); ++i)
    if (!TakeDatabaseOption(args, i, options, why)) why = "unknown argument " + args[i];
  if (!why.empty()) {
    err << "chemrep store: " << why << "\n" << kStoreUsage;
    return 2;
  }
  // Unlike a query, an import may be the first use of the database, so it is allowed to create the
  // file.
  const std::unique_ptr<ResultsStore> store = OpenForCommand(options, "store", err, true);
  if (!store) return 1;
  try {
    // The same options give the same directory that OpenForCommand used, so the hold files come
    // from where the default database lies.
    ImportArchivedHoldFiles(*store, FilesDirectory(options), out);
    return 0;
  } catch (const StoreFailure& f) {
    err << "chemrep store: " << f.what() << "\n";
  } catch (const Failure& f) {
    // A Failure comes from a file rather than the database, so the file's name is added when it is
    // known.
    err << "chemrep store: " << f.detail << (f.fileName.empty() ? "" : " (" + f.fileName + ")") << "\n";
  }
  return 1;
}

}  // namespace chemrep
