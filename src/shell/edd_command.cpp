// Hands the client the electronic data deliverable of the reports kept in the results database, and
// checks a deliverable before it is sent.
#include "shell/edd_command.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/method_settings_file.h"
#include "lab/edd_deliverable.h"
#include "lab/signatures.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/zip_archive.h"
#include "shell/results_command.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// Printed before kHelp on standard output for --help, and after the reason on standard error when
// the line is refused.
constexpr const char* kUsage =
    "Usage: chemrep edd [--sample LABNO ...] [--sdg SDG] [--since MM-DD-YYYY] [--until MM-DD-YYYY]\n"
    "                   [--format equis-3file|equis-4file] [--allow-missing] [--database DB] [--files DIR]\n"
    "                   -o DIR\n"
    "       chemrep edd --check FILE.zip\n";

constexpr const char* kHelp =
    "Writes the electronic data deliverable (EDD) of the reports kept in the results database: the\n"
    "quantitation reports, Form I pages and MS/MSD reports that match (--sample, which may be given more\n"
    "than once; --sdg, the sample delivery group; --since and --until, dates analysed, both days\n"
    "included), the last one printed of each sample, method and quan file. The files of the layout\n"
    "(equis-3file: Sample_v3, TestResultQC_v3, Batch_v3; equis-4file: LabSample, LabTest, LabResult,\n"
    "LabBatch) are comma-separated text with a header row, zipped into DIR/<ID>.<FACILITY>.<Format>.zip:\n"
    "ID the delivery group (else the date, YYYYMMDD), FACILITY the lab_name_code of METHODS.CFG [LAB].\n"
    "The values come from the stored reports and METHODS.CFG, which must be there. A sample whose\n"
    "required columns cannot be filled is named and nothing is written (exit status 1), unless\n"
    "--allow-missing writes them empty and lists them on standard error.\n"
    "--check FILE.zip reads a deliverable back and lists every row that breaks a required column or a\n"
    "list of values (exit status 1), exit status 0 when there is none.\n";

// A non-empty check chooses the checking of a file; otherwise a deliverable is written to outDir.
// The layout pointer starts at the three-file layout and is never null, so the code that uses it
// does not test it.
struct EddOptions {
  DatabaseOptions database;
  std::vector<std::string> samples;
  std::optional<std::string> sdg;
  std::optional<CalendarDate> since, until;
  const EddLayout* layout = &ThreeFileLayout();
  bool allowMissing = false;
  std::string outDir;
  std::string check;
};

// Reads the command line into o; the reason it is refused, or empty.
std::string ParseOptions(const std::vector<std::string>& args, EddOptions& o) {
  // A reason set here ends the loop at its next test, so the first mistake on the line is the one
  // reported.
  std::string why;
  for (size_t i = 0; i < args.size() && why.empty(); ++i) {
    const std::string& arg = args[i];
    // Tried first, because the database options are not in the valued set below and would be
    // refused there as unknown arguments.
    if (TakeDatabaseOption(args, i, o.database, why)) continue;
    if (arg == "--allow-missing") {
      o.allowMissing = true;
      continue;
    }
    // These options take the next argument as their value. The last else below relies on this
    // list: it takes whatever has no branch of its own to be --check, so a new option needs both
    // an entry here and a branch.
    static const std::set<std::string> valued = {"--sample", "--sdg", "--since", "--until", "--format", "-o", "--check"};
    if (!valued.count(arg)) return "unknown argument " + arg;
    // Refusing an empty value here also keeps outDir non-empty whenever -o was given, which
    // WriteDeliverable counts on when it looks at the last character.
    if (i + 1 >= args.size() || args[i + 1].empty()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--sample") {
      o.samples.push_back(Trim(value));
    } else if (arg == "--sdg") {
      o.sdg = Trim(value);
    } else if (arg == "--since" || arg == "--until") {
      std::optional<CalendarDate>& date = arg == "--since" ? o.since : o.until;
      date = ReadCalendarDate(value);
      // The length test asks for two-digit months and days and a four-digit year: 12-01-2026 has
      // 10 characters, while 12-01-26 has 8 and is refused whatever ReadCalendarDate makes of it.
      if (!date || Trim(value).size() != 10) why = arg + " needs a date MM-DD-YYYY, not " + value;
    } else if (arg == "--format") {
      if (value == "equis-3file") o.layout = &ThreeFileLayout();
      else if (value == "equis-4file") o.layout = &FourFileLayout();
      else why = "--format is equis-3file or equis-4file, not " + value;
    } else if (arg == "-o") {
      o.outDir = value;
    } else {
      o.check = value;
    }
  }
  // Only writing needs -o. With --check the other options are still parsed, but nothing uses them.
  if (why.empty() && o.check.empty() && o.outDir.empty()) why = "-o DIR names the directory of the deliverable";
  return why;
}

