// The letterhead file on any bytes, loaded as before a report.
#include "core/letterhead.h"
#include "fuzz_lab.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::WriteLabFile("REPORTS.FRM", fuzz::AsText(data, size));
  fuzz::FuzzProgram run;
  fuzz::Expecting([&] { LoadReportHeader(run.p); });
  return 0;
}
