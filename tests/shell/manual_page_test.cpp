// The manual page chemrep(1) is kept true to --help: the same synopsis, every option and subcommand of the
// help text described under its own heading and none that the program does not take, and man formats it
// for an 80-column terminal without a warning.
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "shell/command_line.h"
#include "support/command_output.h"

namespace chemrep::testing {
namespace {

const std::string kPage = std::string(CHEMREP_SOURCE_DIR) + "/doc/chemrep.1";

std::string HelpText() {
  std::ostringstream out, err;
  AnswerCommandLine(ParseCommandLine({"--help"}), out, err);
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Runs a shell command; its standard output, or nullopt when it could not run or failed.
std::optional<std::string> Output(const std::string& command) {
  CommandResult result = RunCommand(command);
  if (result.status != 0) return std::nullopt;
  return std::move(result.out);
}

// The page's items (the line after each .TP) as plain text: "--printer DEST", "batch", "demo DIR".
std::vector<std::string> PageItems() {
  std::ifstream in(kPage);
  std::vector<std::string> items;
  bool next = false;
  for (std::string line; std::getline(in, line);) {
    if (next) {
      std::string plain = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ )"), "");
      plain = std::regex_replace(plain, std::regex(R"(\\-)"), "-");
      plain = std::regex_replace(plain, std::regex(R"(")"), "");
      items.push_back(Trimmed(plain));
    }
    next = line == ".TP";
  }
  return items;
}

TEST(ManualPage, DescribesEveryOptionAndSubcommandOfTheHelpAndNoOther) {
  const std::string help = HelpText();
  std::set<std::string> helpOptions, pageOptions;
  const std::regex option(R"((^|[ '(\[])(--[a-z]+))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    helpOptions.insert((*it)[2]);
  ASSERT_THAT(helpOptions, ::testing::IsSupersetOf({"--printer", "--csv", "--help", "--version"}));

  std::set<std::string> subcommands;
  for (const std::string& line : Lines(help)) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"(^ +chemrep ([a-z]+))"))) subcommands.insert(m[1]);
  }
  ASSERT_THAT(subcommands, ::testing::IsSupersetOf({"batch", "demo"}));

  const std::vector<std::string> items = PageItems();
  for (const std::string& item : items) {
    std::smatch m;
    if (std::regex_search(item, m, std::regex(R"(^(--[a-z]+))"))) pageOptions.insert(m[1]);
  }
  EXPECT_EQ(pageOptions, helpOptions) << "the OPTIONS of the page and those of --help";
  for (const std::string& command : subcommands)
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [&](const std::string& item) { return item.rfind(command, 0) == 0; }))
        << "the page has no item for chemrep " << command;
}

TEST(ManualPage, ManFormatsItWithoutWarningsAndWithTheSynopsisOfTheHelp) {
  if (!Output("command -v man >/dev/null")) GTEST_SKIP() << "man is not installed";
  const std::optional<std::string> warnings =
      Output("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l '" + kPage + "' 2>&1 >/dev/null");
  ASSERT_TRUE(warnings.has_value());
  EXPECT_EQ(*warnings, "");

  // Written to a pipe, man leaves out the bold and underlined overstrikes.
  const std::optional<std::string> page = Output("MANWIDTH=80 LC_ALL=C.UTF-8 man -l '" + kPage + "' 2>/dev/null");
  ASSERT_TRUE(page.has_value());
  std::vector<std::string> synopsis;
  bool in = false;
  for (const std::string& line : Lines(*page)) {
    if (line == "SYNOPSIS") {
      in = true;
    } else if (in && !line.empty() && line[0] != ' ') {
      break;
    } else if (in && !Trimmed(line).empty()) {
      // A synopsis too long for the page goes on in the next line, indented further.
      if (!synopsis.empty() && Trimmed(line).rfind("chemrep", 0) != 0)
        synopsis.back() += " " + Trimmed(line);
      else
        synopsis.push_back(Trimmed(line));
    }
  }
  std::vector<std::string> usage;
  for (const std::string& line : Lines(HelpText())) {
    if (Trimmed(line).empty()) break;
    usage.push_back(Trimmed(line.rfind("Usage: ", 0) == 0 ? line.substr(7) : line));
  }
  EXPECT_EQ(synopsis, usage);
}

}  // namespace
}  // namespace chemrep::testing
