// The surrogate standards file on any bytes, read as before every sample.
#include "lab/surrogate_file.h"
#include "lab_fuzz.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ExpectingLabFaults([&] {
    const SurrogateFile s = ParseSurrogateFile(std::string(fuzz::BytesAsText(data, size)), "SURROGAT.VO");
    if (s.SurrogateCount < 0 || s.SurrogateCount > kMaxSurrogates || s.InternalStdCount < 0 ||
        s.SurrogateSpike.size() != static_cast<size_t>(s.SurrogateCount))
      __builtin_trap();
  });
  return 0;
}
