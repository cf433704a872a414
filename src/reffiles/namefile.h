// The compound name list: its 88-byte records and the editor that creates, edits and extends a list.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

struct Program;

constexpr size_t kNameListRecord = 88;
// The quantitation tables hold 120 compounds, so a list holds at most 120 entries.
constexpr int kMaxNameListEntries = 120;

// One compound of a method's list; fields are fixed-width text as stored.
struct NameListEntry {
  std::string Mdl;             // 7, left-aligned
  std::string Units;           // 32
  std::string CompoundName;    // 30
  std::string CompoundCode;    // 4
  std::string CasNumber;       // 11, right-aligned
  std::string BaseMultiplier;  // 4
};

NameListEntry ParseNameListEntry(std::string_view record);
std::string FormatNameListEntry(const NameListEntry& e);  // exactly 88 bytes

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

// True when a typed list code can name the reference files: two characters, neither a blank nor a
// path separator.
bool ValidListCode(std::string_view code);

// An entry number for the 3-wide number field: with the leading blank while it fits (" 12"), without
// it from 100 on ("121"), so the field never shows a cut number.
std::string EntryNumberText(long number);

// A message window (the error handler's window and place) with the lines centred from its top and
// "Press any key to continue." below them; waits for a key and closes it.
void ShowNotice(Program& p, const std::vector<std::string>& lines);

// No entries are added to a list that already holds more than the quantitation tables: tells the
// analyst (naming the file) and returns true. Returns false for a list of at most kMaxNameListEntries.
bool RefuseLongNameList(Program& p, const std::string& path, long count);

}  // namespace chemrep
