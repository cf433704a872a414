// Writes the lines of the EPA forms: their texts, and their values and rules underlined.
#include "epa/form_line.h"

#include "text/fixed.h"

namespace chemrep {

FormLine& FormLine::Text(std::string_view text) {
  lpt_.Print(text);
  return *this;
}

FormLine& FormLine::Blanks(size_t n) { return Text(std::string(n, ' ')); }

// The padding is printed between the two codes, so a short or empty value still draws a line of
// its full width. Rule relies on this: it passes an empty text.
FormLine& FormLine::Value(std::string_view value, size_t width) {
  lpt_.Code(codes_[kCodeUnderlineOn]);
  lpt_.Print(Pad(value, width));
  lpt_.Code(codes_[kCodeUnderlineOff]);
  return *this;
}

void PrintLabIdentity(FormLine& line, const EpaFields& e) {
  line.Text("Lab Name: ").Value(e.EpaLabName, 25).Text("   Contract: ").Value(e.EpaContract, 11).End();
  line.End();
  line.Text("Lab Code: ").Value(e.EpaLabCode, 7).Text("   Case No.: ").Value(e.EpaCaseNo, 6);
  line.Text("   SAS No.: ").Value(e.EpaSasNo, 7).Text("   SDG No.: ").Value(e.EpaSdgNo, 6).End();
}

void FormLine::End() { lpt_.EndLine(); }

void FormLine::EndPage(std::string_view label, int page, int pages) {
  Blanks(34).Text(label);
  // A single page has the bare label. Of three pages each carries its number, the first included:
  // "-1", "-2", "-3".
  if (pages > 1) Text("-" + std::to_string(page));
  End();
  lpt_.Code(codes_[kCodeFormFeed]);
  lpt_.EndLine();
}

}  // namespace chemrep
