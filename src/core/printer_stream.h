// The printer stream: printed characters with column tracking, TAB, a line width, and printer codes.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "platform/digest.h"
#include "platform/printer.h"

namespace chemrep {

// What the printer took for one print job: the digest of its bytes, their count, and the file that
// keeps it when the destination keeps each job as a file ("" otherwise).
struct PrintedJob {
  std::string sha256;
  size_t bytes = 0;
  std::string file;
};

// Printer code bytes take no room on paper, so they do not count towards the column, TAB or the
// line width; only printed characters do (the report layouts give their columns that way).
// A line end is carriage return and line feed. When the destination fails, the bytes that did not
// reach it are lost and the stream starts the next output at column 1 (a new job on a fresh line).
class PrinterStream {
 public:
  explicit PrinterStream(PrinterSink& sink) : sink_(&sink) {}
  void Attach(PrinterSink& sink) { sink_ = &sink; }
  PrinterSink& sink() { return *sink_; }

  // Printed characters; past the line width the line is ended before the next character.
  void Print(std::string_view text);
  // Carriage return and line feed.
  void EndLine();
  // Blanks up to column n; when the line is already past n, a new line and blanks up to n.
  // A column beyond the line width counts from the start again (n 150 on a 140 line is column 10).
  void Tab(int n);
  // Sends printer code bytes unchanged (an empty code, or "NONE", sends nothing).
  void Code(std::string_view bytes);
  // {UNDERLINE ON}, 132 blanks, {UNDERLINE OFF}, end of line.
  void RuleLine(const PrinterCodeTable& codes);
  void SetWidth(int width) { width_ = width; }
  int Width() const { return width_; }
  // The 1-based column the next printed character takes.
  int Column() const { return column_; }
  // Sends the bytes of a report rendered on a stream of its own (RenderedJob), which ended its last
  // line: the next output starts at column 1, at the width the report left.
  void Forward(std::string_view rendered, int width);
  // Ends the print job (the destination gets everything; a print command finishes).
  void EndJob();
  // Forward and EndJob in one: the rendered report ends the job, and the destination may write it from
  // where it is.
  void ForwardAndEndJob(std::string_view rendered, int width);
  // Names the job being printed for destinations that keep each job as a file of its own; a job
  // starts here, so bytes of one that failed before its end are not counted in the next.
  void LabelJob(const PrintJobLabel& label);
  // From now on each job's bytes are digested and counted, for the record of what was printed.
  void TallyJobs();
  // The last job ended since TallyJobs (empty before).
  const PrintedJob& LastJob() const { return lastJob_; }

 private:
  void Send(std::string_view bytes);
  void Blanks(size_t n);  // n printed blanks
  PrinterSink* sink_;
  int column_ = 1;
  int width_ = 80;
  std::unique_ptr<Sha256> digest_;
  size_t jobBytes_ = 0;
  PrintedJob lastJob_;
};

// A report rendered as bytes: a printer stream of its own writing into a string, so a report is made
// whole, with the stream's rules of TAB, width and codes, before any byte goes to the printer.
class RenderedJob : private PrinterSink {
 public:
  RenderedJob() : bytes_(&own_), stream_(*this) { own_.reserve(16384); }  // a page or two of a report
  // The report into `room`, whatever it held: its room is used again (a batch renders thousands).
  explicit RenderedJob(std::string& room) : bytes_(&room), stream_(*this) { room.clear(); }
  RenderedJob(const RenderedJob&) = delete;
  RenderedJob& operator=(const RenderedJob&) = delete;
  PrinterStream& stream() { return stream_; }
  const std::string& bytes() const { return *bytes_; }
  std::string Take() { return std::move(*bytes_); }

 private:
  void Write(std::string_view bytes) override { bytes_->append(bytes); }
  std::string own_;
  std::string* bytes_;
  PrinterStream stream_;
};

}  // namespace chemrep
