// Writes the table of a surrogate report as CSV text that a LIMS or a spreadsheet reads.
#include "reports/result_csv.h"

#include <vector>

#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
void CsvGrid::Label(int row, int column, int, std::string_view text) {
  if (row < 0 || column < 0) return;
  cells_[{row, column}] = Cp437ToUtf8(text);
  rows_ = std::max(rows_, row + 1);
  columns_ = std::max(columns_, column + 1);
}

void CsvGrid::Integer(int row, int column, int width, int16_t value) {
  Label(row, column, width, std::to_string(value));
}

std::string CsvGrid::Bytes() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    std::vector<std::string> fields(static_cast<size_t>(columns_));
    for (int column = 0; column < columns_; ++column)
      if (auto it = cells_.find({row, column}); it != cells_.end()) fields[static_cast<size_t>(column)] = it->second;
    out += CsvRecord(fields);
  }
  return out;
}

}  // namespace chemrep
