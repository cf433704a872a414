// Splits the bytes of a text file into its lines, as every reader of the program's text files does, and a
// line into its items.
#include "text/text_lines.h"

#include <algorithm>

namespace chemrep {

TextLineReader::TextLineReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {
  // The next CR and the next LF, each looked for again only once passed.
  cr_ = bytes_.find('\r');
  lf_ = bytes_.find('\n');
}

bool TextLineReader::Next(std::string_view& line) {
  // CR LF, LF and a CR alone each end a line: an instrument or an editor that writes bare CRs still
  // gives one line per row, never two rows run together.
  if (start_ >= bytes_.size()) return false;
  if (cr_ < start_) cr_ = bytes_.find('\r', start_);
  if (lf_ < start_) lf_ = bytes_.find('\n', start_);
  const size_t end = std::min(cr_, lf_);
  if (end == std::string_view::npos) {
    line = bytes_.substr(start_);
    start_ = bytes_.size();
    return true;
  }
  line = bytes_.substr(start_, end - start_);
  start_ = end + (bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n' ? 2 : 1);
  return true;
}

void TextLinesInPieces::Add(std::string_view piece) {
  if (ended_) return;
  if (const size_t eof = piece.find('\x1a'); eof != std::string_view::npos) {
    piece = piece.substr(0, eof);
    ended_ = true;
  }
  if (afterCr_ && !piece.empty()) {
    if (piece.front() == '\n') piece.remove_prefix(1);
    afterCr_ = false;
  }
  size_t start = 0;
  // The next CR and the next LF, each looked for again only once passed.
  size_t cr = piece.find('\r'), lf = piece.find('\n');
  for (;;) {
    if (cr < start) cr = piece.find('\r', start);
    if (lf < start) lf = piece.find('\n', start);
    const size_t end = std::min(cr, lf);
    if (end == std::string_view::npos) {
      carry_ += piece.substr(start);
      break;
    }
    if (carry_.empty()) {
      line_(piece.substr(start, end - start));
    } else {
      carry_ += piece.substr(start, end - start);
      line_(carry_);
      carry_.clear();
    }
    start = end + 1;
    if (piece[end] == '\r') {
      if (start == piece.size()) afterCr_ = true;
      else if (piece[start] == '\n') ++start;
    }
  }
  if (ended_) End();
}

void TextLinesInPieces::End() {
  if (!carry_.empty()) line_(carry_);
  carry_.clear();
  ended_ = true;
}

std::vector<std::string_view> SplitTextLineViews(std::string_view bytes) {
  std::vector<std::string_view> lines;
  TextLineReader reader(bytes);
  for (std::string_view line; reader.Next(line);) lines.push_back(line);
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
