// Printed pages as a PDF document: US Letter sheets with the printer's column grid kept exactly.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "paper/printed_page.h"

// cairo's drawing context, as cairo.h declares it (the users of this header need not see cairo).
typedef struct _cairo cairo_t;

namespace chemrep {

// The geometry of a sheet in PDF points (1/72 inch): the printable line of 8 inches starts 20 points in
// from the left edge (a little more than a quarter inch, so that no cell edge falls on half a character
// of any pitch, where text extraction would have to guess). The 66 lines of a sheet of continuous paper
// fill the sheet between a quarter-inch margin at the top and at the bottom, where an office printer
// can print, so the first line (the letterhead) never touches the top edge.
constexpr double kSheetWidthPt = 612.0;
constexpr double kSheetHeightPt = 792.0;
constexpr double kLeftMarginPt = 20.0;
constexpr double kTopMarginPt = 18.0;
constexpr double kLinePitchPt = (kSheetHeightPt - 2 * kTopMarginPt) / kLinesPerSheet;

// Where a line (from 0) starts on the sheet, in points from the top edge.
constexpr double LineTopPt(int row) { return kTopMarginPt + row * kLinePitchPt; }

// Where a cell's left edge lies on the sheet, in points.
constexpr double CellLeftPt(int x) { return kLeftMarginPt + x * 72.0 / kDotsPerInch; }

struct PdfInfo {
  std::string title;
  std::string creator;
};

// A PDF document of pages widthPt x heightPt points with the title and creator of info, drawn by draw on
// a cairo context (draw shows each page it finishes). Throws a Failure whose text starts with what when
// cairo cannot make the document.
std::string DrawPdf(double widthPt, double heightPt, const PdfInfo& info, const std::string& what,
                    const std::function<void(cairo_t*)>& draw);

// The PDF document of the pages, one sheet a page, in a monospace font found through fontconfig
// (DejaVu Sans Mono): each character drawn in its cell at its pitch, emphasized as bold, underlines
// drawn under their cells, double width as a glyph twice as wide. The font is embedded as a subset of
// the characters printed, prepared once a run for each set of them. Throws a Failure when no monospace
// font is installed or the document cannot be made.
std::string PdfDocument(const std::vector<PrintedPage>& pages, const PdfInfo& info);

// The same document made page by page, handed to out in pieces as it is made, so that a stream of any
// length takes no more memory than a page: Page draws a sheet, Finish ends the document (one empty
// sheet when no page came). A Failure of out (a full disk) stops the document and is thrown again.
class PdfPageWriter {
 public:
  PdfPageWriter(const PdfInfo& info, std::function<void(std::string_view)> out);
  ~PdfPageWriter();
  PdfPageWriter(const PdfPageWriter&) = delete;
  PdfPageWriter& operator=(const PdfPageWriter&) = delete;

  void Page(const PrintedPage& page);
  void Finish();

 private:
  struct Drawing;
  void Send();  // hands the bytes made so far to out
  std::function<void(std::string_view)> out_;
  std::exception_ptr failed_;
  long pages_ = 0;
  std::unique_ptr<Drawing> drawing_;
};

}  // namespace chemrep
