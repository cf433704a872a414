// CHEMREP.EPA on any bytes, loaded as the EPA forms menu loads it.
#include "config/epa_header.h"
#include "fuzz_lab.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::WriteLabFile("CHEMREP.EPA", fuzz::AsText(data, size));
  fuzz::FuzzProgram run;
  fuzz::Expecting([&] { LoadEpaHeader(run.p); });
  return 0;
}
