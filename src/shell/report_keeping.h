// Keeps every printed report in the results database: the record of what the printer took, stored as
// the printer has taken the job, and the database opened at start-up.
#pragma once
#include <string>

#include "lab/report_record.h"

namespace chemrep {

struct Program;
struct Sample;

// Opens the results database the program's database choice names (nothing when it names none), after the
// settings have named the reference-file directory. One that cannot be opened ends the program with
// exit status 1 and the reason, so that nothing is printed that would not be kept; a database file on
// a network file system is warned about.
void OpenResultsDatabase(Program& p);

// The heading of the record of the print job ended last: its kind, the time, the login name, the
// destination, the program's version, the digest of the bytes and the page file that keeps them.
PrintedReport PrintedReportOf(Program& p, ReportKind kind);

// Records a printed report in the audit trail: its kind, sample, destination and digest. A new
// quantitation report or Form I of a sample voids the signatures its results had.
void RecordPrinted(Program& p, const PrintedReport& printed, const std::string& labSampleNumber);

// Stores the record when the program keeps results, then records the printed report (RecordPrinted).
// A failure of the database is told in the message window (a line on standard error in a batch run)
// naming the report that was not kept, and counted; the printed report, its hold line and CSV stay as
// they are.
void KeepReport(Program& p, const ReportRecord& record);

// Where the print job ended last went, for the analyst: the page file that keeps it, else the printer
// destination (LPT1.PRN when none was named).
std::string WherePrinted(const Program& p);

// Keeps the quantitation report (or Form I) just printed for the sample as printed.
void KeepQuanReport(Program& p, const Sample& printed);

}  // namespace chemrep
