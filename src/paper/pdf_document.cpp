// Draws printed pages into a PDF document with cairo, in a monospace font that fontconfig finds.
#include "paper/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/failure.h"
#include "text/cp437.h"

namespace chemrep {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
// The height of the glyphs and where their baseline lies in a line (the pitch of 66 lines a sheet).
constexpr double kGlyphHeightPt = 10.5;
constexpr double kBaselinePt = 8.6;
constexpr double kUnderlineBelowPt = 1.5;
constexpr double kUnderlineThicknessPt = 0.6;
// Rules typed with characters (the forms' "|" columns, "_" and "---" lines) are drawn as lines through
// their cells, so that a column rule runs unbroken from line to line and a line rule from cell to cell;
// the characters stay in the text too, for a reader that extracts it.
constexpr double kRuleThicknessPt = 0.5;
constexpr double kDashAboveBaselinePt = 3.2;

[[noreturn]] void PdfFailure(const std::string& what) { throw Failure{kDeviceUnavailable, "PDF pages: " + what}; }

// A monospace face of the family, regular or bold, as fontconfig matches it.
cairo_font_face_t* MonospaceFace(bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  int spacing = 0;
  if (!match || FcPatternGetInteger(match, FC_SPACING, 0, &spacing) != FcResultMatch || spacing != FC_MONO) {
    if (match) FcPatternDestroy(match);
    PdfFailure(std::string("no monospace font (") + kFontFamily + ") is installed");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

struct Faces {
  Faces() : regular(MonospaceFace(false)) {
    try {
      bold = MonospaceFace(true);
    } catch (...) {
      cairo_font_face_destroy(regular);
      throw;
    }
  }
  ~Faces() {
    cairo_font_face_destroy(regular);
    cairo_font_face_destroy(bold);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
  cairo_font_face_t* regular;
  cairo_font_face_t* bold = nullptr;
};

// The faces are matched once for the run and serve every document after (a batch of page files makes
// thousands); a failed match is tried again by the next document.
const Faces& RunFaces() {
  static const Faces faces;
  return faces;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The advance of one glyph of the face at a size of one point.
double AdvancePerPoint(cairo_t* cr, cairo_font_face_t* face) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  return extents.x_advance > 0 ? extents.x_advance : 0.6;
}

class SheetPainter {
 public:
  SheetPainter(cairo_t* cr, const Faces& faces) : cr_(cr), faces_(faces) {
    regularAdvance_ = AdvancePerPoint(cr, faces.regular);
    boldAdvance_ = AdvancePerPoint(cr, faces.bold);
  }

  void Line(const PrintedLine& line, int row) {
    const double top = LineTopPt(row);
    DrawUnderlines(line, top + kBaselinePt + kUnderlineBelowPt);
    DrawRules(line, top);
    // Cells of one pitch and weight are drawn together, each glyph at its own cell.
    size_t i = 0;
    while (i < line.cells.size()) {
      size_t j = i + 1;
      while (j < line.cells.size() && line.cells[j].width == line.cells[i].width &&
             line.cells[j].bold == line.cells[i].bold)
        ++j;
      DrawRun(line, i, j, top + kBaselinePt);
      i = j;
    }
  }

 private:
  void DrawRun(const PrintedLine& line, size_t from, size_t to, double baseline) {
    const PrintedCell& first = line.cells[from];
    const double cellWidth = first.width * 72.0 / kDotsPerInch;
    cairo_set_font_face(cr_, first.bold ? faces_.bold : faces_.regular);
    // The glyph is as wide as its cell and as high as the line allows: narrow when compressed, wide in
    // double width.
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, cellWidth / (first.bold ? boldAdvance_ : regularAdvance_), kGlyphHeightPt);
    cairo_set_font_matrix(cr_, &matrix);
    std::string utf8;
    std::vector<double> lefts;
    for (size_t k = from; k < to; ++k) {
      const PrintedCell& cell = line.cells[k];
      if (cell.byte == ' ' || cell.byte == 0xff) continue;
      utf8 += Utf8(Cp437ToUnicode(cell.byte));
      lefts.push_back(CellLeftPt(cell.x));
    }
    if (lefts.empty()) return;
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
      return;
    // One glyph a character in this font; the positions are those of the cells.
    for (int g = 0; g < count && static_cast<size_t>(g) < lefts.size(); ++g) {
      glyphs[g].x = lefts[static_cast<size_t>(g)];
      glyphs[g].y = baseline;
    }
    cairo_show_glyphs(cr_, glyphs, count);
    cairo_glyph_free(glyphs);
  }

  // "|" as a rule from the top of its line to the top of the next; a run of "_" as a line where the
  // underscore lies, and a run of two or more "-" as a line at the height of the dash.
  void DrawRules(const PrintedLine& line, double top) {
    const auto& cells = line.cells;
    size_t i = 0;
    while (i < cells.size()) {
      const uint8_t byte = cells[i].byte;
      if (byte == '|') {
        const double middle = CellLeftPt(cells[i].x) + cells[i].width * 36.0 / kDotsPerInch;
        cairo_rectangle(cr_, middle - kRuleThicknessPt / 2, top, kRuleThicknessPt, kLinePitchPt);
        cairo_fill(cr_);
        ++i;
        continue;
      }
      if (byte != '_' && byte != '-') {
        ++i;
        continue;
      }
      size_t j = i;
      while (j + 1 < cells.size() && cells[j + 1].byte == byte && cells[j + 1].x == cells[j].x + cells[j].width) ++j;
      if (byte == '_' || j > i) {
        const double left = CellLeftPt(cells[i].x);
        const double right = CellLeftPt(cells[j].x + cells[j].width);
        const double y = byte == '_' ? top + kBaselinePt + kUnderlineBelowPt : top + kBaselinePt - kDashAboveBaselinePt;
        cairo_rectangle(cr_, left, y, right - left, kRuleThicknessPt);
        cairo_fill(cr_);
      }
      i = j + 1;
    }
  }

  void DrawUnderlines(const PrintedLine& line, double y) {
    size_t i = 0;
    while (i < line.cells.size()) {
      if (!line.cells[i].underline) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j + 1 < line.cells.size() && line.cells[j + 1].underline &&
             line.cells[j + 1].x == line.cells[j].x + line.cells[j].width)
        ++j;
      const double left = CellLeftPt(line.cells[i].x);
      const double right = CellLeftPt(line.cells[j].x + line.cells[j].width);
      cairo_rectangle(cr_, left, y, right - left, kUnderlineThicknessPt);
      cairo_fill(cr_);
      i = j + 1;
    }
  }

  cairo_t* cr_;
  const Faces& faces_;
  double regularAdvance_ = 0.6, boldAdvance_ = 0.6;
};

}  // namespace

std::string DrawPdf(double widthPt, double heightPt, const PdfInfo& info, const std::string& what,
                    const std::function<void(cairo_t*)>& draw) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, widthPt, heightPt);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  cairo_t* cr = cairo_create(surface);
  try {
    draw(cr);
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw;
  }
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t finished = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS)
    throw Failure{kDeviceUnavailable,
                  what + ": " + cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : finished)};
  return pdf;
}

