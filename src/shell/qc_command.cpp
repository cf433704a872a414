// Sets a method's QC limits from its surrogate and MS/MSD history, writes them with control charts, and
// freezes them as the laboratory's limits.
#include "shell/qc_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "config/settings_file.h"
#include "core/audit_log.h"
#include "core/name_list.h"
#include "core/settings.h"
#include "lab/surrogate_history.h"
#include "paper/control_chart.h"
#include "platform/account.h"
#include "platform/clock.h"
#include "platform/digest.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "reports/surrogate_history.h"
#include "reports/qc_tables.h"
#include "shell/command_line.h"
#include "store/results_store.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// The same text serves two ends: after --help it opens the explanation on standard output, and
// after a refused command line it follows the reason on standard error.
constexpr const char* kUsage =
    "Usage: chemrep qc CODE [--matrix water|soil|air] [--since MM-DD-YYYY] [-o DIR] [--files DIR] [--database DB]\n"
    "                       [--freeze [--effective MM-DD-YYYY]] [--limits]\n";

// An optional left without a value means the option was not given, which later steps tell apart
// from a given one: no matrix means all those with data, no filesDir means the settings decide,
// and no effective date means the day of the freeze. Both directories are kept with a closing
// slash, because file names are joined to them by plain concatenation.
struct QcRequest {
  std::string code;
  std::optional<std::string> matrix;
  std::optional<CalendarDate> since;
  std::string outDir = "./";
  std::optional<std::string> filesDir;
  std::optional<std::string> database;
  bool freeze = false;
  std::optional<CalendarDate> effective;
  bool limits = false;
};

// A date MM-DD-YYYY of the command line, or nothing.
std::optional<CalendarDate> CommandLineDate(const std::string& text) {
  // The length is tested on top of the reading, so a short form is refused even where
  // ReadCalendarDate can read it: 1-5-2024 has 8 characters, 01-05-2024 has the 10 required.
  // Blanks around the date do not count.
  const std::optional<CalendarDate> date = ReadCalendarDate(text);
  if (!date || Trim(text).size() != 10) return std::nullopt;
  return date;
}

// Callers append a file name directly, so "out" becomes "out/", "out/" stays as it is, and an
// empty text becomes "./" rather than "/", which would be the root directory.
std::string AsDirectory(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Fills request argument by argument and sets why before each return of false; after a refusal
// request may be half filled and must not be used. An option given twice keeps its last value,
// while a second list code is refused.
bool ParseQcRequest(const std::vector<std::string>& args, QcRequest& request, std::string& why) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool needsValue = arg == "--matrix" || arg == "--since" || arg == "-o" || arg == "--output" ||
                            arg == "--files" || arg == "--database" || arg == "--effective";
    // This test comes before the branches, so each args[++i] below stays inside the list and gets
    // a value that is not empty. The value is taken whatever it looks like: "-o --limits" names a
    // directory called "--limits/" and does not ask for the limits.
    if (needsValue && (i + 1 >= args.size() || args[i + 1].empty())) {
      why = arg + (arg == "--matrix"     ? " needs water, soil or air"
                   : arg == "--since" || arg == "--effective" ? " needs a date MM-DD-YYYY"
                   : arg == "--database" ? " needs none, a database file or a postgresql:// address"
                                         : " needs a directory");
      return false;
    }
    if (arg == "--matrix") {
      const std::string matrix = args[++i];
      if (matrix != "water" && matrix != "soil" && matrix != "air") {
        why = "--matrix is water, soil or air, not " + matrix;
        return false;
      }
      request.matrix = matrix;
    } else if (arg == "--since" || arg == "--effective") {
      // Stepping i moves on to the value, while arg still refers to the option itself; that is why
      // the message below can name the option with arg and the refused text with args[i].
      const std::optional<CalendarDate> date = CommandLineDate(args[++i]);
      if (!date) {
        why = arg + " needs a date MM-DD-YYYY, not " + args[i];
        return false;
      }
      (arg == "--since" ? request.since : request.effective) = date;
    } else if (arg == "--freeze") {
      request.freeze = true;
    } else if (arg == "--limits") {
      request.limits = true;
    } else if (arg == "-o" || arg == "--output") {
      request.outDir = AsDirectory(args[++i]);
    } else if (arg == "--files") {
      request.filesDir = AsDirectory(args[++i]);
    } else if (arg == "--database") {
      request.database = args[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone "-" also ends here, since this command has no use for standard input as a file.
      why = "unknown option " + arg;
      return false;
    } else if (request.code.empty()) {
      // Upper case makes "vo" and "VO" the same method. An empty argument leaves the code empty,
      // so a later argument can still supply it.
      request.code = Upper(arg);
    } else {
      why = "one list code at a time (" + request.code + " and " + arg + ")";
      return false;
    }
  }
  if (request.code.empty()) {
    why = "no list code named (the two letters of a method, such as VO)";
    return false;
  }
  // The code becomes part of file names, such as QCLIMITS-VO-water.csv, so its form is settled
  // before any path is built from it.
  if (!ValidListCode(request.code)) {
    why = "a list code is two letters or digits, not " + request.code;
    return false;
  }
  // Rules between options are tested after the loop because the options may come in either order:
  // "--effective 01-05-2024 --freeze" is as good as the reverse.
  if (request.effective && !request.freeze) {
    why = "--effective is the date a freeze takes effect: give it with --freeze";
    return false;
  }
  if (request.freeze && request.limits) {
    why = "--freeze and --limits one at a time";
    return false;
  }
  return true;
}

