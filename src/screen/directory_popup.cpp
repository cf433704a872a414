// Lets the analyst look up file names in any directory while typing into a field, then carry on typing.
#include "screen/directory_popup.h"

#include <algorithm>
#include <compare>
#include <cstdint>

#include "text/cp437.h"

namespace chemrep {
namespace {

// The box, 0-based: rows 2 to 13 and columns 8 to 71; the list inside on rows 3 to 12.
constexpr int kTop = 2, kBottom = 13, kBoxLeft = 8, kBoxRight = 71;
constexpr int kListTop = 3, kListRows = 10;
constexpr int kNameColumns[] = {10, 26, 42, 58};
constexpr int kPathCol = 27;
constexpr int kPathCells = 42;  // blanked when the path is typed again
constexpr int kNoFilesRow = 7, kNoFilesCol = 33;
constexpr uint8_t kBarAttr = 0x70;       // black on light grey
constexpr uint8_t kInteriorAttr = 0x0F;  // bright white on black
constexpr uint8_t kHighlightAttr = 0x78;  // the name the cursor keys are on, as the menu bar
// Cells that do not show a character of the name as it is: the mark of a cut name, a character
// the screen cannot show.
constexpr uint8_t kStandInAttr = kBarAttr;
constexpr uint8_t kCutMark = 0xAF;  // »
constexpr size_t kCutHead = 7, kCutTail = 5;  // characters of a cut name before and after the mark
constexpr uint8_t kNoGlyph = '?';

constexpr uint8_t kTopLeft = 201, kTopRight = 187, kSide = 186, kBottomLeft = 200, kBottomRight = 188,
                  kBottomLine = 205;

// The screen under the box and the cursor, given back however the pop-up is left.
class SavedArea {
 public:
  explicit SavedArea(Console& con)
      : con_(con), row_(con.CursorRow()), col_(con.CursorCol()), shape_(con.Shape()) {
    for (int r = kTop; r <= kBottom; ++r)
      for (int c = kBoxLeft; c <= kBoxRight; ++c) cells_.push_back(con.at(r, c));
  }
  ~SavedArea() {
    size_t i = 0;
    for (int r = kTop; r <= kBottom; ++r)
      for (int c = kBoxLeft; c <= kBoxRight; ++c) con_.at(r, c) = cells_[i++];
    con_.SetCursor(row_, col_);
    con_.SetCursorShape(shape_);
  }
  SavedArea(const SavedArea&) = delete;
  SavedArea& operator=(const SavedArea&) = delete;

