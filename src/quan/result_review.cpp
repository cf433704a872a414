// Lets the analyst page through the quan table and correct amounts and qualifiers before computing.
#include "quan/result_review.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/error_window.h"
#include "core/program.h"
#include "quan/audit_trail.h"
#include "quan/change_reason.h"
#include "screen/key_reader.h"
#include "screen/list_scroll.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

constexpr int kFirstRow = 4, kLastRow = 22;  // the list area, 1-based screen rows
constexpr int kPageRows = kLastRow - kFirstRow + 1;
constexpr uint8_t kNormal = 0x07, kHighlight = 0x78;
constexpr int kAmountCol = 67, kQualifierCol = 77;
constexpr size_t kAmountWidth = 9, kQualifierWidth = 2;

// Entries are counted from 1 as the list shows them: entry i is QuanTable[i - 1].
struct ReviewState {
  Program& p;
  int top = 1;   // entry shown on the first list row
  int next = 1;  // entry after the one on the lowest filled row
  int current = kFirstRow;
  int previous = kFirstRow;
  bool selected = false;

  int count() const { return std::min<int>(p.quan.table.count, kMaxCompounds); }
  int EntryOnRow(int row) const { return top + row - kFirstRow; }
  QuanEntry& Table(int entry) { return p.quan.table.entries[static_cast<size_t>(entry - 1)]; }
  QuanEntry* EntryAt(int row) {
    const int i = EntryOnRow(row);
    if (i < 1 || i > count()) return nullptr;
    return &Table(i);
  }

  void Text(int row, int col, std::string_view text, size_t width, uint8_t attr) {
    p.con.Write(row - 1, col - 1, Pad(text, width), attr);
  }

  void DrawEntry(int row, int entry) {
    const QuanEntry& e = Table(entry);
    Text(row, 3, e.Number.text(), 3, kNormal);
    Text(row, 9, e.Code, 4, kNormal);
    Text(row, 16, e.Name, 30, kNormal);
    Text(row, 49, e.Scan, 5, kNormal);
    Text(row, 58, e.RetTime, 6, kNormal);
    Text(row, kAmountCol, e.Amount.text(), kAmountWidth, kNormal);
    Text(row, kQualifierCol, e.Qualifier, kQualifierWidth, kNormal);
  }

  // The name, amount and qualifier of a row in normal or highlight colours.
  void Mark(int row, bool highlight) {
    const QuanEntry* e = EntryAt(row);
    if (!e) return;
    const uint8_t attr = highlight ? kHighlight : kNormal;
    Text(row, 16, e->Name, 30, attr);
    Text(row, kAmountCol, e->Amount.text(), kAmountWidth, attr);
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
    ScrollList(p.con, ScrollDirection::Up);
    DrawEntry(kLastRow, next);
    ++top;
    ++next;
    return true;
  }

