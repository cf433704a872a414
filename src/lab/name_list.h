// The compound name list of a method (NAMES.xxW, NAMES.xxS): its 88-byte records, as every reader and
// editor of the lists stores them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "text/records.h"

namespace chemrep {

constexpr size_t kNameListRecord = 88;
// The quantitation tables hold 120 compounds, so a list holds at most 120 entries.
constexpr int kMaxCompounds = 120;
constexpr int kMaxNameListEntries = kMaxCompounds;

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

// The same fields as views into the record, for reading many records without copies; a record
// shorter than 88 bytes is padded into `room`, which the views then point into.
struct NameListFields {
  std::string_view Mdl, Units, CompoundName, CompoundCode, CasNumber, BaseMultiplier;
};
// The fields of a record shorter than 88 bytes, padded into room.
NameListFields NameListEntryFieldsPadded(std::string_view record, std::string& room);
inline NameListFields NameListEntryFields(std::string_view record, std::string& room) {
  if (record.size() < kNameListRecord) return NameListEntryFieldsPadded(record, room);
  const char* r = record.data();
  return NameListFields{{r, 7}, {r + 7, 32}, {r + 39, 30}, {r + 69, 4}, {r + 73, 11}, {r + 84, 4}};
}
std::string FormatNameListEntry(const NameListEntry& e);  // exactly 88 bytes

// A method's name list as read: its records in the order of the file (internal standards first, then
// the surrogates, then the targets). A missing file is an empty list.
struct NameList {
  RecordImage records{std::string(), kNameListRecord};
  long Count() const { return records.Count(); }
  // The fields of record r (from 1); a short record is padded into room.
  NameListFields Fields(long r, std::string& room) const { return NameListEntryFields(records.Bytes(r), room); }
};
NameList ParseNameList(std::string bytes);

// The file name of a method's list for a matrix: "NAMES." + code + the matrix code, "W" for water and
// for air (which is quantified against the water list), "S" for soil.
std::string NameListFileName(std::string_view listCode, std::string_view matrixCode);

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

// The smallest MDL of the target records (from firstTarget on), from 9999999.
float SmallestTargetMdl(const NameList& list, long firstTarget);

}  // namespace chemrep
