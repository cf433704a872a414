// The reason the analyst gives for a changed amount or qualifier, asked on the review screen's bottom
// rows before the change is taken.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace chemrep {

// The common reasons offered on the bottom row, chosen with F1 to F4 or their number.
inline constexpr std::array<std::string_view, 4> kCommonReasons = {"Manual integration", "Wrong peak",
                                                                   "Transcription error", "Found in blank"};

// The reason an answer typed at the prompt gives: a lone number of the list is its reason, other text
// is the reason as typed (trimmed); a blank answer gives none.
std::optional<std::string> ReasonTyped(std::string_view typed);

// Asks "Reason:" on the two bottom rows of the screen and returns the answer, or nothing when the
// analyst leaves with Esc (the change is then not made). An empty answer is refused with a beep. The
// rows are given back as they were.
std::optional<std::string> AskChangeReason(Console& con);

}  // namespace chemrep
