// Lets the analyst page through the quan table and correct amounts and qualifiers before computing.
#include "quan/review.h"

#include <algorithm>

#include "shell/program.h"

namespace chemrep {
namespace {

constexpr int kFirstRow = 4, kLastRow = 22;  // the list area, 1-based screen rows
constexpr int kPageRows = kLastRow - kFirstRow + 1;
constexpr uint8_t kNormal = 0x07, kHighlight = 0x78;
constexpr int kAmountCol = 67, kQualifierCol = 77;
constexpr size_t kAmountWidth = 9, kQualifierWidth = 2;

struct ReviewState {
  Program& p;
  int top = 1;   // entry shown on the first list row
  int next = 1;  // entry after the one on the lowest filled row
  int current = kFirstRow;
  int previous = kFirstRow;
  bool selected = false;

  int count() const { return std::min<int>(p.quan.QuanCount, kMaxCompounds); }
  int EntryOnRow(int row) const { return top + row - kFirstRow; }
  QuanEntry* EntryAt(int row) {
    const int i = EntryOnRow(row);
    if (i < 1 || i > count() || i > kMaxCompounds) return nullptr;
    return &p.quan.QuanTable[static_cast<size_t>(i)];
  }

  void Text(int row, int col, std::string_view text, size_t width, uint8_t attr) {
    p.con.Write(row - 1, col - 1, Pad(text, width), attr);
  }

  void DrawEntry(int row, int entry) {
    const QuanEntry& e = p.quan.QuanTable[static_cast<size_t>(entry)];
    Text(row, 3, e.Number, 3, kNormal);
    Text(row, 9, e.Code, 4, kNormal);
    Text(row, 16, e.Name, 30, kNormal);
    Text(row, 49, e.Scan, 5, kNormal);
    Text(row, 58, e.RetTime, 6, kNormal);
    Text(row, kAmountCol, e.Amount, kAmountWidth, kNormal);
    Text(row, kQualifierCol, e.Qualifier, kQualifierWidth, kNormal);
  }

  // The name, amount and qualifier of a row in normal or highlight colours.
  void Mark(int row, bool highlight) {
    const QuanEntry* e = EntryAt(row);
    if (!e) return;
    const uint8_t attr = highlight ? kHighlight : kNormal;
    Text(row, 16, e->Name, 30, attr);
    Text(row, kAmountCol, e->Amount, kAmountWidth, attr);
    Text(row, kQualifierCol, e->Qualifier, kQualifierWidth, attr);
  }

  // Selection off: no row shows the highlight any more.
  void Deselect() {
    if (selected) Mark(current, false);
    selected = false;
  }

  void FirstPage() {
    Deselect();
    const int last = std::min<int>(count(), kPageRows);
    for (int i = 1; i <= last; ++i) DrawEntry(kFirstRow + i - 1, i);
    top = 1;
    next = last + 1;
  }

  void LastPage() {
    if (count() < kPageRows + 1) return;
    Deselect();
    top = count() - (kPageRows - 1);
    for (int i = top; i <= count(); ++i) DrawEntry(kFirstRow + i - top, i);
    next = count() + 1;
  }

  bool ScrollForward() {
    if (next > count()) return false;
    ScrollList(p, 6);
    DrawEntry(kLastRow, next);
    ++top;
    ++next;
    return true;
  }

  bool ScrollBack() {
    if (next - (kPageRows + 1) <= 0) return false;
    ScrollList(p, 7);
    DrawEntry(kFirstRow, next - (kPageRows + 1));
    --top;
    --next;
    return true;
  }

  void PageDown() {
    Deselect();
    if (count() < kPageRows + 1) return;
    int scrolled = 0;
    while (scrolled < kPageRows && ScrollForward()) ++scrolled;
    current = std::max(kFirstRow, current - scrolled);
    previous = std::max(kFirstRow, previous - scrolled);
  }

  void PageUp() {
    Deselect();
    if (count() < kPageRows + 1) return;
    int scrolled = 0;
    while (scrolled < kPageRows && ScrollBack()) ++scrolled;
    current = std::min(kLastRow, current + scrolled);
    previous = std::min(kLastRow, previous + scrolled);
  }