struct PdfPageWriter::Drawing {
  explicit Drawing(PdfPageWriter& writer, const PdfInfo& info) {
    surface = cairo_pdf_surface_create_for_stream(WriteOut, &writer, kSheetWidthPt, kSheetHeightPt);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    painter = std::make_unique<SheetPainter>(cr, RunFaces());
  }
  ~Drawing() {
    painter.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // cairo hands the document on in pieces as it goes; a piece the writer cannot take stops it.
  static cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<PdfPageWriter*>(closure);
    if (writer->failed_) return CAIRO_STATUS_WRITE_ERROR;
    try {
      writer->out_(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
      writer->failed_ = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::unique_ptr<SheetPainter> painter;
};

PdfPageWriter::PdfPageWriter(const PdfInfo& info, std::function<void(std::string_view)> out)
    : out_(std::move(out)), drawing_(std::make_unique<Drawing>(*this, info)) {}

PdfPageWriter::~PdfPageWriter() = default;

void PdfPageWriter::Page(const PrintedPage& page) {
  for (size_t row = 0; row < page.lines.size(); ++row) drawing_->painter->Line(page.lines[row], static_cast<int>(row));
  cairo_show_page(drawing_->cr);
  ++pages_;
  if (failed_) std::rethrow_exception(failed_);
}

void PdfPageWriter::Finish() {
  // A job with nothing printed still makes a document of one empty sheet.
  if (pages_ == 0) cairo_show_page(drawing_->cr);
  const cairo_status_t status = cairo_status(drawing_->cr);
  cairo_surface_finish(drawing_->surface);
  const cairo_status_t finished = cairo_surface_status(drawing_->surface);
  if (failed_) std::rethrow_exception(failed_);
  if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS)
    throw Failure{kDeviceUnavailable,
                  std::string("PDF pages: ") + cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : finished)};
}

std::string PdfDocument(const std::vector<PrintedPage>& pages, const PdfInfo& info) {
  std::string pdf;
  PdfPageWriter writer(info, [&pdf](std::string_view bytes) { pdf.append(bytes); });
  for (const PrintedPage& page : pages) writer.Page(page);
  writer.Finish();
  return pdf;
}

}  // namespace chemrep
