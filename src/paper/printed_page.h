// Printed pages: what a printer stream puts on paper, cell by cell, read from its bytes and the printer codes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace chemrep {

// Positions across the paper are in 1/120 inch, the unit in which both pitches of the printer fall on
// whole numbers: a character is 12 wide at 10 characters per inch and 7 wide compressed (about 17 per
// inch); double width doubles it.
constexpr int kDotsPerInch = 120;
constexpr int kPicaWidth = 12;
constexpr int kCompressedWidth = 7;
// The printable line of a letter-size sheet: 8 inches, 80 characters at 10 per inch, 137 compressed.
constexpr int kLineDots = 960;
// A sheet of continuous paper holds 66 lines at 6 lines per inch; a line feed past the last one goes on
// to the next sheet as a form feed would.
constexpr int kLinesPerSheet = 66;

struct PrintedCell {
  int x = 0;      // from the left end of the printable line
  int width = 0;  // kPicaWidth or kCompressedWidth, twice that in double width
  uint8_t byte = ' ';  // the character as printed (code page 437 above 127)
  bool bold = false;   // emphasized
  bool underline = false;
  bool Marked() const { return byte != ' ' || underline; }
};

// The cells of one printed line, in the order of their positions.
struct PrintedLine {
  std::vector<PrintedCell> cells;
};

// The lines of one sheet from its top; the last one holds a mark (a character or an underline).
struct PrintedPage {
  std::vector<PrintedLine> lines;
};

// Reads a printer stream into its pages. The laboratory's printer codes are recognised as configured;
// an empty (or "NONE") entry falls back to the code a common dot-matrix printer has for that function.
// Carriage return, line feed and form feed are always what they are in ASCII; double width lasts to the
// end of its line (there is no code to end it); other control bytes, and an escape that starts no known
// code together with the byte after it, print nothing. A character that would pass the right end of the
// line starts the next line, as the printer does; blanks there take no room. A form feed starts a new
// sheet; sheets with nothing printed after the last mark of the stream are not kept.
std::vector<PrintedPage> ReadPrinterStream(std::string_view bytes, const PrinterCodeTable& codes);

// The same reading of a stream that comes in pieces, in constant memory: each sheet is handed to
// sheetDone as it leaves the printer (an empty one only once a later sheet has a mark), and Finish
// hands on the last. A code cut in two by the end of a piece is read whole with the next.
class PrinterStreamReader {
 public:
  PrinterStreamReader(const PrinterCodeTable& codes, std::function<void(const PrintedPage&)> sheetDone);
  ~PrinterStreamReader();
  PrinterStreamReader(const PrinterStreamReader&) = delete;
  PrinterStreamReader& operator=(const PrinterStreamReader&) = delete;

  void Feed(std::string_view bytes);
  void Finish();

 private:
  struct Code {
    std::string bytes;
    int function;
  };
  struct Paper;
  void Read(size_t upTo);

  std::vector<Code> known_;  // longest first
  size_t longest_ = 0;
  std::string held_;  // bytes fed and not yet read
  std::unique_ptr<Paper> paper_;
};

// The codes of a common dot-matrix printer in the order of the code table (the demo laboratory's codes).
const PrinterCodeTable& CommonDotMatrixCodes();

}  // namespace chemrep
