// The compound name list: its 88-byte records and the editor that creates, edits and extends a list.
#pragma once
#include <cstdint>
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

enum class NameListMode { Create, Edit, Add };
void EditNameList(Program& p, NameListMode mode);

}  // namespace chemrep