// METHODS.CFG of the reference files; nothing (and why in err) when there is none or it cannot be used.
std::optional<MethodSettings> DeliverableSettings(const std::string& filesDir, std::ostream& err) {
  const std::string path = ResolveForRead(MethodSettingsPath(filesDir));
  std::optional<std::string> bytes;
  try {
    // An absent file comes back as no value and gets the longer message below, which lists what to
    // put in it; a file that is there but cannot be read arrives as a Failure.
    bytes = ReadFileBytesIfPresent(path);
  } catch (const Failure& f) {
    err << "chemrep edd: " << path << " cannot be read: " << f.detail << "\n";
    return std::nullopt;
  }
  if (!bytes) {
    err << "chemrep edd: there is no " << kMethodSettingsFileName << " in "
        << (filesDir.empty() ? std::string("the current directory") : filesDir)
        << ": a deliverable needs its [LAB] lab_name_code, data_provider, analysis_location and qc_level,\n"
           "  and of each method its analytical_method and of each matrix its matrix_code, result_unit,\n"
           "  subsample_amount and subsample_unit\n";
    return std::nullopt;
  }
  MethodSettingsRead read = ReadMethodSettings(*bytes);
  // Only the first problem is shown, so settings that are not usable must come with at least one
  // problem.
  if (!read.Usable()) {
    err << "chemrep edd: " << read.problems.front().Text() << " (METHODS.CFG is not used)\n";
    return std::nullopt;
  }
  // Checked before any report is read because the code is part of the archive's name and of each
  // member's name; --allow-missing does not lift this.
  if (Trim(read.settings.lab.labNameCode).empty()) {
    err << "chemrep edd: METHODS.CFG [LAB] has no lab_name_code, which names the laboratory and the deliverable\n";
    return std::nullopt;
  }
  // The move is written out because returning a member of a local object would otherwise copy it.
  return std::move(read.settings);
}

// Where a required column's value comes from, for the message that says it is missing.
std::string SourceOf(const std::string& column, const ReportRecord& r) {
  // The section is named by the report's list code in capitals: a list code "vo" gives
  // "METHODS.CFG [VO] ".
  const std::string code = "METHODS.CFG [" + Upper(Trim(r.sample.header.ListCode)) + "] ";
  const std::string matrix = code + MatrixWord(r.sample.header.MatrixCode) + ".";
  // Columns filled from [LAB], with the setting's own name where it differs: lab_sdg comes from
  // default_sdg.
  static const std::map<std::string, std::string> lab = {
      {"#data_provider", "data_provider"},         {"lab_name_code", "lab_name_code"},
      {"analysis_location", "analysis_location"}, {"qc_level", "qc_level"},
      {"lab_sdg", "default_sdg"}};
  if (const auto it = lab.find(column); it != lab.end()) return "METHODS.CFG [LAB] " + it->second;
  if (column == "lab_anl_method_name") return code + "analytical_method";
  if (column == "lab_matrix_code" || column == "sample_matrix_code") return matrix + "matrix_code";
  if (column == "subsample_amount") return matrix + "subsample_amount";
  if (column == "subsample_amount_unit") return matrix + "subsample_unit";
  if (column == "result_unit" || column == "detection_limit_unit") return matrix + "result_unit";
  if (column == "sys_sample_code") return "the client sample number";
  if (column == "lab_sample_id") return "the lab sample number";
  if (column == "cas_rn") return "the CAS number of the name list";
  if (column == "dilution_factor") return "the dilution typed";
  if (column == "analysis_date" || column == "test_batch_id") return "the date analysed";
  // A column without a known source gets no bracketed hint in GapList.
  return "";
}

