// CHEMREP.CFG on any bytes, loaded as at start-up.
#include "config/settings_file.h"
#include "fuzz_lab.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::FuzzProgram run;
  fuzz::WriteLabFile("CHEMREP.CFG", fuzz::AsText(data, size));
  fuzz::Expecting([&] { LoadSettings(run.p); });
  fuzz::Expecting([&] { NormaliseDirectory(fuzz::AsText(data, size)); });
  return 0;
}
