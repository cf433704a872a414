// The real program in a real terminal (tmux): the title, the main menu in line-drawing characters,
// the highlight moving, the exit, a terminal too small, SIGTERM, and no CPU used while it waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e/tmux.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using chemrep::testing::Tmux;

bool HaveTerminfo(const std::string& term) {
  return std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) == 0;
}

// The colours of the first character of needle in a screen captured with its attributes.
struct Style {
  int fg = -1, bg = -1;
  bool bold = false;
  bool found = false;
};
Style StyleOf(const std::string& screen, const std::string& needle) {
  const size_t at = screen.find(needle);
  Style st;
  if (at == std::string::npos) return st;
  st.found = true;
  // The attribute codes run on across lines, as tmux writes them.
  for (size_t i = 0; i < at; ++i) {
    if (screen[i] != '\x1b' || i + 1 >= at || screen[i + 1] != '[') continue;
    size_t j = i + 2;
    std::vector<int> n;
    int v = -1;
    while (j < at && ((screen[j] >= '0' && screen[j] <= '9') || screen[j] == ';')) {
      if (screen[j] == ';') {
        n.push_back(v < 0 ? 0 : v);
        v = -1;
      } else {
        v = (v < 0 ? 0 : v * 10) + (screen[j] - '0');
      }
      ++j;
    }
    n.push_back(v < 0 ? 0 : v);
    if (j < at && screen[j] == 'm') {
      for (size_t k = 0; k < n.size(); ++k) {
        const int c = n[k];
        if (c == 0) st = Style{-1, -1, false, true};
        else if (c == 1) st.bold = true;
        else if (c == 22) st.bold = false;
        else if (c >= 30 && c <= 37) st.fg = c - 30;
        else if (c == 39) st.fg = -1;
        else if (c >= 40 && c <= 47) st.bg = c - 40;
        else if (c == 49) st.bg = -1;
        else if (c >= 90 && c <= 97) st.fg = c - 90 + 8;
        else if (c >= 100 && c <= 107) st.bg = c - 100 + 8;
        else if ((c == 38 || c == 48) && k + 2 < n.size() && n[k + 1] == 5) {
          (c == 38 ? st.fg : st.bg) = n[k + 2];
          k += 2;
        }
      }
    }
    i = j;
  }
  return st;
}

// Dark grey on light grey, or on an eight-colour terminal bold black on light grey.
bool IsFieldColour(const Style& s) { return s.found && s.bg == 7 && (s.fg == 8 || (s.fg == 0 && s.bold)); }

