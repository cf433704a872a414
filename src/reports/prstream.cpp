// Sends report text to the printer, keeping track of the column for TAB and the line width.
#include "reports/prstream.h"

namespace chemrep {

void PrinterStream::Print(std::string_view text) {
  if (text.empty()) return;
  std::string out;
  out.reserve(text.size() + 4);
  for (char c : text) {
    if (width_ > 0 && column_ > width_) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    ++column_;
  }
  sink_->Write(out);
}

void PrinterStream::EndLine() {
  sink_->Write("\r\n");
  column_ = 1;
}

void PrinterStream::Tab(int n) {
  if (n < 1) n = 1;
  if (column_ > n) EndLine();
  if (column_ < n) Print(std::string(static_cast<size_t>(n - column_), ' '));
}

void PrinterStream::Code(std::string_view bytes) {
  if (bytes.empty() || bytes == "NONE") return;
  sink_->Write(bytes);
}

void PrinterStream::RuleLine(const PrinterCodeTable& codes) {
  Code(codes[kCodeUnderlineOn]);
  Print(std::string(132, ' '));
  Code(codes[kCodeUnderlineOff]);
  EndLine();
}

void PrinterStream::EndJob() {
  column_ = 1;
  sink_->EndJob();
}

}  // namespace chemrep
