// A printer that keeps every print job as a file of its own in a directory: a PDF document or plain text.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/printer.h"

namespace chemrep {

enum class PageFormat { Pdf, PlainText };

// The file extension of a format (".pdf", ".txt").
const char* PageFileExtension(PageFormat format);

// The job's pages in the format; a PDF carries the title and the creator.
std::string RenderPages(std::string_view stream, const PrinterCodeTable& codes, PageFormat format,
                        const std::string& title, const std::string& creator);

// The file name of a job without its extension: the report kind, the sample number and the time, in
// letters, digits, '.', '_' and '-' only ("quantitation-report-L26-1216-03-20261222-143005").
std::string PageFileStem(const PrintJobLabel& label, const DateTime& time);

class PageFilePrinter : public PrinterSink {
 public:
  PageFilePrinter(std::string dir, PageFormat format, Clock& clock, std::string creator);
  ~PageFilePrinter() override;
  // The codes the stream is read with: the run's codes, which the printer screen may change (nullptr:
  // those of a common dot-matrix printer). The table must outlive the jobs read with it.
  void ReadCodesFrom(const PrinterCodeTable* codes) { codes_ = codes; }
  // Collects the job; a directory that cannot take a file fails on the first byte, like a printer
  // that is off.
  void Write(std::string_view bytes) override;
  // A report that labels its job while an earlier one was left unfinished (a failure stopped it) has
  // that one written first, as a file of its own.
  void LabelJob(const PrintJobLabel& label) override;
  // Writes the job's file (whole, under a name no other file has); a job that put nothing on paper
  // makes no file.
  void EndJob() override;
  // The path of the last file written ("" before the first).
  const std::string& LastFile() const { return lastFile_; }
  // The file of the job ended last ("" when it put nothing on paper).
  std::string LastJobFile() const override { return jobFile_; }
  void SetNewFileOptions(const NewFileOptions& options) override { newFiles_ = options; }

 private:
  std::string dir_;
  PageFormat format_;
  Clock& clock_;
  std::string creator_;
  const PrinterCodeTable* codes_ = nullptr;
  PrintJobLabel label_;
  std::string job_;
  bool checked_ = false;
  std::string lastFile_;
  std::string jobFile_;
  // The number the last file of each name (without its number) took; a batch that alternates between
  // samples within one second looks for the next free name after it instead of from the first again.
  std::unordered_map<std::string, int> lastNumbers_;
  NewFileOptions newFiles_;
  bool cleaned_ = false;  // the temporaries that killed runs left in the directory are gone
};

// The run's printer: "pdf:DIR" and "text:DIR" keep each job as a file in DIR (pages then points at that
// printer, which still needs the run's codes); anything else is a file, a device or a print command.
struct RunPrinter {
  std::unique_ptr<PrinterSink> sink;
  PageFilePrinter* pages = nullptr;
};
RunPrinter OpenRunPrinter(const std::string& destination, Clock& clock, const std::string& creator);

// Lends the run's printer codes to its page printer (when it has one) for as long as it lives; at the
// end a job left unfinished is written while the codes are still there.
class CodesLentToPages {
 public:
  CodesLentToPages(PageFilePrinter* pages, const PrinterCodeTable& codes);
  ~CodesLentToPages();
  CodesLentToPages(const CodesLentToPages&) = delete;
  CodesLentToPages& operator=(const CodesLentToPages&) = delete;

 private:
  PageFilePrinter* pages_;
};

}  // namespace chemrep
