// Sets a method's surrogate control limits from its recovery history and writes them with control charts.
#include "shell/qc_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "config/settings_file.h"
#include "core/name_list.h"
#include "core/settings.h"
#include "lab/surrogate_history.h"
#include "paper/control_chart.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "reports/surrogate_history.h"
#include "reports/surrogate_qc.h"
#include "shell/command_line.h"
#include "store/results_store.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

constexpr const char* kUsage =
    "Usage: chemrep qc CODE [--matrix water|soil|air] [--since MM-DD-YYYY] [-o DIR] [--files DIR] [--database DB]\n";

struct QcRequest {
  std::string code;
  std::optional<std::string> matrix;
  std::optional<CalendarDate> since;
  std::string outDir = "./";
  std::optional<std::string> filesDir;
  std::optional<std::string> database;
};

std::string AsDirectory(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

bool ParseQcRequest(const std::vector<std::string>& args, QcRequest& request, std::string& why) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool needsValue = arg == "--matrix" || arg == "--since" || arg == "-o" || arg == "--output" ||
                            arg == "--files" || arg == "--database";
    if (needsValue && (i + 1 >= args.size() || args[i + 1].empty())) {
      why = arg + (arg == "--matrix"     ? " needs water, soil or air"
                   : arg == "--since"    ? " needs a date MM-DD-YYYY"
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
    } else if (arg == "--since") {
      request.since = ReadCalendarDate(args[++i]);
      if (!request.since || Trim(args[i]).size() != 10) {
        why = "--since needs a date MM-DD-YYYY, not " + args[i];
        return false;
      }
    } else if (arg == "-o" || arg == "--output") {
      request.outDir = AsDirectory(args[++i]);
    } else if (arg == "--files") {
      request.filesDir = AsDirectory(args[++i]);
    } else if (arg == "--database") {
      request.database = args[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      why = "unknown option " + arg;
      return false;
    } else if (request.code.empty()) {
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
  if (!ValidListCode(request.code)) {
    why = "a list code is two letters or digits, not " + request.code;
    return false;
  }
  return true;
}

bool IsWritableDirectory(const std::string& dir) {
  struct stat st{};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// The directory of the method's files: --files, else FilesDir of CHEMREP.CFG here, else here.
std::string FilesDirectory(const QcRequest& request) {
  if (request.filesDir) return *request.filesDir;
  Settings settings;
  ReadSettingsFile(settings);
  return settings.FilesDir;
}

// The results database of the laboratory when it has one: none named, none there yet (a query makes
// no database file) or one that cannot be opened (said on err) leave the hold files alone.
std::unique_ptr<ResultsStore> OpenStoreIfAny(const QcRequest& request, const std::string& filesDir, std::ostream& err) {
  const std::string named = ChosenDatabase(request.database);
  if (named == "none") return nullptr;
  std::error_code ignored;
  if (named.rfind("postgres", 0) != 0 &&
      !std::filesystem::exists(named.empty() ? filesDir + kResultsDatabaseName : named, ignored))
    return nullptr;
  try {
    return OpenResultsStore(named, filesDir);
  } catch (const StoreFailure& f) {
    err << "chemrep qc: " << f.what() << "; the hold files alone are read\n";
    return nullptr;
  }
}

std::string Shown(const std::string& dir) { return dir.empty() ? "the current directory" : dir; }

ControlChartPage ChartPage(const MatrixQc& qc, const SurrogateQc& s) {
  ControlChartPage page;
  page.title = qc.code + (qc.title.empty() ? "" : "  " + qc.title) + "  -  " + qc.matrix;
  page.subtitle = s.name;
  if (!qc.firstDate.empty()) page.subtitle += "     analysed " + qc.firstDate + " to " + qc.lastDate;
  page.subtitle += "     n = " + std::to_string(s.limits.n);
  page.axisLabel = "% recovery";
  for (const QcPoint& p : s.points)
    page.points.push_back(
        {p.recovery, p.sample, p.flags.outsideWarning, p.flags.outsideControl, p.flags.trend != Trend::None});
  if (!s.points.empty()) {
    page.firstLabel = s.points.front().date;
    page.lastLabel = s.points.back().date;
    page.mean = s.limits.mean;
  }
  if (s.limits.HasLimits()) {
    page.limits = ChartLimits{s.limits.lowerWarning, s.limits.upperWarning, s.limits.lowerControl,
                              s.limits.upperControl};
    page.note = "mean " + QcFigure(s.limits.mean) + ", sd " + QcFigure(*s.limits.sd);
  } else {
    page.note = "no limits: they need at least two recoveries";
  }
  if (s.limits.provisional)
    page.note += "     provisional limits: fewer than " + std::to_string(kRecoveriesForFinalLimits) + " recoveries";
  return page;
}

// The three files of a matrix, under one suffix ("", "-2", ...) that none of them has yet, so that the
// files of one run belong together and no earlier run is replaced.
std::vector<std::string> WriteMatrixFiles(const MatrixQc& qc, const std::string& outDir) {
  const std::string tail = "-" + qc.code + "-" + qc.matrix;
  std::string suffix;
  for (int k = 2;; ++k) {
    std::error_code ignored;
    bool taken = false;
    for (const char* name : {"QCLIMITS", "QCPOINTS"})
      taken = taken || std::filesystem::exists(outDir + name + tail + suffix + ".csv", ignored);
    taken = taken || std::filesystem::exists(outDir + "QCCHART" + tail + suffix + ".pdf", ignored);
    if (!taken) break;
    suffix = "-" + std::to_string(k);
  }
  std::vector<ControlChartPage> pages;
  for (const SurrogateQc& s : qc.surrogates) pages.push_back(ChartPage(qc, s));
  const std::string pdf = ControlChartPdf(pages, {"QC " + qc.code + " " + qc.matrix, CreatorName()});
  std::vector<std::string> written;
  try {
    written.push_back(WriteNewFile(outDir, "QCLIMITS" + tail + suffix + ".csv", LimitsCsv(qc)));
    written.push_back(WriteNewFile(outDir, "QCPOINTS" + tail + suffix + ".csv", PointsCsv(qc)));
    written.push_back(WriteNewFile(outDir, "QCCHART" + tail + suffix + ".pdf", pdf));
  } catch (const Failure&) {
    // The three belong together: a matrix has all of them or none (a full disk leaves none).
    for (const std::string& path : written) RemoveFile(path);
    throw;
  }
  return written;
}

}  // namespace

int RunQcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << kUsage
          << "Sets in-house surrogate control limits from the archived surrogate hold files (SR<digits>.CODE)\n"
             "and the current SURRHOLD.CODE of a method: per surrogate and matrix n, mean, standard deviation,\n"
             "warning limits (mean +/- 2 sd) and control limits (mean +/- 3 sd; a lower limit below 0 is 0),\n"
             "provisional with fewer than 20 recoveries. Writes QCLIMITS-CODE-matrix.csv, QCPOINTS-CODE-\n"
             "matrix.csv and the control charts QCCHART-CODE-matrix.pdf (one page per surrogate) into DIR\n"
             "(default: here), never replacing an earlier run (-2, -3 ... are added), and prints the limits.\n"
             "Without --matrix every matrix with samples is done. The files are found in --files DIR, else in\n"
             "the directory of the reference files that CHEMREP.CFG here names. When the results database\n"
             "(--database, else $CHEMREP_DATABASE, else CHEMREP.DB there) keeps printed reports, their\n"
             "recoveries are taken from it at full precision, and the hold files kept by chemrep store import\n"
             "count even when they are no longer on the disk. Exit status 1 when there is nothing to chart.\n";
      return 0;
    }
  }
  QcRequest request;
  std::string why;
  if (!ParseQcRequest(args, request, why)) {
    err << "chemrep qc: " << why << "\n" << kUsage;
    return 2;
  }
  if (!IsWritableDirectory(request.outDir)) {
    err << "chemrep qc: " << request.outDir << " is no directory that can be written\n";
    return 1;
  }
  try {
    const std::string filesDir = FilesDirectory(request);
    const std::optional<MethodSurrogates> method = ReadMethodSurrogates(filesDir, request.code, "water");
    if (!method) {
      err << "chemrep qc: no surrogate file SURROGAT." << request.code << " in " << Shown(filesDir) << ": "
          << request.code << " is no method here\n";
      return 1;
    }
    if (method->names.empty()) {
      err << "chemrep qc: SURROGAT." << request.code << " has no surrogates; nothing to chart\n";
      return 1;
    }
    std::vector<HoldSource> sources = ReadHoldSources(filesDir, request.code);
    // The results database, when there is one: the hold files kept in it (also those no longer on the
    // disk) and the recoveries of every printed report at full precision.
    std::vector<HistoryRow> stored;
    if (const std::unique_ptr<ResultsStore> store = OpenStoreIfAny(request, filesDir, err)) {
      for (HoldSource& kept : store->ImportedHoldFiles(request.code)) {
        const bool onDisk = std::any_of(sources.begin(), sources.end(),
                                        [&](const HoldSource& s) { return Upper(s.name) == Upper(kept.name); });
        if (!onDisk) sources.insert(sources.begin(), std::move(kept));
      }
      stored = store->SurrogateRecoveries(request.code);
    }
    if (sources.empty() && stored.empty()) {
      err << "chemrep qc: no surrogate hold files of " << request.code << " in " << Shown(filesDir)
          << " (SURRHOLD." << request.code << " or SR<digits>." << request.code << "); nothing to chart\n";
      return 1;
    }
    const int surrogates = static_cast<int>(method->names.size());
    const SurrogateHistory history = WithStoredRecoveries(ReadSurrogateHistory(sources, surrogates, request.since),
                                                          stored, surrogates, request.since);
    for (const std::string& note : history.notes) err << "chemrep qc: " << note << "\n";
    const std::vector<std::string> matrices =
        request.matrix ? std::vector<std::string>{*request.matrix} : MatricesOf(history);
    int charted = 0;
    for (const std::string& matrix : matrices) {
      // The surrogates named as the name list of this matrix names them.
      const MatrixQc qc = AnalyseMatrix(history, ReadMethodSurrogates(filesDir, request.code, matrix).value_or(*method),
                                        request.code, matrix);
      if (qc.samples == 0) {
        err << "chemrep qc: no " << matrix << " samples of " << request.code << " in the hold files"
            << (request.since ? " since " + CalendarDateText(*request.since) : "") << "; nothing to chart\n";
        continue;
      }
      if (charted++ > 0) out << "\n";
      out << SummaryTable(qc);
      for (const std::string& path : WriteMatrixFiles(qc, request.outDir)) out << "written: " << path << "\n";
    }
    if (charted > 0) out << "LWL UWL: mean -/+ 2 sd   LCL UCL: mean -/+ 3 sd   >WL >CL: recoveries outside them\n";
    if (charted == 0) {
      if (!request.matrix)
        err << "chemrep qc: no samples of " << request.code << " in the hold files"
            << (request.since ? " since " + CalendarDateText(*request.since) : "") << "; nothing to chart\n";
      return 1;
    }
  } catch (const Failure& f) {
    err << "chemrep qc: " << f.detail << (f.fileName.empty() ? "" : " (" + f.fileName + ")") << "\n";
    return 1;
  } catch (const StoreFailure& f) {
    err << "chemrep qc: " << f.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace chemrep
