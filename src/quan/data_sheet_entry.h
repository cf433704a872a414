// The EPA data sheet entry: the sample's parameters and the Form I header values, typed on a replica
// of the organics analysis data sheet while the EPA forms menu is active.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "quan/entry_steps.h"

namespace chemrep {

struct Program;

// Asks for the quan file and the data-sheet values of one sample and fills the sample record, the
// EPA data-sheet fields, SampleFactor and SurrogateDilution; ends as SampleEntry does. The fields
// asked depend on the method's fraction: volatiles have a column, the others moisture (decanted),
// extraction, GPC cleanup, pH and a date extracted.
EntryOutcome DataSheetEntry(Program& p);

// The codes of the data sheet's choice fields for an answer (upper-cased), or nullopt when the
// answer is none of the field's choices.
std::optional<std::string> WtVolUnitCode(std::string_view answer);   // "ML  " or "G   "
std::optional<std::string> LevelCode(std::string_view answer);       // "LOW   " or "MED   "
std::optional<std::string> ExtractionCode(std::string_view answer);  // "SEPF", "CONT" or "SONC"
std::optional<std::string> GpcCleanupCode(std::string_view answer);  // the answer's 3 characters
std::optional<std::string> ConcUnitsCode(std::string_view answer);   // "UG/L " or "UG/KG"
std::optional<std::string> ColumnCode(std::string_view answer);      // "PACK  " or "CAP   "

}  // namespace chemrep
