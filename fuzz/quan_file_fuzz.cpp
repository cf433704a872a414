// The quan file reader on any bytes: both table layouts, matched by name or by compound code (the
// first byte chooses), and the results of the table read, as a sample computes them.
#include "lab/quan_table.h"
#include "lab/results.h"
#include "lab_fuzz.h"
#include "text/fixed.h"

using namespace chemrep;

namespace {

NameList FourCompounds() {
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
  return ParseNameList(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const NameList list = FourCompounds();
  if (size == 0) return 0;
  const bool byCode = data[0] & 1;
  fuzz::ExpectingLabFaults([&] {
    QuanTable table = ParseQuanFile(fuzz::BytesAsText(data + 1, size - 1), QuanMatch{byCode}, "FUZZ.VO");
    if (table.count > kMaxCompounds || table.entries.size() > static_cast<size_t>(kMaxCompounds)) __builtin_trap();
    if (byCode) table = MatchByCode(table, list, "NAMES.VOW");
    SurrogateFile surrogates;
    surrogates.InternalStdCount = 1;
    surrogates.SurrogateCount = 1;
    surrogates.SurrogateSpike = {50};
    SampleParameters parameters;
    parameters.SampleFactor = 1.0f;
    parameters.SurrogateDilution = 1.0f;
    const Results once = Quantify(table, list, surrogates, parameters, ReportOptions{}, "NAMES.VOW");
    // The table is read, never changed: computing it again gives the same results.
    if (!(Quantify(table, list, surrogates, parameters, ReportOptions{}, "NAMES.VOW") == once)) __builtin_trap();
  });
  return 0;
}
