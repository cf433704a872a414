// Writes printed pages as a PDF document of its own making (text, rules and underlines are all a sheet
// holds), with the run's prepared font; other drawings (the control charts) are made with cairo.
#include "paper/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "paper/sheet_font.h"
#include "platform/failure.h"
#include "text/cp437.h"

namespace chemrep {
namespace {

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

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A number as the document writes it: at most three decimals, no trailing zeros.
void AppendNumber(std::string& out, double value) {
  long thousandths = std::lround(value * 1000.0);
  if (thousandths < 0) {
    out += '-';
    thousandths = -thousandths;
  }
  out += std::to_string(thousandths / 1000);
  long fraction = thousandths % 1000;
  if (fraction == 0) return;
  char digits[4] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                    static_cast<char>('0' + fraction % 10), '\0'};
  int last = 2;
  while (digits[last] == '0') digits[last--] = '\0';
  out += '.';
  out += digits;
}

// A number of a text matrix, to a millionth.
void AppendNumber6(std::string& out, double value) {
  char text[48];
  if (value == 0) value = 0;  // no minus sign on a zero
  int digits = 6;
  // Below a tenth, six digits after the first that is not zero.
  if (value != 0 && std::fabs(value) < 0.1)
    for (double v = std::fabs(value); v < 0.1 && digits < 17; v *= 10) ++digits;
  int length = std::snprintf(text, sizeof text, "%.*f", digits, value);
  while (length > 0 && text[length - 1] == '0') --length;
  if (length > 0 && text[length - 1] == '.') --length;
  out.append(text, static_cast<size_t>(length));
}

template <typename... Values>
void AppendNumbers6(std::string& out, Values... values) {
  ((AppendNumber6(out, values), out += ' '), ...);
}

template <typename... Values>
void AppendNumbers(std::string& out, Values... values) {
  ((AppendNumber(out, values), out += ' '), ...);
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += kHex[(value >> 12) & 15];
  out += kHex[(value >> 8) & 15];
  out += kHex[(value >> 4) & 15];
  out += kHex[value & 15];
}

// A character's two-byte code in a string of the page: its byte after a zero byte, the three that
// end or escape a string, and line ends (which a reader would change), escaped.
void AppendCode(std::string& out, uint8_t code) {
  out += '\0';
  switch (code) {
    case '(': case ')': case '\\': out += '\\'; out += static_cast<char>(code); break;
    case '\r': out += "\\r"; break;
    case '\n': out += "\\n"; break;
    default: out += static_cast<char>(code);
  }
}

// A text string of the document information: plain ASCII as it is, anything else in UTF-16.
std::string TextString(const std::string& utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
  if (ascii) {
    std::string out = "(";
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') out += '\\';
      out += c;
    }
    return out + ")";
  }
  std::string out = "<feff";
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t ch = DecodeUtf8(utf8, pos);
    if (ch >= 0x10000) {
      ch -= 0x10000;
      AppendHex4(out, 0xd800 + static_cast<unsigned>(ch >> 10));
      AppendHex4(out, 0xdc00 + static_cast<unsigned>(ch & 0x3ff));
    } else {
      AppendHex4(out, static_cast<unsigned>(ch));
    }
  }
  return out + ">";
}

// A page's drawing compressed at zlib's second level, as fast as the fastest and smaller: a report's
// page comes out a couple of hundred bytes larger than at the default level in two thirds of the time
// (a batch of page files makes thousands).
constexpr int kPageCompression = 2;

std::string Deflated(const std::string& bytes) {
  uLongf length = compressBound(bytes.size());
  std::string out(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                bytes.size(), kPageCompression) != Z_OK)
    throw Failure{kDeviceUnavailable, "PDF pages: a page cannot be compressed"};
  out.resize(length);
  return out;
}

