// Reads the instrument's quantitation report of a run into the quan table.
#include "lab/quan_table.h"

#include <algorithm>
#include <optional>

#include "lab/lab_fault.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

enum class TableState { Ignore, ListA, ListB, Amounts };

constexpr std::string_view kHeadingA = "NO  NAME";
constexpr std::string_view kHeadingB = "NO     CAS #      NAME";

// A line as it stands in the file's bytes, with the keys looked for in its upper-case copy (the same
// length, so a key's place is the place in the line too).
struct QuanLine {
  std::string_view text;
  std::string_view upper;
  bool Contains(std::string_view key) const { return upper.find(key) != std::string_view::npos; }
};

// Reads the lines of a quan file one at a time where they stand in its bytes: CR LF, LF and a lone CR
// each end a line, and a 0x1A byte ends the file. The upper-case copy of the current line is kept in
// one buffer that every line uses again.
class QuanLines {
 public:
  explicit QuanLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

  // The next line, or false at the end of the file.
  bool Next(QuanLine& line) {
    if (at_ >= bytes_.size()) return false;
    const std::string_view rest = bytes_.substr(at_);
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) end = rest.size();
    // A CR ends the line too, alone or before the LF.
    const size_t cr = rest.substr(0, end).find('\r');
    if (cr != std::string_view::npos) {
      line.text = rest.substr(0, cr);
      at_ += cr + (cr + 1 == end ? 2 : 1);
    } else {
      line.text = rest.substr(0, end);
      at_ += end + 1;
    }
    AssignUpper(upper_, line.text);
    line.upper = upper_;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  std::string upper_;
};

// Columns a to b of a line, counted from 1 (fewer when the line is shorter).
std::string_view Cols(std::string_view line, size_t a, size_t b) {
  if (a < 1 || a > line.size()) return {};
  return line.substr(a - 1, b - a + 1);
}

void ReadHeaderLine(QuanRunHeader& h, const QuanLine& quanLine) {
  const std::string_view line = quanLine.text;
  const size_t file = quanLine.upper.find("FILE:");
  if (file != std::string_view::npos) h.RunFileName = Mid(line, file + 1 + 6, 12);
  const size_t slash = line.find('/');
  const size_t colon = line.find(':');
  if (slash != std::string_view::npos && slash < 3 && colon != std::string_view::npos && colon < 12) {
    h.DateAnalysed = std::string(Cols(line, 1, 8));
    h.AnalysisTime = std::string(Cols(line, 10, 17));
  }
  if (quanLine.Contains("SAMPLE:")) h.QuanSampleName = std::string(Cols(line, 8, 21));
}

[[noreturn]] void RefuseLongQuanFile(const std::string& path, const char* what) {
  Refuse({"Quan file has more than " + std::to_string(kMaxCompounds) + " " + what + "!", path,
          "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a sample.",
          "The file was not used."});
}

// Which table the lines from this one on belong to: a heading starts a list of compounds, "%TOT" the
// amounts; the ratio table, a new page's file line and the closing line end them.
TableState StateAfter(TableState state, const QuanLine& line) {
  // Most lines hold none of the keys: a key with a '%', ':' or '\'' in it is looked for only in a line
  // that holds that character.
  const std::string_view u = line.upper;
  if (line.Contains(kHeadingA)) state = TableState::ListA;
  if (line.Contains(kHeadingB)) state = TableState::ListB;
  if (u.find('%') != std::string_view::npos && line.Contains("%TOT")) state = TableState::Amounts;
  if (line.Contains("RATIO")) state = TableState::Ignore;
  if ((u.find(':') != std::string_view::npos && line.Contains("FILE:")) ||
      (u.find('\'') != std::string_view::npos && line.Contains("TYPE 'G2'")))
    state = TableState::Ignore;
  return state;
}

// A compound line of either layout: its number, and its name (with byCode, its code and name).
void ReadCompoundLine(QuanEntry& e, std::string_view line, bool layoutA, bool byCode) {
  AssignPadded(e.Number, Cols(line, 1, 3), 3);
  if (byCode) {
    AssignPadded(e.Code, layoutA ? Cols(line, 6, 9) : Cols(line, 20, 23), 4);
    AssignPadded(e.Name, layoutA ? Cols(line, 10, 39) : Cols(line, 24, 53), 30);
  } else {
    e.Code.assign(4, ' ');
    AssignPadded(e.Name, layoutA ? Cols(line, 6, 35) : Cols(line, 20, 49), 30);
  }
}

// Whether a line of the amount table is a compound found (true), one not found (false), or no
// compound at all (nothing).
std::optional<bool> AmountLineFound(std::string_view line) {
  if (line.size() > 25 && Val(Cols(line, 6, 8)) != 0) return true;
  if (line.size() < 20 && Cols(line, 6, 14) == "NOT FOUND") return false;
  return std::nullopt;
}

// An amount line: the scan, retention time, response and amount of a compound found; blanks and an
// amount of 0 for one not found.
void ReadAmountLine(QuanEntry& e, std::string_view line, bool found) {
  if (found) {
    AssignPadded(e.Scan, Cols(line, 10, 14), 5);
    AssignPadded(e.RetTime, Cols(line, 16, 21), 6);
    AssignPadded(e.Response, Cols(line, 40, 49), 10);
    AssignPadded(e.Amount, Cols(line, 53, 61), 9);
  } else {
    e.Scan.assign(5, ' ');
    e.RetTime.assign(6, ' ');
    e.Response.assign(10, ' ');
    e.Amount.assign("       0 ");
  }
  e.Qualifier.assign(2, ' ');
}

