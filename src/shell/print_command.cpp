// Turns a printed stream file (LPT1.PRN) into a PDF document or plain text, with the laboratory's printer codes.
#include "shell/print_command.h"

#include <memory>
#include <string_view>

#include "config/printer_codes.h"
#include "core/audit_log.h"
#include "core/settings.h"
#include "paper/page_file_printer.h"
#include "platform/account.h"
#include "platform/digest.h"
#include "paper/pdf_document.h"
#include "paper/plain_text.h"
#include "paper/printed_page.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "shell/command_line.h"
#include "shell/results_command.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// How much of the printed file is read at a time.
constexpr size_t kPieceBytes = 64 * 1024;

constexpr const char* kUsage = "Usage: chemrep print IN.PRN -o OUT.pdf|OUT.txt [--codes PRINTER.CFG]\n";

struct PrintRequest {
  std::string input, output, codes = "PRINTER.CFG";
  bool codesNamed = false;
  PageFormat format = PageFormat::Pdf;
};

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && Upper(text.substr(text.size() - end.size())) == Upper(end);
}

// The request, or a refusal in why.
bool ParsePrintRequest(const std::vector<std::string>& args, PrintRequest& request, std::string& why) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool needsValue = arg == "-o" || arg == "--output" || arg == "--codes";
    if (needsValue && i + 1 >= args.size()) {
      why = arg + " needs a file name";
      return false;
    }
    if (arg == "-o" || arg == "--output") {
      request.output = args[++i];
    } else if (arg == "--codes") {
      request.codes = args[++i];
      request.codesNamed = true;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      why = "unknown option " + arg;
      return false;
    } else if (request.input.empty()) {
      request.input = arg;
    } else {
      why = "one printed file at a time (" + request.input + " and " + arg + ")";
      return false;
    }
  }
  if (request.input.empty()) {
    why = "no printed file named";
    return false;
  }
  if (request.output.empty()) {
    why = "no output file named (-o OUT.pdf or -o OUT.txt)";
    return false;
  }
  if (EndsWithIgnoringCase(request.output, ".pdf")) {
    request.format = PageFormat::Pdf;
  } else if (EndsWithIgnoringCase(request.output, ".txt")) {
    request.format = PageFormat::PlainText;
  } else {
    why = "the output file must end in .pdf or .txt: " + request.output;
    return false;
  }
  return true;
}

// The codes of the code file, read as at start-up; an unreadable line leaves its entry empty.
PrinterCodeTable ReadCodeFile(const std::string& path, std::ostream& err) {
  PrinterCodeTable codes{};
  const std::vector<std::string> lines = ReadTextLines(path);
  for (size_t k = 0; k < codes.size() && k < lines.size(); ++k) {
    if (auto code = ConvertPrinterLine(lines[k])) {
      codes[k] = *code;
      while (!codes[k].empty() && codes[k].back() == ' ') codes[k].pop_back();
    } else {
      err << "chemrep print: line " << k + 1 << " of " << path
          << " has a number outside 0-255; the common code for it is used\n";
    }
  }
  return codes;
}

// The title of a document made from a printed file: the file's name without its folder and extension.
std::string DocumentTitle(const std::string& input) {
  std::string name = input.substr(input.find_last_of('/') == std::string::npos ? 0 : input.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

int RunPrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << kUsage
          << "Turns a printer stream printed to a file into a PDF document (US Letter pages) or plain text,\n"
             "read with the printer codes of PRINTER.CFG here, or of the file --codes names.\n";
      return 0;
    }
  }
  PrintRequest request;
  std::string why;
  if (!ParsePrintRequest(args, request, why)) {
    err << "chemrep print: " << why << "\n" << kUsage;
    return 2;
  }
  try {
    PrinterCodeTable codes{};
    if (request.codesNamed || CanRead(request.codes)) {
      codes = ReadCodeFile(request.codes, err);
    } else {
      err << "chemrep print: no " << request.codes << " here; the codes of a common dot-matrix printer are used\n";
    }
    if (!CanRead(request.input)) {
      err << "chemrep print: cannot read " << request.input << "\n";
      return 1;
    }
    // Page by page: a stream of any length is read, drawn and written in the memory of a few pages.
    FileWrittenInPieces output(request.output);
    auto write = [&output](std::string_view bytes) { output.Write(bytes); };
    long pages = 0;
    std::unique_ptr<PdfPageWriter> pdf;
    if (request.format == PageFormat::Pdf)
      pdf = std::make_unique<PdfPageWriter>(PdfInfo{DocumentTitle(request.input), CreatorName()}, write);
    PrinterStreamReader reader(codes, [&](const PrintedPage& page) {
      if (pdf)
        pdf->Page(page);
      else
        write(PlainTextPage(page, pages));
      ++pages;
    });
    Sha256 digest;
    ReadFileInPieces(request.input, kPieceBytes, [&](std::string_view piece) {
      digest.Add(piece);
      reader.Feed(piece);
    });
    reader.Finish();
    if (pdf) pdf->Finish();
    output.Commit();
    // A printed stream made into a document again is a reprint: the trail has it.
    SystemClock clock;
    AppendAuditEvent(FilesDirectory({}) + kAuditLogName, clock.Now(), LoginName(),
                     {"reprinted", "", {request.input, "to " + request.output, "SHA-256 " + digest.Finish()}});
  } catch (const Failure& f) {
    err << "chemrep print: " << f.detail << "\n";
    return 1;
  }
  return 0;
}

}  // namespace chemrep
