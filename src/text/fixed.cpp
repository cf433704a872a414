// Fixed-width text helpers shared by the records, the screens and the reports.
#include "text/fixed.h"

#include <algorithm>

namespace chemrep {

std::string Pad(std::string_view text, size_t width) {
  std::string out(width, ' ');
  text.copy(out.data(), std::min(text.size(), width));
  return out;
}

std::string RightAlign(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string Left(std::string_view text, size_t n) { return std::string(text.substr(0, std::min(n, text.size()))); }

std::string Right(std::string_view text, size_t n) {
  return n >= text.size() ? std::string(text) : std::string(text.substr(text.size() - n));
}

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
  std::string out(text.size(), ' ');
  // Written without a branch, so that long texts (a whole file) go many characters at a time.
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out[i] = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 'a' - 'A' : 0));
  }
  return out;
}

bool FirstBlank(std::string_view text, size_t n) {
  for (size_t i = 0; i < n && i < text.size(); ++i)
    if (text[i] != ' ') return false;
  return true;
}

bool AllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace chemrep
