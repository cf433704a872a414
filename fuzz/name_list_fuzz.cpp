// Name lists on any bytes: the list filled into the quan table (a GC entry) and the results computed
// from it, as a sample reads its list; the first two bytes choose the internal standard and surrogate
// counts.
#include "lab/quan_table.h"
#include "lab/results.h"
#include "lab_fuzz.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SurrogateFile surrogates;
  surrogates.InternalStdCount = size > 0 ? data[0] % 4 : 0;
  surrogates.SurrogateCount = size > 1 ? data[1] % 4 : 0;
  for (int k = 0; k < surrogates.SurrogateCount; ++k) surrogates.SurrogateSpike.push_back(k == 2 ? 0.0 : 50.0);
  const NameList list = ParseNameList(std::string(fuzz::BytesAsText(data, size)));
  SampleParameters parameters;
  parameters.SampleFactor = 1.0f;
  parameters.SurrogateDilution = 1.0f;
  fuzz::ExpectingLabFaults([&] {
    const QuanTable table = FillFromNameList(list, "NAMES.VOW");
    const Results results = Quantify(table, list, surrogates, parameters, ReportOptions{}, "NAMES.VOW");
    if (results.ResultCount() > kMaxCompounds) __builtin_trap();
  });
  return 0;
}
