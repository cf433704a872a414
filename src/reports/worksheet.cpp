// Writes the surrogate report's table as a worksheet file that a spreadsheet opens.
#include "reports/worksheet.h"

#include "platform/files.h"

namespace chemrep {
namespace {

constexpr int kBeginningOfFile = 0, kEndOfFile = 1, kColumnWidth = 8, kIntegerCell = 13, kLabelCell = 15;
constexpr uint16_t kVersion = 0x0404;
constexpr char kCellFormat = 0x7F;
constexpr size_t kLongestLabel = 240;

// Appends the low 16 bits of value, low byte first, whatever the host's byte order: 240 becomes F0
// 00 and -2 becomes FE FF.
void Word(std::string& out, int value) {
  const auto w = static_cast<uint16_t>(value);
  out += static_cast<char>(w & 0xFF);
  out += static_cast<char>(w >> 8);
}

// The format byte, the column and the row of a cell.
std::string CellHead(int row, int column) {
  std::string head(1, kCellFormat);
  Word(head, column);
  Word(head, row);
  return head;
}

void AppendRecord(std::string& out, int opcode, std::string_view data) {
  Word(out, opcode);
  // The length is a single word, so data must stay below 65536 bytes. The longest record made
  // here, a label cut to 240 characters, has 5 + 1 + 240 + 1 = 247.
  Word(out, static_cast<int>(data.size()));
  out.append(data);
}

}  // namespace

Worksheet::Worksheet(std::string path) : path_(std::move(path)) {
  std::string version;
  Word(version, kVersion);
  Record(kBeginningOfFile, version);
}

void Worksheet::Record(int opcode, std::string_view data) { AppendRecord(bytes_, opcode, data); }

void Worksheet::WidthOnce(int column, int width) {
  if (!widthGiven_.insert(column).second) return;
  std::string data;
  Word(data, column);
  data += static_cast<char>(width == 0 ? 9 : width);
  Record(kColumnWidth, data);
}

void Worksheet::Label(int row, int column, int width, std::string_view text) {
  // The apostrophe is the left-alignment prefix and does not count towards the 240 characters.
  std::string data = CellHead(row, column) + "'";
  data.append(text.substr(0, kLongestLabel));
  data += '\0';
  Record(kLabelCell, data);
  WidthOnce(column, width);
}

void Worksheet::Integer(int row, int column, int width, int16_t value) {
  std::string data = CellHead(row, column);
  Word(data, value);
  Record(kIntegerCell, data);
  WidthOnce(column, width);
}

std::string Worksheet::WholeFile() const {
  // The end record goes on a copy, so more cells can still be added to the sheet afterwards.
  std::string bytes = bytes_;
  AppendRecord(bytes, kEndOfFile, "");
  return bytes;
}

void Worksheet::Close() {
  // Here the end record goes into bytes_ itself, so Close has to be the last call that adds to the
  // sheet.
  Record(kEndOfFile, "");
  WriteFileAtomic(path_, bytes_);
}

}  // namespace chemrep
