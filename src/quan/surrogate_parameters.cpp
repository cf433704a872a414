// Reads the surrogate parameters of a method for the current sample.
#include "quan/surrogate_parameters.h"

#include <algorithm>

#include "core/error_window.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "text/fixed.h"

namespace chemrep {

std::string SurrogateFilePath(const Program& p) {
  // Trailing blanks of ListCode are cut first, so a code padded to its field width names the same
  // file as the bare code.
  return p.settings.FilesDir + SurrogateFileName(TrimRight(p.sample.ListCode));
}

std::optional<std::string> ReadFractionType(Program& p) {
  const std::string path = SurrogateFilePath(p);
  if (ReportIfMissing(p, path)) return std::nullopt;
  return Left(p.files.Records(path, kSurrogateRecord).Read(1), 1);
}

void LoadSurrogateParameters(Program& p) {
  const std::string path = SurrogateFilePath(p);
  if (ReportIfMissing(p, path)) return;
  const RecordImage file = p.files.Records(path, kSurrogateRecord);
  std::vector<CarriedToNextSample::ParsedSurrogates>& parsed = p.carried.surrogatesParsed;
  auto kept = std::find_if(parsed.begin(), parsed.end(), [&](const auto& k) { return k.path == path; });
  // Compares the addresses of the byte buffers, not their contents: the kept parse is reused only
  // while Records returns the very buffer it was made from.
  if (kept == parsed.end() || &kept->bytes.AllBytes() != &file.AllBytes()) {
    // Parsed into a local first, so a parse that throws leaves the kept entry and the sample's
    // parameters unchanged.
    SurrogateFile made = AsFailures([&] { return ParseSurrogateFile(file.AllBytes(), path); });
    // Inserting can move the vector's elements, so kept must be taken anew from the result.
    if (kept == parsed.end()) kept = parsed.insert(parsed.end(), {path, file, {}});
    kept->bytes = file;
    kept->file = std::move(made);
  }
  p.quan.surrogates = kept->file;
  p.sample.FractionType = p.quan.surrogates.FractionType;
}

}  // namespace chemrep
