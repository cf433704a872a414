// The form on display: a stored screen shown on the console, and the line editor of its input fields.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "screen/stored_screen.h"

namespace chemrep {

// Thrown out of a field edit when the analyst pressed Esc and answered y to "Leave without saving?":
// the dialogue under way is left, and whatever it staged is dropped.
struct LeftWithoutSaving {};

class FormScreen {
 public:
  explicit FormScreen(Console& con) : con_(con) {}

  // Copies the screen's image onto the console; its fields are the ones edited from now on.
  void Show(ScreenId screen);
  // The screen shown last (none before the first Show).
  ScreenId Shown() const { return shown_; }

  // The position, width and colour of a field; std::logic_error for a field of another screen than
  // the one shown, or one it does not have.
  const FieldEntry& Field(FieldId field) const;
  size_t Width(FieldId field) const { return Field(field).length; }

  // Shows text in the field, cut or blank-padded to its width; the cursor is left after the field.
  void Put(FieldId field, std::string_view text);
  // Blanks the field; the cursor is left at its start.
  void Clear(FieldId field);

  // Lets the analyst type into the field until Enter: Backspace corrects, Esc beeps, F10 opens the
  // directory pop-up, a character past the field's width or past text's own length beeps, so the
  // field never shows more than is taken. The answer goes into text, blank-padded. The field is
  // blanked first.
  void Edit(FieldId field, std::string& text);
  // The same, with the value shown in the field left visible until the first character is typed,
  // which blanks it: what the field shows is always the answer (Enter alone answers blank, with the
  // old value on show, for the callers that keep a value on a blank answer).
  void EditKeepingShown(FieldId field, std::string& text);
  // The answer in width characters (blank-padded).
  std::string Edit(FieldId field, size_t width);
  std::string EditKeepingShown(FieldId field, size_t width);

  // A one-line note on the bottom line of the screen, which the forms leave free: why the last answer
  // was refused, or what a blank answer does now. It waits for no key and goes when a field is answered
  // (the line shows again what it held).
  void Note(std::string_view text);
  // Beeps and notes why an answer was refused; the caller then asks the same field again.
  void Refuse(std::string_view reason);

  // Why an answer cannot be taken, or an empty text when it can.
  using AnswerCheck = std::function<std::string(std::string_view answer)>;
  // Edit(field, width) until check takes the answer; each refused answer is refused with its reason.
  std::string EditChecked(FieldId field, size_t width, const AnswerCheck& check);
  // EditKeepingShown the same way: shown goes back into the field before each new try.
  std::string EditKeepingShownChecked(FieldId field, std::string_view shown, const AnswerCheck& check);

  // The edits of a dialogue that Esc leaves: as Edit(field, width) and EditKeepingShown(field, width),
  // and EditChecked (whose check Esc passes by), but Esc ends the edit too, giving nullopt.
  std::optional<std::string> EditOrLeave(FieldId field, size_t width);
  std::optional<std::string> EditKeepingShownOrLeave(FieldId field, size_t width);
  std::optional<std::string> EditCheckedOrLeave(FieldId field, size_t width, const AnswerCheck& check);

  // What F10 opens while a field is edited; a name it gives back is typed into the field (cut to the
  // room the answer has), in place of what was typed.
  using DirectoryKey = std::function<std::optional<std::string>()>;
  void OnDirectoryKey(DirectoryKey popup) { directoryPopup_ = std::move(popup); }

  // While one is held, Esc in a field edit that would only beep asks "Leave without saving? (y/n)" on
  // the bottom line: y throws LeftWithoutSaving, n goes on with the edit. The screens shown meanwhile
  // say so on their bottom line when the form leaves it blank.
  class EscapeLeaves {
   public:
    explicit EscapeLeaves(FormScreen& form) : form_(form), before_(form.escapeAsks_) { form.escapeAsks_ = true; }
    ~EscapeLeaves() { form_.escapeAsks_ = before_; }
    EscapeLeaves(const EscapeLeaves&) = delete;
    EscapeLeaves& operator=(const EscapeLeaves&) = delete;

   private:
    FormScreen& form_;
    bool before_;
  };
  static constexpr std::string_view kLeaveQuestion = "Leave without saving? (y/n)";
  static constexpr std::string_view kEscapeHint = "Esc: leave without saving";

 private:
  // False when Esc ended the edit (only when escapeLeaves); text is then left as it was.
  bool EditInto(FieldId field, std::string& text, bool keepShown, bool escapeLeaves = false);
  void DropNote();
  // Asks the leave question; true when the analyst answered y.
  bool AskToLeave();
  void ShowEscapeHint();
  Console& con_;
  bool escapeAsks_ = false;
  bool noted_ = false;
  std::array<Cell, kCols> underNote_{};
  ScreenId shown_{};
  DirectoryKey directoryPopup_;
};

}  // namespace chemrep
