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
  // directory pop-up, a character past the width beeps. The answer goes into text, blank-padded or
  // cut to text's own length. The field is blanked first.
  void Edit(FieldId field, std::string& text);
  // The same, with the value shown in the field left visible while the analyst types over it.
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

  // What F10 opens while a field is edited.
  void OnDirectoryKey(std::function<void()> popup) { directoryPopup_ = std::move(popup); }

 private:
  // False when Esc ended the edit (only when escapeLeaves); text is then left as it was.
  bool EditInto(FieldId field, std::string& text, bool keepShown, bool escapeLeaves = false);
  void DropNote();
  Console& con_;
  bool noted_ = false;
  std::array<Cell, kCols> underNote_{};
  ScreenId shown_{};
  std::function<void()> directoryPopup_;
};

}  // namespace chemrep
