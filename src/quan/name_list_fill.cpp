// Fills the quan table from the name list for results typed by the analyst.
#include "quan/name_list_fill.h"

#include "core/name_list.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "text/fixed.h"

namespace chemrep {

void TakeTypedRunHeader(Sample& s) {
  s.AnalysisTime = " ";
  s.QuanSampleName = AllBlank(s.LabSampleNumber) ? Blanks(7) : s.LabSampleNumber;
}

void NameListFill(Program& p) {
  const std::string path = NameListPath(p);
  const NameList list{p.files.Records(path, kNameListRecord)};
  p.quan.table = AsFailures([&] { return FillFromNameList(list, path); });
  p.quan.reviewEdits.clear();  // a new run: its own changes from here
  TakeTypedRunHeader(p.sample);
}

}  // namespace chemrep