// The drawing of one sheet, in the page's own coordinates (points from the top left corner; the first
// operator turns the page upside down), line by line: the line's underlines and rules as filled
// rectangles, then its characters, each glyph at its cell. The text is laid out as the pages were
// always laid out, so that a reader extracting the text finds every character where it found it
// before: a text matrix where a text object starts or the pitch changes, a new text line where the
// line changes or the pen would move more than ten ems, and in between the glyphs' advances with a
// move of a whole number of thousandths where the pen strays three of them or more from the cell.
class SheetPainter {
 public:
  SheetPainter(std::string& content, SheetCharacters (&used)[2]) : content_(content), used_(used) {}

  void Sheet(const PrintedPage& page) {
    content_ += "1 0 0 -1 0 792 cm\n0 g\n";
    for (size_t row = 0; row < page.lines.size(); ++row) {
      const PrintedLine& line = page.lines[row];
      const double top = LineTopPt(static_cast<int>(row));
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
    EndText();
  }

 private:
  struct Glyph {
    uint8_t code;
    double x;  // in text space from the start of the text line
  };

  static constexpr size_t kGlyphsHeld = 200;  // gathered before they are shown

  static bool Blank(uint8_t byte) { return byte == ' ' || byte == 0xff || byte == 0; }

  void DrawRun(const PrintedLine& line, size_t from, size_t to, double baseline) {
    while (from < to && Blank(line.cells[from].byte)) ++from;
    if (from == to) return;
    const PrintedCell& first = line.cells[from];
    const int face = first.bold ? 1 : 0;
    const double advance = (first.bold ? SheetFont::Bold() : SheetFont::Regular()).Advance() / 1000.0;
    if (advance != advance_) {
      Flush();  // the glyphs gathered advance by their own font's width
      advance_ = advance;
    }
    // The glyph is as wide as its cell and as high as the line allows: narrow when compressed, wide in
    // double width.
    const double scale = first.width * 72.0 / kDotsPerInch / advance_;
    bool fresh = false;
    if (!inText_) {
      content_ += "BT\n";
      inText_ = true;
      fresh = true;
    }
    if (fresh || scale != scale_) {
      Flush();
      scale_ = scale;
      lineX_ = CellLeftPt(first.x);
      lineY_ = baseline;
      AppendNumbers6(content_, scale, 0, 0, -kGlyphHeightPt, lineX_, lineY_);
      content_ += "Tm\n";
      pen_ = end_ = 0;
    }
    if (fresh || face != font_) {
      Flush();
      content_ += face ? "/F1 1 Tf\n" : "/F0 1 Tf\n";
      font_ = face;
    }
    for (size_t k = from; k < to; ++k) {
      const PrintedCell& cell = line.cells[k];
      if (Blank(cell.byte)) continue;
      const double left = CellLeftPt(cell.x);
      double x = (left - lineX_) / scale_;
      if (std::fabs(x - end_) > 10 || std::fabs(baseline - lineY_) / kGlyphHeightPt > 0.001) {
        Flush();
        AppendNumbers6(content_, x, (baseline - lineY_) / -kGlyphHeightPt);
        content_ += "Td\n";
        lineX_ = left;
        lineY_ = baseline;
        pen_ = end_ = x = 0;
      }
      glyphs_.push_back({cell.byte, x});
      end_ += advance_;
      used_[face].set(cell.byte);
      if (glyphs_.size() == kGlyphsHeld) Flush();
    }
  }

  // Shows the glyphs gathered since the last text operator.
  void Flush() {
    if (glyphs_.empty()) return;
    content_ += "[(";
    for (const Glyph& glyph : glyphs_) {
      if (glyph.x != pen_) {
        long move = std::lround(-1000.0 * (glyph.x - pen_));
        if (std::labs(move) < 3) move = 0;
        if (move != 0) {
          content_ += ')';
          content_ += std::to_string(move);
          content_ += '(';
        }
        pen_ -= move / 1000.0;
      }
      AppendCode(content_, glyph.code);
      pen_ += advance_;
    }
    content_ += ")]TJ\n";
    glyphs_.clear();
    end_ = pen_;
  }

  void EndText() {
    if (!inText_) return;
    Flush();
    content_ += "ET\n";
    inText_ = false;
  }

  // A rectangle filled on its own (where two meet, the edge is as dark as where they overlap), its
  // corner and sides on the grid of 1/256 point that the pages were always drawn on, so that a rule
  // lands on the same row of dots as it always has.
  void Rectangle(double left, double top, double width, double height) {
    EndText();
    const auto grid = [](double v) { return std::round(v * 256.0) / 256.0; };
    AppendNumbers(content_, grid(left), grid(top), grid(width), grid(height));
    content_ += "re f\n";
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
        Rectangle(middle - kRuleThicknessPt / 2, top, kRuleThicknessPt, kLinePitchPt);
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
        Rectangle(left, y, right - left, kRuleThicknessPt);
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
      Rectangle(left, y, right - left, kUnderlineThicknessPt);
      i = j + 1;
    }
  }

