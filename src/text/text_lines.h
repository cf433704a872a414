// The lines of a text file held in memory (CR LF, LF and a lone CR each end a line, a 0x1A byte ends the file), and
// the items of a line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// The text lines of a file's bytes.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// The same lines as views into the bytes, without a copy of each.
std::vector<std::string_view> SplitTextLineViews(std::string_view bytes);

// The pieces of a text between its separators, as views into it: "a,,b" gives "a", "" and "b"; a text
// without a separator is one piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace chemrep
