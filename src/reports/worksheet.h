// The worksheet file of the surrogate report: a spreadsheet of label and integer cells with column widths
// (the WKS records of the spreadsheet programs the laboratory's clients use).
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace chemrep {

// One worksheet being filled. Its bytes are kept until Close, which writes the file whole (through a
// temporary file and a rename), so a failure never leaves half a worksheet and a longer older file of
// the same name leaves nothing behind.
class Worksheet {
 public:
  // A new worksheet for path (none: a worksheet only made as bytes): the beginning-of-file record.
  explicit Worksheet(std::string path = {});

  // A left-aligned label cell; the text is cut to its first 240 characters.
  void Label(int row, int column, int width, std::string_view text);
  // A 16-bit integer cell.
  void Integer(int row, int column, int width, int16_t value);
  // The end-of-file record, and the file written. Throws a Failure when it cannot be written.
  void Close();

  // The bytes of the whole file: those so far and the end-of-file record.
  std::string WholeFile() const;
  // The bytes so far.
  const std::string& Bytes() const { return bytes_; }
  const std::string& Path() const { return path_; }

 private:
  void Record(int opcode, std::string_view data);
  // The first cell written in a column decides its width (0 is taken as 9): its width record follows it.
  void WidthOnce(int column, int width);

  std::string path_;
  std::string bytes_;
  std::set<int> widthGiven_;
};

}  // namespace chemrep
