// The program settings record and the printer control code table, shared by every subsystem.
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
  int16_t UseCode = 0;
};

// Entries 1 to 11 (index 0 unused): the exact bytes sent to the printer, possibly empty or "NONE".
enum PrinterCode : int {
  kCodeBell = 1,
  kCodeLineFeed = 2,
  kCodeFormFeed = 3,
  kCodeCompressed = 4,
  kCodeDoubleWidth = 5,
  kCodeUnderlineOn = 6,
  kCodeUnderlineOff = 7,
  kCodeEmphasizedOn = 8,
  kCodeEmphasizedOff = 9,
  kCode10cpi = 10,
  kCodeReset = 11,
};
using PrinterCodeTable = std::array<std::string, 12>;

}  // namespace chemrep
