// Reads the spectrum listing of a tune run: the abundance of each mass the data system measured.
#include "lab/abundance_listing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "lab/lab_fault.h"
#include "text/fixed.h"
#include "text/text_lines.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// Does not return, and ParseSpectrumListing relies on that: after a refusal it goes on to
// dereference the parsed numbers without testing them again.
[[noreturn]] void RefuseLine(const std::string& path, int line, const std::string& what) {
  Refuse({path + " line " + std::to_string(line) + ":", what, "Nothing was printed."});
}

// The pieces are views into the caller's text, so that text must outlive them. A run of blanks or
// tabs counts as one separator: "95 \t 1200" gives "95" and "1200".
std::vector<std::string_view> Items(std::string_view line) {
  std::vector<std::string_view> items;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) items.push_back(line.substr(start, i - start));
  }
  return items;
}

}  // namespace

Spectrum ParseSpectrumListing(std::string_view bytes, const std::string& path) {
  Spectrum spectrum;
  std::map<int, int> lineOf;  // the line each mass was read from
  const std::vector<std::string_view> lines = SplitTextLineViews(bytes);
  // A file of more lines than a spectrum has masses is no tune listing: said before any line is read.
  const long dataLines = std::count_if(lines.begin(), lines.end(), [](std::string_view l) {
    // The same test as in the reading loop below, so that both agree on which lines hold data.
    const std::string line = Trim(l);
    return !line.empty() && line[0] != '#';
  });
  if (dataLines > kMaxSpectrumMasses)
    Refuse({path + ":", "The listing has " + std::to_string(dataLines) + " lines of masses; a tune spectrum",
            "has at most " + std::to_string(kMaxSpectrumMasses) + ". Nothing was printed."});
  for (size_t i = 0; i < lines.size(); ++i) {
    // Blank and "#" lines are counted too, so the number in a refusal is the line's place in the
    // whole file.
    const int number = static_cast<int>(i) + 1;
    const std::string line = Trim(lines[i]);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> items = Items(line);
    // Any count of items but two leaves both values empty, so the one test below refuses short and
    // long lines as well as bad numbers.
    const std::optional<double> mz = items.size() == 2 ? ReadNumber(items[0], NumberKind::Decimal) : std::nullopt;
    const std::optional<double> abundance = items.size() == 2 ? ReadNumber(items[1], NumberKind::Decimal) : std::nullopt;
    if (!mz || !abundance)
      RefuseLine(path, number, "\"" + Left(line, 30) + "\" is not an m/z and an abundance.");
    // The bounds are those of the rounding below: 0.5 becomes mass 1 and 2000.4 becomes 2000,
    // while 2000.5 would become 2001.
    if (*mz < 0.5 || *mz >= kMaxSpectrumMasses + 0.5)
      RefuseLine(path, number, "The m/z " + std::string(items[0]) + " is outside 1 to " +
                                   std::to_string(kMaxSpectrumMasses) + ".");
    if (*abundance < 0) RefuseLine(path, number, "The abundance " + std::string(items[1]) + " is below 0.");
    // Duplicates are judged after rounding, so 94.9 and 95.1 are both mass 95 and the second is
    // refused.
    const int mass = static_cast<int>(std::lround(*mz));
    if (const auto seen = lineOf.find(mass); seen != lineOf.end())
      RefuseLine(path, number, "Mass " + std::to_string(mass) + " is listed on line " +
                                   std::to_string(seen->second) + " already.");
    lineOf[mass] = number;
    spectrum.abundance[mass] = *abundance;
  }
  // Reached with no masses when the file is empty or has only blank and "#" lines.
  if (spectrum.abundance.empty()) Refuse({path + ":", "The listing holds no mass and abundance.", "Nothing was printed."});
  return spectrum;
}

}  // namespace chemrep
