// Lets the analyst pick the method's name list by its code and matrix, and numbers its entries.
#include "reffiles/name_list_selection.h"

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "lab/name_list.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace field = fields::name_list_selection;

// Two loops run in turn, each asking again until it has a usable answer. A blank code can leave
// without a list only in the first; once a code is accepted, the second ends on S or W alone, and
// ListCode is already set by then.
std::optional<NameListChoice> SelectNameList(Program& p, BlankCode blank) {
  p.form.Show(screens::kNameListSelection);
  std::string code;
  for (;;) {
    code = p.form.Edit(field::kListCode, 2);
    // Blank is tested ahead of ValidListCode, which would reject it too, so an empty answer never
    // beeps.
    if (AllBlank(code)) {
      if (blank == BlankCode::Returns) return std::nullopt;
      continue;
    }
    if (ValidListCode(code)) break;
    p.con.Beep();  // a code names files: one character (or a path separator) cannot
  }
  NameListChoice list;
  list.code = Upper(code);
  p.sample.ListCode = list.code;
  for (;;) {
    const std::string m = Upper(p.form.Edit(field::kMatrix, 1));
    if (m == "S" || m == "W") {
      list.fileName = NameListFileName(list.code, m);
      list.matrixWord = m == "S" ? "SOIL" : "WATER";
      return list;
    }
  }
}

std::string EntryNumberText(long number) {
  const std::string text = StrInt(number);
  // StrInt leads with a blank: 99 gives " 99", three characters, and is kept; 100 gives " 100",
  // four, and is trimmed to "100".
  return text.size() <= 3 ? text : TrimLeft(text);
}

bool RefuseLongNameList(Program& p, const std::string& path, long count) {
  if (count <= kMaxNameListEntries) return false;
  ShowNotice(p, {"Name list has " + std::to_string(count) + " entries - too many!", TrimRight(path),
                 "CHEMREP handles at most " + std::to_string(kMaxNameListEntries) + " compounds in a list.",
                 "The list was not opened."});
  return true;
}

}  // namespace chemrep
