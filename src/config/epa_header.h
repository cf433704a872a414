// The EPA contract header: CHEMREP.EPA, its loading and its screen.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;
struct EpaFields;

// The ten contract header values kept in CHEMREP.EPA.
constexpr size_t kEpaHeaderItems = 10;

// The one line of CHEMREP.EPA: the ten values at their full widths, separated by commas, CRLF ended.
std::string EpaHeaderLine(const EpaFields& epa);
// Reads the ten comma-separated values of a line into their fields, each padded or cut to its width;
// values missing from the line are blank.
void ParseEpaHeaderLine(std::string_view line, EpaFields& epa);
// Loads CHEMREP.EPA from FilesDir; without the file every header value is blank.
void LoadEpaHeader(Program& p);
// The EPA header screen: edits the values in memory and saves them on Y.
void EditEpaHeader(Program& p);

}  // namespace chemrep
