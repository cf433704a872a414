// The quan file reader on any bytes: both table layouts, matched by name or by compound code (the
// first byte chooses), as a sample names its file.
#include "core/name_list.h"
#include "fuzz_lab.h"
#include "quan/quan_file_reader.h"
#include "text/fixed.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  static const bool listWritten = [] {
    std::string list;
    const char* names[] = {"FLUOROBENZENE", "TOLUENE-D8", "BENZENE", "TOLUENE"};
    for (int k = 0; k < 4; ++k) {
      NameListEntry e;
      e.Mdl = "5";
      e.Units = "UG/L";
      e.CompoundName = names[k];
      e.CompoundCode = "C" + std::to_string(k + 1);
      e.CasNumber = "71-43-2";
      e.BaseMultiplier = "1";
      list += FormatNameListEntry(e);
    }
    fuzz::WriteLabFile("NAMES.VOW", list);
    return true;
  }();
  (void)listWritten;
  if (size == 0) return 0;
  fuzz::WriteLabFile("quan/FUZZ.VO", fuzz::AsText(data + 1, size - 1));
  fuzz::FuzzProgram run;
  run.p.settings.UseCode = data[0] & 1;
  run.p.sample.QuanFileName = Pad("FUZZ.VO", 14);
  run.p.sample.ListCode = "VO";
  run.p.sample.MatrixCode = "W";
  run.p.sample.NameListFile = Pad("NAMES.VOW", 14);
  fuzz::Expecting([&] { ReadQuanFile(run.p); });
  return 0;
}
