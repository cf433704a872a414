// Reads what the printer would put on paper from the bytes of a print job and the laboratory's codes.
#include "paper/printed_page.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace chemrep {

const PrinterCodeTable& CommonDotMatrixCodes() {
  static const PrinterCodeTable codes = {
      std::string("\x07"),         std::string("\x0a"),         std::string("\x0c"),
      std::string("\x0f"),         std::string("\x1bW\x01", 3), std::string("\x1b-\x01", 3),
      std::string("\x1b-\x00", 3), std::string("\x1b" "E"),     std::string("\x1b" "F"),
      std::string("\x12"),         std::string("\x1b@"),
  };
  return codes;
}

namespace {

constexpr uint8_t kEscape = 0x1b;

bool IsControl(uint8_t b) { return b < 0x20 || b == 0x7f; }

struct KnownCode {
  std::string bytes;
  PrinterCode function;
};

// The codes to look for, longest first so that a code that begins another one does not hide it. Only a
// code that starts with a control byte is one: printable bytes print on any printer.
std::vector<KnownCode> KnownCodes(const PrinterCodeTable& codes) {
  std::vector<KnownCode> known;
  for (int k = 0; k < kPrinterCodeCount; ++k) {
    const std::string& configured = codes[static_cast<size_t>(k)];
    const std::string& bytes =
        configured.empty() || configured == "NONE" ? CommonDotMatrixCodes()[static_cast<size_t>(k)] : configured;
    if (bytes.empty() || !IsControl(static_cast<uint8_t>(bytes[0]))) continue;
    known.push_back({bytes, static_cast<PrinterCode>(k)});
  }
  std::stable_sort(known.begin(), known.end(),
                   [](const KnownCode& a, const KnownCode& b) { return a.bytes.size() > b.bytes.size(); });
  return known;
}

// The paper under the print head: the sheet being printed, handed on as each sheet leaves the printer.
// Empty sheets are handed on only once a later sheet has a mark: those fed out after the last mark of
// the stream never reach the reader.
class PaperFeed {
 public:
  explicit PaperFeed(const std::function<void(const PrintedPage&)>& sheetDone) : sheetDone_(sheetDone) {}

  void Finish() { EndSheet(); }

  void CarriageReturn() {
    x_ = 0;
    pendingBlanks_.clear();
  }
  void LineFeed() {
    CarriageReturn();
    doubleWidth_ = false;
    if (++line_ >= kLinesPerSheet) FormFeed();
  }
  void FormFeed() {
    CarriageReturn();
    doubleWidth_ = false;
    line_ = 0;
    EndSheet();
  }
  void Apply(PrinterCode function) {
    switch (function) {
      case kCodeLineFeed: LineFeed(); break;
      case kCodeFormFeed: FormFeed(); break;
      case kCodeCompressed: compressed_ = true; break;
      case kCodeDoubleWidth: doubleWidth_ = true; break;
      case kCodeUnderlineOn: underline_ = true; break;
      case kCodeUnderlineOff: underline_ = false; break;
      case kCodeEmphasizedOn: bold_ = true; break;
      case kCodeEmphasizedOff: bold_ = false; break;
      case kCode10cpi: compressed_ = false; break;
      case kCodeReset: compressed_ = doubleWidth_ = underline_ = bold_ = false; break;
      case kCodeBell:
      case kPrinterCodeCount: break;
    }
  }

  void Print(uint8_t byte) {
    const int width = (compressed_ ? kCompressedWidth : kPicaWidth) * (doubleWidth_ ? 2 : 1);
    PrintedCell cell{x_, width, byte, bold_, underline_};
    if (x_ + width > kLineDots || !pendingBlanks_.empty()) {
      // Blanks past the end of the line leave nothing on paper unless something printed follows them;
      // then the printer has gone on to the next line with them.
      if (!cell.Marked()) {
        pendingBlanks_.push_back(width);
        return;
      }
      const std::vector<int> blanks = std::move(pendingBlanks_);
      pendingBlanks_.clear();
      // The printer goes on to the next line by itself: double width stays on for the rest of it.
      const bool wide = doubleWidth_;
      LineFeed();
      doubleWidth_ = wide;
      for (int w : blanks) {
        if (x_ + w + width > kLineDots) break;
        Place({x_, w});
        x_ += w;
      }
      cell.x = x_;
    }
    Place(cell);
    x_ += width;
  }

