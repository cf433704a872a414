// A tune run's spectrum listing on any bytes, read when the analyst names it on the tune screen.
#include "lab/abundance_listing.h"
#include "lab_fuzz.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ExpectingLabFaults([&] {
    const Spectrum s = ParseSpectrumListing(fuzz::BytesAsText(data, size), "BFB.TXT");
    if (s.abundance.empty() || s.abundance.size() > static_cast<size_t>(kMaxSpectrumMasses)) __builtin_trap();
    for (const auto& [mass, abundance] : s.abundance)
      if (mass < 1 || mass > kMaxSpectrumMasses || !(abundance >= 0.0)) __builtin_trap();
  });
  return 0;
}
