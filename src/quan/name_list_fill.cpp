// Fills the quan table from the name list for results typed by the analyst.
#include "quan/name_list_fill.h"

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "platform/files.h"
#include "text/fixed.h"

namespace chemrep {

void NameListFill(Program& p) {
  QuanState& q = p.quan;
  const std::string path = NameListPath(p);
  const RecordImage file = p.referenceFiles.Records(path, kNameListRecord);
  const long count = file.Count();
  if (count > kMaxCompounds)
    RefuseInput({"Name list has " + std::to_string(count) + " compounds - too many!", path,
                 "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a list.",
                 "The file was not used."});

  for (QuanEntry& e : q.QuanTable) ResetEntry(e);
  q.QuanCount = static_cast<int16_t>(count);
  for (long r = 1; r <= count; ++r) {
    const NameListEntry record = ParseNameListEntry(file.Bytes(r));
    QuanEntry& e = q.QuanTable[static_cast<size_t>(r - 1)];
    e.Number = r < 100 ? Pad(" " + std::to_string(r), 3) : std::to_string(r);
    e.Code = Pad(record.CompoundCode, 4);
    AssignPadded(e.Name, record.CompoundName, 30);
    e.Scan = Blanks(5);
    e.RetTime = Blanks(6);
    e.Response = Blanks(10);
    e.Amount = "       0 ";
    e.Qualifier = Blanks(2);
  }

  Sample& s = p.sample;
  s.AnalysisTime = " ";
  s.QuanSampleName = AllBlank(s.LabSampleNumber) ? Blanks(7) : s.LabSampleNumber;
}

}  // namespace chemrep
