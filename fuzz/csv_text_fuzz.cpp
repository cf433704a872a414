// CSV text on any bytes: the fields the first bytes choose, written as a record and read back, give the
// same fields (a text a spreadsheet would take for a formula with its apostrophe before it), no field
// written starts a formula, and code page 437 text always becomes well-formed UTF-8.
#include <string>
#include <vector>

#include "fuzz_lab.h"
#include "text/cp437.h"
#include "text/csv.h"

using namespace chemrep;

namespace {

bool FormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// True for well-formed UTF-8 without overlong forms or surrogates.
bool WellFormedUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The fields: the bytes after the first, cut where the first byte's value appears.
  const char cut = static_cast<char>(data[0]);
  const std::string_view text = fuzz::AsText(data + 1, size - 1);
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(cut, start);
    fields.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }

  const std::string record = CsvRecord(fields);
  const std::vector<std::vector<std::string>> read = ReadCsvRecords(record);
  // A record of one empty field is an empty line, which is no record.
  if (fields.size() == 1 && fields[0].empty()) {
    if (!read.empty()) __builtin_trap();
  } else {
    if (read.size() != 1 || read[0].size() != fields.size()) __builtin_trap();
    for (size_t k = 0; k < fields.size(); ++k) {
      const std::string& was = fields[k];
      const std::string& back = read[0][k];
      if (back == was) {
        // A field kept as it is that starts as a formula would is a number, nothing else.
        if (!was.empty() && FormulaStart(was[0]) && was.find_first_not_of("+-.0123456789eE ") != std::string::npos)
          __builtin_trap();
      } else if (was.empty() || !FormulaStart(was[0]) || back != "'" + was) {
        __builtin_trap();
      }
    }
  }

  // Every code page byte has a character, and the whole text is well-formed UTF-8.
  if (!WellFormedUtf8(Cp437ToUtf8(text))) __builtin_trap();
  return 0;
}
