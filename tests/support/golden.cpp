// Compares printed streams and files with the golden fixtures and says where they differ.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace chemrep::testing {
namespace {

// Adding 64 turns a control byte into its caret letter: CR, 13, becomes 77 and prints as ^M, while
// 127 prints as ^?. The loop takes unsigned bytes so that those from 128 up don't count as
// negative and so below 32.
std::string Visible(const std::string& line) {
  std::string out;
  for (unsigned char c : line) {
    if (c < 32 || c == 127) {
      out += '^';
      out += static_cast<char>(c == 127 ? '?' : c + 64);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string FixturePath(const std::string& relative) {
  return std::string(CHEMREP_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(CHEMREP_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ReadFixture(const std::string& relative) { return ReadSourceFile("tests/fixtures/" + relative); }

// Splits only at CR LF pairs, so a lone LF stays inside its line; empty input gives one empty
// item.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

void ExpectGolden(const std::string& relative, const std::string& actual, const std::string& keepDir) {
  std::ifstream in(FixturePath(relative), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string expected = ss.str();
  // Reading through rdbuf leaves the state of in alone, so in still tells whether the fixture
  // opened, and an empty fixture isn't taken for a missing one.
  if (in && expected == actual) return;
  const std::filesystem::path out =
      std::filesystem::path(keepDir) / (std::filesystem::path(relative).filename().string() + ".actual");
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the failure is reported.
  std::ofstream(out, std::ios::binary) << actual;
  if (!in) {
    ADD_FAILURE() << "missing golden file " << FixturePath(relative) << " (actual bytes written to " << out << ")";
    return;
  }
  const auto want = SplitLines(expected), got = SplitLines(actual);
  // When one list is the start of the other, i stops at the shorter length and that side shows
  // <end>.
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  ADD_FAILURE() << relative << ": differs at line " << i + 1 << " (actual bytes written to " << out << ")\n"
                << "expected: " << (i < want.size() ? Visible(want[i]) : "<end>") << "\n"
                << "actual  : " << (i < got.size() ? Visible(got[i]) : "<end>");
}

}  // namespace chemrep::testing
