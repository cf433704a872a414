// The program settings record and the printer control code table, shared by every feature.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace chemrep {

// Directories end in "/" (or are empty: the current directory); options are "Y" or "N".
struct Settings {
  std::string FilesDir;
  std::string QuanDir;
  std::string PrintJValues = "Y";
  std::string UJCutoff = "50 ";
  std::string LinesPerPage = "40";
  std::string TwoColumns = "Y";
  std::string PrintCas = "N";
  std::string PrintSurrogates = "Y";
  std::string PrintDilution = "N";
  std::string PrintMoisture = "N";
  int16_t UseCode = 0;  // 1: quan file compounds are matched by compound code (stored as a number)
};

// The printer codes in the order of the lines of PRINTER.CFG: the exact bytes sent to the printer,
// possibly empty or "NONE".
enum PrinterCode : int {
  kCodeBell,
  kCodeLineFeed,
  kCodeFormFeed,
  kCodeCompressed,
  kCodeDoubleWidth,
  kCodeUnderlineOn,
  kCodeUnderlineOff,
  kCodeEmphasizedOn,
  kCodeEmphasizedOff,
  kCode10cpi,
  kCodeReset,
  kPrinterCodeCount
};
using PrinterCodeTable = std::array<std::string, kPrinterCodeCount>;

}  // namespace chemrep
