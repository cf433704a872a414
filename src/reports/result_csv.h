// The surrogate report's table as a CSV file, for a laboratory information system.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace chemrep {

// A sheet of label and integer cells, as the worksheet writer takes them, that turns into CSV text:
// every row from the first to the last filled one, each with as many fields as the widest row.
class CsvGrid {
 public:
  void Label(int row, int column, int width, std::string_view text);
  void Integer(int row, int column, int width, int16_t value);
  std::string Bytes() const;

 private:
  std::map<std::pair<int, int>, std::string> cells_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace chemrep