// An entry as a new one is, keeping the room of its texts.
void BlankEntry(QuanEntry& e) {
  e.Number.assign(3, ' ');
  e.Code.assign(4, ' ');
  e.Name.assign(30, ' ');
  e.Scan.assign(5, ' ');
  e.RetTime.assign(6, ' ');
  e.Response.assign(10, ' ');
  e.Amount.assign(9, ' ');
  e.Qualifier.assign(2, ' ');
  e.ChangedOnReview = false;
}

// Gives each name-list compound the amount of the quan file line that carries its compound code.
// Only the entries of compound lines carry a code; one the file holds only an amount for is not looked at.
void MergeByCode(const QuanTable& lines, std::vector<QuanEntry>& entries) {
  const size_t codeLines = std::min(lines.entries.size(), static_cast<size_t>(std::max(lines.compoundLines, 0)));
  for (QuanEntry& entry : entries) {
    for (size_t j = 0; j < codeLines; ++j) {
      const QuanEntry& line = lines.entries[j];
      if (line.Code != entry.Code) continue;
      entry.Scan = line.Scan;
      entry.RetTime = line.RetTime;
      entry.Response = line.Response;
      entry.Amount = line.Amount;
      break;
    }
  }
}

}  // namespace

const QuanEntry& QuanTable::At(size_t i) const {
  static const QuanEntry blank;
  return i < entries.size() ? entries[i] : blank;
}

QuanTable ParseQuanFile(std::string_view bytes, const QuanMatch& match, const std::string& path) {
  QuanTable table;
  ParseQuanFileInto(table, bytes, match, path);
  return table;
}

void ParseQuanFileInto(QuanTable& table, std::string_view bytes, const QuanMatch& match, const std::string& path) {
  const bool byCode = match.byCode;
  QuanLines lines(bytes);
  QuanLine line;
  bool more = lines.Next(line);
  table.header = QuanRunHeader{};
  for (; more; more = lines.Next(line)) {
    if (line.Contains(kHeadingA) || line.Contains(kHeadingB)) break;
    ReadHeaderLine(table.header, line);
  }

  // Entries are filled by the compound lines and by the amount lines, each from the first on; an entry
  // that an earlier file left is blanked when this one first reaches it.
  std::vector<QuanEntry>& read = table.entries;
  read.reserve(kMaxCompounds);
  size_t reached = 0;
  auto entry = [&read, &reached](int n) -> QuanEntry& {
    for (; reached < static_cast<size_t>(n); ++reached) {
      if (reached < read.size())
        BlankEntry(read[reached]);
      else
        read.emplace_back();
    }
    return read[static_cast<size_t>(n - 1)];
  };
  TableState state = TableState::Ignore;
  int compounds = 0;
  int amounts = 0;
  for (; more; more = lines.Next(line)) {
    state = StateAfter(state, line);
    switch (state) {
      case TableState::ListA:
      case TableState::ListB:
        if (!(Val(Cols(line.text, 1, 3)) > 0)) break;
        if (++compounds > kMaxCompounds) RefuseLongQuanFile(path, "compounds");
        ReadCompoundLine(entry(compounds), line.text, state == TableState::ListA, byCode);
        break;
      case TableState::Amounts: {
        const std::optional<bool> found = AmountLineFound(line.text);
        if (!found) break;
        if (++amounts > kMaxCompounds) RefuseLongQuanFile(path, "amounts");
        ReadAmountLine(entry(amounts), line.text, *found);
        break;
      }
      case TableState::Ignore:
        break;
    }
  }

  read.resize(reached);
  table.compoundLines = compounds;
  table.amountLines = amounts;
  table.count = compounds;
}

QuanTable MatchByCode(const QuanTable& lines, const NameList& list, const std::string& listPath) {
  QuanTable table = FillFromNameList(list, listPath);
  MergeByCode(lines, table.entries);
  table.header = lines.header;
  table.compoundLines = lines.compoundLines;
  table.amountLines = lines.amountLines;
  return table;
}

QuanTable FillFromNameList(const NameList& list, const std::string& path) {
  const long count = list.Count();
  if (count > kMaxCompounds)
    Refuse({"Name list has " + std::to_string(count) + " compounds - too many!", path,
            "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a list.",
            "The file was not used."});
  QuanTable table;
  table.entries.resize(static_cast<size_t>(count));
  table.count = static_cast<int>(count);
  std::string room;
  for (long r = 1; r <= count; ++r) {
    const NameListFields record = list.Fields(r, room);
    QuanEntry& e = table.entries[static_cast<size_t>(r - 1)];
    e.Number = r < 100 ? Pad(" " + std::to_string(r), 3) : std::to_string(r);
    e.Code = Pad(record.CompoundCode, 4);
    AssignPadded(e.Name, record.CompoundName, 30);
    e.Amount = "       0 ";
  }
  return table;
}

}  // namespace chemrep
