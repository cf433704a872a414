// Writes fields and records of comma-separated files as spreadsheets and LIMS imports read them.
#include "text/csv.h"

#include "text/cp437.h"

namespace chemrep {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  return out + "\r\n";
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F)
      out += c;
    else if (byte == 0)
      out += ' ';  // an unfilled byte of a fixed-width field
    else
      out += Utf8(Cp437ToUnicode(byte));
  }
  return out;
}

}  // namespace chemrep
