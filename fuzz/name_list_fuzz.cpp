// Name lists on any bytes: the list filled into the quan table (a GC entry) and the results
// computed from it, as a sample reads its list.
#include "fuzz_lab.h"
#include "quan/computation.h"
#include "quan/name_list_fill.h"
#include "text/fixed.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::WriteLabFile("NAMES.VOW", fuzz::AsText(data, size));
  fuzz::FuzzProgram run;
  run.p.sample.ListCode = "VO";
  run.p.sample.MatrixCode = "W";
  run.p.sample.NameListFile = Pad("NAMES.VOW", 14);
  run.p.quan.BatchMode = true;
  run.p.quan.GcEntryMode = true;
  run.p.quan.SampleFactor = 1.0f;
  run.p.quan.SurrogateDilution = 1.0f;
  run.p.quan.InternalStdCount = size > 0 ? data[0] % 4 : 0;
  run.p.quan.SurrogateCount = size > 1 ? data[1] % 4 : 0;
  fuzz::Expecting([&] {
    NameListFill(run.p);
    ComputeResults(run.p);
  });
  return 0;
}