// The columns of the gaps, each once, in the order found: "lab_anl_method_name (METHODS.CFG [VO]
// analytical_method) in TestResultQC_v3".
std::string GapList(const std::vector<EddGap>& gaps, const ReportRecord& r) {
  std::string list;
  std::set<std::string> said;
  for (const EddGap& g : gaps) {
    // The key holds both file and column, so a column missing in fifty rows of one file is said
    // once, but again for another file that lacks it too.
    if (!said.insert(g.file + " " + g.problem.column).second) continue;
    const std::string source = SourceOf(g.problem.column, r);
    list += (list.empty() ? "" : ", ") + g.problem.column + (source.empty() ? "" : " (" + source + ")") + " in " + g.file;
  }
  return list;
}

std::string DayStampOf(const DateTime& t) {
  char text[16];
  // The remainders bound the width of each number so that the text fits the buffer. March 5, 2026
  // becomes 20260305.
  std::snprintf(text, sizeof text, "%04d%02d%02d", t.year % 10000, t.month % 100, t.day % 100);
  return text;
}

bool IsQuanKind(ReportKind k) { return k == ReportKind::QuantitationReport || k == ReportKind::FormI; }

// The reports to deliver: the last printed of each sample, method and quan file (a report printed
// again replaces the one before), in the order printed.
std::vector<ReportRecord> LastOfEach(std::vector<ReportRecord> records) {
  std::map<std::string, size_t> last;
  for (size_t k = 0; k < records.size(); ++k) {
    const Sample& h = records[k].sample.header;
    const ReportKind kind = records[k].report.kind;
    const char* of = IsQuanKind(kind) ? "Q" : kind == ReportKind::FormITic ? "T" : "M";
    // A later record overwrites the index of an earlier one with the same key, so the records must
    // come in the order printed. The separator keeps neighbouring fields apart: "AB" with "C" must
    // not equal "A" with "BC". Capitals and outer blanks do not make a different key.
    last[std::string(of) + '\x1f' + Upper(Trim(h.LabSampleNumber)) +
         '\x1f' + Upper(Trim(h.ListCode)) + '\x1f' + Upper(Trim(h.QuanFileName))] = k;
  }
  // The map is sorted by key, so the indexes go through a set to get back into printing order. If
  // records 0 and 2 share a key and 1 stands alone, 1 and 2 are delivered, in that order.
  std::set<size_t> kept;
  for (const auto& [key, k] : last) kept.insert(k);
  std::vector<ReportRecord> delivered;
  for (const size_t k : kept) delivered.push_back(std::move(records[k]));
  return delivered;
}

// The files of a layout that a member's name names: "<ID>.<FACILITY>.Sample_v3.txt" or "Sample_v3.txt".
const EddFileLayout* FileNamedBy(const EddLayout& layout, const std::string& member) {
  for (const EddFileLayout& file : layout.files) {
    const std::string tail = std::string(file.name) + ".txt";
    // The character before the tail must be a dot, so "X.Sample_v3.txt" matches but
    // "MySample_v3.txt" does not. The size test comes first and keeps both the comparison and the
    // index inside the name.
    if (member == tail || (member.size() > tail.size() && member.compare(member.size() - tail.size(), tail.size(), tail) == 0 &&
                           member[member.size() - tail.size() - 1] == '.'))
      return &file;
  }
  return nullptr;
}

