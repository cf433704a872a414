// A copy of the demo laboratory in a folder of its own, for an end-to-end test of the real program in tmux.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux.h"

namespace chemrep::testing {

// The bytes of a file ("" when it cannot be read).
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DemoLabRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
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

  // The shell command that runs the program in the lab with its reports sent to printer, then says how
  // it ended (CHEMREP-EXIT-<status>) and keeps the pane open.
  std::string ProgramCommand(const std::string& printer) const {
    return "cd " + Quoted(lab.string()) + " && " + Quoted(CHEMREP_BINARY) + " --printer " + Quoted(printer) +
           "; echo CHEMREP-EXIT-$?; sleep 120";
  }

  std::filesystem::path lab;
  std::filesystem::path printerFile;
};

}  // namespace chemrep::testing