 private:
  // The sheet leaves the printer: blanks at the end of a line and lines at the end of the sheet leave
  // nothing on paper.
  void EndSheet() {
    for (PrintedLine& line : sheet_.lines)
      while (!line.cells.empty() && !line.cells.back().Marked()) line.cells.pop_back();
    while (!sheet_.lines.empty() && sheet_.lines.back().cells.empty()) sheet_.lines.pop_back();
    if (sheet_.lines.empty()) {
      ++emptySheets_;
      return;
    }
    const PrintedPage empty;
    for (; emptySheets_ > 0; --emptySheets_) sheetDone_(empty);
    sheetDone_(sheet_);
    sheet_.lines.clear();
  }

  PrintedLine& Line() {
    std::vector<PrintedLine>& lines = sheet_.lines;
    if (lines.size() <= static_cast<size_t>(line_)) lines.resize(static_cast<size_t>(line_) + 1);
    return lines[static_cast<size_t>(line_)];
  }

  void Place(const PrintedCell& cell) { AddCell(Line(), cell); }

  static void AddCell(PrintedLine& line, const PrintedCell& cell) {
    std::vector<PrintedCell>& cells = line.cells;
    if (cells.empty() || cell.x >= cells.back().x + cells.back().width) {
      cells.push_back(cell);
      return;
    }
    // Printed again over the line after a carriage return: the new strike joins the cell under it.
    auto under = std::upper_bound(cells.begin(), cells.end(), cell.x,
                                  [](int x, const PrintedCell& c) { return x < c.x; });
    if (under != cells.begin()) --under;
    if (cell.byte != ' ') under->byte = cell.byte;
    under->bold = under->bold || cell.bold;
    under->underline = under->underline || cell.underline;
  }

  const std::function<void(const PrintedPage&)>& sheetDone_;
  PrintedPage sheet_;
  long emptySheets_ = 0;  // sheets fed out with no mark since the last sheet handed on
  std::vector<int> pendingBlanks_;
  int line_ = 0, x_ = 0;
  bool compressed_ = false, doubleWidth_ = false, underline_ = false, bold_ = false;
};

}  // namespace

struct PrinterStreamReader::Paper {
  explicit Paper(std::function<void(const PrintedPage&)> done) : sheetDone(std::move(done)), feed(sheetDone) {}
  std::function<void(const PrintedPage&)> sheetDone;
  PaperFeed feed;
};

PrinterStreamReader::PrinterStreamReader(const PrinterCodeTable& codes, std::function<void(const PrintedPage&)> sheetDone)
    : paper_(std::make_unique<Paper>(std::move(sheetDone))) {
  for (const KnownCode& code : KnownCodes(codes)) {
    known_.push_back({code.bytes, static_cast<int>(code.function)});
    longest_ = std::max(longest_, code.bytes.size());
  }
}

PrinterStreamReader::~PrinterStreamReader() = default;

void PrinterStreamReader::Feed(std::string_view bytes) {
  held_.append(bytes);
  // A code (or an unknown escape and its letter) cut off at the end waits for the bytes after it.
  const size_t keep = std::max<size_t>(longest_, 2) - 1;
  if (held_.size() > keep) Read(held_.size() - keep);
}

void PrinterStreamReader::Finish() {
  Read(held_.size());
  paper_->feed.Finish();
}

void PrinterStreamReader::Read(size_t upTo) {
  const std::string_view bytes = held_;
  PaperFeed& paper = paper_->feed;
  size_t i = 0;
  while (i < upTo) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (IsControl(b)) {
      auto code = std::find_if(known_.begin(), known_.end(), [&](const Code& k) {
        return bytes.substr(i, k.bytes.size()) == k.bytes;
      });
      if (code != known_.end()) {
        paper.Apply(static_cast<PrinterCode>(code->function));
        i += code->bytes.size();
        continue;
      }
      if (b == '\r') paper.CarriageReturn();
      else if (b == '\n') paper.LineFeed();
      else if (b == '\f') paper.FormFeed();
      // An unknown escape sequence is at least the escape and its command letter.
      i += (b == kEscape && i + 1 < bytes.size()) ? 2 : 1;
      continue;
    }
    paper.Print(b);
    ++i;
  }
  held_.erase(0, std::min(i, held_.size()));
}

std::vector<PrintedPage> ReadPrinterStream(std::string_view bytes, const PrinterCodeTable& codes) {
  std::vector<PrintedPage> pages;
  PrinterStreamReader reader(codes, [&pages](const PrintedPage& page) { pages.push_back(page); });
  reader.Feed(bytes);
  reader.Finish();
  return pages;
}

}  // namespace chemrep
