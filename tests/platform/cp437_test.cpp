// The PC character set of the screens as Unicode: every byte has its own character and comes back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/cp437.h"

namespace chemrep {
namespace {

TEST(CodePage437, EveryByteRoundTripsThroughUnicode) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
    // Compared as int, since the result must also have room for -1, which no byte equals.
    EXPECT_EQ(UnicodeToCp437(u), b) << "byte " << b;
    // insert gives false for a character already in the set, so two bytes mapped to one character
    // are caught here.
    EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " shares its character";
    // Through UTF-8 as well, as screen sources and typed keys arrive.
    const std::string utf8 = Utf8(u);
    // DecodeUtf8 moves pos past what it read; ending at the size shows that the whole sequence was
    // used, as with the three bytes of U+2554.
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(utf8, pos), u) << "byte " << b;
    EXPECT_EQ(pos, utf8.size());
  }
}

TEST(CodePage437, LineDrawingAndPrintableCharacters) {
  struct {
    uint8_t byte;
    char32_t unicode;
  } cases[] = {
      {'A', U'A'},         {' ', U' '},         {0xC9, U'\u2554'},  // ╔
      {0xCD, U'\u2550'},  // ═
      {0xBB, U'\u2557'},  // ╗
      {0xBA, U'\u2551'},  // ║
      {0xC8, U'\u255A'},  // ╚
      {0xBC, U'\u255D'},  // ╝
      {0xC7, U'\u255F'},  // ╟
      {0xB6, U'\u2562'},  // ╢
      {0xC4, U'\u2500'},  // ─
      {0xB3, U'\u2502'},  // │
      {0xDA, U'\u250C'},  // ┌
      {0xB5, U'\u2561'},  // ╡
      {0xC6, U'\u255E'},  // ╞
      {0x82, U'\u00E9'},  // é
      {0xE6, U'\u00B5'},  // µ
      {0xF8, U'\u00B0'},  // °
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode) << int(c.byte);
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1) << "the euro sign has no code page byte";
}

TEST(CodePage437, AsciiStandInsKeepFramesReadable) {
  EXPECT_EQ(Cp437ToAscii('x'), 'x');
  EXPECT_EQ(Cp437ToAscii(0xCD), '-');
  EXPECT_EQ(Cp437ToAscii(0xBA), '|');
  EXPECT_EQ(Cp437ToAscii(0xC9), '+');
  EXPECT_EQ(Cp437ToAscii(0xBC), '+');
  // Control bytes and accented letters count too: each of the 256 bytes must give a printable
  // ASCII character, 32 to 126.
  for (int b = 0; b < 256; ++b) {
    const char c = Cp437ToAscii(static_cast<uint8_t>(b));
    EXPECT_TRUE(c >= 32 && c < 127) << "byte " << b;
  }
}

TEST(Utf8, BadInputGivesTheReplacementCharacter) {
  // A lead byte at the end, a lead byte before a plain letter, a byte UTF-8 never uses, and a
  // continuation byte alone. The literal is split before "a" because the hex escape would
  // otherwise take it as a digit. Only one byte is consumed each time, so that "a" is still there
  // for the next call.
  for (const std::string& bad : {std::string("\xc3"), std::string("\xc3" "a"), std::string("\xff"), std::string("\x80")}) {
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(bad, pos), U'\uFFFD');
    EXPECT_EQ(pos, 1u);
  }
}

}  // namespace
}  // namespace chemrep
