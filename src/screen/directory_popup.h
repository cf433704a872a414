// The directory pop-up of the field editor: the analyst types a directory and pages through its files.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/directory_listing.h"

namespace chemrep {

constexpr size_t kPopupPathLength = 41;  // characters of a typed path
constexpr size_t kPopupMostNames = 360;  // names listed from one directory
constexpr int kPopupPageNames = 40;      // 4 names on each of 10 rows
constexpr size_t kPopupNameWidth = 12;   // characters of a name shown whole

// Opens the pop-up over the middle of the screen and lets the analyst list directories until End, or
// until Enter takes the name under the highlight (moved by the cursor keys), which is returned; then
// the cells it covered and the cursor (position and shape) are as they were.
std::optional<std::string> DirectoryPopup(Console& con, DirectoryListing& directories);

// The host directory a typed path (code page 437) names: the current one when nothing is typed; "\"
// is a separator like "/", and one trailing separator is dropped, so a lone one names the root.
std::string DirectoryOfTypedPath(std::string_view typed);

// The names the pop-up lists: sorted by name ignoring case (names that differ only in case in byte
// order), at most the first 360.
std::vector<std::string> NamesToList(std::vector<std::string> names);

}  // namespace chemrep
