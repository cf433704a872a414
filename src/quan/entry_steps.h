// The steps that both sample entry screens take: the quan file name, the dilution factors, the
// invalid-name window and the closing "Any changes" question.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/name_list.h"
#include "core/sample.h"
#include "screen/stored_screen.h"

namespace chemrep {

struct Program;

enum class EntryOutcome { Accepted, Ended, Batch };

// Edits a field that shows its remembered value; the answer, or nullopt when nothing was typed (an
// answer whose first three characters are blanks).
std::optional<std::string> AskField(Program& p, FieldId field, size_t width);

// Shows an answer in its field: on the EPA data sheet without trailing blanks and followed by dots
// to the field's width, so that the sheet keeps its dotted form; elsewhere as it stands.
void ShowAnswer(Program& p, FieldId field, std::string_view text);

// Beeps and shows the invalid-name window until a key is pressed: "Invalid filename", the two lines
// that say why (each at its column, on window rows 4 and 5), and the request to type the name again.
struct WindowText {
  int x;
  std::string text;
};
void ShowInvalidName(Program& p, const WindowText& why, const WindowText& more);
// The same window as sample entry shows it: a quan file name needs a two-letter extension.
void ShowInvalidName(Program& p);

// The quan file name in field, asked until one is accepted: nullopt when it is (a quan file that
// exists, or a GC entry), else how the entry ends (a blank name, or the batch list).
std::optional<EntryOutcome> AskQuanFileName(Program& p, FieldId field);

// A dilution factor in field, asked until it is a number above 0 whose factor, times multiplier (the
// dry-weight or air factor), is usable. Returns its text in 8 characters; factor receives the product.
std::string AskDilution(Program& p, FieldId field, std::string& remembered, float multiplier, float& factor);

// The matrix letter in field, asked until it (or the remembered one, when nothing is typed) is one of
// letters; it is remembered upper-cased and becomes the sample's MatrixCode.
void AskMatrixLetter(Program& p, FieldId field, std::string& remembered, std::string_view letters);

// "Any changes (y/n) ": true for Y (go over the entries again), false for N.
bool AskForChanges(Program& p);

}  // namespace chemrep
