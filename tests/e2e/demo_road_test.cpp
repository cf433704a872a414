// The real program in a real terminal (tmux) on a copy of the demo laboratory: one sample entered,
// reviewed and printed through the quantitation report generator, then the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A private tmux server (its own socket) with one 80 x 25 session.
class Tmux {
 public:
  Tmux() : socket_("chemrep-road-" + std::to_string(::getpid())) {}
  ~Tmux() { Do("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string Command(const std::string& args) const {
    return "LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null";
  }
  int Do(const std::string& args) const { return std::system(Command(args).c_str()); }
  bool Start(const std::string& shellCommand) {
    return Do("new-session -d -s main -x 80 -y 25 " + Quoted(shellCommand)) == 0;
  }
  std::string Screen() const { return RunCapture(Command("capture-pane -p -t main")); }
  void Keys(const std::string& names) const { Do("send-keys -t main " + names); }
  void Type(const std::string& text) const { Do("send-keys -t main -l " + Quoted(text)); }
  void Line(const std::string& text) const {
    if (!text.empty()) Type(text);
    Keys("Enter");
  }

  // Polls the screen until the condition holds or the deadline passes.
  bool WaitFor(const std::function<bool(const std::string&)>& condition, std::string& last,
               std::chrono::milliseconds deadline = 15s) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      last = Screen();
      if (condition(last)) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(20ms);
    }
  }
  bool WaitForText(const std::string& text, std::string& last) const {
    return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, last);
  }

 private:
  std::string socket_;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DemoRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-road-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    lab = templ;
    std::filesystem::copy(std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo", lab,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(lab / "LPT1.PRN");
    printerFile = lab / "printed.prn";
  }
  void TearDown() override {
    std::error_code ec;
    if (!lab.empty()) std::filesystem::remove_all(lab, ec);
  }

  std::filesystem::path lab;
  std::filesystem::path printerFile;
};

TEST_F(DemoRoad, SampleIsEnteredReviewedAndPrinted) {
  Tmux tmux;
  // The shell stays after the program so that its last screen and exit status can be read.
  ASSERT_TRUE(tmux.Start("cd " + Quoted(lab.string()) + " && " + Quoted(CHEMREP_BINARY) + " --printer " +
                         Quoted(printerFile.string()) + "; echo CHEMREP-EXIT-$?; sleep 120"));
  std::string screen;
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", screen)) << screen;
  tmux.Keys("Enter");  // QUAN REPORT GENERATOR
  ASSERT_TRUE(tmux.WaitForText("QUAN FILE NAME :", screen)) << screen;

  tmux.Line("sample1.vo");
  for (const char* text : {"vblk1216", "riverside water authority", "l26-1216-03", "mw-3 downgradient",
                           "12-14-2026", "12-13-2026", "12-15-2026", ""})
    tmux.Line(text);
  tmux.Line("w");
  tmux.Line("EPA 624");
  tmux.Line("1");
  tmux.Line("1");
  ASSERT_TRUE(tmux.WaitForText("Any changes (y/n)", screen)) << screen;
  EXPECT_NE(screen.find("RIVERSIDE WATER AUTHORITY"), std::string::npos) << screen;
  tmux.Type("n");

  // The review screen lists the quan file's compounds.
  ASSERT_TRUE(tmux.WaitForText("RESULT  FLAG", screen)) << screen;
  ASSERT_TRUE(tmux.WaitForText("VINYL CHLORIDE", screen)) << screen;
  EXPECT_NE(screen.find("VOA1216C.D"), std::string::npos) << screen;
  tmux.Keys("Escape");

  // Printed; the entry screen asks for the next sample, and a blank name goes back to the menu.
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::string& s) {
        return s.find("QUAN FILE NAME :") != std::string::npos && s.find("RESULT  FLAG") == std::string::npos;
      },
      screen))
      << screen;
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("MAIN  MENU", screen)) << screen;
  tmux.Keys("Up");
  tmux.Keys("Enter");  // QUIT
  ASSERT_TRUE(tmux.WaitForText("CHEMREP-EXIT-0", screen)) << screen;
  EXPECT_NE(screen.find("Done @ "), std::string::npos) << screen;

  const std::string printed = ReadAll(printerFile);
  EXPECT_NE(printed.find("GREAT LAKES ENVIRONMENTAL LABORATORY"), std::string::npos);
  EXPECT_NE(printed.find("LAB REFERENCE NUMBER : L26-1216-03"), std::string::npos);
  EXPECT_NE(printed.find("CLIENT NAME : RIVERSIDE WATER AUTHORITY"), std::string::npos);
  EXPECT_NE(printed.find("PROTOCOL : EPA 624"), std::string::npos);
  EXPECT_NE(printed.find("Vinyl Chloride"), std::string::npos);
  EXPECT_NE(printed.find("\f\r\n"), std::string::npos) << "the report ends its page";
  // The exit leaves the printer at 10 characters per inch.
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), '\x12');
}

}  // namespace
