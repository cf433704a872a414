// Shows the stored forms and lets the analyst type into their fields.
#include "screen/form_screen.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "text/fixed.h"

namespace chemrep {

void FormScreen::Show(ScreenId screen) {
  const ScreenImage& image = StoredScreen(screen);
  // The smaller of the two sizes bounds the copy, so an image with fewer cells leaves the rest of
  // the console as it was.
  for (size_t i = 0; i < image.cells.size() && i < static_cast<size_t>(kRows * kCols); ++i)
    con_.screen().cells[i] = image.cells[i];
  shown_ = screen;
  noted_ = false;  // a note belongs to the screen it was shown on
  // Comes after the copy, because the hint is drawn only if the new screen's bottom line is blank.
  if (escapeAsks_) ShowEscapeHint();
}

namespace {
constexpr int kNoteRow = kRows - 1;
constexpr uint8_t kNoteAttr = 0x0F;
}  // namespace

void FormScreen::Note(std::string_view text) {
  // Only the first of several notes saves the line. A second would otherwise save the first note
  // as the form's own text, and DropNote would bring that back.
  if (!noted_)
    for (int c = 0; c < kCols; ++c) underNote_[static_cast<size_t>(c)] = con_.at(kNoteRow, c);
  noted_ = true;
  const int row = con_.CursorRow(), col = con_.CursorCol();
  con_.Fill(kNoteRow, 0, kCols, ' ', 0x07);
  // Starts in column 1 and is at most kCols - 2 long, so a blank cell stays at either end.
  con_.Write(kNoteRow, 1, text.substr(0, kCols - 2), kNoteAttr);
  con_.SetCursor(row, col);
}

void FormScreen::ShowEscapeHint() {
  for (int c = 0; c < kCols; ++c)
    if (con_.at(kNoteRow, c).ch != ' ') return;  // the screen's own bottom line stays
  // Right-aligned with one cell left free at the edge: on a row of 80 the 25 characters take
  // columns 54 to 78.
  con_.Write(kNoteRow, kCols - 1 - static_cast<int>(kEscapeHint.size()), kEscapeHint, 0x07);
}

// Borrows Note to show the question, then puts back the line, noted_ and underNote_ as they were.
// A refusal on show before Esc is thus still there after n, and DropNote can still bring back the
// form's line beneath it.
bool FormScreen::AskToLeave() {
  const int row = con_.CursorRow(), col = con_.CursorCol();
  const bool hadNote = noted_;
  const std::array<Cell, kCols> under = underNote_;
  std::array<Cell, kCols> line{};
  for (int c = 0; c < kCols; ++c) line[static_cast<size_t>(c)] = con_.at(kNoteRow, c);
  Note(kLeaveQuestion);
  bool leave = false;
  for (;;) {  // y leaves; n, or Esc again, goes back to the field
    const Key k = con_.WaitKey();
    if (k == 'y' || k == 'Y') leave = true;
    if (leave || k == 'n' || k == 'N' || k == kEsc) break;
  }
  for (int c = 0; c < kCols; ++c) con_.at(kNoteRow, c) = line[static_cast<size_t>(c)];
  noted_ = hadNote;
  underNote_ = under;
  con_.SetCursor(row, col);
  return leave;
}

void FormScreen::Refuse(std::string_view reason) {
  con_.Beep();
  Note(reason);
}

void FormScreen::DropNote() {
  if (!noted_) return;
  for (int c = 0; c < kCols; ++c) con_.at(kNoteRow, c) = underNote_[static_cast<size_t>(c)];
  noted_ = false;
}

const FieldEntry& FormScreen::Field(FieldId field) const {
  // Stops a caller that still uses a field of an earlier screen, whose position would mean nothing
  // on this one.
  if (field.screen != shown_.number)
    throw std::logic_error("field " + std::to_string(field.number) + " of screen " + std::to_string(field.screen) +
                           " used while screen " + std::to_string(shown_.number) + " is shown");
  const ScreenImage& image = StoredScreen(shown_);
  if (field.number < 1 || field.number > static_cast<int>(image.fields.size()))
    throw std::logic_error("field " + std::to_string(field.number) + " is not on screen " +
                           std::to_string(shown_.number));
  // Field numbers count from 1, so field 1 is fields[0].
  return image.fields[static_cast<size_t>(field.number - 1)];
}

void FormScreen::Put(FieldId field, std::string_view text) {
  const FieldEntry& f = Field(field);
  text = text.substr(0, std::min<size_t>(text.size(), kCols));
  con_.Write(f.row, f.col, Pad(text, f.length), f.attr);
  con_.SetCursorShape(CursorShape::Underline);
  con_.SetCursor(f.row, f.col + f.length);
}

void FormScreen::Clear(FieldId field) {
  const FieldEntry& f = Field(field);
  con_.Fill(f.row, f.col, f.length, ' ', f.attr);
  con_.SetCursorShape(CursorShape::Underline);
  con_.SetCursor(f.row, f.col);
}

// The line editor behind all the Edit calls. Keys build up typed, and text is written only after
// Enter, so an edit ended by Esc, through the return or the exception, leaves text untouched. The
// length text has on entry matters: it limits the answer and is kept.
bool FormScreen::EditInto(FieldId field, std::string& text, bool keepShown, bool escapeLeaves) {
  const FieldEntry& f = Field(field);
  if (!keepShown) Clear(field);
  con_.SetCursorShape(CursorShape::Underline);
  con_.SetCursor(f.row, f.col);
  // The field shows exactly what the answer will be: no more characters than the answer holds, and a
  // value kept on show only while nothing is typed (the first character blanks the rest of it, and
  // the value comes back when every typed character is taken back again).
  const size_t room = std::min<size_t>(f.length, text.size());
  std::vector<Cell> shownCells;
  // Taken after any Clear and before the first key, so with keepShown it holds the old value,
  // colours included.
  for (size_t c = 0; c < f.length; ++c) shownCells.push_back(con_.at(f.row, f.col + static_cast<int>(c)));
  std::string typed;
  for (;;) {
    const Key k = con_.WaitKey();
    if (k == kEnter) break;
    // Tested before escapeAsks_, so an edit that Esc may leave returns at once, without the
    // question, even while an EscapeLeaves is held.
    if (k == kEsc && escapeLeaves) {
      DropNote();
      return false;
    }
    if (k == kEsc && escapeAsks_) {
      // After n the loop goes on with typed and the field unchanged.
      if (AskToLeave()) {
        DropNote();
        throw LeftWithoutSaving{};
      }
    } else if (k == kEsc) {
      con_.Beep();
    } else if (k == kBackspace || k == kDelChar) {
      if (!typed.empty()) {
        typed.pop_back();
        // typed is already one shorter, so its size is the offset of the character taken back:
        // from ABC it is 2, the cell of C.
        con_.Put(f.row, f.col + static_cast<int>(typed.size()), ' ', f.attr);
        if (typed.empty() && keepShown)
          for (size_t c = 0; c < f.length; ++c) con_.at(f.row, f.col + static_cast<int>(c)) = shownCells[c];
        con_.SetCursor(f.row, f.col + static_cast<int>(typed.size()));
      }
    } else if (IsExtended(k)) {
      // When the pop-up gives no name, typed stays as it was. With no pop-up set, F10 does nothing
      // and does not beep.
      if (k == kF10 && directoryPopup_) {
        if (const std::optional<std::string> name = directoryPopup_()) {
          typed = name->substr(0, room);
          con_.Fill(f.row, f.col, static_cast<int>(f.length), ' ', f.attr);
          con_.Write(f.row, f.col, typed, f.attr);
          con_.SetCursor(f.row, f.col + static_cast<int>(typed.size()));
        }
      } else if (k != kF10) {
        con_.Beep();
      }
    } else if (k < 32) {
      // other control characters are ignored
    } else if (typed.size() >= room) {
      con_.Beep();
    } else {
      if (typed.empty() && keepShown) con_.Fill(f.row, f.col, static_cast<int>(f.length), ' ', f.attr);
      con_.Put(f.row, f.col + static_cast<int>(typed.size()), static_cast<uint8_t>(k), f.attr);
      typed += static_cast<char>(k);
      con_.SetCursor(f.row, f.col + static_cast<int>(typed.size()));
    }
  }
  // Overwrites the whole of text: AB typed into a text of 5 gives AB and three blanks, and Enter
  // alone gives five blanks, even with an old value on show.
  for (size_t i = 0; i < text.size(); ++i) text[i] = i < typed.size() ? typed[i] : ' ';
  DropNote();  // the field is answered
  return true;
}

void FormScreen::Edit(FieldId field, std::string& text) { EditInto(field, text, false); }
void FormScreen::EditKeepingShown(FieldId field, std::string& text) { EditInto(field, text, true); }

std::string FormScreen::Edit(FieldId field, size_t width) {
  std::string text(width, ' ');
  EditInto(field, text, false);
  return text;
}

std::string FormScreen::EditKeepingShown(FieldId field, size_t width) {
  std::string text(width, ' ');
  EditInto(field, text, true);
  return text;
}

std::optional<std::string> FormScreen::EditOrLeave(FieldId field, size_t width) {
  std::string text(width, ' ');
  // A caller can tell Esc from Enter on an empty field: Esc gives nullopt, Enter gives width
  // blanks.
  if (!EditInto(field, text, false, true)) return std::nullopt;
  return text;
}

std::optional<std::string> FormScreen::EditKeepingShownOrLeave(FieldId field, size_t width) {
  std::string text(width, ' ');
  if (!EditInto(field, text, true, true)) return std::nullopt;
  return text;
}

std::optional<std::string> FormScreen::EditCheckedOrLeave(FieldId field, size_t width, const AnswerCheck& check) {
  for (;;) {
    std::optional<std::string> answer = EditOrLeave(field, width);
    if (!answer) return std::nullopt;
    const std::string reason = check(*answer);
    if (reason.empty()) return answer;
    // The note stays through the next try; EditInto drops it when Enter or Esc ends that edit,
    // before check can run again.
    Refuse(reason);
  }
}

std::string FormScreen::EditChecked(FieldId field, size_t width, const AnswerCheck& check) {
  for (;;) {
    // Edit blanks the field, so after a refusal the analyst types the whole answer again. check
    // gets it with its padding blanks.
    std::string answer = Edit(field, width);
    const std::string reason = check(answer);
    if (reason.empty()) return answer;
    Refuse(reason);
  }
}

std::string FormScreen::EditKeepingShownChecked(FieldId field, std::string_view shown, const AnswerCheck& check) {
  for (;;) {
    // Put back before every try, since the refused characters are still in the field and EditInto
    // would otherwise take them for the value to keep on show.
    Put(field, shown);
    std::string answer = EditKeepingShown(field, Width(field));
    const std::string reason = check(answer);
    if (reason.empty()) return answer;
    Refuse(reason);
  }
}

}  // namespace chemrep
