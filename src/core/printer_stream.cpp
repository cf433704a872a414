// Sends report text to the printer, keeping track of the column for TAB and the line width.
#include "core/printer_stream.h"

namespace chemrep {

void PrinterStream::Send(std::string_view bytes) {
  try {
    sink_->Write(bytes);
  } catch (...) {
    // What was not sent is not on paper; whatever prints next starts a line of its own.
    column_ = 1;
    throw;
  }
}

void PrinterStream::Print(std::string_view text) {
  if (text.empty()) return;
  std::string out;
  out.reserve(text.size() + 4);
  for (char c : text) {
    // A line that has reached the width is ended before its next character.
    if (width_ > 0 && column_ > width_) {
      out += "\r\n";
      column_ = 1;
    }
    out += c;
    ++column_;
  }
  Send(out);
}

void PrinterStream::EndLine() {
  Send("\r\n");
  column_ = 1;
}

void PrinterStream::Tab(int n) {
  if (width_ > 0 && n > width_) n = (n - 1) % width_ + 1;
  if (n < 1) n = 1;
  if (column_ > n) EndLine();
  if (column_ < n) Print(std::string(static_cast<size_t>(n - column_), ' '));
}

void PrinterStream::Code(std::string_view bytes) {
  // "NONE" marks a function the printer does not have: nothing is sent for it.
  if (bytes.empty() || bytes == "NONE") return;
  Send(bytes);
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
