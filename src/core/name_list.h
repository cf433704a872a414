// The compound name list of a method (NAMES.xxW, NAMES.xxS): its 88-byte records, as every reader and
// editor of the lists stores them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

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

// The sample's name list: FilesDir + NameListFile (trailing blanks dropped); a NameListFile that
// already starts with FilesDir (the computation puts the directory in front of it) is not given the
// directory twice.
std::string NameListPath(const Program& p);

// True when a typed list code can name the reference files: two characters, neither a blank nor a
// path separator.
bool ValidListCode(std::string_view code);

// Why a typed MDL of a new entry cannot be taken (empty when it can): it is a number, and 0 or a
// blank answer ends the entries.
std::string NewMdlCheck(std::string_view answer);

// The list code of a quan file name: the two characters after its first ".", upper-cased and
// blank-padded; nullopt when the name has no ".".
std::optional<std::string> ListCodeOfName(std::string_view name);

// A typed list code names reference files (NAMES.xxW, SURROGAT.xx): false when a path separator or a
// control character in it could take it out of the files directory.
bool CodeCanNameFiles(std::string_view code);

}  // namespace chemrep
