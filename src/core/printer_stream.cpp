// Sends report text to the printer, keeping track of the column for TAB and the line width.
#include "core/printer_stream.h"

#include <algorithm>

namespace chemrep {

namespace {

// Blanks to print from, a line's worth at a time.
constexpr std::string_view kBlanks =
    "                                                                                "
    "                                                                                ";

}  // namespace

void PrinterStream::Blanks(size_t n) {
  while (n > 0) {
    const size_t run = std::min(n, kBlanks.size());
    Print(kBlanks.substr(0, run));
    n -= run;
  }
}

void PrinterStream::Send(std::string_view bytes) {
  try {
    sink_->Write(bytes);
    if (digest_) {
      digest_->Add(bytes);
      jobBytes_ += bytes.size();
    }
  } catch (...) {
    // What was not sent is not on paper; whatever prints next starts a line of its own.
    column_ = 1;
    throw;
  }
}

void PrinterStream::Print(std::string_view text) {
  if (text.empty()) return;
  // Text that ends within the line goes out as it is.
  if (width_ <= 0 || column_ + static_cast<int>(text.size()) - 1 <= width_) {
    Send(text);
    column_ += static_cast<int>(text.size());
    return;
  }
  // Else in runs of what fits; a line that has reached the width is ended before its next character.
  std::string out;
  out.reserve(text.size() + 2 * (text.size() / static_cast<size_t>(width_) + 1));
  while (!text.empty()) {
    if (column_ > width_) {
      out += "\r\n";
      column_ = 1;
    }
    const size_t run = std::min(text.size(), static_cast<size_t>(width_ - column_ + 1));
    out.append(text.substr(0, run));
    column_ += static_cast<int>(run);
    text.remove_prefix(run);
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
  if (column_ < n) Blanks(static_cast<size_t>(n - column_));
}

void PrinterStream::Code(std::string_view bytes) {
  // "NONE" marks a function the printer does not have: nothing is sent for it.
  if (bytes.empty() || bytes == "NONE") return;
  Send(bytes);
}

void PrinterStream::RuleLine(const PrinterCodeTable& codes) {
  Code(codes[kCodeUnderlineOn]);
  Blanks(132);
  Code(codes[kCodeUnderlineOff]);
  EndLine();
}

void PrinterStream::Forward(std::string_view rendered, int width) {
  Send(rendered);
  column_ = 1;
  width_ = width;
}

void PrinterStream::EndJob() {
  column_ = 1;
  sink_->EndJob();
  if (!digest_) return;
  lastJob_ = {digest_->Finish(), jobBytes_, sink_->LastJobFile()};
  jobBytes_ = 0;
}

void PrinterStream::ForwardAndEndJob(std::string_view rendered, int width) {
  column_ = 1;
  width_ = width;
  sink_->EndJobWith(rendered);
  if (!digest_) return;
  digest_->Add(rendered);
  lastJob_ = {digest_->Finish(), jobBytes_ + rendered.size(), sink_->LastJobFile()};
  jobBytes_ = 0;
}

void PrinterStream::LabelJob(const PrintJobLabel& label) {
  sink_->LabelJob(label);
  if (!digest_) return;
  digest_->Finish();
  jobBytes_ = 0;
}

void PrinterStream::TallyJobs() {
  if (!digest_) digest_ = std::make_unique<Sha256>();
}

}  // namespace chemrep
