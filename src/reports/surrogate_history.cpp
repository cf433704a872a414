// Reads a method's archived and current surrogate hold files, and the names of its surrogates.
#include "reports/surrogate_history.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "lab/hold_file.h"
#include "lab/hold_line.h"
#include "lab/name_list.h"
#include "lab/surrogate_file.h"
#include "platform/directory_listing.h"
#include "platform/files.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/text_lines.h"

namespace chemrep {
namespace {

// The list code of an archived hold file's name SR<digits>.<code> (upper case), or "".
std::string ArchiveCode(const std::string& upper) {
  // The SR test comes before the digit test, so the dot is at index 2 or later and dot - 2 cannot
  // wrap below zero. SR529678.VO has its dot at 8: the six characters from index 2 are digits and
  // VO is the code. A worksheet such as SRVO9678.WKS fails the digit test.
  const size_t dot = upper.find('.');
  if (upper.rfind("SR", 0) != 0 || dot == std::string::npos || !AllDigits(std::string_view(upper).substr(2, dot - 2)))
    return "";
  return upper.substr(dot + 1);
}

}  // namespace

std::vector<std::string> ArchivedHoldCodes(const std::string& filesDir) {
  // A set, because a code usually has several archives: each code is kept once and they come out
  // sorted.
  std::set<std::string> codes;
  HostDirectories directories;
  for (const std::string& name : directories.OrdinaryFiles(filesDir.empty() ? "." : filesDir)) {
    const std::string code = ArchiveCode(Upper(name));
    if (ValidListCode(code)) codes.insert(code);
  }
  return {codes.begin(), codes.end()};
}

std::vector<std::string> HoldFileNames(const std::string& filesDir, const std::string& code) {
  const std::string upperCode = Upper(code);
  struct Found {
    std::filesystem::file_time_type written;
    std::string name;
  };
  std::vector<Found> archives;
  std::string current;
  HostDirectories directories;
  for (const std::string& name : directories.OrdinaryFiles(filesDir.empty() ? "." : filesDir)) {
    const std::string upper = Upper(name);
    // The current file is held apart from the archives, since it goes last whatever its write
    // time.
    if (upper == SurrogateHoldFileName(upperCode)) {
      current = name;
      continue;
    }
    if (ArchiveCode(upper) != upperCode) continue;
    std::error_code ignored;
    // When the time cannot be read, last_write_time gives the smallest file time instead of
    // throwing, so that archive sorts first. The directory is joined to the name as it stands:
    // filesDir must be empty or end in a separator.
    archives.push_back({std::filesystem::last_write_time(filesDir + name, ignored), name});
  }
  // Archives written at the same moment are ordered by name, so the order does not depend on how
  // the directory lists them.
  std::sort(archives.begin(), archives.end(),
            [](const Found& a, const Found& b) { return std::tie(a.written, a.name) < std::tie(b.written, b.name); });
  std::vector<std::string> names;
  for (Found& archive : archives) names.push_back(std::move(archive.name));
  if (!current.empty()) names.push_back(current);
  return names;
}

std::vector<HoldSource> ReadHoldSources(const std::string& filesDir, const std::string& code) {
  std::vector<HoldSource> sources;
  for (const std::string& name : HoldFileNames(filesDir, code))
    sources.push_back({name, ReadTextLines(filesDir + name)});
  return sources;
}

void ReadHoldFiles(const std::string& filesDir, const std::vector<std::string>& names, SurrogateHistoryReader& reader) {
  constexpr size_t kPiece = size_t{1} << 18;
  uintmax_t bytes = 0;
  for (const std::string& name : names) {
    std::error_code unknown;
    const uintmax_t size = std::filesystem::file_size(filesDir + name, unknown);
    // A failed file_size returns the largest uintmax_t, which would spoil the sum; such a file
    // simply adds nothing to the estimate.
    if (!unknown) bytes += size;
  }
  bool first = true;
  for (const std::string& name : names) {
    reader.BeginFile(name);
    // Each file gets its own line splitter, so text left over at the end of one file cannot run
    // into the first line of the next.
    TextLinesInPieces lines([&](std::string_view line) { reader.Line(line); });
    ReadFileInPieces(filesDir + name, kPiece, [&](std::string_view piece) {
      // The estimate is made once, from the first piece that holds text; an empty piece would make
      // the division below divide by zero.
      if (first && !piece.empty()) {
        // Room for as many lines as the files hold at the rate of the first piece.
        const auto feeds = static_cast<uintmax_t>(std::count(piece.begin(), piece.end(), '\n'));
        // A first piece of 1000 bytes with 10 line feeds, in files of 5000 bytes together, gives
        // 11 * 5000 / 1000 = 55 lines. The max keeps the estimate from falling below the piece's
        // own lines when sizes could not be read.
        reader.Expect(static_cast<size_t>((feeds + 1) * std::max<uintmax_t>(bytes, piece.size()) / piece.size()));
        first = false;
      }
      lines.Add(piece);
    });
    lines.End();
  }
}

std::optional<MethodSurrogates> ReadMethodSurrogates(const std::string& filesDir, const std::string& code,
                                                     const std::string& matrix) {
  const std::string surrogateFile = filesDir + SurrogateFileName(Upper(code));
  if (!CanRead(surrogateFile)) return std::nullopt;
  MethodSurrogates method;
  int count = 0;
  {
    RecordFile file(ResolveForRead(surrogateFile), 3, RecordFile::Mode::ReadOnly);
    method.title = SurrogateAnalysisTitle(file.Read(1));
    method.internalStandards = static_cast<int>(RoundHalfEven(Val(file.Read(2))));
    count = static_cast<int>(RoundHalfEven(Val(file.Read(3))));
  }
  count = std::clamp(count, 0, kMaxSurrogates);
  // A negative count of standards would put the first surrogate's record number before record 1.
  method.internalStandards = std::max(0, method.internalStandards);
  // Only the exact word "soil" selects the S list; every other matrix, air included, takes the W
  // list.
  const std::string list = filesDir + NameListFileName(Upper(code), matrix == "soil" ? "S" : "W");
  std::optional<RecordFile> names;
  if (CanRead(list)) names.emplace(ResolveForRead(list), kNameListRecord, RecordFile::Mode::ReadOnly);
  for (int k = 1; k <= count; ++k) {
    // The name list holds the internal standards first: with 3 of them, surrogate 1 is record 4.
    const long record = method.internalStandards + k;
    std::string name;
    if (names && record <= names->Count()) name = Trim(ParseNameListEntry(names->Read(record)).CompoundName);
    // A missing list, a list that is too short and a blank name all end here, so names has one
    // entry per surrogate and its index matches the position of a recovery in a hold line.
    method.names.push_back(name.empty() ? "SS" + StrInt(k) : name);
  }
  return method;
}

}  // namespace chemrep