  bool ScrollBack() {
    if (next - (kPageRows + 1) <= 0) return false;
    ScrollList(p.con, ScrollDirection::Down);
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

  // Reads up to width characters at col of the current row; returns the key that ended the edit
  // (Enter, Tab or a cursor key; 0 when the width was reached) and the characters typed.
  Key ReadTyped(int col, size_t width, OtherCharacters others, std::string& typed) {
    p.con.SetCursorShape(CursorShape::Underline);
    p.con.SetCursor(current - 1, col - 1);
    p.con.color = kHighlight;
    typed.clear();
    Key end = 0;
    while (typed.size() < width) {
      const Key k = ReadNumericKey(p.con, static_cast<int>(typed.size()) + 1, others, CursorKeys::Answered);
      if (k == kBackspace) {
        if (!typed.empty()) typed.pop_back();
      } else if (k == kEnter || k == kTab || k == kUp || k == kDown || k == kLeft || k == kRight) {
        end = k;
        break;
      } else {
        typed += static_cast<char>(k);
      }
    }
    p.con.color = kNormal;
    return end;
  }

  // A change of an entry's field, with the reason the analyst gives for it, goes into the audit trail
  // before it is taken; when the analyst gives no reason (Esc) or the trail cannot be written, the
  // field keeps its value.
  template <typename Field>
  bool Take(QuanEntry& e, Field QuanEntry::*field, const char* name, const std::string& value) {
    if (e.*field == value) return true;
    const std::optional<std::string> reason = AskChangeReason(p.con);
    if (!reason) return false;
    try {
      AppendToAuditTrail(p, {p.sample.QuanFileName, e.Number, e.Name, name, e.*field, value, *reason});
    } catch (const Failure& f) {
      ReportError(p, f);
      return false;
    }
    e.*field = value;
    e.ChangedOnReview = true;
    return true;
  }

  // F1: a new amount for the highlighted entry. Returns the key that ended the edit (Enter when the
  // change could not be recorded, so no other edit follows it).
  Key EditAmount() {
    QuanEntry* e = EntryAt(current);
    if (!e) return kEnter;
    std::string typed;
    Key end = ReadTyped(kAmountCol, kAmountWidth, OtherCharacters::Refused, typed);
    // Digits and points alone can still be no number ("1.2.3", "."): such an amount would be reported
    // as another one. It is refused and typed again; the stored amount stays until a number is typed.
    while (!typed.empty() && !ReadNumber(typed, NumberKind::Decimal)) {
      p.con.Beep();
      Text(current, kAmountCol, e->Amount.text(), kAmountWidth, kHighlight);
      end = ReadTyped(kAmountCol, kAmountWidth, OtherCharacters::Refused, typed);
    }
    if (!typed.empty() && !Take(*e, &QuanEntry::Amount, "amount", RightAlign(typed, kAmountWidth))) end = kEnter;
    Text(current, kAmountCol, e->Amount.text(), kAmountWidth, kHighlight);
    return end;
  }

  // F2: a qualifier (such as B) for the highlighted entry. Returns the key that ended the edit.
  Key EditQualifier() {
    QuanEntry* e = EntryAt(current);
    if (!e) return kEnter;
    std::string typed;
    Key end = ReadTyped(kQualifierCol, kQualifierWidth, OtherCharacters::Taken, typed);
    if (!typed.empty() && !Take(*e, &QuanEntry::Qualifier, "qualifier", Pad(Trim(Upper(typed)), kQualifierWidth)))
      end = kEnter;
    Text(current, kQualifierCol, e->Qualifier, kQualifierWidth, kHighlight);
    return end;
  }

  // The amount and qualifier edits hand over to each other with the cursor keys right and left.
  void Edit(bool amountFirst) {
    bool amount = amountFirst;
    for (;;) {
      const Key end = amount ? EditAmount() : EditQualifier();
      if (end == kUp) {
        Up();
      } else if (end == kDown) {
        Down();
      } else if (amount && end == kRight) {
        amount = false;
        continue;
      } else if (!amount && end == kLeft) {
        amount = true;
        continue;
      }
      return;
    }
  }
};

// Abandoning throws away the corrections made on the screen: when there are any, the analyst is
// asked first.
bool AbandonConfirmed(Program& p) {
  const auto& entries = p.quan.table.entries;
  const size_t count = std::min<size_t>(entries.size(), static_cast<size_t>(std::max(p.quan.table.count, 0)));
  if (std::none_of(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count),
                   [](const QuanEntry& e) { return e.ChangedOnReview; }))
    return true;
  const std::vector<std::string> question = {"", "Abandon this sample and the changes made to it? (y/n)"};
  ScopedWindow window(p.windows, kShortWindow, {10, 10}, kMessageStyle);
  for (size_t i = 0; i < question.size(); ++i) {
    p.windows.MoveTo(2, static_cast<int>(i) + 1);
    p.windows.Print(question[i]);
  }
  return WaitForLetter(p.con, "YN") == 'Y';
}

}  // namespace

void ReviewResults(Program& p, const std::vector<std::string>& notice) {
  p.con.color = kNormal;
  p.con.Clear(kNormal);
  p.form.Show(screens::kResultReview);
  p.form.Put(fields::result_review::kRunFileName, p.sample.RunFileName);
  p.form.Put(fields::result_review::kQuanSampleName, p.sample.QuanSampleName);
  ReviewState r{p};
  r.FirstPage();
  if (r.count() > 0) {  // F1 and F2 work on the first row at once
    r.selected = true;
    r.Mark(r.current, true);
  }
  if (!notice.empty()) ShowNotice(p, notice);
  for (;;) {
    switch (ReadKeyCode(p.con)) {
      case kEsc: return;
      case kF9:
        if (AbandonConfirmed(p)) throw SampleAbandoned{};
        break;
      case kF1:
        if (r.selected) r.Edit(true);
        break;
      case kF2:
        if (r.selected) r.Edit(false);
        break;
      case kUp: r.Up(); break;
      case kDown: r.Down(); break;
      case kPgUp: r.PageUp(); break;
      case kPgDn: r.PageDown(); break;
      case kHome: r.FirstPage(); break;
      case kEnd: r.LastPage(); break;
      default: p.con.Beep(); break;
    }
  }
}

}  // namespace chemrep
