// The lines of a text file held in memory (CR LF, LF and a lone CR each end a line, a 0x1A byte ends the file), and
// the items of a line.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// The text lines of a file's bytes.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// The same lines as views into the bytes, without a copy of each.
std::vector<std::string_view> SplitTextLineViews(std::string_view bytes);

// The same lines one at a time, without a list of them: `while (lines.Next(line))`.
class TextLineReader {
 public:
  explicit TextLineReader(std::string_view bytes);
  bool Next(std::string_view& line);

 private:
  std::string_view bytes_;
  size_t start_ = 0, cr_ = 0, lf_ = 0;
};

// The lines of a file's bytes handed over in pieces as they are read, each given whole to `line` as
// SplitTextLineViews gives them of the bytes whole: Add each piece in order, then End.
class TextLinesInPieces {
 public:
  explicit TextLinesInPieces(std::function<void(std::string_view)> line) : line_(std::move(line)) {}
  void Add(std::string_view piece);
  void End();

 private:
  std::function<void(std::string_view)> line_;
  std::string carry_;     // the start of a line the pieces so far have not ended
  bool afterCr_ = false;  // the last piece ended a line with a CR: an LF that follows it is of that end
  bool ended_ = false;    // the end-of-file mark was met
};

// The pieces of a text between its separators, as views into it: "a,,b" gives "a", "" and "b"; a text
// without a separator is one piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace chemrep
