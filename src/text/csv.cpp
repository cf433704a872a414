// Writes fields and records of comma-separated files as spreadsheets and LIMS imports read them, and
// reads such files back.
#include "text/csv.h"

#include <array>
#include <cstdint>

#include "text/cp437.h"

namespace chemrep {

namespace {

// A number as a spreadsheet reads one: a sign, digits with a point, an exponent; blanks around it.
bool IsNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// What a byte asks of a field: quotes around the field (a comma, a double quote, a line end), or a
// conversion to UTF-8 (a byte outside printable ASCII); kFormula marks the bytes a formula starts with.
constexpr uint8_t kQuoted = 1, kConverted = 2, kFormula = 4;
constexpr std::array<uint8_t, 256> kByteNeeds = [] {
  std::array<uint8_t, 256> needs{};
  for (size_t b = 0; b < needs.size(); ++b) needs[b] = b >= 0x20 && b < 0x7F ? 0 : kConverted;
  for (const unsigned char b : {',', '"', '\r', '\n'}) needs[b] |= kQuoted;
  for (const unsigned char b : {'=', '+', '-', '@', '\t', '\r'}) needs[b] |= kFormula;
  return needs;
}();

// A spreadsheet takes a cell that starts with one of "=+-@", TAB or CR for a formula (a hyperlink, a
// command): a compound name, client ID or lab number that does is kept as text by an apostrophe before
// it.
bool ReadAsFormula(std::string_view text) {
  return !text.empty() && (kByteNeeds[static_cast<uint8_t>(text[0])] & kFormula) && !IsNumber(text);
}

// The needs of every byte of the text together.
uint8_t NeedsOf(std::string_view text) {
  uint8_t needs = 0;
  for (const char c : text) needs |= kByteNeeds[static_cast<uint8_t>(c)];
  return needs;
}

// The field of the text, in double quotes when `quoted` (the text needs them).
void AppendField(std::string& out, std::string_view text, bool quoted) {
  const bool guard = ReadAsFormula(text);
  if (!quoted) {
    if (guard) out += '\'';
    out += text;
    return;
  }
  out += '"';
  if (guard) out += '\'';
  for (size_t from = 0;;) {
    const size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      out.append(text, from);
      break;
    }
    // A double quote inside a quoted field is doubled.
    out.append(text, from, quote + 1 - from);
    out += '"';
    from = quote + 1;
  }
  out += '"';
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
  AppendField(out, text, (NeedsOf(text) & kQuoted) != 0);
}

void AppendCp437CsvField(std::string& out, std::string_view bytes) {
  const uint8_t needs = NeedsOf(bytes);
  // Plain ASCII is its own UTF-8.
  if (!(needs & kConverted)) return AppendField(out, bytes, (needs & kQuoted) != 0);
  const std::string text = Cp437ToUtf8(bytes);
  AppendCsvField(out, text);
}

std::string CsvField(std::string_view text) {
  std::string out;
  AppendCsvField(out, text);
  return out;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvField(out, fields[i]);
  }
  return out + "\r\n";
}

std::vector<std::vector<std::string>> ReadCsvRecords(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, fieldStarted = false;
  auto endRecord = [&] {
    if (fieldStarted || !record.empty()) {
      record.push_back(std::move(field));
      records.push_back(std::move(record));
    }
    record.clear();
    field.clear();
    fieldStarted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = fieldStarted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
      fieldStarted = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  endRecord();
  return records;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  AppendCp437ToUtf8(out, bytes);
  return out;
}

void AppendCp437ToUtf8(std::string& out, std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    // A run of printable ASCII goes as it is, at once.
    size_t end = at;
    while (end < bytes.size() && !(kByteNeeds[static_cast<uint8_t>(bytes[end])] & kConverted)) ++end;
    out.append(bytes, at, end - at);
    if (end == bytes.size()) break;
    const auto byte = static_cast<uint8_t>(bytes[end]);
    if (byte == 0)
      out += ' ';  // an unfilled byte of a fixed-width field
    else
      out += Utf8(Cp437ToUnicode(byte));
    at = end + 1;
  }
}

}  // namespace chemrep
