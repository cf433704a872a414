// Lets the analyst list a sample's tentatively identified compounds and see their estimated
// concentrations before the sheet of TICs is printed.
#include "epa/tic_entry.h"

#include <cctype>

#include "core/program.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::tic;

// Each row of the list has these fields, in this order.
enum class RowColumn : int { Number = 0, Cas = 1, Name = 2, RetTime = 3, Area = 4, EstConc = 5, Q = 6 };
constexpr int kRowFields = 7;
constexpr size_t kRowsPerPage = 15;

// RowField finds a row's fields by counting on from kNumber1, so the screen must number them
// without gaps, in the order of RowColumn. These checks stop the build when the first row's last
// field or the fifteenth row's first field is elsewhere.
static_assert(field::kQ1.number == field::kNumber1.number + static_cast<int>(RowColumn::Q));
static_assert(field::kNumber15.number == field::kNumber1.number + (kRowsPerPage - 1) * kRowFields);
static_assert(2 * kRowsPerPage == kMaxTics, "two pages of rows hold every TIC");

constexpr size_t kCasWidth = 11, kNameWidth = 30, kRetTimeWidth = 7, kAreaWidth = 10, kNumberWidth = 2;

// What the keys do, on the row above the notes, while TICs are typed.
constexpr const char* kEntryKeys = "Enter takes a field   A blank name ends the list   Esc goes back to the menu";
constexpr const char* kQuestion = "Enter prints   A adds   C changes   D deletes a TIC   Esc: back to the menu";

// Both pages share the same 15 rows of fields: index 17 is the third row, and its name is field 2
// * 7 + 2 = 16 after kNumber1. The function does not know which page is shown, so callers must
// show the right one before they write.
FieldId RowField(size_t index, RowColumn column) {
  return {field::kNumber1.screen,
          field::kNumber1.number + static_cast<int>(index % kRowsPerPage) * kRowFields + static_cast<int>(column)};
}

std::string FractionTitle(const std::string& fractionType) {
  const char type = fractionType.empty() ? ' ' : fractionType[0];
  return RightAlign(type == 'V' ? "VOLATILE" : type == 'B' ? "SEMIVOLATILE" : "", 12);
}

std::string AreaText(double area) {
  char text[32];
  // Ten significant digits are as many as the area field is wide, so a whole number that fills the
  // field is shown in full and not with an exponent.
  std::snprintf(text, sizeof text, "%.10g", area);
  return text;
}

// The list as the screen holds it: the TICs typed, and their estimates once made.
class TicList {
 public:
  // The program and the sheet are held by reference and must outlive the list.
  TicList(Program& p, const TicSheet& sheet) : p_(p), sheet_(sheet) {}

  std::vector<TicEntry> tics;
  std::vector<TicResult> results;  // for the TICs before the last change; empty before the first estimate

  // Shows the page that holds TIC index (from 0).
  void ShowPageOf(size_t index) {
    // Index 17 is on page 1, which holds indexes 15 to 29. Rows past the end of the list are
    // written too, which clears what the other page left there.
    const size_t page = index / kRowsPerPage;
    for (size_t i = page * kRowsPerPage; i < (page + 1) * kRowsPerPage; ++i) ShowRow(i);
  }

  void ShowRow(size_t i) {
    const bool typed = i < tics.size();
    // A result belongs to the TIC of the same index. Whoever shifts or extends the list must
    // therefore clear or remake the results before rows are shown, or estimates appear beside the
    // wrong compound.
    const bool estimated = i < results.size();
    p_.form.Put(RowField(i, RowColumn::Number), RightAlign(std::to_string(i + 1) + ".", 3));
    p_.form.Put(RowField(i, RowColumn::Cas), typed ? tics[i].CasNumber : "");
    p_.form.Put(RowField(i, RowColumn::Name), typed ? tics[i].CompoundName : "");
    p_.form.Put(RowField(i, RowColumn::RetTime), typed ? tics[i].RetTime : "");
    p_.form.Put(RowField(i, RowColumn::Area), typed ? AreaText(tics[i].Area) : "");
    p_.form.Put(RowField(i, RowColumn::EstConc),
                estimated ? RightAlign(FormatMask(results[i].EstConc, sheet_.mask), p_.form.Width(RowField(i, RowColumn::EstConc)))
                          : "");
    p_.form.Put(RowField(i, RowColumn::Q), estimated ? results[i].Q : "");
  }

