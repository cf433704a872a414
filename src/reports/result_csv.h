// Results for a laboratory information system: the printed quantitation report as a CSV file of one
// row per compound, and the surrogate report's table as a CSV file.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace chemrep {

struct Program;

// The CSV text of the current sample's report, after PrintQuanReport: a header row, then one row per
// compound of the name list (internal standards, surrogates, targets) with the sample ids, the quan
// file, the CAS number and name of the name list, the value and flag text as printed (internal
// standards are not reported: both empty), the units (surrogates: "percent recovery"), the detection
// limit of the name list (targets), the dilution factor as typed, the kind, and "yes" when the row
// was computed from an amount or qualifier changed on the review screen. UTF-8, RFC 4180 quoting.
std::string QuanResultsCsv(const Program& p);

// Writes QuanResultsCsv into Program::CsvDir as a new file named for the quan file
// ("RUN1.VO.csv", then "RUN1.VO-2.csv" ...); returns its path. Throws a Failure.
std::string WriteQuanResultsCsv(Program& p);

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