// Everything is read, built and checked before the archive is written, so a refusal leaves no
// partial deliverable. Returns 0 when it is written and 1 for any failure.
int WriteDeliverable(const EddOptions& o, std::ostream& out, std::ostream& err, Clock& clock) {
  const std::string filesDir = FilesDirectory(o.database);
  const std::optional<MethodSettings> settings = DeliverableSettings(filesDir, err);
  if (!settings) return 1;
  const std::unique_ptr<ResultsStore> store = OpenForCommand(o.database, "edd", err, false);
  if (!store) return 1;

  // The delivery group is not part of the query: SdgOf works it out from the report and the
  // settings, so that filter comes after the reports are loaded.
  ReportQuery query;
  query.labSampleNumbers = o.samples;
  query.kinds = {ReportKind::QuantitationReport, ReportKind::FormI, ReportKind::MsMsdReport, ReportKind::FormITic};
  query.analysedSince = o.since;
  query.analysedUntil = o.until;
  std::vector<ReportRecord> records;
  try {
    for (const int64_t number : store->Reports(query))
      if (std::optional<ReportRecord> r = store->Report(number)) records.push_back(std::move(*r));
  } catch (const StoreFailure& f) {
    err << "chemrep edd: " << f.what() << "\n";
    return 1;
  }
  // Done before the group filter, so an older printing is not delivered for a group when the
  // latest one belongs to another group.
  records = LastOfEach(std::move(records));
  // The groups actually delivered; they decide the ID of the archive further down.
  std::set<std::string> groups;
  std::vector<ReportRecord> delivered;
  for (ReportRecord& r : records) {
    const std::string sdg = SdgOf(r, *settings);
    if (o.sdg && sdg != *o.sdg) continue;
    groups.insert(sdg);
    delivered.push_back(std::move(r));
  }
  if (delivered.empty()) {
    err << "chemrep edd: no stored report matches\n";
    return 1;
  }

  // A sample's results are validated once they are approved (and the approval stands).
  std::map<std::string, std::string> validated;
  try {
    for (const ReportRecord& r : delivered) {
      const std::string sample = Trim(r.sample.header.LabSampleNumber);
      // Looked up once for each sample, however many of its reports are delivered.
      if (!validated.count(sample)) validated[sample] = ValidatedYn(store->Signatures(sample));
    }
  } catch (const StoreFailure& f) {
    err << "chemrep edd: " << f.what() << "\n";
    return 1;
  }

  std::vector<EddReportRows> rows;
  // The loop goes on after a refusal so that one run names the problems of all the reports.
  bool refused = false;
  for (const ReportRecord& r : delivered) {
    EddReportRows made = EddRowsOf(r, delivered, *settings);
    // Set before the check below so that the check sees the filled column. The sample number must
    // be trimmed just as when the map was filled, since another spelling would add an empty entry.
    for (EddRow& row : made.results) row.Set("validated_yn", validated[Trim(r.sample.header.LabSampleNumber)]);
    std::vector<EddGap> missing, broken;
    // Empty required columns are kept apart from broken rules because --allow-missing excuses only
    // the former.
    for (EddGap& g : CheckEddReportRows(made)) (g.missing ? missing : broken).push_back(std::move(g));
    if (!broken.empty()) {
      refused = true;
      err << "chemrep edd: " << made.who << " breaks the deliverable's rules:";
      for (const EddGap& g : broken) err << " " << g.file << " row " << g.problem.row << " " << g.problem.column << " " << g.problem.what << ";";
      err << "\n";
    }
    if (!missing.empty()) {
      refused = refused || !o.allowMissing;
      err << "chemrep edd: " << made.who << (o.allowMissing ? ": written empty: " : ": cannot fill the required ")
          << GapList(missing, r) << "\n";
    }
    rows.push_back(std::move(made));
  }
  if (refused) {
    err << "chemrep edd: nothing written" << (o.allowMissing ? "" : " (--allow-missing writes the gaps empty)") << "\n";
    return 1;
  }

  // The ID is the group asked for, else the single group found if it has a name, else today's
  // date. Groups {"A1"} give A1; {"A1", "A2"} or one unnamed group give a date such as 20260305.
  const std::string id = o.sdg ? *o.sdg : groups.size() == 1 && !groups.begin()->empty() ? *groups.begin()
                                                                                          : DayStampOf(clock.Now());
  const std::string facility = Trim(settings->lab.labNameCode);
  // fileRows runs parallel to the layout's files: entry k holds the rows of file k, here and in
  // the summary line.
  const std::vector<std::vector<EddRow>> fileRows = EddFileRows(*o.layout, rows);
  std::vector<ZipMember> members;
  for (size_t k = 0; k < o.layout->files.size(); ++k)
    members.push_back({EddMemberName(id, facility, o.layout->files[k]), EddFileText(o.layout->files[k], fileRows[k])});
  try {
    std::string dir = o.outDir;
    if (dir.back() != '/') dir += '/';
    // The archive is packed in memory before WriteNewFile is entered, so a packing error leaves no
    // file behind. The path printed is the one it returns.
    const std::string path = WriteNewFile(dir, EddArchiveName(id, facility, *o.layout), ZipArchiveBytes(members));
    out << path << ":";
    for (size_t k = 0; k < o.layout->files.size(); ++k)
      out << (k ? "," : "") << " " << o.layout->files[k].name << " " << fileRows[k].size() << " rows";
    out << "\n";
    return 0;
  } catch (const Failure& f) {
    err << "chemrep edd: the deliverable was not written in " << o.outDir << ": " << f.detail << "\n";
  } catch (const ZipArchiveError& e) {
    err << "chemrep edd: the deliverable was not packed: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace

// Returns one line for each problem, and an empty list when there is none. An archive that cannot
// be unpacked ends the check with that single problem.
std::vector<std::string> CheckDeliverable(const std::string& zipBytes) {
  std::vector<std::string> problems;
  std::vector<ZipMember> members;
  try {
    members = ZipArchiveMembers(zipBytes);
  } catch (const ZipArchiveError& e) {
    return {std::string("the file is ") + e.what()};
  }
  // The layout whose files the members name most.
  const EddLayout* layout = &ThreeFileLayout();
  size_t best = 0;
  for (const EddLayout* l : {&ThreeFileLayout(), &FourFileLayout()}) {
    size_t named = 0;
    for (const ZipMember& m : members) named += FileNamedBy(*l, m.name) ? 1 : 0;
    // Only a strictly higher count changes the choice, so a tie, or an archive in which no name is
    // known, is judged by the three-file layout.
    if (named > best) best = named, layout = l;
  }
  std::set<std::string_view> found;
  for (const ZipMember& m : members) {
    const EddFileLayout* file = FileNamedBy(*layout, m.name);
    if (!file) {
      problems.push_back(m.name + ": no file of the " + std::string(layout->name) + " layout");
      continue;
    }
    // A second copy is reported and its contents are still checked.
    if (!found.insert(file->name).second) problems.push_back(m.name + ": a second " + std::string(file->name) + " file");
    const EddFileRead read = ReadEddFileText(m.bytes);
    const std::vector<std::string> header = EddHeader(*file);
    if (read.header != header) {
      size_t k = 0;
      while (k < header.size() && k < read.header.size() && header[k] == read.header[k]) ++k;
      // k is the first column that differs, or the length of the shorter header when one is the
      // start of the other. With A,B read where A,B,C is due, k is 2 and the message says column 3
      // is "" where the layout has "C".
      problems.push_back(m.name + " header: column " + std::to_string(k + 1) + " is \"" +
                         (k < read.header.size() ? read.header[k] : "") + "\", " + std::string(file->name) +
                         " has \"" + (k < header.size() ? header[k] : "") + "\" (" + std::to_string(header.size()) +
                         " columns)");
    }
    // The rows are checked even after a wrong header, so one run lists both kinds of problem.
    for (const EddProblem& p : CheckEddRows(*file, read.rows))
      problems.push_back(std::string(file->name) + " row " + std::to_string(p.row) + " " + p.column + ": " + p.what);
  }
  for (const EddFileLayout& file : layout->files)
    if (!found.count(file.name)) problems.push_back("no " + std::string(file.name) + " file in the deliverable");
  return problems;
}

// Exit status 0 is success, 1 a failure or a deliverable with problems, 2 a refused command line.
// Help is looked for before parsing, so it is given even on a line that would be refused. The
// clock supplies the date used when no single group names the archive.
int RunEddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Clock& clock) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      out << kUsage << kHelp;
      return 0;
    }
  EddOptions o;
  if (const std::string why = ParseOptions(args, o); !why.empty()) {
    err << "chemrep edd: " << why << "\n" << kUsage;
    return 2;
  }
  if (o.check.empty()) return WriteDeliverable(o, out, err, clock);
  std::string bytes;
  try {
    bytes = ReadFileBytes(o.check);
  } catch (const Failure& f) {
    err << "chemrep edd: " << o.check << " cannot be read: " << f.detail << "\n";
    return 1;
  }
  const std::vector<std::string> problems = CheckDeliverable(bytes);
  // The problems found are the result of a check and go to out; err is for a file that could not
  // be read.
  for (const std::string& p : problems) out << o.check << ": " << p << "\n";
  if (problems.empty()) out << o.check << ": every row keeps the layout's rules\n";
  return problems.empty() ? 0 : 1;
}

int RunEddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SystemClock clock;
  return RunEddCommand(args, out, err, clock);
}

}  // namespace chemrep
