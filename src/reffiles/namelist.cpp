// The 88-byte name list record, as every reader and editor of the lists stores it.
#include "reffiles/namefile.h"

#include "text/fixed.h"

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

}  // namespace chemrep