// The child process of the pane's shell: the program.
int ProgramPid(const Tmux& tmux) {
  const std::string shell = tmux.Format("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// Processor time used so far, in clock ticks (user + system).
long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::vector<std::string> fields;
  std::string f;
  while (rest >> f) fields.push_back(f);
  if (fields.size() < 13) return -1;
  return std::stol(fields[11]) + std::stol(fields[12]);  // utime, stime (fields 14 and 15)
}

class FrameEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!chemrep::testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    std::ofstream(dir_ / "CHEMREP.CFG", std::ios::binary) << " 11 ,,,Y,40,N,50 ,Y,N,N,Y, 0 \r\n";
    std::ofstream(dir_ / "PRINTER.CFG", std::ios::binary)
        << "7\r\n10\r\n12\r\n15\r\n27,87,1\r\n27,45,1\r\n27,45,0\r\n27,69\r\n27,70\r\n18\r\n27,64\r\n";
    term_ = HaveTerminfo("tmux-256color") ? "tmux-256color" : HaveTerminfo("screen-256color") ? "screen-256color" : "";
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // The program in the lab directory, from a script: the shell says how it ended and then stays.
  std::string ProgramCommand() const {
    const std::string script = (dir_ / "run.sh").string();
    std::ofstream(script) << "cd '" << dir_.string() << "' || exit 1\n"
                          << (term_.empty() ? "" : "TERM=" + term_ + " ") << "'" << CHEMREP_BINARY
                          << "' --printer printer.out\n"
                          << "echo EXITED $?\n"
                          << "sleep 30\n";
    return "sh " + script;
  }
  std::string Printed() const {
    std::ifstream in(dir_ / "printer.out", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::filesystem::path dir_;
  std::string term_;
};

TEST_F(FrameEndToEnd, TitleMenuHighlightAndExitRestoreTheTerminal) {
  Tmux tmux("chemrep-frame");
  ASSERT_TRUE(tmux.Start(ProgramCommand(), 80, 25));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("VERSION   3.10", &screen)) << screen;
  EXPECT_NE(screen.find("CHEMREP"), std::string::npos);
  EXPECT_NE(screen.find("\u2554\u2550\u2550"), std::string::npos) << "the title frame in line-drawing characters";
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1") << "the program uses the alternate screen";

  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  std::vector<std::string> rows;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_GE(rows.size(), 17u) << screen;
  EXPECT_EQ(rows[5].substr(25, 3 * 3), "\u2554\u2550\u2550") << "row 6 from column 26: " << rows[5];
  EXPECT_NE(rows[6].find("\u2551  QUAN REPORT GENERATOR"), std::string::npos) << rows[6];
  EXPECT_NE(rows[7].find("\u255F\u2500\u2500"), std::string::npos) << rows[7];
  EXPECT_NE(rows[16].find("\u255A\u2550"), std::string::npos) << rows[16];
  EXPECT_NE(screen.find("QUIT (Exit to DOS)"), std::string::npos);

  // Line 1 is lit; after Down, line 3.
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return IsFieldColour(StyleOf(s, "QUAN REPORT")); }, &screen,
                           5s, true))
      << screen;
  EXPECT_FALSE(IsFieldColour(StyleOf(screen, "SURROGATE REPORT")));
  tmux.Keys("Down");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return IsFieldColour(StyleOf(s, "SURROGATE REPORT")); }, &screen,
                           5s, true))
      << screen;
  EXPECT_FALSE(IsFieldColour(StyleOf(screen, "QUAN REPORT")));

  // Waiting at the menu costs no processor time.
  const int pid = ProgramPid(tmux);
  ASSERT_GT(pid, 0);
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(1s);
  const long after = CpuTicks(pid);
  ASSERT_GE(before, 0);
  EXPECT_LE(after - before, 1) << "ticks used while idle";

  // QUIT is line 10: Up to line 1, Up again wraps to line 10.
  tmux.Keys("Up Up Enter");
  ASSERT_TRUE(tmux.WaitForText("EXITED 0", &screen)) << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("Done @ [0-9]{2}:[0-9]{2}:[0-9]{2} on [0-9]{2}-[0-9]{2}-[0-9]{4}")))
      << screen;
  EXPECT_EQ(screen.find("MAIN  MENU"), std::string::npos) << "the program's screen is gone";
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1") << "the cursor is shown again";
  EXPECT_EQ(Printed(), "\x12") << "only the 10cpi code reaches the printer";
}

TEST_F(FrameEndToEnd, SmallTerminalShowsTheNeededSizeAndGrowingRedraws) {
  Tmux tmux("chemrep-frame");
  ASSERT_TRUE(tmux.Start(ProgramCommand(), 60, 20));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("needs 80 x 25, this one is 60 x 20", &screen)) << screen;
  EXPECT_EQ(screen.find("MAIN  MENU"), std::string::npos);
  tmux.Do("resize-window -t main -x 80 -y 25");
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  EXPECT_EQ(screen.find("needs 80 x 25"), std::string::npos) << screen;
  EXPECT_NE(screen.find("QUIT (Exit to DOS)"), std::string::npos);
  // Smaller again, then back: the message, then the menu as it was.
  tmux.Do("resize-window -t main -x 70 -y 25");
  ASSERT_TRUE(tmux.WaitForText("this one is 70 x 25", &screen)) << screen;
  tmux.Do("resize-window -t main -x 90 -y 30");
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("Up Enter");
  ASSERT_TRUE(tmux.WaitForText("EXITED 0", &screen)) << screen;
}