  void Remark() {
    Mark(previous, false);
    Mark(current, true);
  }

  void Down() {
    selected = true;
    if (EntryOnRow(current + 1) > count()) {
      Mark(current, true);
      return;
    }
    previous = current;
    ++current;
    if (current == kLastRow + 1) {
      ScrollForward();
      --previous;
      --current;
    }
    Remark();
  }

  void Up() {
    selected = true;
    previous = current;
    --current;
    if (current == kFirstRow - 1) {
      ScrollBack();
      ++previous;
      ++current;
    }
    Remark();
  }

  // Reads up to width characters at col of the current row with ReadNumericKey; returns the key
  // that ended the edit (-1 Enter, 9 Tab, -21..-24 cursor keys, 0 when the width was reached) and
  // the characters typed.
  int16_t ReadTyped(int col, size_t width, int allowOther, std::string& typed) {
    p.con.SetCursorShape(CursorShape::Underline);
    p.con.SetCursor(current - 1, col - 1);
    p.con.color = kHighlight;
    typed.clear();
    int16_t end = 0;
    while (typed.size() < width) {
      const int16_t k = ReadNumericKey(p, static_cast<int>(typed.size()) + 1, allowOther, 1);
      if (k == 8) {
        if (!typed.empty()) typed.pop_back();
      } else if (k == -1 || k == 9 || (k <= -21 && k >= -24)) {
        end = k;
        break;
      } else if (k > 0) {
        typed += static_cast<char>(k);
      }
    }
    p.con.color = kNormal;
    return end;
  }

  // F1: a new amount for the highlighted entry. Returns the key that ended the edit.
  int16_t EditAmount() {
    QuanEntry* e = EntryAt(current);
    if (!e) return -1;
    std::string typed;
    const int16_t end = ReadTyped(kAmountCol, kAmountWidth, 0, typed);
    if (!typed.empty()) e->Amount = RightAlign(typed, kAmountWidth);
    Text(current, kAmountCol, e->Amount, kAmountWidth, kHighlight);
    return end;
  }

  // F2: a qualifier (such as B) for the highlighted entry. Returns the key that ended the edit.
  int16_t EditQualifier() {
    QuanEntry* e = EntryAt(current);
    if (!e) return -1;
    std::string typed;
    const int16_t end = ReadTyped(kQualifierCol, kQualifierWidth, 1, typed);
    if (!typed.empty()) e->Qualifier = Pad(Trim(Upper(typed)), kQualifierWidth);
    Text(current, kQualifierCol, e->Qualifier, kQualifierWidth, kHighlight);
    return end;
  }

  // The amount and qualifier edits hand over to each other with the cursor keys right and left.
  void Edit(bool amountFirst) {
    bool amount = amountFirst;
    for (;;) {
      const int16_t end = amount ? EditAmount() : EditQualifier();
      if (end == -kCodeUp) {
        Up();
      } else if (end == -kCodeDown) {
        Down();
      } else if (amount && end == -kCodeRight) {
        amount = false;
        continue;
      } else if (!amount && end == -kCodeLeft) {
        amount = true;
        continue;
      }
      return;
    }
  }
};

}  // namespace

void ReviewResults(Program& p) {
  p.con.color = kNormal;
  p.con.Clear(kNormal);
  ShowScreen(p, 6);
  PutField(p, 1, p.sample.RunFileName);
  PutField(p, 2, p.sample.QuanSampleName);
  ReviewState r{p};
  r.FirstPage();
  for (;;) {
    switch (ReadKeyCode(p)) {
      case kCodeEsc: return;
      case 1:
        if (r.selected) r.Edit(true);
        break;
      case 2:
        if (r.selected) r.Edit(false);
        break;
      case kCodeUp: r.Up(); break;
      case kCodeDown: r.Down(); break;
      case kCodePgUp: r.PageUp(); break;
      case kCodePgDn: r.PageDown(); break;
      case kCodeHome: r.FirstPage(); break;
      case kCodeEnd: r.LastPage(); break;
      default: p.con.Beep(); break;
    }
  }
}

}  // namespace chemrep
