// What the EPA form tests print with: the printer codes of a common dot-matrix printer and the
// contract header of a laboratory.
#pragma once
#include <string>

#include "core/settings.h"
#include "lab/sample_parameters.h"

namespace chemrep::testing {

inline PrinterCodeTable DotMatrixCodes() {
  return {"\x07", "\x0A", "\x0C", "\x0F", "\x1BW\x01", "\x1B-\x01", std::string("\x1B-\0", 3), "\x1B" "E", "\x1B" "F",
          "\x12", "\x1B@"};
}

// The contract values of the header, each at its width.
inline EpaFields ContractHeader() {
  EpaFields e;
  e.EpaLabName = "GREAT LAKES ENV LAB      ";
  e.EpaContract = "68-D6-0042 ";
  e.EpaLabCode = "GLEL   ";
  e.EpaCaseNo = "24117 ";
  e.EpaSasNo = "       ";
  e.EpaSdgNo = "MW3   ";
  return e;
}

}  // namespace chemrep::testing
