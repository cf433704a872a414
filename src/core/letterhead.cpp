// Reads and writes the laboratory letterhead record and loads it for the printed reports.
#include "core/letterhead.h"

#include "core/error_window.h"
#include "core/program.h"
#include "platform/files.h"
#include "text/fixed.h"

namespace chemrep {

// Converts the letterhead between its fixed-width record and seven text fields, and loads it into
// the program's state. Loading splits the record at full widths first and only then shortens city
// and ZIP. Padding up front keeps each substr in range, even for an empty record.
ReportHeader ParseReportHeader(std::string_view record) {
  const std::string r = Pad(record, kReportHeaderRecord);
  ReportHeader h;
  h.HeaderName = r.substr(0, 40);
  h.HeaderAddress = r.substr(40, 40);
  h.HeaderCity = r.substr(80, 20);
  h.HeaderState = r.substr(100, 2);
  h.HeaderZip = r.substr(102, 10);
  h.HeaderPhone = r.substr(112, 12);
  h.FormFooter = r.substr(124, 2 * kFooterLine);
  return h;
}

std::string FormatReportHeader(const ReportHeader& h) {
  std::string r = Pad(h.HeaderName, 40) + Pad(h.HeaderAddress, 40) + Pad(h.HeaderCity, 20) + Pad(h.HeaderState, 2) +
                  Pad(h.HeaderZip, 10) + Pad(h.HeaderPhone, 12) + Pad(h.FormFooter, 2 * kFooterLine);
  return Pad(r, kReportHeaderRecord);
}

// Single blanks inside a name survive: "SALT LAKE CITY" followed by six blanks keeps its first 15
// characters, while an all-blank field shrinks to one blank.
std::string CutAtDoubleBlank(std::string_view text) {
  const size_t at = text.find("  ");
  return std::string(at == std::string_view::npos ? text : text.substr(0, at + 1));
}

ReportHeader ReportHeaderOf(std::string_view record) {
  ReportHeader h = ParseReportHeader(record);
  h.HeaderCity = CutAtDoubleBlank(h.HeaderCity);
  h.HeaderZip = CutAtDoubleBlank(h.HeaderZip);
  return h;
}

void LoadReportHeader(Program& p) {
  const std::string path = p.settings.FilesDir + "REPORTS.FRM";
  if (ReportIfMissing(p, path)) {
    p.header = ParseReportHeader("");  // every value blank in its full width
  } else {
    p.header = ReportHeaderOf(p.files.Records(path, kReportHeaderRecord).Read(1));
  }
  // Set after a missing or unreadable file too, but an exception thrown while reading the record
  // skips it.
  p.HeaderLoaded = true;
}

}  // namespace chemrep
