// The surrogate hold file on any bytes, read as the surrogate report reads it.
#include "fuzz_lab.h"
#include "platform/files.h"
#include "lab/hold_file.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::WriteLabFile("SURRHOLD.VO", fuzz::AsText(data, size));
  fuzz::Expecting([&] { ParseHoldFile(ReadTextLines("SURRHOLD.VO")); });
  return 0;
}
