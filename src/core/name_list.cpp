// Reads and writes the 88-byte name list records and finds the sample's name list.
#include "core/name_list.h"

#include "core/program.h"
#include "text/fixed.h"
#include "text/typed_number.h"

namespace chemrep {

NameListEntry ParseNameListEntry(std::string_view record) {
  std::string r = Pad(record, kNameListRecord);
  return NameListEntry{r.substr(0, 7), r.substr(7, 32), r.substr(39, 30), r.substr(69, 4), r.substr(73, 11),
                       r.substr(84, 4)};
}

std::string FormatNameListEntry(const NameListEntry& e) {
  return Pad(e.Mdl, 7) + Pad(e.Units, 32) + Pad(e.CompoundName, 30) + Pad(e.CompoundCode, 4) +
         RightAlign(TrimRight(e.CasNumber), 11) + Pad(e.BaseMultiplier, 4);
}

std::string NameListPath(const Program& p) {
  const std::string& dir = p.settings.FilesDir;
  const std::string name = TrimRight(p.sample.NameListFile);
  if (!dir.empty() && name.compare(0, dir.size(), dir) == 0) return name;
  return dir + name;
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
  return Upper(Pad(name.substr(dot + 1, 2), 2));
}

bool CodeCanNameFiles(std::string_view code) {
  for (char c : code) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || b < 32 || b == 127) return false;
  }
  return true;
}

}  // namespace chemrep
