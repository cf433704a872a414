// The test laboratory shared by the scenario and module tests.
#include "support/lab.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "config/settings_file.h"
#include "shell/start_up.h"
#include "text/cp437.h"
#include "text/fixed.h"

namespace chemrep::testing {

// mkdtemp fills in the X's of templ in place, so dir is taken from it only afterwards; if it
// fails, the ASSERT returns before the current directory changes.
void Lab::SetUp() {
  oldCwd = std::filesystem::current_path();
  std::string templ = (std::filesystem::temp_directory_path() / "chemrep-lab-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  dir = templ;
  std::filesystem::current_path(dir);
}

// The file size limit is lifted first, and the current directory moves out before its folder is
// removed. Owner permissions are put back in case a test took them from dir, which could block the
// removal; ec keeps errors from throwing.
void Lab::TearDown() {
  DiskHasRoom();
  std::filesystem::current_path(oldCwd);
  std::error_code ec;
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(dir, ec);
}

void Lab::Write(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = dir / name;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string Lab::Read(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Lab::Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

void Lab::DiskFullAfter(rlim_t bytes) {
  // Saved only on the first call, since a second would otherwise record the lowered limit as the
  // one to restore.
  if (!diskLimited_) {
    ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG instead.
    savedXfsz_ = ::signal(SIGXFSZ, SIG_IGN);
    diskLimited_ = true;
  }
  rlimit small = savedLimit_;
  // Only the soft limit changes, so DiskHasRoom can raise it again without privileges.
  small.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &small);
}

void Lab::DiskHasRoom() {
  if (!diskLimited_) return;
  ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
  ::signal(SIGXFSZ, savedXfsz_);
  diskLimited_ = false;
}

std::string Lab::DotMatrixPrinterCfg() {
  return "7\r\n10\r\n12\r\n15\r\n27,87,1\r\n27,45,1\r\n27,45,0\r\n27,69\r\n27,70\r\n18\r\n27,64\r\n";
}

void Lab::WriteConfig(const Settings& s) {
  Write("CHEMREP.CFG", SettingsLine(s));
  Write("PRINTER.CFG", DotMatrixPrinterCfg());
}

// The program ends by throwing ProgramEnd, so an ordinary return from RunProgram counts as a test
// failure.
ProgramEnd Lab::RunProgramToEnd() {
  try {
    RunProgram(p);
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the program returned without ending";
  return {};
}

void Lab::StartUpOnly() { StartUp(p); }

std::string Lab::NoteLine() const { return Trim(At(25, 1, 80)); }

std::string Lab::ScreenDump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += Row(r) + "\n";
  return out;
}

std::string Lab::ScreenText() const {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    // con.at counts from 0, where Row and At count from 1.
    for (int c = 0; c < kCols; ++c) out += Utf8(Cp437ToUnicode(con.at(r, c).ch));
    out += "\n";
  }
  return out;
}

int16_t FailureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& failure) {
    return failure.number;
  }
  return 0;
}

pid_t ForkHolding(const std::function<void(const std::function<void()>& hold)>& work) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    work([&] {
      [[maybe_unused]] const ssize_t told = ::write(ready[1], "x", 1);
      // pause returns after a handled signal, hence the loop.
      for (;;) ::pause();
    });
    ::_exit(1);  // the work ended without holding
  }
  char x = 0;
  // The parent blocks here until hold writes its byte; when fork fails, nothing is read and the
  // result is -1.
  const bool done = child > 0 && ::read(ready[0], &x, 1) == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  return done ? child : -1;
}

}  // namespace chemrep::testing
