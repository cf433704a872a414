// The real program killed (SIGKILL) at random moments while it saves each kind of file: after every
// kill the file holds exactly its old bytes or exactly its new ones, and nothing is left beside it that
// a later run could take for data.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "core/audit_log.h"

namespace chemrep::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kDown = "\x1b[B";
const std::string kToConfig = kDown + kDown + kDown + kDown + kDown + "\r";
const std::string kToFiles = kDown + kDown + kDown + kDown + "\r";

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::optional<std::string> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The results database is the program's own file, opened at start-up (with SQLite's files beside it).
    if (name.rfind("CHEMREP.DB", 0) != 0) names.insert(name);
  }
  return names;
}

struct Save {
  const char* what;
  const char* file;
  std::string keys;  // from the title screen to the end of the dialogue, typed ahead at once
};

// The program in a terminal of 80 x 25 on the lab directory, the keys typed ahead. It is killed at
// `killAt`, or (without it) as soon as `file` differs from `old`; returns when the kill came.
Clock::duration RunAndKill(const fs::path& lab, const std::string& keys, std::optional<Clock::duration> killAt,
                           const fs::path& file, const std::string& old) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(lab.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    ::execl(CHEMREP_BINARY, "chemrep", "--printer", "LPT1.PRN", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const Clock::time_point start = Clock::now();
  ssize_t ignored = ::write(master, keys.data(), keys.size());
  (void)ignored;
  const Clock::time_point giveUp = start + std::chrono::seconds(10);
  Clock::time_point killedAt;
  for (;;) {
    // The terminal's output is read all the time, so the program never waits on a full terminal.
    pollfd out{master, POLLIN, 0};
    if (::poll(&out, 1, 0) > 0) {
      char buf[65536];
      if (::read(master, buf, sizeof buf) < 0) {
      }
    }
    const Clock::time_point now = Clock::now();
    const bool due = killAt ? now - start >= *killAt : Bytes(file).value_or("") != old;
    if (due || now > giveUp) {
      killedAt = now;
      ::kill(pid, SIGKILL);
      break;
    }
    if (killAt) std::this_thread::yield();
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return killedAt - start;
}

TEST(CrashSafety, AKilledSaveLeavesTheOldFileOrTheNewOneAndNoTemporaryFile) {
  const fs::path demo = fs::path(CHEMREP_SOURCE_DIR) / "demo";
  const fs::path base = fs::temp_directory_path() / ("chemrep-kill-" + std::to_string(::getpid()));
  fs::remove_all(base);
  const int namesEntries = static_cast<int>(fs::file_size(demo / "NAMES.BNW") / 88);
  const std::vector<Save> saves = {
      {"settings", "CHEMREP.CFG", kToConfig + "\r" + "\rquan/\r\r\r50\r" + Repeat("\r", 6) + "Y"},
      {"printer codes", "PRINTER.CFG", kToConfig + kDown + "\r" + "7,\r" + Repeat("\r", 10) + "Y"},
      {"EPA header", "CHEMREP.EPA", kToConfig + kDown + kDown + "\r" + "NEW LAB\r" + Repeat("\r", 9) + "Y"},
      {"name list after an insert", "NAMES.BNW",
       kToFiles + kDown + kDown + "\r" + "bn\rw\r " + "i10\rBENZENE\rB01\r71-43-2\r" + Repeat("k", namesEntries) + "y"},
      {"created name list", "NAMES.BNW", kToFiles + "\r" + "bn\rw\r\r" + "10\rUG/L\rBENZENE\rB01\r71-43-2\r1\r0\r"},
      {"matrix spike file", "MATRIX.VO", kToFiles + Repeat(kDown, 5) + "\r" + "vo\rn\r " + "4\rTCE\rTCE\r50\r0\r"},
      {"surrogate file", "SURROGAT.VO", kToFiles + Repeat(kDown, 4) + "\r" + "v\rvo\r1\r2\r50\r50\r"},
      {"batch file", "BATCH.CRP",
       kToFiles + Repeat(kDown, 7) + "\r" + "VOA01.VO\r" + Repeat("x\r", 8) + "w\r1\r1\r" + "\ry "},
      {"letterhead", "REPORTS.FRM", kToFiles + Repeat(kDown, 6) + "\r" + "NEW LAB\r" + Repeat("\r", 7)},
  };
  constexpr int kKillsPerFile = 25;
  std::mt19937 random(20261223);
  int kills = 0, halfOrMixed = 0, temporaries = 0, leftByKill = 0;
  std::ostringstream table;
  for (const Save& save : saves) {
    SCOPED_TRACE(save.what);
    const std::string old = *Bytes(demo / save.file);
    const fs::path lab = base / "lab";
    auto freshLab = [&] {
      fs::remove_all(lab);
      fs::create_directories(base);
      fs::copy(demo, lab, fs::copy_options::recursive);
    };
    // The dialogue run until its file changes: the new bytes, and how long it takes to get there.
    freshLab();
    std::set<std::string> names = Names(lab);
    names.insert("AUDIT.LOG");  // where the save is recorded
    const Clock::duration untilSaved = RunAndKill(lab, save.keys, std::nullopt, lab / save.file, old);
    const std::string saved = Bytes(lab / save.file).value_or("");
    ASSERT_NE(saved, old) << "the keys did not reach the save";
    ASSERT_LT(untilSaved, std::chrono::seconds(9));

    int sawOld = 0, sawNew = 0;
    for (int k = 0; k < kKillsPerFile; ++k) {
      freshLab();
      // Anywhere from the start to a little after the save, most often around the save itself.
      const auto span = std::chrono::duration_cast<std::chrono::microseconds>(untilSaved);
      std::uniform_int_distribution<long> when(k % 2 ? span.count() * 8 / 10 : 0, span.count() * 12 / 10);
      RunAndKill(lab, save.keys, std::chrono::microseconds(when(random)), lab / save.file, old);
      ++kills;
      const std::string now = Bytes(lab / save.file).value_or("<missing>");
      if (now == old) {
        ++sawOld;
      } else if (now == saved) {
        ++sawNew;
      } else {
        ++halfOrMixed;
        ADD_FAILURE() << "kill " << k << ": " << now.size() << " bytes, neither old nor new";
      }
      // The trail of the save is whole, or its last line cut short where the kill came.
      if (const std::optional<std::string> trail = Bytes(lab / "AUDIT.LOG")) {
        const AuditVerdict v = VerifyAuditLog(*trail);
        EXPECT_TRUE(v.intact || v.message.find("is cut short") != std::string::npos) << "kill " << k << ": " << v.message;
      }
      std::vector<std::string> left;
      for (const std::string& name : Names(lab))
        if (!names.count(name)) left.push_back(name);
      if (left.empty()) continue;
      // Killed between the temporary file getting its name and the rename: a hidden name of this
      // file and the killed process, which no reader opens and the next save of the file removes.
      ++leftByKill;
      for (const std::string& name : left)
        EXPECT_EQ(name.rfind(std::string(".") + save.file + ".", 0), 0u) << "kill " << k << " left " << name;
      RunAndKill(lab, save.keys, std::nullopt, lab / save.file, old);
      for (const std::string& name : Names(lab)) {
        if (names.count(name)) continue;
        ++temporaries;
        ADD_FAILURE() << "kill " << k << " left " << name << " even after the next save";
      }
    }
    table << "  " << save.what << ": " << kKillsPerFile << " kills, old " << sawOld << ", new " << sawNew << "\n";
  }
  fs::remove_all(base);
  std::cout << "Kills: " << kills << ", half or mixed files: " << halfOrMixed
            << ", kills between naming and rename: " << leftByKill
            << ", temporaries left after the next save: " << temporaries << "\n"
            << table.str();
  EXPECT_GE(kills, 200);
}

}  // namespace
}  // namespace chemrep::testing