  // One value of a row: typed anew, or over the value shown, which Enter alone keeps. Nothing for Esc.
  std::optional<std::string> AskValue(size_t i, RowColumn column, size_t width, const std::optional<std::string>& shown,
                                      const FormScreen::AnswerCheck& check) {
    const FieldId f = RowField(i, column);
    for (;;) {
      const std::optional<std::string> answer =
          shown ? p_.form.EditKeepingShownOrLeave(f, width) : p_.form.EditOrLeave(f, width);
      if (!answer) return std::nullopt;
      // This comes before the check, so a value that is kept is not judged again.
      if (shown && AllBlank(*answer)) {
        p_.form.Put(f, *shown);
        return shown;
      }
      // A column without a check takes any answer, a blank one included. AskRow needs this for a
      // missing CAS number and for the name that ends the list.
      const std::string reason = check ? check(*answer) : std::string();
      if (reason.empty()) {
        const std::string value = Trim(*answer);
        p_.form.Put(f, value);
        return value;
      }
      p_.form.Refuse(reason);
      // The refused text gives way to the old value, so that Enter alone on the next try keeps
      // what the screen shows.
      if (shown) p_.form.Put(f, *shown);
    }
  }

  // The TIC of row i typed anew (old empty) or changed (old holds it). Nothing for Esc; a new TIC
  // whose name is left blank ends the list (its row is blanked).
  enum class RowAnswer { Typed, Ended, Left };
  // The answers go into out one by one, so after Left or Ended it is only partly filled; it is a
  // whole TIC only after Typed.
  RowAnswer AskRow(size_t i, const std::optional<TicEntry>& old, TicEntry& out) {
    auto shown = [&](std::string TicEntry::*member) {
      return old ? std::optional<std::string>((*old).*member) : std::nullopt;
    };
    p_.form.Note(old ? "Enter alone keeps a value; a - alone clears the CAS number."
                     : "Type the CAS number (Enter alone for none), or Esc to go back to the menu.");
    std::optional<std::string> cas = AskValue(i, RowColumn::Cas, kCasWidth, shown(&TicEntry::CasNumber), nullptr);
    if (!cas) return RowAnswer::Left;
    // When a TIC is changed a blank answer keeps the old number, so clearing it needs a mark of
    // its own.
    if (*cas == "-") cas = "";
    out.CasNumber = Upper(*cas);
    p_.form.Put(RowField(i, RowColumn::Cas), out.CasNumber);

    if (!old) p_.form.Note("Type the compound's name, or Enter alone to end the list.");
    const std::optional<std::string> name =
        AskValue(i, RowColumn::Name, kNameWidth, shown(&TicEntry::CompoundName), nullptr);
    if (!name) return RowAnswer::Left;
    // The CAS number typed just before belongs to no TIC now, so it is taken off the screen as
    // well.
    if (name->empty()) {
      p_.form.Put(RowField(i, RowColumn::Cas), "");
      return RowAnswer::Ended;
    }
    out.CompoundName = *name;

    if (!old) p_.form.Note("Type the retention time in minutes (12.34) or minutes and seconds (12:20).");
    const std::optional<std::string> rt =
        AskValue(i, RowColumn::RetTime, kRetTimeWidth, shown(&TicEntry::RetTime), RetentionTimeCheck);
    if (!rt) return RowAnswer::Left;
    out.RetTime = *rt;

    if (!old) p_.form.Note("Type the peak's area.");
    const std::optional<std::string> area = AskValue(
        i, RowColumn::Area, kAreaWidth, old ? std::optional<std::string>(AreaText(old->Area)) : std::nullopt,
        PeakAreaCheck);
    if (!area) return RowAnswer::Left;
    // A kept area also comes back as text and is read again, so what is stored is the number as
    // shown, to ten digits.
    out.Area = ReadNumber(*area, NumberKind::Decimal).value_or(0.0);
    return RowAnswer::Typed;
  }

  // New TICs after the last, until a blank name or the 30th; false for Esc.
  bool AddTics() {
    // The old estimates do not cover the TICs about to be typed; the estimate columns stay empty
    // until AskTics works them out again.
    results.clear();
    p_.form.Put(field::kKeys, kEntryKeys);
    for (size_t i = tics.size(); i < static_cast<size_t>(kMaxTics); ++i) {
      if (i % kRowsPerPage == 0 || i == tics.size()) ShowPageOf(i);
      TicEntry e;
      const RowAnswer answer = AskRow(i, std::nullopt, e);
      if (answer == RowAnswer::Left) return false;
      if (answer == RowAnswer::Ended) break;
      // A TIC joins the list only once its last value is accepted; Esc halfway through a row adds
      // nothing.
      tics.push_back(e);
    }
    return true;
  }

