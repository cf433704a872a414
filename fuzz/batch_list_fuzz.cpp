// The batch list on any bytes, run as a batch: each record taken into the sample and computed (the
// records name quan files that mostly do not exist, which the run reports and stops at).
#include "core/name_list.h"
#include "fuzz_lab.h"
#include "shell/batch_run.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  static const bool fixtures = [] {
    fuzz::WriteLabFile("SURROGAT.VO", "V    1  1 50");
    NameListEntry e;
    e.Mdl = "5";
    e.Units = "UG/L";
    e.CompoundName = "BENZENE";
    e.BaseMultiplier = "1";
    fuzz::WriteLabFile("NAMES.VOW", FormatNameListEntry(e) + FormatNameListEntry(e) + FormatNameListEntry(e));
    fuzz::WriteLabFile("quan/RUN1.VO", "");
    return true;
  }();
  (void)fixtures;
  fuzz::WriteLabFile("BATCH.CRP", fuzz::AsText(data, size));
  fuzz::FuzzProgram run;
  run.p.quan.BatchMode = true;
  fuzz::Expecting([&] { RunBatch(run.p); });
  return 0;
}
