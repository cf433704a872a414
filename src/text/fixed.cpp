// Fixed-width text helpers shared by the records, the screens and the reports.
#include "text/fixed.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace chemrep {

// Cuts, pads, trims, upper-cases and wraps strings whose widths count bytes. Only the space
// character is a blank here, so a TAB or NUL counts as text. Text too long for its field is cut
// without an error: the padding functions keep its start, RightAlign its end. The two Assign
// functions rewrite the caller's string, which lets its storage be used again.
std::string Pad(std::string_view text, size_t width) {
  std::string out(width, ' ');
  text.copy(out.data(), std::min(text.size(), width));
  return out;
}

// When out already has the width, memmove allows text to be a view into out itself.
void AssignPaddedGeneral(std::string& out, std::string_view text, size_t width) {
  const size_t n = std::min(text.size(), width);
  if (out.size() == width) {
    // A field written again at its width: its bytes replaced where they are.
    if (n > 0) std::memmove(out.data(), text.data(), n);
    std::memset(out.data() + n, ' ', width - n);
    return;
  }
  out.assign(text.data(), n);
  out.append(width - n, ' ');
}

std::string RightAlign(std::string_view text, size_t width) {
  // The last characters are kept: "12345" at width 3 gives "345".
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string Left(std::string_view text, size_t n) { return std::string(text.substr(0, std::min(n, text.size()))); }

std::string Right(std::string_view text, size_t n) {
  return n >= text.size() ? std::string(text) : std::string(text.substr(text.size() - n));
}

// Positions count from 1: Mid("ABCDE", 2, 3) is "BCD". A start of 0 or past the end gives an empty
// string, and an n that runs past the end takes what is left.
std::string Mid(std::string_view text, size_t start, size_t n) {
  if (start < 1 || start > text.size()) return {};
  return std::string(text.substr(start - 1, n));
}

std::string TrimRight(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimLeft(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string Upper(std::string_view text) {
  std::string out;
  AssignUpper(out, text);
  return out;
}

void AssignUpper(std::string& out, std::string_view text) {
  out.assign(text);
  // Eight characters at a time: a byte below 0x80 from 'a' to 'z' loses its 0x20 bit; no other
  // byte changes (code page 437 letters above 0x7F stay as they are).
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x80 * kOnes;
  size_t i = 0;
  for (; i + 8 <= out.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, out.data() + i, 8);
    // With the high bits cleared, no byte's sum passes 0x7F + 0x1F = 0x9E, so nothing carries into
    // the next byte.
    const uint64_t low7 = x & ~kHigh;
    const uint64_t fromA = low7 + (0x80 - 'a') * kOnes;      // high bit set where low7 >= 'a'
    const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit set where low7 > 'z'
    // ~x drops bytes that were above 0x7F: 0xE1 looks like 'a' (0x61) once its high bit is gone.
    const uint64_t lower = fromA & ~pastZ & ~x & kHigh;
    // The mark 0x80 moved down two places is 0x20, so 'a' 0x61 becomes 'A' 0x41.
    x ^= lower >> 2;
    std::memcpy(out.data() + i, &x, 8);
  }
  // The last bytes, fewer than eight, go one at a time.
  for (; i < out.size(); ++i)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
}

// A text shorter than n is judged on what it has, so an empty one counts as blank.
bool FirstBlank(std::string_view text, size_t n) {
  for (size_t i = 0; i < n && i < text.size(); ++i)
    if (text[i] != ' ') return false;
  return true;
}

bool AllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  // At width 0 the loop below would cut empty pieces off a word forever.
  if (width == 0) return lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end;
    while (!word.empty()) {
      // The 1 is the joining space: at width 10 a line of 6 has room for 3. The min keeps the
      // unsigned subtraction from wrapping when the line is already full.
      const size_t room = line.empty() ? width : width - std::min(width, line.size() + 1);
      if (word.size() <= room) {
        if (!line.empty()) line += ' ';
        line.append(word);
        word = {};
      } else if (line.empty()) {
        // A word wider than a line is cut: at width 4 "ABCDEFGHIJ" gives "ABCD" and "EFGH", and
        // "IJ" starts a line the next word may join.
        lines.emplace_back(word.substr(0, width));
        word.remove_prefix(width);
      } else {
        // The word is kept and tried again on the empty line.
        lines.push_back(std::move(line));
        line.clear();
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace chemrep
