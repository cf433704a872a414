// The key decoder turns what terminals send into the program's keys, however the bytes arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace chemrep {
namespace {

std::string Names(const std::vector<Key>& keys) {
  std::string out;
  for (Key k : keys) out += (out.empty() ? "" : " ") + KeyName(k);
  return out;
}

// Feeds the bytes one at a time, taking keys after each byte, with a pause only at the end.
std::vector<Key> DecodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (char c : bytes) {
    decoder.Feed(std::string_view(&c, 1));
    while (auto k = decoder.Next()) keys.push_back(*k);
  }
  while (decoder.Pending()) {
    decoder.Timeout();
    while (auto k = decoder.Next()) keys.push_back(*k);
  }
  return keys;
}

struct KeyCase {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
};

const std::vector<KeyCase>& Cases() {
  static const std::vector<KeyCase> cases = {
      {"letters and digits", "aZ9", {'a', 'Z', '9'}},
      {"Enter as CR and as LF", "\r\n", {kEnter, kEnter}},
      {"Backspace as 8 and as 127", "\x08\x7f", {kBackspace, kDelChar}},
      {"Tab", "\t", {kTab}},
      {"lone Esc", "\x1b", {kEsc}},
      {"Esc then a letter", "\x1bx", {kEsc, 'x'}},
      {"two Esc", "\x1b\x1b", {kEsc, kEsc}},
      {"cursor keys (normal mode)", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"cursor keys (application mode)", "\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"cursor key with a modifier", "\x1b[1;5A", {kUp}},
      {"Home and End, xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {kHome, kEnd, kHome, kEnd}},
      {"Home and End, vt220 and rxvt", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {kHome, kEnd, kHome, kEnd}},
      {"PgUp and PgDn", "\x1b[5~\x1b[6~", {kPgUp, kPgDn}},
      {"F1 to F4, xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {kF1, kF2, kF3, kF4}},
      {"F1 to F4, vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {kF1, kF2, kF3, kF4}},
      {"F5 to F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {kF5, kF6, kF7, kF8, kF9, kF10}},
      {"F1 to F5, Linux console", "\x1b[[A\x1b[[E", {kF1, kF5}},
      {"Insert and Delete", "\x1b[2~\x1b[3~", {kInsert, kDelete}},
      {"unknown sequence is dropped", "a\x1b[99~b\x1b[Zc", {'a', 'b', 'c'}},
      {"type-ahead in one read", "ab\x1b[B\rc", {'a', 'b', kDown, kEnter, 'c'}},
      {"UTF-8 letter becomes its code page byte", "\xc3\xa9", {0x82}},
      {"UTF-8 box character", "\xe2\x95\x94", {0xC9}},
      {"UTF-8 without a code page byte is dropped", "a\xe2\x82\xac" "b", {'a', 'b'}},
      {"stray continuation byte is dropped", "a\x80" "b", {'a', 'b'}},
      {"lead byte without continuation loses only itself", "\xc3" "ab", {'a', 'b'}},
      {"no-break space is code page byte 255", "\xc2\xa0", {0xFF}},
      {"Esc, then '[' typed after a pause", "\x1b[", {kEsc, '['}},
      // Terminal replies and strings are swallowed whole by their grammar, whatever their length.
      {"colour reply ended by BEL", "a\x1b]11;rgb:0000/0000/0000\x07" "b", {'a', 'b'}},
      {"title string ended by ST", "a\x1b]0;=HYPERLINK(\"x\")\x1b\\b", {'a', 'b'}},
      {"DCS reply", "a\x1bP1$r0;1m\x1b\\b", {'a', 'b'}},
      {"APC, PM and SOS strings", "\x1b_x\x1b\\\x1b^y\x1b\\\x1bXz\x1b\\c", {'c'}},
      {"a string cut off by a key's sequence", "\x1b]0;title\x1b[A", {kUp}},
      {"device attributes longer than 24 bytes", "a\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c" "b", {'a', 'b'}},
      {"cursor position report is no F3", "a\x1b[24;80R" "b", {'a', 'b'}},
      {"F3 with a modifier", "\x1b[1;2R", {kF3}},
      {"a sequence cancelled by CAN", "\x1b[12\x18" "a", {'a'}},
      {"a sequence cut off by a control byte", "\x1b[1;\r", {kEnter}},
      {"Esc, then 'P' and ']' typed after a pause", "\x1bP", {kEsc, 'P'}},
      {"an unended string after a pause is typed", "\x1b]ab", {kEsc, ']', 'a', 'b'}},
  };
  return cases;
}

TEST(KeyDecoder, DecodesTerminalBytes) {
  for (const KeyCase& c : Cases()) {
    EXPECT_EQ(Names(DecodeKeys(c.bytes)), Names(c.keys)) << c.what;
  }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsGiveTheSameKeys) {
  for (const KeyCase& c : Cases()) {
    EXPECT_EQ(Names(DecodeByteByByte(c.bytes)), Names(c.keys)) << c.what;
  }
}

TEST(KeyDecoder, SequenceSplitInTheMiddleWaitsForTheRest) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[2");
  EXPECT_FALSE(decoder.Next().has_value());
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("1~");
  EXPECT_EQ(decoder.Next(), std::optional<Key>(kF10));
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, LoneEscWaitsForThePauseThenIsEsc) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.Next().has_value()) << "an Esc may still start a sequence";
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout();
  EXPECT_EQ(decoder.Next(), std::optional<Key>(kEsc));
  EXPECT_FALSE(decoder.Pending());
  // After the pause the decoder waits for sequences again.
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.Next().has_value());
  decoder.Feed("OB");
  EXPECT_EQ(decoder.Next(), std::optional<Key>(kDown));
}

TEST(KeyDecoder, UnfinishedUtf8WaitsForItsLastByte) {
  KeyDecoder decoder;
  decoder.Feed("\xe2\x95");
  EXPECT_FALSE(decoder.Next().has_value());
  decoder.Feed("\x90");
  EXPECT_EQ(decoder.Next(), std::optional<Key>(0xCD));  // ═
}

// Keys typed after a sequence the decoder drops are ready at once, without the pause that only an Esc
// that may start a sequence waits for.
TEST(KeyDecoder, KeysAfterADroppedSequenceAreReadyAtOnce) {
  // The last: a key number too long for any key, found by the fuzz harness (it overflowed).
  for (const std::string dropped : {"\x1b[[F", "\x1b[[Z", "\x1b[99~", "\x1b[2111111111111~"}) {
    KeyDecoder decoder;
    decoder.Feed(dropped + "ab");
    EXPECT_EQ(decoder.Next(), std::optional<Key>('a')) << dropped.size();
    EXPECT_EQ(decoder.Next(), std::optional<Key>('b'));
    EXPECT_FALSE(decoder.Pending());
  }
}

TEST(KeyDecoder, GarbageNeverHangsOrCrashes) {
  // A long run without a final byte, and every byte value, end with the decoder empty.
  std::string bytes = "\x1b[" + std::string(100, '1') + "x";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  std::vector<Key> keys = DecodeKeys(bytes);
  EXPECT_FALSE(keys.empty());
  for (Key k : keys) EXPECT_TRUE(k >= 0 && (k < 256 || IsExtended(k))) << k;
  EXPECT_EQ(DecodeByteByByte(bytes).size(), keys.size());
}

}  // namespace
}  // namespace chemrep
