// Reads the instrument's quantitation report into the quan table.
#include "quan/quan_file_reader.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/error_window.h"
#include "core/program.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "quan/code_merge.h"
#include "quan/name_list_fill.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

enum class TableState { Ignore, ListA, ListB, Amounts };

constexpr std::string_view kHeadingA = "NO  NAME";
constexpr std::string_view kHeadingB = "NO     CAS #      NAME";

// The keys are looked for in the upper-case copy of the line, which stands at the same place in
// the upper-case copy of the file.
struct QuanLine {
  std::string_view text;
  std::string_view upper;
  bool Contains(std::string_view key) const { return upper.find(key) != std::string_view::npos; }
};

// Columns a to b of a line, counted from 1 (fewer when the line is shorter).
std::string_view Cols(std::string_view line, size_t a, size_t b) {
  if (a < 1 || a > line.size()) return {};
  return line.substr(a - 1, b - a + 1);
}

void ReadHeaderLine(Program& p, const QuanLine& quanLine) {
  Sample& s = p.sample;
  const std::string_view line = quanLine.text;
  const size_t file = quanLine.upper.find("FILE:");
  if (file != std::string_view::npos) s.RunFileName = Mid(line, file + 1 + 6, 12);
  p.epa.EpaLabFileId = Pad(Left(s.RunFileName, 11), 11);
  const size_t slash = line.find('/');
  const size_t colon = line.find(':');
  if (slash != std::string_view::npos && slash < 3 && colon != std::string_view::npos && colon < 12) {
    s.DateAnalysed = Cols(line, 1, 8);
    s.AnalysisTime = Cols(line, 10, 17);
    p.epa.EpaDateAnalysed = Pad(Cols(line, 1, 8), 8);
  }
  if (quanLine.Contains("SAMPLE:")) s.QuanSampleName = Cols(line, 8, 21);
}

[[noreturn]] void RefuseLongQuanFile(const std::string& path, const char* what) {
  RefuseInput({"Quan file has more than " + std::to_string(kMaxCompounds) + " " + what + "!", path,
               "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a sample.",
               "The file was not used."});
}

// The bytes of the quan file; a missing one is reported as the analyst's quan file, naming the path.
std::string ReadQuanBytes(const std::string& path) {
  try {
    return ReadFileBytes(path);
  } catch (Failure& f) {
    if (f.number != kFileNotFound) throw;
    f.kind = FileKind::Quan;
    f.fileName = path;
    throw;
  }
}

}  // namespace

int ReadQuanFile(Program& p) {
  Sample& s = p.sample;
  QuanState& q = p.quan;
  const bool byCode = p.settings.UseCode == 1;
  const std::string path = p.settings.QuanDir + TrimRight(s.QuanFileName);

  // The lines are read where they stand in the file's bytes, the keys looked for in one upper-case
  // copy of the whole file.
  const std::string bytes = ReadQuanBytes(path);
  const std::string upperBytes = Upper(bytes);
  const std::vector<std::string_view> textLines = SplitTextLineViews(bytes);
  std::vector<QuanLine> lines;
  lines.reserve(textLines.size());
  for (const std::string_view text : textLines)
    lines.push_back({text, std::string_view(upperBytes).substr(static_cast<size_t>(text.data() - bytes.data()), text.size())});

  // Stale entries of an earlier sample must never be matched with this one's compounds.
  for (QuanEntry& e : q.QuanTable) ResetEntry(e);
  for (QuanEntry& e : q.CodeTable) ResetEntry(e);
  q.QuanCount = 0;
  if (byCode) q.CodeCount = 0;
  auto& table = byCode ? q.CodeTable : q.QuanTable;

  size_t i = 0;
  for (; i < lines.size(); ++i) {
    if (lines[i].Contains(kHeadingA) || lines[i].Contains(kHeadingB)) break;
    ReadHeaderLine(p, lines[i]);
  }

  TableState state = TableState::Ignore;
  int compounds = 0;
  int amounts = 0;
  for (; i < lines.size(); ++i) {
    const QuanLine& quanLine = lines[i];
    const std::string_view line = quanLine.text;
    if (quanLine.Contains(kHeadingA)) state = TableState::ListA;
    if (quanLine.Contains(kHeadingB)) state = TableState::ListB;
    if (quanLine.Contains("%TOT")) state = TableState::Amounts;
    if (quanLine.Contains("RATIO")) state = TableState::Ignore;
    if (quanLine.Contains("FILE:") || quanLine.Contains("TYPE 'G2'")) state = TableState::Ignore;

    switch (state) {
      case TableState::ListA:
      case TableState::ListB: {
        if (!(Val(Cols(line, 1, 3)) > 0)) break;
        if (++compounds > kMaxCompounds) RefuseLongQuanFile(path, "compounds");
        QuanEntry& e = table[static_cast<size_t>(compounds - 1)];
        const bool a = state == TableState::ListA;
        e.Number = Pad(Cols(line, 1, 3), 3);
        if (byCode) {
          e.Code = Pad(a ? Cols(line, 6, 9) : Cols(line, 20, 23), 4);
          AssignPadded(e.Name, a ? Cols(line, 10, 39) : Cols(line, 24, 53), 30);
        } else {
          e.Code = Blanks(4);
          AssignPadded(e.Name, a ? Cols(line, 6, 35) : Cols(line, 20, 49), 30);
        }
        break;
      }
      case TableState::Amounts: {
        const bool found = line.size() > 25 && Val(Cols(line, 6, 8)) != 0;
        const bool notFound = !found && line.size() < 20 && Cols(line, 6, 14) == "NOT FOUND";
        if (!found && !notFound) break;
        if (++amounts > kMaxCompounds) RefuseLongQuanFile(path, "amounts");
        QuanEntry& e = table[static_cast<size_t>(amounts - 1)];
        if (found) {
          e.Scan = Pad(Cols(line, 10, 14), 5);
          e.RetTime = Pad(Cols(line, 16, 21), 6);
          e.Response = Pad(Cols(line, 40, 49), 10);
          e.Amount = Pad(Cols(line, 53, 61), 9);
        } else {
          e.Scan = Blanks(5);
          e.RetTime = Blanks(6);
          e.Response = Blanks(10);
          e.Amount = "       0 ";
        }
        e.Qualifier = Blanks(2);
        break;
      }
      case TableState::Ignore:
        break;
    }
  }

  q.QuanCount = static_cast<int16_t>(compounds);
  if (byCode) {
    q.CodeCount = static_cast<int16_t>(compounds);
    NameListFill(p);
    CodeMerge(p);
  }
  return compounds;
}

void WarnNoCompoundTable(Program& p) {
  ShowNotice(p, {"No compound table was found in the quan file", p.settings.QuanDir + TrimRight(p.sample.QuanFileName),
                 "Every compound will be reported NOT FOUND."});
}

void ReadQuanFileForReview(Program& p) {
  if (ReadQuanFile(p) == 0) WarnNoCompoundTable(p);
}

}  // namespace chemrep
