// The surrogate standards file on any bytes, loaded as before every sample.
#include "fuzz_lab.h"
#include "quan/surrogate_parameters.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::WriteLabFile("SURROGAT.VO", fuzz::AsText(data, size));
  fuzz::FuzzProgram run;
  run.p.sample.ListCode = "VO";
  run.p.quan.SurrogateDilution = 1.0f;
  fuzz::Expecting([&] { LoadSurrogateParameters(run.p); });
  return 0;
}
