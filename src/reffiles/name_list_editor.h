// The compound name list: its 88-byte records and the editor that creates, edits and extends a list.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_list.h"

namespace chemrep {

struct Program;

enum class NameListMode { Create, Edit, Add };
void EditNameList(Program& p, NameListMode mode);

// The list chosen on the selection screen (screen 10).
struct NameListChoice {
  std::string code;        // two characters, upper case
  std::string fileName;    // NAMES. + code + S or W
  std::string matrixWord;  // SOIL or WATER
};

// Asks for the list code and the matrix on screen 10 (which it shows) and sets the sample's ListCode.
// A code must be two characters that can stand in a file name; a shorter one is asked again. With
// blankReturns a blank code gives no list (back to the menu); otherwise a blank code is asked again.
std::optional<NameListChoice> SelectNameList(Program& p, bool blankReturns);

// An entry number for the 3-wide number field: with the leading blank while it fits (" 12"), without
// it from 100 on ("121"), so the field never shows a cut number.
std::string EntryNumberText(long number);

// No entries are added to a list that already holds more than the quantitation tables: tells the
// analyst (naming the file) and returns true. Returns false for a list of at most kMaxNameListEntries.
bool RefuseLongNameList(Program& p, const std::string& path, long count);

}  // namespace chemrep