TEST_F(FrameEndToEnd, SigtermRestoresTheTerminal) {
  Tmux tmux("chemrep-frame");
  ASSERT_TRUE(tmux.Start(ProgramCommand(), 80, 25));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
  tmux.Keys("Down");  // a hidden cursor and a lit field colour are what must be undone
  const int pid = ProgramPid(tmux);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitForText("EXITED 143", &screen)) << screen;
  EXPECT_EQ(screen.find("MAIN  MENU"), std::string::npos) << screen;
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
  // The shell's own output is in plain colours again.
  const std::string colours = tmux.ScreenWithAttributes();
  const Style exited = StyleOf(colours, "EXITED");
  EXPECT_EQ(exited.bg, -1) << colours;
  EXPECT_FALSE(exited.bold);
}

// SIGTERM, SIGHUP and SIGINT in a field edit, with a message window open and while the printer is
// being waited for: the terminal is left as it was before the program started (stty -a the same), and
// no file is left half-written beside the lab's files.
TEST_F(FrameEndToEnd, SignalsInAFieldAWindowOrPrintingLeaveTheTerminalAsItWas) {
  const std::string fifo = (dir_ / "printer.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no reader: the printer keeps the program waiting
  const std::string script = (dir_ / "stty.sh").string();
  std::ofstream(script) << "cd '" << dir_.string() << "' || exit 1\n"
                        << "stty -a > stty.before\n"
                        << (term_.empty() ? "" : "TERM=" + term_ + " ") << "'" << CHEMREP_BINARY
                        << "' --printer printer.fifo\n"
                        << "echo EXITED $?\n"
                        << "stty -a > stty.after\n"
                        << "echo COMPARED\n"
                        << "sleep 30\n";
  struct State {
    const char* what;
    const char* keys;
    const char* shown;
  };
  const State states[] = {
      {"a field edit", "Down Down Down Down Down Enter Enter", "CHEMREP CONFIGURATION"},
      {"a message window", "Down Down Down Down Enter Down Enter b n Enter w Enter", "An CHEMREP file is missing!"},
      {"printing", "Up Enter", "Done @ "},
  };
  const std::pair<int, const char*> signals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
  const std::set<std::string> files = {"CHEMREP.CFG", "PRINTER.CFG", "printer.fifo", "stty.sh", "stty.before",
                                       "stty.after"};
  for (const State& state : states) {
    for (const auto& [signal, name] : signals) {
      SCOPED_TRACE(std::string(name) + " in " + state.what);
      Tmux tmux("chemrep-stty");
      ASSERT_TRUE(tmux.Start("sh " + script, 80, 25));
      std::string screen;
      ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", &screen)) << screen;
      tmux.Keys(state.keys);
      ASSERT_TRUE(tmux.WaitForText(state.shown, &screen)) << screen;
      const int pid = ProgramPid(tmux);
      ASSERT_GT(pid, 0);
      ASSERT_EQ(::kill(pid, signal), 0);
      ASSERT_TRUE(tmux.WaitForText("COMPARED", &screen)) << screen;
      EXPECT_NE(screen.find("EXITED " + std::to_string(128 + signal)), std::string::npos) << screen;
      EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
      EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
      std::ifstream before(dir_ / "stty.before"), after(dir_ / "stty.after");
      const std::string was((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
      const std::string is((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
      EXPECT_FALSE(was.empty());
      EXPECT_EQ(is, was) << "stty -a after the signal";
      // Besides the files it had, the program keeps its results database (and SQLite's files of it).
      for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_TRUE(files.count(e.path().filename().string()) || e.path().filename().string().rfind("CHEMREP.DB", 0) == 0)
            << "left behind: " << e.path().filename();
    }
  }
}

}  // namespace
