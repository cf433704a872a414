// The lines of a text file held in memory: CRLF and LF both end a line, a 0x1A byte ends the file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// The text lines of a file's bytes.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// The same lines as views into the bytes, without a copy of each.
std::vector<std::string_view> SplitTextLineViews(std::string_view bytes);

}  // namespace chemrep