  // The number of a TIC asked for a change or a deletion; nothing for Esc.
  std::optional<size_t> AskNumber(const std::string& what) {
    // The list must not be empty, or no number could be accepted and Esc would be the only way
    // out.
    p_.form.Put(field::kPrompt, RightAlign(what + " TIC number (1-" + std::to_string(tics.size()) + "):", 40));
    const std::optional<std::string> answer =
        p_.form.EditCheckedOrLeave(field::kCompoundNumber, kNumberWidth, [&](std::string_view a) -> std::string {
          const std::optional<double> n = ReadNumber(a, NumberKind::Whole);
          if (n && *n >= 1 && *n <= static_cast<double>(tics.size())) return "";
          return "Type a TIC number from 1 to " + std::to_string(tics.size()) + ", or Esc.";
        });
    p_.form.Put(field::kPrompt, "");
    p_.form.Put(field::kCompoundNumber, "");
    if (!answer) return std::nullopt;
    // The check has accepted this same text, so the number is there and at least 1. Subtracting 1
    // turns it into an index and cannot wrap.
    return static_cast<size_t>(*ReadNumber(*answer, NumberKind::Whole)) - 1;
  }

 private:
  Program& p_;
  const TicSheet& sheet_;
};

}  // namespace

// An empty text means the answer is accepted; anything else is the reason shown for refusing it.
std::string RetentionTimeCheck(std::string_view answer) {
  return RetentionMinutes(answer) ? "" : "A retention time is minutes (12.34) or minutes and seconds (12:20).";
}

std::string PeakAreaCheck(std::string_view answer) {
  const std::optional<double> area = ReadNumber(answer, NumberKind::Decimal);
  return area && *area > 0.0 ? "" : "A peak area is a number above 0, such as 152300.";
}

// The first TICs are typed before any key of the menu counts. Enter returns the estimates on the
// screen, which may be an empty list, while nothing at all means the analyst left with Esc and the
// typed list is dropped. Only Esc at the question for a TIC number comes back to the list.
std::optional<std::vector<TicResult>> AskTics(Program& p, const TicSheet& sheet) {
  p.con.color = 0x07;
  p.con.Clear(0x07);
  p.form.Show(screens::kTic);
  p.form.Put(field::kFraction, FractionTitle(sheet.FractionType));
  p.form.Put(field::kEpaSampleNo, TrimRight(sheet.EpaSampleNo));
  p.form.Put(field::kQuanFile, TrimRight(sheet.QuanFileName));
  std::string standards;
  for (const InternalStandardPeak& s : sheet.standards) standards += (standards.empty() ? "" : "  ") + s.RetTime;
  p.form.Put(field::kInternalStandards, standards);

  TicList list(p, sheet);
  if (!list.AddTics()) return std::nullopt;
  // An empty list needs its own case, because size() - 1 would wrap to a huge index.
  size_t focus = list.tics.empty() ? 0 : list.tics.size() - 1;  // the TIC whose page is shown
  for (;;) {
    // Every pass estimates the whole list anew, so additions, changes and deletions need no update
    // of their own, and Enter returns exactly what was last shown.
    list.results = EstimateTics(list.tics, sheet.standards, sheet.factor);
    list.ShowPageOf(focus);
    p.form.Put(field::kKeys, "");
    p.form.Note(kQuestion);
    p.con.SetCursorShape(CursorShape::Hidden);
    const Key k = p.con.WaitKey();
    // toupper is defined only for character values, so keys with codes from 128 up become 0, which
    // matches no letter.
    const int letter = k < 128 ? std::toupper(static_cast<int>(k)) : 0;
    if (k == kEnter) return list.results;
    if (k == kEsc) return std::nullopt;
    if (letter == 'A') {
      if (list.tics.size() >= static_cast<size_t>(kMaxTics)) {
        p.form.Refuse("The sheet holds " + std::to_string(kMaxTics) + " TICs: delete one to add another.");
        // The refusal stands until a key is pressed; without this wait the next pass would put up
        // the question at once.
        p.con.WaitKey();
        continue;
      }
      if (!list.AddTics()) return std::nullopt;
      focus = list.tics.empty() ? 0 : list.tics.size() - 1;
    } else if ((letter == 'C' || letter == 'D') && !list.tics.empty()) {
      const std::optional<size_t> n = list.AskNumber(letter == 'C' ? "Change" : "Delete");
      if (!n) continue;
      focus = *n;
      if (letter == 'D') {
        list.tics.erase(list.tics.begin() + static_cast<long>(*n));
        list.results.clear();
        // Deleting the last TIC leaves focus past the end. With 16 TICs, deleting number 16 moves
        // it from 15 to 14, and so back to the first page.
        if (focus >= list.tics.size() && focus > 0) --focus;
        continue;
      }
      // The row's fields serve both pages, so the TIC's own page must be up before AskRow edits
      // it.
      list.ShowPageOf(*n);
      TicEntry changed;
      const TicEntry old = list.tics[*n];
      p.form.Put(field::kKeys, "Enter keeps a value   Esc goes back to the menu");
      const auto answer = list.AskRow(*n, old, changed);
      // Ended cannot occur here: a blank name keeps the old one, and no TIC enters the list
      // without a name.
      if (answer == TicList::RowAnswer::Left) return std::nullopt;
      list.tics[*n] = changed;
    } else {
      p.con.Beep();
    }
  }
}

}  // namespace chemrep
