// Text in memory: the lines of a file as DOS and Linux write them, and the items of a line.
#include "text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chemrep::testing {
namespace {

TEST(TextLines, CrLfLfAndLoneCrEndLinesAndCtrlZEndsTheFile) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nc", {"a", "", "c"}},
      {"a\rb\r\n", {"a", "b"}},  // a lone CR ends a line too
      {"a\r\rb\r", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends, not one
      {"a\r\nb\x1a" "c\r\nd\r\n", {"a", "b"}},
      {"\x1a", {}},
      {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
  };
  // Read in pieces the bytes give the same lines wherever they are cut: a CR LF cut in two is one end.
  auto inPieces = [](std::string_view bytes, const std::vector<size_t>& cuts) {
    std::vector<std::string> lines;
    TextLinesInPieces reader([&](std::string_view line) { lines.emplace_back(line); });
    size_t from = 0;
    for (const size_t cut : cuts) {
      reader.Add(bytes.substr(from, cut - from));
      from = cut;
    }
    reader.Add(bytes.substr(from));
    reader.End();
    return lines;
  };
  for (const auto& [bytes, lines] : cases) {
    EXPECT_EQ(SplitTextLines(bytes), lines) << bytes;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) EXPECT_EQ(inPieces(bytes, {cut}), lines) << bytes << " cut at " << cut;
    std::vector<size_t> everyByte;
    for (size_t cut = 1; cut < bytes.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(inPieces(bytes, everyByte), lines) << bytes << " a byte at a time";
  }
}

TEST(TextLines, ItemsBetweenSeparatorsEmptyOnesKept) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {""}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a,", {"", "a", ""}},
      {" 9 , x ", {" 9 ", " x "}},  // blanks are kept
  };
  for (const auto& [text, items] : cases) {
    const std::vector<std::string_view> got = SplitAt(text, ',');
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), items) << text;
  }
}

}  // namespace
}  // namespace chemrep::testing