  std::string& content_;
  SheetCharacters (&used_)[2];
  bool inText_ = false;
  int font_ = -1;
  double scale_ = 0;            // of the text matrix
  double advance_ = 0;          // of a glyph of the font, in text space
  double lineX_ = 0, lineY_ = 0;  // where the text line starts, on the page
  double pen_ = 0;              // where the glyphs shown leave the pen, from the line's start
  double end_ = 0;              // the pen after the glyphs shown, plus the advances of those gathered
  std::vector<Glyph> glyphs_;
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

// The document as it is written: its objects numbered in the order they are made, where each one
// starts, and the characters its pages print in each face (the fonts are written at the end, with the
// subsets of just those characters).
struct PdfPageWriter::Drawing {
  static constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4;

  std::vector<size_t> offsets = std::vector<size_t>(5, 0);  // by object number (0 is none)
  size_t written = 0;
  std::vector<int> pageObjects;
  SheetCharacters used[2];
  std::string content;
  std::string piece;

  int NewObject() {
    offsets.push_back(0);
    return static_cast<int>(offsets.size() - 1);
  }
  // Starts object number in the piece.
  void Begin(int number) {
    offsets[static_cast<size_t>(number)] = written + piece.size();
    piece += std::to_string(number);
    piece += " 0 obj\n";
  }
  void Stream(int number, const std::string& dictionary, const std::string& bytes) {
    Begin(number);
    piece += "<< /Length " + std::to_string(bytes.size()) + " /Filter /FlateDecode" + dictionary + " >>\nstream\n";
    piece += bytes;
    piece += "\nendstream\nendobj\n";
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    piece += body;
    piece += "\nendobj\n";
  }
  static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