// Making a file in a directory takes both write and search permission, hence W_OK together with
// X_OK. The answer holds only for the moment of asking: a later write can still fail, and it then
// ends the command as a Failure.
bool IsWritableDirectory(const std::string& dir) {
  struct stat st{};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// The directory of the method's files: --files, else FilesDir of CHEMREP.CFG here, else here.
std::string FilesDirectory(const QcRequest& request) {
  // The value of --files already ends in a slash. The settings value below is returned as it
  // stands, without AsDirectory, and it may be empty for the current directory, so it must be
  // ready to have a file name joined to it.
  if (request.filesDir) return *request.filesDir;
  Settings settings;
  ReadSettingsFile(settings);
  return settings.FilesDir;
}

// The results database of the laboratory when it has one: none named, none there yet (a query makes
// no database file) or one that cannot be opened (said on err) leave the hold files alone.
std::unique_ptr<ResultsStore> OpenStoreIfAny(const QcRequest& request, const std::string& filesDir, std::ostream& err) {
  // An empty name stands for the default file in filesDir, while "none" turns the database off
  // even when that file is there.
  const std::string named = ChosenDatabase(request.database);
  if (named == "none") return nullptr;
  // With an error code, exists() reports trouble by returning false instead of throwing, so a path
  // that cannot be looked at counts as no database.
  std::error_code ignored;
  // rfind with position 0 asks whether the name begins with "postgres". Such a name is a server
  // address and not a file, so it skips the existence test and goes straight to opening.
  if (named.rfind("postgres", 0) != 0 &&
      !std::filesystem::exists(named.empty() ? filesDir + kResultsDatabaseName : named, ignored))
    return nullptr;
  try {
    return OpenResultsStore(named, filesDir);
  } catch (const StoreFailure& f) {
    // Only a failure to open is softened to a message. A StoreFailure from a later query reaches
    // RunQcCommandAt and ends the command with status 1. For --freeze and --limits the null
    // returned here is refused there as well.
    err << "chemrep qc: " << f.what() << "; the hold files alone are read\n";
    return nullptr;
  }
}

// For messages only: an empty directory works in a path but would leave a hole in a sentence.
std::string Shown(const std::string& dir) { return dir.empty() ? "the current directory" : dir; }

// Builds one chart page from one series of the matrix. It copies the values and the flags already
// worked out in the analysis and judges nothing itself, so the chart agrees with the tables made
// from the same MatrixQc.
ControlChartPage ChartPage(const MatrixQc& qc, const QcSeries& s) {
  const bool surrogate = qc.kind == QcKind::Surrogate;
  const std::string values = surrogate ? "recoveries" : "values";
  ControlChartPage page;
  page.title = qc.code + (qc.title.empty() ? "" : "  " + qc.title) + "  -  " + qc.matrix;
  page.subtitle = s.name;
  if (!surrogate) page.subtitle += qc.kind == QcKind::Rpd ? "  MS/MSD RPD" : "  MS/MSD spike recovery";
  // A series without dates leaves the period out; the count n is shown in either case.
  if (!s.firstDate.empty()) page.subtitle += "     analysed " + s.firstDate + " to " + s.lastDate;
  page.subtitle += "     n = " + std::to_string(s.limits.n);
  page.axisLabel = QcValueWords(qc.kind);
  page.points.reserve(s.points.size());
  // The label is printed beside a point outside the control limits only.
  for (const QcPoint& p : s.points) {
    // 0 means no label, and other numbers count from 1 into page.labels. If the third and the
    // seventh points are the first two outside the control limits, they get labels 1 and 2 and the
    // points between them keep 0.
    uint32_t label = 0;
    if (p.flags.outsideControl) {
      page.labels.push_back(p.run == QcRun::None ? std::string(qc.SampleOf(p))
                                                 : std::string(qc.SampleOf(p)) + " " + std::string(QcRunText(p.run)));
      // Taken after the push, so the size is the 1-based number of the label just added.
      label = static_cast<uint32_t>(page.labels.size());
    }
    page.points.push_back({p.value, label, p.flags.outsideWarning, p.flags.outsideControl, p.flags.trend != Trend::None});
  }
  // front() and back() are undefined on an empty series, so the end labels and the mean are set
  // only when there are points.
  if (!s.points.empty()) {
    page.firstLabel = qc.DateOf(s.points.front());
    page.lastLabel = qc.DateOf(s.points.back());
    page.mean = s.limits.mean;
  }
  // The standard deviation is dereferenced in this branch alone, so HasLimits() must be true only
  // when sd has a value.
  if (s.limits.HasLimits()) {
    page.limits = ChartLimits{s.limits.lowerWarning, s.limits.upperWarning, s.limits.lowerControl,
                              s.limits.upperControl};
    page.upperOnly = s.limits.upperOnly;
    page.note = "mean " + QcFigure(s.limits.mean) + ", sd " + QcFigure(*s.limits.sd);
    if (s.limits.upperOnly) page.note += ", upper limits only";
  } else {
    page.note = "no limits: they need at least two " + values;
  }
  // Added after either note, so a series too short for limits can carry both remarks.
  if (s.limits.provisional)
    page.note += "     provisional limits: fewer than " + std::to_string(kRecoveriesForFinalLimits) + " " + values;
  return page;
}

// The end of a kind's file names: "" for the surrogates, "-spike" and "-rpd".
std::string KindTail(QcKind kind) {
  switch (kind) {
    case QcKind::Surrogate: return "";
    case QcKind::SpikeRecovery: return "-spike";
    case QcKind::Rpd: return "-rpd";
  }
  // Reached only by a value that is none of the three kinds; it is then named like a surrogate.
  return "";
}

// The three files of a matrix's kind, under one suffix ("", "-2", ...) that none of them has yet, so
// that the files of one run belong together and no earlier run is replaced.
std::vector<std::string> WriteMatrixFiles(const MatrixQc& qc, const std::string& outDir) {
  // For VO, water and the RPD kind the tail is "-VO-water-rpd", and with the suffix "-2" the
  // points go to QCPOINTS-VO-water-rpd-2.csv.
  const std::string tail = "-" + qc.code + "-" + qc.matrix + KindTail(qc.kind);
  std::string suffix;
  // The first pass tries no suffix, and each pass that finds a name taken sets the next: "-2",
  // then "-3". One existing file of the three is enough to move them all on, so a leftover chart
  // alone also sends the two CSV files to the next suffix.
  for (int k = 2;; ++k) {
    std::error_code ignored;
    bool taken = false;
    for (const char* name : {"QCLIMITS", "QCPOINTS"})
      taken = taken || std::filesystem::exists(outDir + name + tail + suffix + ".csv", ignored);
    taken = taken || std::filesystem::exists(outDir + "QCCHART" + tail + suffix + ".pdf", ignored);
    if (!taken) break;
    suffix = "-" + std::to_string(k);
  }
  // One page's points at a time, each gone once its page is drawn.
  const std::string pdf =
      ControlChartPdf(qc.series.size(), [&](size_t k) { return ChartPage(qc, qc.series[k]); },
                      {"QC " + qc.code + " " + qc.matrix + KindTail(qc.kind), CreatorName()});
  // The charts are drawn by now, before any file is made, so a failure in drawing leaves nothing
  // to clear away. The list holds the paths the writers return, not those expected, because a
  // writer may have settled on another name; removal and the printed "written:" lines both depend
  // on that.
  std::vector<std::string> written;
  try {
    written.push_back(WriteNewFile(outDir, "QCLIMITS" + tail + suffix + ".csv", LimitsCsv(qc)));
    {
      // The points of a long history go to the file as they are written out, never held whole; a file
      // of the name that appeared meanwhile stays, and these take the name with "-2".
      FileWrittenInPieces points(outDir + "QCPOINTS" + tail + suffix + ".csv");
      WritePointsCsv(qc, [&](std::string_view piece) { points.Write(piece); });
      written.push_back(points.CommitAsNewFile());
    }
    written.push_back(WriteNewFile(outDir, "QCCHART" + tail + suffix + ".pdf", pdf));
  } catch (const Failure&) {
    // The three belong together: a matrix has all of them or none (a full disk leaves none).
    for (const std::string& path : written) RemoveFile(path);
    // Thrown on so that RunQcCommandAt reports it and ends with status 1. Files of matrices or
    // kinds finished earlier in the run stay, since each call answers only for its own three.
    throw;
  }
  return written;
}

// The text brings its own leading blank, so it can be appended to a message whether or not a date
// was given.
std::string Since(const QcRequest& request) {
  return request.since ? " since " + CalendarDateText(*request.since) : "";
}

// Everything the command reads of a method: its surrogate history and its MS/MSD history.
struct MethodHistory {
  // Without a value when the method's surrogate data could not be found. That alone does not end
  // the command, as spike results may still be there.
  std::optional<MethodSurrogates> method;
  SurrogateHistory surrogates;
  std::vector<SpikeHistoryRow> spikes;
  // Tells a method without any surrogate source from one whose sources yielded no samples; the two
  // get different messages.
  bool anySurrogateSource = false;
};

// Gathers both histories once, so that AnalyseAll can go through the matrices without asking the
// database again. A null store is allowed and leaves the hold files on the disk as the only
// source.
MethodHistory ReadMethodHistory(const QcRequest& request, const std::string& filesDir, ResultsStore* store) {
  MethodHistory h;
  // The water list supplies the title and the number of surrogates. The names printed for another
  // matrix are read again in AnalyseAll.
  h.method = ReadMethodSurrogates(filesDir, request.code, "water");
  // Without surrogate names there are no columns to read, so hold files are not even looked for;
  // spike results are still fetched below.
  const bool hasSurrogates = h.method && !h.method->names.empty();
  const std::vector<std::string> onDisk =
      hasSurrogates ? HoldFileNames(filesDir, request.code) : std::vector<std::string>{};
  // The results database, when there is one: the hold files kept in it (also those no longer on the
  // disk, read before those on it), the recoveries of every printed report at full precision, and the
  // MS/MSD results.
  std::vector<HoldSource> kept;
  std::vector<HistoryRow> stored;
  if (store) {
    if (hasSurrogates) {
      for (HoldSource& file : store->ImportedHoldFiles(request.code)) {
        // Names are compared in upper case, so a file stored as "surrhold.vo" and one on the disk
        // as "SURRHOLD.VO" count as one and its samples are not counted twice.
        auto same = [&](const std::string& name) { return Upper(name) == Upper(file.name); };
        const bool there = std::any_of(onDisk.begin(), onDisk.end(), same) ||
                           std::any_of(kept.begin(), kept.end(), [&](const HoldSource& k) { return same(k.name); });
        // A copy in the database is used only when no file of its name is on the disk or already
        // kept. Inserting at the front turns the order round: files the store gives as A, B, C are
        // read as C, B, A.
        if (!there) kept.insert(kept.begin(), std::move(file));
      }
      stored = store->SurrogateRecoveries(request.code);
    }
    // Each spiked sample is brought down to one row before the date test, so --since looks at the
    // row that was chosen and does not influence the choice. This stands outside the surrogate
    // test because a method without surrogates can still have spike limits.
    for (SpikeHistoryRow& row : OnePerSpikedSample(store->SpikeRecoveries(request.code)))
      if (!request.since || row.sortDate >= *request.since) h.spikes.push_back(std::move(row));
  }
  // Worked out here because kept is emptied further down.
  h.anySurrogateSource = !onDisk.empty() || !kept.empty() || !stored.empty();
  if (hasSurrogates) {
    const int surrogates = static_cast<int>(h.method->names.size());
    SurrogateHistoryReader reader(surrogates);
    size_t keptLines = 0;
    for (const HoldSource& file : kept) keptLines += file.lines.size();
    reader.Expect(keptLines);
    for (const HoldSource& file : kept) {
      reader.BeginFile(file.name);
      for (const std::string& line : file.lines) reader.Line(line);
    }
    // Swapping with an empty temporary gives the memory back at once, which clear() does not
    // promise. Nothing may use kept after this.
    std::vector<HoldSource>().swap(kept);
    // The rows hold all the history needs of the lines: no file is held whole.
    ReadHoldFiles(filesDir, onDisk, reader);
    // The same starting date goes to both steps, so rows from hold files and rows from the
    // database are cut at the same day.
    h.surrogates = WithStoredRecoveries(reader.Finish(request.since), stored, surrogates, request.since);
  }
  return h;
}

// Every kind of QC of every matrix there is data of (or of the matrix asked for), the surrogates first,
// each given to `each` as it is made (so that one matrix's points are in memory at a time); returns how
// many there were.
int AnalyseAll(const QcRequest& request, const std::string& filesDir, const MethodHistory& h, const std::string& where,
               std::ostream& err, const std::function<void(const MatrixQc&)>& each) {
  // Counts the calls made to each, not the matrices: water with surrogates, spike recoveries and
  // RPDs counts 3. The callers take 0 to mean that there was nothing to do.
  int all = 0;
  const std::string title = h.method ? h.method->title : "";
  const bool hasSurrogates = h.method && !h.method->names.empty();
  std::vector<std::string> matrices = request.matrix ? std::vector<std::string>{*request.matrix}
                                                     : MatricesOf(h.surrogates);
  // Adds the matrices known only from spikes, keeping the order and without repeats: surrogates of
  // water and soil with spikes of soil and air give water, soil, air.
  if (!request.matrix)
    for (const std::string& m : MatricesOf(h.spikes))
      if (std::find(matrices.begin(), matrices.end(), m) == matrices.end()) matrices.push_back(m);
  for (const std::string& matrix : matrices) {
    bool any = false;
    if (hasSurrogates) {
      // The surrogates named as the name list of this matrix names them.
      MatrixQc qc = AnalyseMatrix(h.surrogates, ReadMethodSurrogates(filesDir, request.code, matrix).value_or(*h.method),
                                  request.code, matrix);
      // A matrix present only through spikes, or one asked for without surrogate data, has no
      // samples here and is passed over without a table or files.
      if (qc.samples > 0) {
        each(qc);
        ++all;
        any = true;
      }
    }
    for (const QcKind kind : {QcKind::SpikeRecovery, QcKind::Rpd}) {
      MatrixQc qc = AnalyseSpikes(h.spikes, kind, request.code, title, matrix);
      // Both tests are needed: samples may be there while no compound has a series to chart.
      if (qc.samples > 0 && !qc.series.empty()) {
        each(qc);
        ++all;
        any = true;
      }
    }
    // Said only for a matrix asked for by name. When none was named, the caller gives its own
    // message on a count of 0, which is why it tests request.matrix first and the user does not
    // read the same thing twice.
    if (!any && request.matrix)
      err << "chemrep qc: no " << matrix << " samples of " << request.code << " " << where << Since(request)
          << "; nothing to chart\n";
  }
  return all;
}

std::string TimeFrozen(Clock& clock) { return IsoTimeText(clock.Now()); }

CalendarDate Today(Clock& clock) {
  // The clock is read once, so year, month and day belong to the same moment even around midnight.
  const DateTime now = clock.Now();
  return CalendarDate{now.year, now.month, now.day};
}

}  // namespace

