// Reads the instrument's quantitation report into the quan table of the current sample.
#include "quan/quan_file_reader.h"

#include <string>

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "quan/name_list_fill.h"
#include "platform/failure.h"
#include "text/fixed.h"

namespace chemrep {

namespace {

// The bytes of the quan file; a missing one is reported as the analyst's quan file, naming the path.
std::shared_ptr<const std::string> ReadQuanBytes(LabFiles& files, const std::string& path) {
  std::shared_ptr<const std::string> bytes;
  try {
    bytes = files.Read(path);
  } catch (Failure& f) {
    if (f.number != kFileNotFound) throw;
    f.kind = FileKind::Quan;
    f.fileName = path;
    throw;
  }
  if (bytes) return bytes;
  Failure missing(kFileNotFound, "open " + path, path);
  missing.kind = FileKind::Quan;
  throw missing;
}

// What the run's header lines say replaces the sample's own; the EPA data sheet takes the run file
// and the date of analysis from them.
void TakeRunHeader(Program& p, const QuanRunHeader& h) {
  Sample& s = p.sample;
  if (h.RunFileName) s.RunFileName = *h.RunFileName;
  p.epa.EpaLabFileId = Pad(Left(s.RunFileName, 11), 11);
  if (h.DateAnalysed) {
    s.DateAnalysed = *h.DateAnalysed;
    s.AnalysisTime = *h.AnalysisTime;
    p.epa.EpaDateAnalysed = Pad(*h.DateAnalysed, 8);
  }
  if (h.QuanSampleName) s.QuanSampleName = *h.QuanSampleName;
}

}  // namespace

int ReadQuanFile(Program& p) {
  const bool byCode = p.settings.UseCode == 1;
  const std::string path = p.settings.QuanDir + TrimRight(p.sample.QuanFileName);
  const std::shared_ptr<const std::string> bytes = ReadQuanBytes(p.files, path);
  // The table is read anew (its room used again): stale entries of an earlier sample are never matched
  // with this one's compounds.
  QuanTable& table = p.quan.table;
  AsFailures([&] { ParseQuanFileInto(table, *bytes, QuanMatch{byCode}, path); });
  p.quan.reviewEdits.clear();  // a new run: its own changes from here
  TakeRunHeader(p, table.header);
  if (byCode) {
    // The name list's compounds take the amounts of the lines that carry their codes.
    const std::string listPath = NameListPath(p);
    const NameList list{p.files.Records(listPath, kNameListRecord)};
    table = AsFailures([&] { return MatchByCode(table, list, listPath); });
    TakeTypedRunHeader(p.sample);
  }
  return table.compoundLines;
}

void WarnNoCompoundTable(Program& p) {
  ShowNotice(p, {"No compound table was found in the quan file", p.settings.QuanDir + TrimRight(p.sample.QuanFileName),
                 "Every compound will be reported NOT FOUND."});
}

void CheckQuanFileWhole(Program& p) {
  const QuanTable& table = p.quan.table;
  if (!table.CutShort()) return;
  const std::string path = p.settings.QuanDir + TrimRight(p.sample.QuanFileName);
  const std::string counts = "It names " + std::to_string(table.compoundLines) + " compounds but has amounts for " +
                             std::to_string(table.amountLines) + ".";
  if (p.quan.BatchMode)
    RefuseInput({"The quan file is cut short:", path, counts, "The sample was not printed."});
  ShowNotice(p, {"The quan file is cut short:", path, counts, "Compounds without an amount read NOT FOUND."});
}

void ReadQuanFileForReview(Program& p) {
  if (ReadQuanFile(p) == 0)
    WarnNoCompoundTable(p);
  else
    CheckQuanFileWhole(p);
}

}  // namespace chemrep
