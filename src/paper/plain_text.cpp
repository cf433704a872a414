// Writes printed pages as plain text for archives and mail: no printer codes, one text line a printed line.
#include "paper/plain_text.h"

#include "text/cp437.h"

namespace chemrep {

std::string PlainTextLine(const PrintedLine& line) {
  std::string text;
  for (const PrintedCell& cell : line.cells)
    text += cell.byte < 0x80 ? std::string(1, static_cast<char>(cell.byte)) : Utf8(Cp437ToUnicode(cell.byte));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string PlainTextPage(const PrintedPage& page, long n) {
  std::string text = n > 0 ? "\f" : "";
  for (const PrintedLine& line : page.lines) text += PlainTextLine(line) + '\n';
  return text;
}

std::string PlainText(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (size_t p = 0; p < pages.size(); ++p) text += PlainTextPage(pages[p], static_cast<long>(p));
  return text;
}

}  // namespace chemrep
