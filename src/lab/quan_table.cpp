// Reads the instrument's quantitation report of a run into the quan table.
#include "lab/quan_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "lab/lab_fault.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

enum class TableState { Ignore, ListA, ListB, Amounts };

constexpr std::string_view kHeadingA = "NO  NAME";
constexpr std::string_view kHeadingB = "NO     CAS #      NAME";

// Reads the lines of a quan file one at a time where they stand in its bytes: CR LF, LF and a lone CR
// each end a line, and a 0x1A byte ends the file.
class QuanLines {
 public:
  explicit QuanLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

  // The next line, or false at the end of the file.
  bool Next(std::string_view& line) {
    if (at_ >= bytes_.size()) return false;
    const std::string_view rest = bytes_.substr(at_);
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) end = rest.size();
    // A CR ends the line too, alone or before the LF.
    const size_t cr = rest.substr(0, end).find('\r');
    if (cr != std::string_view::npos) {
      line = rest.substr(0, cr);
      at_ += cr + (cr + 1 == end ? 2 : 1);
    } else {
      line = rest.substr(0, end);
      at_ += end + 1;
    }
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The keys of a quan file's lines, which are looked for in any case of letters.
enum LineKey : unsigned {
  kKeyHeadingA = 1u << 0,  // kHeadingA
  kKeyHeadingB = 1u << 1,  // kHeadingB
  kKeyAmounts = 1u << 2,   // "%TOT"
  kKeyRatio = 1u << 3,     // "RATIO"
  kKeyFile = 1u << 4,      // "FILE:"
  kKeyNewPage = 1u << 5,   // "TYPE 'G2'"
  kKeySample = 1u << 6,    // "SAMPLE:"
};

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// True when the line holds the key (upper case) at position i, in any case of letters.
bool KeyAt(std::string_view line, size_t i, std::string_view key) {
  if (line.size() - i < key.size()) return false;
  for (size_t j = 0; j < key.size(); ++j)
    if (UpperAscii(line[i + j]) != key[j]) return false;
  return true;
}

// The keys by their first two characters, in either case of letters: a place in a line where the
// first and second tables share a key is where that key may start.
struct KeyStarts {
  unsigned char first[256] = {};
  unsigned char second[256] = {};
  constexpr void Add(std::string_view key, unsigned bit) {
    for (const char c : {key[0], static_cast<char>(key[0] | 0x20)}) first[static_cast<unsigned char>(c)] |= static_cast<unsigned char>(bit);
    for (const char c : {key[1], static_cast<char>(key[1] | 0x20)}) second[static_cast<unsigned char>(c)] |= static_cast<unsigned char>(bit);
  }
};

constexpr KeyStarts MakeKeyStarts() {
  KeyStarts k;
  k.Add(kHeadingA, kKeyHeadingA);
  k.Add(kHeadingB, kKeyHeadingB);
  k.Add("%TOT", kKeyAmounts);
  k.Add("RATIO", kKeyRatio);
  k.Add("FILE:", kKeyFile);
  k.Add("TYPE 'G2'", kKeyNewPage);
  k.Add("SAMPLE:", kKeySample);
  return k;
}
constexpr KeyStarts kKeyStarts = MakeKeyStarts();

// The keys that start at place i of a line.
unsigned KeysAt(std::string_view line, size_t i) {
  const auto* c = reinterpret_cast<const unsigned char*>(line.data());
  const unsigned may = kKeyStarts.first[c[i]] & kKeyStarts.second[c[i + 1]];
  if (may == 0) return 0;
  unsigned keys = 0;
  if ((may & kKeyHeadingA) && KeyAt(line, i, kHeadingA)) keys |= kKeyHeadingA;
  if ((may & kKeyHeadingB) && KeyAt(line, i, kHeadingB)) keys |= kKeyHeadingB;
  if ((may & kKeyAmounts) && KeyAt(line, i, "%TOT")) keys |= kKeyAmounts;
  if ((may & kKeyRatio) && KeyAt(line, i, "RATIO")) keys |= kKeyRatio;
  if ((may & kKeyFile) && KeyAt(line, i, "FILE:")) keys |= kKeyFile;
  if ((may & kKeyNewPage) && KeyAt(line, i, "TYPE 'G2'")) keys |= kKeyNewPage;
  if ((may & kKeySample) && KeyAt(line, i, "SAMPLE:")) keys |= kKeySample;
  return keys;
}

// Sixteen bytes of a line, compared all at once.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// The places among sixteen where a key may start: a byte of 0xFF where the pair of characters there
// and after it begins a key (in either case of letters; some other bytes may match too, and are looked
// at). `at` holds 17 bytes.
Bytes16 MayStart(const char* at) {
  Bytes16 a, b;
  std::memcpy(&a, at, sizeof a);
  std::memcpy(&b, at + 1, sizeof b);
  a |= 0x20;  // upper-case letters as lower-case ones
  b |= 0x20;
  // The first two characters of each key (kKeyStarts).
  const auto may = ((a == 'n') & (b == 'o')) | ((a == '%') & (b == 't')) | ((a == 'r') & (b == 'a')) |
                   ((a == 'f') & (b == 'i')) | ((a == 't') & (b == 'y')) | ((a == 's') & (b == 'a'));
  Bytes16 marks;
  std::memcpy(&marks, &may, sizeof marks);
  return marks;
}

// The keys of the places among sixteen from `first` that MayStart marks.
unsigned KeysMarked(std::string_view line, size_t first, const Bytes16& may) {
  unsigned keys = 0;
  uint64_t halves[2];
  std::memcpy(halves, &may, sizeof halves);
  for (int h = 0; h < 2; ++h)
    for (uint64_t bits = halves[h]; bits != 0;) {
      const int bit = __builtin_ctzll(bits);  // the lowest bit of a marked byte
      const size_t i = first + static_cast<size_t>(h * 8 + bit / 8);
      if (i + 1 < line.size()) keys |= KeysAt(line, i);
      bits &= ~(uint64_t{0xFF} << (bit & ~7));
    }
  return keys;
}

// The keys a line holds, found in one pass over it: sixteen places at a time, of which nearly every
// line has none where a key may start.
unsigned KeysIn(std::string_view line) {
  unsigned keys = 0;
  const char* c = line.data();
  const size_t n = line.size();
  size_t i = 0;
  for (; i + 17 <= n; i += 16) {
    const Bytes16 may = MayStart(c + i);
    uint64_t halves[2];
    std::memcpy(halves, &may, sizeof halves);
    if ((halves[0] | halves[1]) != 0) keys |= KeysMarked(line, i, may);
  }
  if (i < n && n >= 17) {
    // The last places, among the line's last 17 bytes (some looked at again).
    const size_t last = n - 17;
    const Bytes16 may = MayStart(c + last);
    uint64_t halves[2];
    std::memcpy(halves, &may, sizeof halves);
    if ((halves[0] | halves[1]) != 0) keys |= KeysMarked(line, last, may);
  } else if (i < n) {
    // A short line, with NUL bytes after its end (which start no key).
    char rest[17] = {};
    std::memcpy(rest, c + i, n - i);
    const Bytes16 may = MayStart(rest);
    uint64_t halves[2];
    std::memcpy(halves, &may, sizeof halves);
    if ((halves[0] | halves[1]) != 0) keys |= KeysMarked(line, i, may);
  }
  return keys;
}

// Columns a to b of a line, counted from 1 (fewer when the line is shorter).
std::string_view Cols(std::string_view line, size_t a, size_t b) {
  if (a < 1 || a > line.size()) return {};
  return std::string_view(line.data() + (a - 1), std::min(b - a + 1, line.size() - (a - 1)));
}

void ReadHeaderLine(QuanRunHeader& h, std::string_view line, unsigned keys) {
  if (keys & kKeyFile) {
    size_t file = 0;
    while (!KeyAt(line, file, "FILE:")) ++file;
    h.RunFileName = Mid(line, file + 1 + 6, 12);
  }
  const size_t slash = line.find('/');
  const size_t colon = line.find(':');
  if (slash != std::string_view::npos && slash < 3 && colon != std::string_view::npos && colon < 12) {
    h.DateAnalysed = std::string(Cols(line, 1, 8));
    h.AnalysisTime = std::string(Cols(line, 10, 17));
  }
  if (keys & kKeySample) h.QuanSampleName = std::string(Cols(line, 8, 21));
}

[[noreturn]] void RefuseLongQuanFile(const std::string& path, const char* what) {
  Refuse({"Quan file has more than " + std::to_string(kMaxCompounds) + " " + what + "!", path,
          "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a sample.",
          "The file was not used."});
}

// Which table the lines from this one on belong to: a heading starts a list of compounds, "%TOT" the
// amounts; the ratio table, a new page's file line and the closing line end them.
TableState StateAfter(TableState state, unsigned keys) {
  if (keys & kKeyHeadingA) state = TableState::ListA;
  if (keys & kKeyHeadingB) state = TableState::ListB;
  if (keys & kKeyAmounts) state = TableState::Amounts;
  if (keys & (kKeyRatio | kKeyFile | kKeyNewPage)) state = TableState::Ignore;
  return state;
}

// A compound line of either layout: its number, and its name (with byCode, its code and name).
// `number` is what its first three columns read as.
void ReadCompoundLine(QuanEntry& e, std::string_view line, double number, bool layoutA, bool byCode) {
  e.Number.AssignPadded(Cols(line, 1, 3), 3, number);
  if (byCode) {
    AssignPadded(e.Code, layoutA ? Cols(line, 6, 9) : Cols(line, 20, 23), 4);
    AssignPadded(e.Name, layoutA ? Cols(line, 10, 39) : Cols(line, 24, 53), 30);
  } else {
    AssignBlanks(e.Code, 4);
    AssignPadded(e.Name, layoutA ? Cols(line, 6, 35) : Cols(line, 20, 49), 30);
  }
}

// Whether a field of at most three characters reads as a number other than 0 (Val): a digit other
// than 0 in the number it starts with (three characters hold no exponent that could take it out of
// a double's range).
bool ReadsAsNonZero(std::string_view field) {
  const size_t n = field.size();
  size_t i = 0;
  while (i < n && (field[i] == ' ' || field[i] == '\t')) ++i;
  if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
  for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i)
    if (field[i] != '0') return true;
  if (i < n && field[i] == '.')
    for (++i; i < n && field[i] >= '0' && field[i] <= '9'; ++i)
      if (field[i] != '0') return true;
  return false;
}

