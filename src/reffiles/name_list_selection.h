// Choosing a list on the selection screen, and the numbering and list limit the name list editors share.
#pragma once
#include <optional>
#include <string>

namespace chemrep {

struct Program;

// The list chosen on the selection screen.
struct NameListChoice {
  std::string code;        // two characters, upper case
  std::string fileName;    // NAMES. + code + S or W
  std::string matrixWord;  // SOIL or WATER
};

// What a blank list code does on the selection screen: leave it with no list, or ask again.
enum class BlankCode { Returns, AskedAgain };

// Asks for the list code and the matrix on the selection screen (which it shows) and sets the
// sample's ListCode. A code must be two characters that can stand in a file name; a shorter one is
// asked again.
std::optional<NameListChoice> SelectNameList(Program& p, BlankCode blank);

// An entry number for the 3-wide number field: with the leading blank while it fits (" 12"), without
// it from 100 on ("121"), so the field never shows a cut number.
std::string EntryNumberText(long number);

// No entries are added to a list that already holds more than the quantitation tables: tells the
// analyst (naming the file) and returns true. Returns false for a list of at most kMaxNameListEntries.
bool RefuseLongNameList(Program& p, const std::string& path, long count);

}  // namespace chemrep
