// Splits the bytes of a text file into its lines, as every reader of the program's text files does, and a
// line into its items.
#include "text/text_lines.h"

#include <algorithm>

namespace chemrep {

std::vector<std::string_view> SplitTextLineViews(std::string_view bytes) {
  size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::vector<std::string_view> lines;
  size_t start = 0;
  // CR LF, LF and a CR alone each end a line: an instrument or an editor that writes bare CRs still
  // gives one line per row, never two rows run together.
  // The next CR and the next LF, each looked for again only once passed.
  size_t cr = bytes.find('\r'), lf = bytes.find('\n');
  while (start < bytes.size()) {
    if (cr < start) cr = bytes.find('\r', start);
    if (lf < start) lf = bytes.find('\n', start);
    const size_t end = std::min(cr, lf);
    lines.push_back(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  const std::vector<std::string_view> views = SplitTextLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace chemrep
