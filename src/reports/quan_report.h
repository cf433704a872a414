// The printed quantitation report of a sample, page by page, as the bytes the printer is sent.
#pragma once
#include <string>

#include "core/letterhead.h"
#include "core/settings.h"
#include "lab/report_options.h"
#include "lab/results.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// Everything a report prints: the sample (its header as printed and its factors), the data-sheet
// fields of an EPA sample, the results, the letterhead, the printer codes, the options, the date.
struct QuanReportInput {
  const SampleParameters& sample;
  const EpaFields& epa;
  const Results& results;
  const ReportHeader& letterhead;
  const PrinterCodeTable& codes;
  const ReportOptions& options;
  std::string reportDate;  // every page of one report carries the same date
};

// The pages of the report (the Form I data sheet with options.formI), each ending with a form feed;
// at a line width of 140 (a data sheet: 100). Starts with no code: the printer is sent the
// compressed-pitch code first, as its readiness check.
std::string RenderQuanReport(const QuanReportInput& in);
// The same into `pages`, whatever it held: its room is used again (a batch prints thousands of reports).
void RenderQuanReportInto(std::string& pages, const QuanReportInput& in);

// How many pages the report has: a data sheet of a list without target compounds has none.
int QuanReportPages(const QuanReportInput& in);

// The printer stream's line width when the report has been printed.
int RenderedReportWidth(const QuanReportInput& in);

}  // namespace chemrep