// Supplies the real clock and the login name. RunQcCommandAt takes both as arguments, so the time
// and name stamped on a freeze depend on its caller alone.
int RunQcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SystemClock clock;
  return RunQcCommandAt(args, out, err, clock, LoginName());
}

// Parses and checks first, then takes one of three ways: print the stored freezes, freeze limits
// from the history, or write tables and charts. Returns 2 for a refused command line, 1 when
// something is missing or fails, and 0 otherwise. Results go to out, and refusals and remarks to
// err.
int RunQcCommandAt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Clock& clock,
                 const std::string& login) {
  for (const std::string& arg : args) {
    // Looked for among all the arguments before parsing, so a line that would otherwise be refused
    // still gets the help and status 0.
    if (arg == "--help" || arg == "-h") {
      out << kUsage
          << "Sets in-house control limits per matrix: of each surrogate from the archived surrogate hold files\n"
             "(SR<digits>.CODE) and the current SURRHOLD.CODE, and of each spiked compound from the MS/MSD\n"
             "reports and Form IIIs the results database keeps (its MS and MSD recoveries, and their RPD with\n"
             "an upper limit only): n, mean, standard deviation, warning limits (mean +/- 2 sd) and control\n"
             "limits (mean +/- 3 sd; a lower limit below 0 is 0), provisional with fewer than 20 values. Writes\n"
             "QCLIMITS-CODE-matrix.csv, QCPOINTS-CODE-matrix.csv and the control charts QCCHART-CODE-matrix.pdf\n"
             "(one page per surrogate; -spike and -rpd files for the MS/MSD) into DIR (default: here), never\n"
             "replacing an earlier run (-2, -3 ... are added), and prints the limits. Without --matrix every\n"
             "matrix with samples is done. The files are found in --files DIR, else in the directory of the\n"
             "reference files that CHEMREP.CFG here names. When the results database (--database, else\n"
             "$CHEMREP_DATABASE, else CHEMREP.DB there) keeps printed reports, their recoveries are taken from\n"
             "it at full precision, and the hold files kept by chemrep store import count even when they are no\n"
             "longer on the disk.\n"
             "--freeze keeps the limits of now in the database as the laboratory's, with their n, the dates of\n"
             "the values and who froze them when, for the samples analysed from --effective DATE on (default:\n"
             "today); a report printed then warns of a value outside them. --limits prints every freeze.\n"
             "Exit status 1 when there is nothing to chart.\n";
      return 0;
    }
  }
  QcRequest request;
  std::string why;
  if (!ParseQcRequest(args, request, why)) {
    err << "chemrep qc: " << why << "\n" << kUsage;
    return 2;
  }
  // The other two ways make no table or chart files, so for them the output directory need not
  // exist. It is tested before the history is read, so a wrong directory is told at once.
  const bool writesFiles = !request.freeze && !request.limits;
  if (writesFiles && !IsWritableDirectory(request.outDir)) {
    err << "chemrep qc: " << request.outDir << " is no directory that can be written\n";
    return 1;
  }
  try {
    const std::string filesDir = FilesDirectory(request);
    const std::unique_ptr<ResultsStore> store = OpenStoreIfAny(request, filesDir, err);
    // Charts can be made from hold files alone, but freezes live only in the database, so here a
    // missing store ends the command. Past this point both ways may use store without a test.
    if ((request.freeze || request.limits) && !store) {
      err << "chemrep qc: " << (request.freeze ? "--freeze" : "--limits")
          << " needs the results database (CHEMREP.DB in " << Shown(filesDir)
          << ", --database or $CHEMREP_DATABASE), and there is none\n";
      return 1;
    }
    if (request.limits) {
      std::vector<FrozenLimits> frozen = store->FrozenLimitsOf(request.code);
      if (request.matrix)
        std::erase_if(frozen, [&](const FrozenLimits& f) { return f.matrix != *request.matrix; });
      if (frozen.empty()) {
        out << "No limits of " << request.code << (request.matrix ? " " + *request.matrix : "")
            << " have been frozen.\n";
        // Having no freeze yet is a valid answer to the question, so the status is 0.
        return 0;
      }
      out << FrozenLimitsTable(frozen);
      out << "LCL UCL: control limits, mean -/+ 3 sd (an RPD: mean + 3 sd). The newest freeze in effect on the\n"
             "date a sample was analysed judges it.\n";
      return 0;
    }
    const MethodHistory history = ReadMethodHistory(request, filesDir, store.get());
    // This and the next two tests go from the broadest lack to the narrowest: no method, a method
    // without surrogates, surrogates without any source. Each also requires that there be no spike
    // results, since those alone are enough to go on with. The second relies on the first only in
    // its message, as it tests the optional again before using it.
    if (!history.method && history.spikes.empty()) {
      err << "chemrep qc: no surrogate file SURROGAT." << request.code << " in " << Shown(filesDir) << ": "
          << request.code << " is no method here\n";
      return 1;
    }
    if ((!history.method || history.method->names.empty()) && history.spikes.empty()) {
      err << "chemrep qc: SURROGAT." << request.code << " has no surrogates and the database no MS/MSD of it; "
          << "nothing to chart\n";
      return 1;
    }
    if (!history.anySurrogateSource && history.spikes.empty()) {
      err << "chemrep qc: no surrogate hold files of " << request.code << " in " << Shown(filesDir)
          << " (SURRHOLD." << request.code << " or SR<digits>." << request.code << ")"
          << (store ? " and no MS/MSD in the database" : "") << "; nothing to chart\n";
      return 1;
    }
    // Notes from the reading are remarks, not failures, and the command goes on.
    for (const std::string& note : history.surrogates.notes) err << "chemrep qc: " << note << "\n";
    const std::string where = store ? "in the hold files or the database" : "in the hold files";
    if (request.freeze) {
      // Time and effective date are fixed once, before the analysis, so all limits of one freeze
      // carry the same stamp however long the work takes.
      const std::string at = TimeFrozen(clock);
      const CalendarDate effective = request.effective.value_or(Today(clock));
      // Limits are collected from all matrices and stored in one call, so a failure halfway
      // through the analysis freezes none of them.
      std::vector<FrozenLimits> frozen;
      const int analysed = AnalyseAll(request, filesDir, history, where, err, [&](const MatrixQc& qc) {
        for (FrozenLimits& f : FreezeAll(qc)) {
          f.effective = effective;
          f.frozenBy = login;
          f.frozenAt = at;
          frozen.push_back(std::move(f));
        }
      });
      if (analysed == 0) {
        if (!request.matrix)
          err << "chemrep qc: no samples of " << request.code << " " << where << Since(request)
              << "; nothing to freeze\n";
        return 1;
      }
      // Not the same as no samples: a series with a single value is analysed but has no standard
      // deviation, and so no limits to freeze.
      if (frozen.empty()) {
        err << "chemrep qc: no series of " << request.code << " has limits yet (each needs two values); nothing "
            << "frozen\n";
        return 1;
      }
      // Stored before the trail is written and the table printed, so a failure here leaves neither
      // a trail entry nor output that claims a freeze.
      store->FreezeLimits(frozen);
      // The trail has each freeze: the limits as the table prints them, and their digest.
      const std::string table = FrozenLimitsTable(frozen);
      const std::string many = frozen.size() == 1 ? " limit" : " limits";
      // The digest is taken over the very text printed below, so the printed table can be checked
      // against the trail. A change to the layout of the table changes the digest too.
      RecordQcLimitsFrozen({filesDir + kAuditLogName, store.get(), login, clock.Now()}, request.code,
                           request.matrix.value_or("every matrix"), "the database's frozen limits", Sha256Hex(table),
                           {std::to_string(frozen.size()) + many, "effective " + CalendarDateText(effective)});
      out << table;
      out << "frozen: " << frozen.size() << (frozen.size() == 1 ? " limit" : " limits") << " of " << request.code
          << ", for samples analysed from " << CalendarDateText(effective) << " on\n";
      return 0;
    }
    // Turns false once a spike or RPD table has been printed; the closing legend then says
    // "values" instead of "recoveries".
    bool onlySurrogates = true;
    int written = 0;
    const int charted = AnalyseAll(request, filesDir, history, where, err, [&](const MatrixQc& qc) {
      // Counts tables, not files: it puts a blank line between tables and none before the first.
      if (written++ > 0) out << "\n";
      out << SummaryTable(qc);
      // The files are written after their table has been printed, so if writing fails the table is
      // already out but no "written:" line follows it.
      for (const std::string& path : WriteMatrixFiles(qc, request.outDir)) out << "written: " << path << "\n";
      onlySurrogates = onlySurrogates && qc.kind == QcKind::Surrogate;
    });
    if (charted == 0) {
      if (!request.matrix)
        err << "chemrep qc: no samples of " << request.code << " " << where << Since(request)
            << "; nothing to chart\n";
      return 1;
    }
    out << "LWL UWL: mean -/+ 2 sd  LCL UCL: mean -/+ 3 sd  >WL >CL: " << (onlySurrogates ? "recoveries" : "values")
        << " outside them\n";
  } catch (const Failure& f) {
    err << "chemrep qc: " << f.detail << (f.fileName.empty() ? "" : " (" + f.fileName + ")") << "\n";
    return 1;
  } catch (const StoreFailure& f) {
    // A separate branch because a StoreFailure gives its text through what(), not as the detail
    // and file name of a Failure. It comes from queries or the storing of a freeze, as failures to
    // open were dealt with in OpenStoreIfAny.
    err << "chemrep qc: " << f.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace chemrep
