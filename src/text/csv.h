// Comma-separated text for spreadsheets and laboratory information systems: quoted fields, CRLF records.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// A field as a CSV file holds it: in double quotes (each quote doubled) when it holds a comma, a
// double quote, a carriage return or a line feed, else unchanged. A text that a spreadsheet would take
// for a formula (one starting with "=", "+", "-", "@", TAB or CR) gets an apostrophe before it; a number
// ("-12.5", "+3", "1E-3") stays as it is.
std::string CsvField(std::string_view text);

// CsvField's text added to the end of `out`.
void AppendCsvField(std::string& out, std::string_view text);

// One record: the fields separated by commas, ended by CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

// The records of comma-separated text as CsvRecord writes them (and as spreadsheets do): fields in
// double quotes may hold commas, doubled quotes and line ends; records end with CR LF, LF or a CR
// alone, the last one also with the text's end; an empty line is no record.
std::vector<std::vector<std::string>> ReadCsvRecords(std::string_view text);

// The UTF-8 text of code page 437 bytes (plain ASCII stays as it is).
std::string Cp437ToUtf8(std::string_view bytes);

// Cp437ToUtf8's text added to the end of `out`.
void AppendCp437ToUtf8(std::string& out, std::string_view bytes);

// The field of code page 437 bytes (a fixed-width field of a sample or a name list) added to the end
// of `out`: AppendCsvField of their UTF-8 text.
void AppendCp437CsvField(std::string& out, std::string_view bytes);

}  // namespace chemrep
