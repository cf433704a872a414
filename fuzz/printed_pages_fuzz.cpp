// Fuzz harness: any bytes as a printer stream, read with the common codes or with codes taken from the
// input, then written as plain text and (when small) as a PDF document. Nothing may crash or overrun.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "paper/pdf_document.h"
#include "paper/plain_text.h"
#include "paper/printed_page.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  chemrep::PrinterCodeTable codes = chemrep::CommonDotMatrixCodes();
  // An input that starts with a NUL carries its own codes: up to 11 entries separated by NUL, ended
  // by two NULs.
  if (!input.empty() && input[0] == '\0') {
    const size_t end = input.find(std::string_view("\0\0", 2), 1);
    std::string_view table = input.substr(1, end == std::string_view::npos ? 0 : end - 1);
    for (auto& code : codes) {
      const size_t cut = table.find('\0');
      code = std::string(table.substr(0, cut));
      table = cut == std::string_view::npos ? std::string_view() : table.substr(cut + 1);
    }
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 2);
  }
  const std::vector<chemrep::PrintedPage> pages = chemrep::ReadPrinterStream(input, codes);
  (void)chemrep::PlainText(pages);
  if (size <= 4096) {
    try {
      (void)chemrep::PdfDocument(pages, {"fuzz", "CHEMREP fuzz"});
    } catch (const chemrep::Failure&) {
      // No monospace font on this machine: the reading above is what is fuzzed then.
    }
  }
  return 0;
}
