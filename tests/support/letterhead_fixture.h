// The letterhead the report tests print: a laboratory in Toledo, as typed into REPORTS.FRM.
#pragma once
#include "core/letterhead.h"
#include "text/fixed.h"

namespace chemrep::testing {

inline ReportHeader GreatLakesLetterhead() {
  ReportHeader h = ParseReportHeader("");
  h.HeaderName = Pad("GREAT LAKES ENVIRONMENTAL LABORATORY", 40);
  h.HeaderAddress = Pad("1450 Industrial Parkway", 40);
  h.HeaderCity = Pad("Toledo", 20);
  h.HeaderState = "OH";
  h.HeaderZip = Pad("43612", 10);
  h.HeaderPhone = "419-555-0142";
  return h;
}

}  // namespace chemrep::testing
