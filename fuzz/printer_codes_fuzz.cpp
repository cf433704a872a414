// PRINTER.CFG on any bytes, loaded as at start-up.
#include "config/printer_codes.h"
#include "fuzz_lab.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::FuzzProgram run;
  fuzz::WriteLabFile("PRINTER.CFG", fuzz::AsText(data, size));
  fuzz::Expecting([&] { LoadPrinterCodes(run.p); });
  return 0;
}
