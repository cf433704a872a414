// Keeps each printed report as a PDF or text file named for its kind, its sample and the time it was printed.
#include "paper/page_file_printer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "paper/pdf_document.h"
#include "paper/plain_text.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace chemrep {
namespace {

constexpr size_t kNamesKept = 256;

// Letters, digits, '.' and '_' stay; every other run of characters becomes one '-'.
std::string FileNamePart(const std::string& text, bool lowerCase) {
  std::string part;
  for (char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (keep) {
      part += lowerCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    } else if (!part.empty() && part.back() != '-') {
      part += '-';
    }
  }
  while (!part.empty() && (part.back() == '-' || part.back() == '.')) part.pop_back();
  while (!part.empty() && part.front() == '.') part.erase(0, 1);  // never a hidden file
  return part;
}

bool HasMarks(const std::vector<PrintedPage>& pages) {
  for (const PrintedPage& page : pages)
    if (!page.lines.empty()) return true;
  return false;
}

}  // namespace

const char* PageFileExtension(PageFormat format) { return format == PageFormat::Pdf ? ".pdf" : ".txt"; }

std::string RenderPages(std::string_view stream, const PrinterCodeTable& codes, PageFormat format,
                        const std::string& title, const std::string& creator) {
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, codes);
  if (format == PageFormat::PlainText) return PlainText(pages);
  return PdfDocument(pages, {title, creator});
}

std::string PageFileStem(const PrintJobLabel& label, const DateTime& time) {
  std::string stem = FileNamePart(label.kind, true);
  if (stem.empty()) stem = "report";
  const std::string sample = FileNamePart(label.sampleNumber, false);
  if (!sample.empty()) stem += "-" + sample;
  char when[32];
  std::snprintf(when, sizeof when, "-%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return stem + when;
}

PageFilePrinter::PageFilePrinter(std::string dir, PageFormat format, Clock& clock, std::string creator)
    : dir_(std::move(dir)), format_(format), clock_(clock), creator_(std::move(creator)) {
  if (dir_.empty()) dir_ = ".";
}

PageFilePrinter::~PageFilePrinter() {
  try {
    EndJob();
  } catch (...) {
  }
}

void PageFilePrinter::Write(std::string_view bytes) {
  if (!checked_) {
    struct stat info {};
    int err = 0;
    if (::stat(dir_.c_str(), &info) != 0)
      err = errno;
    else if (!S_ISDIR(info.st_mode))
      err = ENOTDIR;
    else if (::access(dir_.c_str(), W_OK | X_OK) != 0)
      err = errno;
    if (err != 0) {
      const int16_t number = err == ENOENT || err == ENOTDIR ? kPathNotFound : err == EROFS ? kWriteProtected
                                                                                            : kPathFileAccess;
      throw Failure{number, "printer directory " + dir_ + ": " + std::strerror(err), dir_};
    }
    checked_ = true;
  }
  job_.append(bytes);
}

void PageFilePrinter::LabelJob(const PrintJobLabel& label) {
  if (!job_.empty()) EndJob();
  label_ = label;
}

void PageFilePrinter::EndJob() {
  jobFile_.clear();
  if (job_.empty()) return;
  std::string stream;
  stream.swap(job_);
  const PrintJobLabel label = label_;
  label_ = {};
  checked_ = false;
  const PrinterCodeTable none{};
  const PrinterCodeTable& codes = codes_ ? *codes_ : none;
  const std::vector<PrintedPage> pages = ReadPrinterStream(stream, codes);
  if (!HasMarks(pages)) return;
  std::string bytes;
  if (format_ == PageFormat::PlainText) {
    bytes = PlainText(pages);
  } else {
    // The document is titled with the sample it reports on, else with the kind of report.
    const std::string title = !label.sampleNumber.empty() ? label.sampleNumber
                              : !label.kind.empty()       ? label.kind
                                                          : "Report";
    bytes = PdfDocument(pages, {title, creator_});
  }
  if (!cleaned_) RemoveStaleTemporariesIn(dir_);
  cleaned_ = true;
  // Reports printed within one second share a name: the next one's number is looked for after the
  // last one taken, not from the first again. Names of seconds gone by are not needed again; a run
  // forgets them all now and then.
  const std::string stem = PageFileStem(label, clock_.Now());
  if (lastNumbers_.size() >= kNamesKept && lastNumbers_.count(stem) == 0) lastNumbers_.clear();
  int& lastNumber = lastNumbers_[stem];
  lastFile_ = WriteFileUnderFreeName(dir_, stem, PageFileExtension(format_), bytes, newFiles_, &lastNumber);
  jobFile_ = lastFile_;
}

RunPrinter OpenRunPrinter(const std::string& destination, Clock& clock, const std::string& creator) {
  for (const auto& [prefix, format] : {std::pair{"pdf:", PageFormat::Pdf}, std::pair{"text:", PageFormat::PlainText}}) {
    const std::string_view p = prefix;
    if (destination.compare(0, p.size(), p) != 0) continue;
    auto pages = std::make_unique<PageFilePrinter>(destination.substr(p.size()), format, clock, creator);
    RunPrinter printer;
    printer.pages = pages.get();
    printer.sink = std::move(pages);
    return printer;
  }
  return {MakePrinter(destination), nullptr};
}

CodesLentToPages::CodesLentToPages(PageFilePrinter* pages, const PrinterCodeTable& codes) : pages_(pages) {
  if (pages_) pages_->ReadCodesFrom(&codes);
}

CodesLentToPages::~CodesLentToPages() {
  if (!pages_) return;
  try {
    pages_->EndJob();
  } catch (...) {
    // The run is over; a job that cannot be written now has nowhere left to report to.
  }
  pages_->ReadCodesFrom(nullptr);
}

}  // namespace chemrep
