// The pieces of a line of an EPA form: text, blanks, values underlined so that they sit on the form's
// lines, and rules.
#pragma once
#include <string>
#include <string_view>

#include "core/printer_stream.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// Writes one form line after another on a printer stream with the printer's underline codes.
class FormLine {
 public:
  FormLine(PrinterStream& lpt, const PrinterCodeTable& codes) : lpt_(lpt), codes_(codes) {}
  FormLine& Text(std::string_view text);
  FormLine& Blanks(size_t n);
  // A value on its line: underlined, at exactly its width.
  FormLine& Value(std::string_view value, size_t width);
  // An underlined run of blanks: a rule.
  FormLine& Rule(size_t n) { return Value("", n); }
  // Ends the line.
  void End();
  // Ends a page of a form: its label at the foot ("FORM V VOA"; "-2" and so on after it when the form
  // takes more than one page), then the form feed.
  void EndPage(std::string_view label, int page, int pages);

 private:
  PrinterStream& lpt_;
  const PrinterCodeTable& codes_;
};

// The contract header's lines of a form page: lab name and contract, a blank line, then lab code,
// case, SAS and SDG numbers.
void PrintLabIdentity(FormLine& line, const EpaFields& e);

}  // namespace chemrep
