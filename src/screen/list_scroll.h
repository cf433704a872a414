// Scrolling the six column areas of the review list by one line.
#pragma once
#include "platform/console.h"

namespace chemrep {

enum class ScrollDirection { Up, Down };

// Moves the cells of the review list's column areas (rows 4 to 22) one line up or down; the line that
// comes free is blanked in light grey on black. What lies between the areas stays.
void ScrollList(Console& con, ScrollDirection direction);

}  // namespace chemrep