 private:
  Console& con_;
  std::vector<Cell> cells_;
  int row_, col_;
  CursorShape shape_;
};

void DrawBox(Console& con) {
  con.Fill(kTop, kBoxLeft, kBoxRight - kBoxLeft + 1, ' ', kBarAttr);
  con.Put(kTop, kBoxLeft, kTopLeft, kBarAttr);
  con.Put(kTop, kBoxRight, kTopRight, kBarAttr);
  con.Write(kTop, 10, "Enter DRIVE\\PATH:", kBarAttr);
  for (int r = kListTop; r < kListTop + kListRows; ++r) {
    con.Put(r, kBoxLeft, kSide, kBarAttr);
    con.Fill(r, kBoxLeft + 1, kBoxRight - kBoxLeft - 1, ' ', kInteriorAttr);
    con.Put(r, kBoxRight, kSide, kBarAttr);
  }
  con.Put(kBottom, kBoxLeft, kBottomLeft, kBarAttr);
  con.Fill(kBottom, kBoxLeft + 1, kBoxRight - kBoxLeft - 1, kBottomLine, kBarAttr);
  con.Put(kBottom, kBoxRight, kBottomRight, kBarAttr);
  con.Write(kBottom, 10, "PgUp/PgDn view", kBarAttr);
  con.Write(kBottom, 26, "ENTER takes name", kBarAttr);
  con.Write(kBottom, 44, "HOME again", kBarAttr);
  con.Write(kBottom, 56, "END to exit", kBarAttr);
}

void ClearList(Console& con) {
  for (int r = kListTop; r < kListTop + kListRows; ++r) con.Fill(r, kBoxLeft + 1, kBoxRight - kBoxLeft - 1, ' ', kInteriorAttr);
}

void BlankPath(Console& con) { con.Fill(kTop, kPathCol, kPathCells, ' ', kBarAttr); }

// A host name (UTF-8) in its column: each character as its code page 437 byte, one without a byte as a
// stand-in. A name longer than a column shows its first 7 and last 5 characters around the cut mark, so
// that names of a numbered series stay apart and a cut name (13 cells) never passes for a whole one.
void ShowName(Console& con, int row, int col, const std::string& name) {
  std::vector<Cell> cells;
  for (size_t pos = 0; pos < name.size();) {
    const int byte = UnicodeToCp437(DecodeUtf8(name, pos));
    if (byte > 0 && byte != 0xFF)
      cells.push_back(Cell{static_cast<uint8_t>(byte), kInteriorAttr});
    else
      cells.push_back(Cell{kNoGlyph, kStandInAttr});
  }
  if (cells.size() > kPopupNameWidth) {
    std::vector<Cell> cut(cells.begin(), cells.begin() + kCutHead);
    cut.push_back(Cell{kCutMark, kStandInAttr});
    cut.insert(cut.end(), cells.end() - kCutTail, cells.end());
    cells = std::move(cut);
  }
  for (size_t i = 0; i < cells.size(); ++i) con.at(row, col + static_cast<int>(i)) = cells[i];
}

void ShowPage(Console& con, const std::vector<std::string>& names, size_t page) {
  ClearList(con);
  const size_t first = page * kPopupPageNames;
  const size_t end = std::min(names.size(), first + kPopupPageNames);
  for (size_t i = first; i < end; ++i) {
    const int slot = static_cast<int>(i - first);
    ShowName(con, kListTop + slot / 4, kNameColumns[slot % 4], names[i]);
  }
}

// The path as the analyst types it on the bar; End gives up (false), Enter takes it (true).
bool ReadPath(Console& con, std::string& path) {
  path.clear();
  for (;;) {
    con.SetCursor(kTop, kPathCol + static_cast<int>(path.size()));
    const Key k = con.WaitKey();
    if (k == kEnd) return false;
    if (k == kEnter) return true;
    if (k == kBackspace || k == kDelChar) {
      if (path.empty()) continue;
      path.pop_back();
      con.Put(kTop, kPathCol + static_cast<int>(path.size()), ' ', kBarAttr);
    } else if (!IsExtended(k) && k >= 32 && path.size() < kPopupPathLength) {
      con.Put(kTop, kPathCol + static_cast<int>(path.size()), static_cast<uint8_t>(k), kBarAttr);
      path += static_cast<char>(k);
    }
  }
}

// The name in a slot drawn with the highlight, or drawn again without it.
void MarkSlot(Console& con, const std::vector<std::string>& names, size_t index, bool highlight) {
  const int slot = static_cast<int>(index % kPopupPageNames);
  const int row = kListTop + slot / 4, col = kNameColumns[slot % 4];
  ShowName(con, row, col, names[index]);
  if (!highlight) return;
  for (int c = col; c < col + static_cast<int>(kPopupNameWidth) + 1; ++c) con.at(row, c).attr = kHighlightAttr;
}

// What the analyst did with the list: another path (Home), leave (End) or a name chosen (Enter).
struct Browsed {
  enum { AnotherPath, Leave, Chosen } what;
  std::string name;
};

// Pages through the names (PgUp, PgDn) and moves the highlight (the cursor keys: left and right by
// one name, up and down by a row, onto the next page past either end of one).
Browsed BrowseNames(Console& con, const std::vector<std::string>& names) {
  size_t chosen = 0;
  ShowPage(con, names, 0);
  MarkSlot(con, names, chosen, true);
  for (;;) {
    const Key k = con.WaitKey();
    if (k == kHome) return {Browsed::AnotherPath, {}};
    if (k == kEnd) return {Browsed::Leave, {}};
    if (k == kEnter) return {Browsed::Chosen, names[chosen]};
    const size_t page = chosen / kPopupPageNames;
    size_t next = chosen;
    if (k == kPgDn && (page + 1) * kPopupPageNames < names.size())
      next = std::min(names.size() - 1, chosen + kPopupPageNames);
    if (k == kPgUp && page > 0) next = chosen - kPopupPageNames;
    if (k == kRight && chosen + 1 < names.size()) next = chosen + 1;
    if (k == kLeft && chosen > 0) next = chosen - 1;
    if (k == kDown && chosen + 4 < names.size()) next = chosen + 4;
    if (k == kUp && chosen >= 4) next = chosen - 4;
    if (next == chosen) continue;
    if (next / kPopupPageNames != page)
      ShowPage(con, names, next / kPopupPageNames);
    else
      MarkSlot(con, names, chosen, false);
    chosen = next;
    MarkSlot(con, names, chosen, true);
  }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string DirectoryOfTypedPath(std::string_view typed) {
  if (typed.empty()) return ".";
  if (IsSeparator(typed.back())) typed.remove_suffix(1);
  std::string dir;
  for (char c : typed) {
    const auto byte = static_cast<uint8_t>(c);
    if (IsSeparator(c))
      dir += '/';
    else if (byte < 0x80)
      dir += c;
    else
      dir += Utf8(Cp437ToUnicode(byte));
  }
  return dir.empty() ? "/" : dir;
}

std::vector<std::string> NamesToList(std::vector<std::string> names) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const auto ignoringCase = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](char x, char y) { return static_cast<unsigned char>(lower(x)) <=> static_cast<unsigned char>(lower(y)); });
    return ignoringCase != 0 ? ignoringCase < 0 : a < b;
  });
  if (names.size() > kPopupMostNames) names.resize(kPopupMostNames);
  return names;
}

std::optional<std::string> DirectoryPopup(Console& con, DirectoryListing& directories) {
  SavedArea saved(con);
  DrawBox(con);
  con.SetCursorShape(CursorShape::Underline);
  std::string path;
  while (ReadPath(con, path)) {
    const std::vector<std::string> names = NamesToList(directories.OrdinaryFiles(DirectoryOfTypedPath(path)));
    if (names.empty()) {
      con.Write(kNoFilesRow, kNoFilesCol, "No Files Found...", kInteriorAttr);
      con.WaitKey();
    } else {
      Browsed browsed = BrowseNames(con, names);
      if (browsed.what == Browsed::Leave) return std::nullopt;
      if (browsed.what == Browsed::Chosen) return std::move(browsed.name);
    }
    BlankPath(con);
    ClearList(con);
  }
  return std::nullopt;
}

}  // namespace chemrep