// Whether a line of the amount table is a compound found (true), one not found (false), or no
// compound at all (nothing).
std::optional<bool> AmountLineFound(std::string_view line) {
  if (line.size() > 25 && ReadsAsNonZero(Cols(line, 6, 8))) return true;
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
    e.Amount.AssignPadded(Cols(line, 53, 61), 9);
  } else {
    AssignBlanks(e.Scan, 5);
    AssignBlanks(e.RetTime, 6);
    AssignBlanks(e.Response, 10);
    e.Amount.AssignPadded("       0 ", 9, 0.0);
  }
  AssignBlanks(e.Qualifier, 2);
}

// An entry an earlier file left, as a new one is but for the parts this file's lines filled (the room
// of its texts kept).
void BlankUnfilledParts(QuanEntry& e, bool compoundFilled, bool amountFilled) {
  if (!compoundFilled) {
    e.Number.AssignPadded("", 3, 0.0);
    AssignBlanks(e.Code, 4);
    AssignBlanks(e.Name, 30);
  }
  if (!amountFilled) {
    AssignBlanks(e.Scan, 5);
    AssignBlanks(e.RetTime, 6);
    AssignBlanks(e.Response, 10);
    e.Amount.AssignPadded("", 9, 0.0);
    AssignBlanks(e.Qualifier, 2);
  }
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
  std::string_view line;
  bool more = lines.Next(line);
  unsigned keys = more ? KeysIn(line) : 0;
  table.header = QuanRunHeader{};
  for (; more; more = lines.Next(line), keys = more ? KeysIn(line) : 0) {
    if (keys & (kKeyHeadingA | kKeyHeadingB)) break;
    ReadHeaderLine(table.header, line, keys);
  }

  // Entries are filled by the compound lines and by the amount lines, each from the first on. An entry
  // that an earlier file left is blanked at the end in the parts this file did not fill (each part is
  // filled at most once: compound line n fills entry n, and so does amount line n).
  std::vector<QuanEntry>& read = table.entries;
  read.reserve(kMaxCompounds);
  const size_t earlier = read.size();
  size_t reached = 0;
  bool compoundFilled[kMaxCompounds] = {};
  bool amountFilled[kMaxCompounds] = {};
  // Entry n (from 1), whose compound or amount part the caller fills.
  auto entry = [&read, &reached](int n) -> QuanEntry& {
    for (; reached < static_cast<size_t>(n); ++reached)
      if (reached >= read.size()) read.emplace_back();
    return read[static_cast<size_t>(n - 1)];
  };
  // The table as this file's lines left it: no entry or part of an earlier file's.
  auto finish = [&] {
    for (size_t i = 0; i < std::min(reached, earlier); ++i) BlankUnfilledParts(read[i], compoundFilled[i], amountFilled[i]);
    read.resize(reached);
  };

  TableState state = TableState::Ignore;
  int compounds = 0;
  int amounts = 0;
  for (; more; more = lines.Next(line), keys = more ? KeysIn(line) : 0) {
    state = StateAfter(state, keys);
    switch (state) {
      case TableState::ListA:
      case TableState::ListB: {
        const double number = Val(Cols(line, 1, 3));
        if (!(number > 0)) break;
        if (++compounds > kMaxCompounds) {
          finish();
          RefuseLongQuanFile(path, "compounds");
        }
        ReadCompoundLine(entry(compounds), line, number, state == TableState::ListA, byCode);
        compoundFilled[compounds - 1] = true;
        break;
      }
      case TableState::Amounts: {
        const std::optional<bool> found = AmountLineFound(line);
        if (!found) break;
        if (++amounts > kMaxCompounds) {
          finish();
          RefuseLongQuanFile(path, "amounts");
        }
        ReadAmountLine(entry(amounts), line, *found);
        amountFilled[amounts - 1] = true;
        break;
      }
      case TableState::Ignore:
        break;
    }
  }

  finish();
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
    e.Amount.AssignPadded("       0 ", 9, 0.0);
  }
  return table;
}

}  // namespace chemrep
