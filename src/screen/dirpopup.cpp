// The F10 directory pop-up of the field editor.
#include "screen/screenfield.h"

namespace chemrep {

// The directory list is not available yet: F10 leaves the field edit as it was.
void DirectoryPopup(Program&) {}

}  // namespace chemrep