  // The font of a face and the five objects it refers to; returns the font's number.
  int Font(const SheetFont& face, const PreparedSubset& subset) {
    const int font = NewObject(), cidFont = NewObject(), descriptor = NewObject(), file = NewObject(),
              cidToGid = NewObject(), toUnicode = NewObject();
    const std::string name = "/" + subset.fontName;
    Object(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [" +
                     Ref(cidFont) + "] /ToUnicode " + Ref(toUnicode) + " >>");
    const std::string widths = std::to_string(std::lround(face.Advance()));
    Object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                        Ref(descriptor) + " /DW " + widths + " /CIDToGIDMap " + Ref(cidToGid) + " >>");
    std::string box;
    for (int v : face.BoundingBox()) box += std::to_string(v) + " ";
    box.pop_back();
    // Flags: symbolic, as a font whose glyphs are chosen by the document's own map.
    Object(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /FontFamily " + TextString(face.Family()) +
                           " /Flags 4 /FontBBox [" + box + "] /ItalicAngle 0 /Ascent " + std::to_string(face.Ascent()) +
                           " /Descent " + std::to_string(face.Descent()) + " /CapHeight " +
                           std::to_string(face.CapHeight()) + " /StemV 80 /StemH 80 /FontFile2 " + Ref(file) + " >>");
    Stream(file, " /Length1 " + std::to_string(subset.fontFileLength), subset.fontFile);
    Stream(cidToGid, "", subset.cidToGid);
    Stream(toUnicode, "", subset.toUnicode);
    return font;
  }
};

PdfPageWriter::PdfPageWriter(const PdfInfo& info, std::function<void(std::string_view)> out)
    : out_(std::move(out)), drawing_(std::make_unique<Drawing>()) {
  // The faces are found before the first byte, so that a machine without the font makes no document.
  SheetFont::Regular();
  SheetFont::Bold();
  Drawing& d = *drawing_;
  d.piece = "%PDF-1.5\n%\xb5\xed\xae\xfb\n";
  d.Object(Drawing::kCatalog, "<< /Type /Catalog /Pages " + Drawing::Ref(Drawing::kPages) + " >>");
  d.Object(Drawing::kInfo, "<< /Title " + TextString(info.title) + " /Creator " + TextString(info.creator) + " >>");
  Send();
}

PdfPageWriter::~PdfPageWriter() = default;

void PdfPageWriter::Send() {
  Drawing& d = *drawing_;
  if (failed_) std::rethrow_exception(failed_);
  try {
    out_(d.piece);
  } catch (...) {
    failed_ = std::current_exception();
    throw;
  }
  d.written += d.piece.size();
  d.piece.clear();
}

void PdfPageWriter::Page(const PrintedPage& page) {
  if (failed_) std::rethrow_exception(failed_);
  Drawing& d = *drawing_;
  d.content.clear();
  SheetPainter(d.content, d.used).Sheet(page);
  const int contents = d.NewObject(), sheet = d.NewObject();
  d.Stream(contents, "", Deflated(d.content));
  d.Object(sheet, "<< /Type /Page /Parent " + Drawing::Ref(Drawing::kPages) + " /MediaBox [0 0 612 792] /Contents " +
                      Drawing::Ref(contents) + " /Resources " + Drawing::Ref(Drawing::kResources) + " >>");
  d.pageObjects.push_back(sheet);
  ++pages_;
  Send();
}

void PdfPageWriter::Finish() {
  // A job with nothing printed still makes a document of one empty sheet.
  if (pages_ == 0) Page(PrintedPage{});
  if (failed_) std::rethrow_exception(failed_);
  Drawing& d = *drawing_;
  std::string fonts;
  const SheetFont* faces[2] = {&SheetFont::Regular(), &SheetFont::Bold()};
  for (int face = 0; face < 2; ++face) {
    if (d.used[face].none()) continue;
    const int font = d.Font(*faces[face], *faces[face]->Prepared(d.used[face]));
    fonts += (face ? " /F1 " : " /F0 ") + Drawing::Ref(font);
  }
  d.Object(Drawing::kResources, "<< /Font <<" + fonts + " >> >>");
  std::string kids;
  for (int sheet : d.pageObjects) kids += Drawing::Ref(sheet) + " ";
  d.Object(Drawing::kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(d.pageObjects.size()) + " >>");
  const size_t xref = d.written + d.piece.size();
  d.piece += "xref\n0 " + std::to_string(d.offsets.size()) + "\n0000000000 65535 f \n";
  char entry[32];
  for (size_t number = 1; number < d.offsets.size(); ++number) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", d.offsets[number]);
    d.piece += entry;
  }
  d.piece += "trailer\n<< /Size " + std::to_string(d.offsets.size()) + " /Root " + Drawing::Ref(Drawing::kCatalog) +
             " /Info " + Drawing::Ref(Drawing::kInfo) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  Send();
}

std::string PdfDocument(const std::vector<PrintedPage>& pages, const PdfInfo& info) {
  std::string pdf;
  PdfPageWriter writer(info, [&pdf](std::string_view bytes) { pdf.append(bytes); });
  for (const PrintedPage& page : pages) writer.Page(page);
  writer.Finish();
  return pdf;
}

}  // namespace chemrep
