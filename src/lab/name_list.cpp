// Reads and writes the 88-byte name list records of a method's compound list.
#include "lab/name_list.h"

#include <algorithm>

#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {

// Cuts name list records into their fixed-width fields and joins them again, and holds the rules
// for the list's file names, typed codes and MDL answers. Short records are padded to full length
// before they are cut, so every field has its full width. Files are split into records once, and
// their fields are then read through views where many are scanned, as in the search for the
// smallest MDL.
NameListEntry ParseNameListEntry(std::string_view record) {
  std::string padded;
  if (record.size() < kNameListRecord) {
    padded = Pad(record, kNameListRecord);
    record = padded;
  }
  auto field = [&](size_t at, size_t width) { return std::string(record.substr(at, width)); };
  return NameListEntry{field(0, 7), field(7, 32), field(39, 30), field(69, 4), field(73, 11), field(84, 4)};
}

NameListFields NameListEntryFieldsPadded(std::string_view record, std::string& room) {
  room = Pad(record, kNameListRecord);
  // The padded text is long enough that this call does not come back here. The views last until
  // room is changed.
  return NameListEntryFields(room, room);
}

std::string FormatNameListEntry(const NameListEntry& e) {
  // The widths 7, 32, 30, 4, 11 and 4 add up to 88 and must match the offsets used in parsing.
  return Pad(e.Mdl, 7) + Pad(e.Units, 32) + Pad(e.CompoundName, 30) + Pad(e.CompoundCode, 4) +
         RightAlign(TrimRight(e.CasNumber), 11) + Pad(e.BaseMultiplier, 4);
}

NameList ParseNameList(std::string bytes) { return NameList{RecordImage(std::move(bytes), kNameListRecord)}; }

std::string NameListFileName(std::string_view listCode, std::string_view matrixCode) {
  std::string name = "NAMES.";
  name += listCode;
  if (matrixCode == "A")
    name += 'W';
  else
    name += matrixCode;
  return name;
}

bool ValidListCode(std::string_view code) {
  if (code.size() != 2) return false;
  for (char c : code)
    if (c == ' ' || c == '/' || c == '\\') return false;
  return true;
}

std::string NewMdlCheck(std::string_view answer) {
  if (AllBlank(answer) || ReadNumber(answer, NumberKind::Decimal)) return "";
  return "The MDL is a number such as 5 (0 or Enter alone ends) - type it again.";
}

std::optional<std::string> ListCodeOfName(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // "NAMES.8" gives "8 ", and a name ending in its point gives two blanks.
  return Upper(Pad(name.substr(dot + 1, 2), 2));
}

bool CodeCanNameFiles(std::string_view code) {
  for (char c : code) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || b < 32 || b == 127) return false;
  }
  return true;
}

float SmallestTargetMdl(const NameList& list, long firstTarget) {
  float smallest = 9999999.0f;
  const long count = list.Count();
  std::string room;
  // A first target below 1 starts at record 1; with no targets the starting value is returned.
  for (long r = std::max(1L, firstTarget); r <= count; ++r) {
    const float mdl = Single(Val(list.Fields(r, room).Mdl));
    if (mdl < smallest) smallest = mdl;
  }
  return smallest;
}

}  // namespace chemrep
