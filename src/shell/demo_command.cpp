// Copies the demo laboratory into a directory of the analyst's, so an installed CHEMREP can be tried at once
// without changing the installed files.
#include "shell/demo_command.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "lab/matrix_spike_file.h"
#include "lab/ms_msd.h"
#include "lab/spike_history.h"
#include "platform/digest.h"
#include "shell/results_command.h"
#include "store/results_store.h"

namespace chemrep {
namespace fs = std::filesystem;
namespace {

// The source tree a build folder was made from, as its CMakeCache.txt names it ("" when none).
fs::path SourceTreeOfBuildFolder(const fs::path& buildFolder) {
  std::ifstream cache(buildFolder / "CMakeCache.txt");
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(cache, line);) {
    if (line.rfind(key, 0) != 0) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.substr(key.size());
  }
  return {};
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// True when inner is outer or lies below it (both as they are on the disk, links followed).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  const fs::path in = fs::weakly_canonical(inner, ec);
  if (ec) return false;
  const fs::path out = fs::weakly_canonical(outer, ec);
  if (ec) return false;
  auto i = in.begin();
  for (auto o = out.begin(); o != out.end(); ++o, ++i) {
    if (o->empty()) continue;  // the empty last part of a path ending in "/"
    if (i == in.end() || *i != *o) return false;
  }
  return true;
}

// Takes away what a failed copy left: everything in a directory that was empty before, or the
// directory itself when the copy made it.
void TakeAwayCopy(const fs::path& target, bool madeTarget) {
  std::error_code ec;
  if (madeTarget) {
    fs::remove_all(target, ec);
    return;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(target, ec)) fs::remove_all(entry.path(), ec);
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo's season of matrix spikes (MSHIST.VO), computed as the MS/MSD report computes them and kept
// as printed MS/MSD reports, so that its QC has spike recoveries and RPDs to chart. Returns how many.
int KeepDemoSpikeHistory(ResultsStore& store, const fs::path& lab, std::ostream& err) {
  const fs::path listing = lab / "MSHIST.VO", spikeFile = lab / "MATRIX.VO";
  std::error_code ec;
  if (!fs::is_regular_file(listing, ec) || !fs::is_regular_file(spikeFile, ec)) return 0;
  const MatrixSpikeFile spikes = ParseSpikeList(FileText(spikeFile), spikeFile.string());
  std::vector<std::string> problems;
  const std::vector<SpikedRuns> runs = ParseSpikeHistoryListing(FileText(listing), spikes.size(), problems);
  for (const std::string& problem : problems) err << "chemrep demo: MSHIST.VO " << problem << "\n";
  int kept = 0;
  for (const SpikedRuns& r : runs) {
    PrintedReport printed;
    printed.kind = ReportKind::MsMsdReport;
    // Printed on the evening of the day analysed, as the demo's history has it.
    const std::optional<CalendarDate> day = ReadCalendarDate(r.dateAnalysed);
    const std::string mdy = day ? CalendarDateText(*day) : "12-01-2026";
    printed.printedAt = mdy.substr(6, 4) + "-" + mdy.substr(0, 2) + "-" + mdy.substr(3, 2) + "T17:00:00-05:00";
    printed.login = "demo";
    printed.destination = "LPT1.PRN";
    printed.programVersion = CHEMREP_VERSION;
    printed.printedSha256 = Sha256Hex(r.sampleId + " " + r.dateAnalysed);
    const MsMsdSample sample{r.sampleId, r.matrixCode, "VO", "V", r.dateAnalysed, r.sampleId + ".VO",
                             r.sampleId + "MS.VO", r.sampleId + "MSD.VO", 1.0f};
    store.Store(ReportRecordOf(printed, sample, ComputeMsMsd(spikes, r.sample, r.ms, r.msd)));
    ++kept;
  }
  return kept;
}

}  // namespace

std::vector<fs::path> DemoLocations(const fs::path& executable) {
  const fs::path bin = executable.parent_path();
  std::error_code ec;
  if (fs::is_regular_file(bin / "CMakeCache.txt", ec)) {
    const fs::path source = SourceTreeOfBuildFolder(bin);
    if (!source.empty()) return {source / "demo"};
  }
  std::vector<fs::path> locations{(bin / CHEMREP_DEMO_FROM_BIN).lexically_normal()};
  const fs::path configured = fs::path(CHEMREP_INSTALLED_DEMO).lexically_normal();
  if (configured != locations.front()) locations.push_back(configured);
  return locations;
}

std::optional<fs::path> FindDemo(const std::vector<fs::path>& locations) {
  for (const fs::path& place : locations) {
    std::error_code ec;
    if (fs::is_directory(place, ec)) return place;
  }
  return std::nullopt;
}

bool IsLeftByARun(const std::string& fileName) {
  // LPT1.PRN takes the printed reports, SRxxnnnn.WKS is a surrogate report's worksheet, NAMES.TMP and
  // .chemrep-*.tmp are written on the way to a saved file. The archived hold files SRnnnnnn.xx are the
  // demo's history of surrogate recoveries and are copied.
  const bool worksheet = StartsWith(fileName, "SR") && fileName.size() > 4 &&
                         fileName.compare(fileName.size() - 4, 4, ".WKS") == 0;
  return fileName == "LPT1.PRN" || fileName == "AUDIT.LOG" || fileName == "NAMES.TMP" || worksheet ||
         StartsWith(fileName, ".chemrep-") || StartsWith(fileName, "CHEMREP.DB");
}

int CopyDemo(const fs::path& demo, const fs::path& target, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const bool existed = fs::exists(target, ec);
  if (existed && !fs::is_directory(target, ec)) {
    err << "chemrep demo: " << target.string() << " is not a directory\n";
    return kDemoUsage;
  }
  if (existed && !fs::is_empty(target, ec)) {
    err << "chemrep demo: " << target.string()
        << " is not empty; name a new or empty directory, so that no file of yours is replaced\n";
    return kDemoUsage;
  }
  if (IsWithin(target, demo)) {
    err << "chemrep demo: " << target.string() << " is inside the demo laboratory " << demo.string() << "\n";
    return kDemoUsage;
  }
  if (!existed && !fs::create_directories(target, ec) && ec) {
    err << "chemrep demo: cannot make the directory " << target.string() << ": " << ec.message() << "\n";
    return kDemoFailed;
  }

  fs::path failedOn;
  for (auto it = fs::recursive_directory_iterator(demo, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& from = it->path();
    if (IsLeftByARun(from.filename().string())) {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    const fs::path to = target / fs::relative(from, demo, ec);
    if (ec) break;
    if (it->is_directory(ec)) {
      fs::create_directory(to, ec);
      if (!ec) fs::permissions(to, fs::perms::owner_all, fs::perm_options::add, ec);
    } else {
      fs::copy_file(from, to, fs::copy_options::none, ec);
      // The copy is the analyst's to change, whatever the installed file's mode.
      if (!ec) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (ec) {
      failedOn = from;
      break;
    }
  }
  if (ec) {
    err << "chemrep demo: cannot copy " << (failedOn.empty() ? demo : failedOn).string() << " into "
        << target.string() << ": " << ec.message() << "; nothing was copied\n";
    TakeAwayCopy(target, !existed);
    return kDemoFailed;
  }
  // The season of archived hold files is the demo's history in its results database too.
  try {
    std::ostringstream imported;
    const std::unique_ptr<ResultsStore> store = OpenResultsStore((target / kResultsDatabaseName).string(), "");
    ImportArchivedHoldFiles(*store, target.string() + "/", imported);
    KeepDemoSpikeHistory(*store, target, err);
  } catch (const std::exception& e) {
    err << "chemrep demo: the demo's QC history was not kept in " << kResultsDatabaseName << ": " << e.what()
        << "\n";
  }
  out << "The demo laboratory is now in " << target.string() << ".\n"
      << "Start CHEMREP there: cd " << target.string() << " && chemrep\n";
  return kDemoCopied;
}

int RunDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string usage = "Usage: chemrep demo DIR   (DIR: a new or empty directory)\n";
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << usage << "Copies the demo laboratory into DIR, to try CHEMREP there.\n";
    return kDemoCopied;
  }
  if (args.size() != 1 || args[0].empty() || (args[0].size() > 1 && args[0][0] == '-')) {
    err << "chemrep demo: "
        << (args.empty() ? "name the directory to copy the demo laboratory into"
            : args.size() > 1 ? "one directory only"
                              : "unknown option " + args[0])
        << "\n"
        << usage;
    return kDemoUsage;
  }
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const std::vector<fs::path> locations = DemoLocations(self);
  const std::optional<fs::path> demo = FindDemo(locations);
  if (!demo) {
    err << "chemrep demo: the demo laboratory is not installed; looked in";
    for (const fs::path& place : locations) err << " " << place.string();
    err << "\n";
    return kDemoFailed;
  }
  return CopyDemo(*demo, args[0], out, err);
}

}  // namespace chemrep
