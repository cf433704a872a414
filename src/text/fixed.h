// Fixed-width text: the padded, cut and aligned fields that every record and screen uses.
#pragma once
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// Blank-padded on the right or cut to exactly width characters.
std::string Pad(std::string_view text, size_t width);
// AssignPadded's cases but the usual one: a text shorter than the field, or a field of another length.
void AssignPaddedGeneral(std::string& out, std::string_view text, size_t width);
// Pad's text into a string that keeps its room (no new allocation for a field written again).
inline void AssignPadded(std::string& out, std::string_view text, size_t width) {
  // A field written again at its width from a text that fills it, the usual case of a fixed-width
  // record read field by field: its bytes replaced where they are (a copy of a width known where the
  // field is named).
  if (out.size() == width && text.size() >= width) {
    std::memmove(out.data(), text.data(), width);
    return;
  }
  AssignPaddedGeneral(out, text, width);
}
// width blanks into a string that keeps its room.
inline void AssignBlanks(std::string& out, size_t width) {
  if (out.size() == width)
    std::memset(out.data(), ' ', width);
  else
    out.assign(width, ' ');
}
// Right-aligned in width characters (blanks on the left); longer text keeps its last width characters.
std::string RightAlign(std::string_view text, size_t width);
// The first n characters (fewer when the text is shorter).
std::string Left(std::string_view text, size_t n);
// The last n characters (fewer when the text is shorter).
std::string Right(std::string_view text, size_t n);
// Characters from 1-based position start, at most n of them (fewer at the end of the text).
std::string Mid(std::string_view text, size_t start, size_t n = std::string_view::npos);
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string Trim(std::string_view text);
std::string Upper(std::string_view text);
// The upper-case text into out, whatever it held (its room used again).
void AssignUpper(std::string& out, std::string_view text);
// True when the first n characters are blanks (a shorter text counts its missing characters as blanks).
bool FirstBlank(std::string_view text, size_t n);
bool AllBlank(std::string_view text);
// The words of text in lines of at most width characters (a word longer than that is cut into pieces).
std::vector<std::string> WrapWords(std::string_view text, size_t width);
// n blanks.
inline std::string Blanks(size_t n) { return std::string(n, ' '); }

}  // namespace chemrep
