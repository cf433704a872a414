// Fixed-width text: upper case as the files and keys compare it.
#include <gtest/gtest.h>

#include <string>

#include "text/fixed.h"

namespace chemrep {
namespace {

// Only a to z change; every other byte, code page 437 letters above 0x7F included, stays. Long texts
// go eight characters at a time, so every byte is tried at every place of such a group and in the tail.
TEST(FixedUpper, ChangesOnlyAToZAtEveryPlace) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (size_t shift = 0; shift < 9; ++shift) {
    const std::string text = std::string(shift, 'q') + all + std::string(shift, 'z');
    const std::string upper = Upper(text);
    ASSERT_EQ(upper.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      const unsigned char want = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
      ASSERT_EQ(static_cast<unsigned char>(upper[i]), want) << "byte " << int(c) << " at " << i;
    }
  }
  EXPECT_EQ(Upper("ab"), "AB");
  EXPECT_EQ(Upper(""), "");
}

// Messages broken into the lines of a window: at blanks, a word never split unless it is longer than a
// line, runs of blanks as one.
TEST(FixedWrap, BreaksAtBlanksIntoLinesOfTheWidth) {
  struct Case {
    const char* text;
    size_t width;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"holding time is no number of days", 40, {"holding time is no number of days"}},
      {"holding time is no number of days", 12, {"holding time", "is no number", "of days"}},
      {"exactly ten", 11, {"exactly ten"}},
      {"abcdefghijklmnop qr", 6, {"abcdef", "ghijkl", "mnop", "qr"}},
      {"  two   blanks  ", 20, {"two blanks"}},
      {"", 10, {}},
      {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
      {"any", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapWords(c.text, c.width), c.lines);
  }
}

}  // namespace
}  // namespace chemrep
