// Printed pages as plain text: the printed characters of each line, lines ended by line feeds, pages
// separated by form feeds.
#pragma once
#include <string>
#include <vector>

#include "paper/printed_page.h"

namespace chemrep {

// One line: its characters in order (code page 437 as UTF-8), trailing blanks dropped. Every character
// takes one column, whatever its pitch.
std::string PlainTextLine(const PrintedLine& line);

// The pages: each line followed by a line feed, a form feed between two pages.
std::string PlainText(const std::vector<PrintedPage>& pages);

// Page n (from 0) as PlainText writes it among the others: a form feed before every page but the first.
std::string PlainTextPage(const PrintedPage& page, long n);

}  // namespace chemrep
