// The electronic data deliverable of stored reports: the rows of every file of a layout made from the
// reports as the results database keeps them and the laboratory's method settings, with the sample
// delivery group and the deliverable's name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "lab/edd_layout.h"
#include "lab/method_settings.h"
#include "lab/report_record.h"

namespace chemrep {

// The name of the form field under which a stored quantitation report keeps what the holding-time check
// said of its sample (the result comment); a sample with nothing to say has none.
inline constexpr std::string_view kHoldingTimeField = "HoldingTime";

// The rows one stored report gives: its sample, its results and its batches, and how messages name it
// ("L26-1216-03 (SAMPLE1.VO)").
struct EddReportRows {
  std::string who;
  EddRow sample;                 // the columns of Sample_v3
  std::vector<EddRow> results;   // the columns of TestResultQC_v3
  std::vector<EddRow> batches;   // the columns of Batch_v3
};

// The sample delivery group of a report: the SDG of its Form I data sheet, else the laboratory's default.
std::string SdgOf(const ReportRecord& report, const MethodSettings& settings);

// The rows of one report. A quantitation report or Form I gives a row per compound of its name list:
// targets (TRG; a non-detect with no value, U and its limits), surrogates (SUR, their recovery in
// percent) and internal standards that the report holds an amount of (IS, not reportable), qualified H with the holding-time comment
// when the report kept one that says a holding time was exceeded. Its sample is the client's sample
// number (sample type N). An MS/MSD report gives a row per spiked compound with the qc_ columns (the
// amounts, recoveries and RPD stored; the limits of METHODS.CFG where it sets them, "*" in a status
// outside them) under the sample "<parent>-MS" (sample type MS), where the parent is the client's
// sample number of a quantitation report among `others` of the same lab sample number and method, else
// the lab sample number; a spiked compound takes the CAS number of its name there. Batches: the
// analysis ("<code>-A-YYYYMMDD" of the date analysed) and, where the method names a preparation and
// the date extracted can be read, the preparation ("<code>-P-YYYYMMDD"). What the report and the
// settings do not give is left empty, for CheckEddRows to name.
EddReportRows EddRowsOf(const ReportRecord& report, const std::vector<ReportRecord>& others,
                        const MethodSettings& settings);

// Every rule the report's rows break, each problem's row counted within its file and its column named
// with the file: "TestResultQC_v3 row 3 lab_anl_method_name is empty, and a deliverable must give it".
struct EddGap {
  std::string file;
  EddProblem problem;
  bool missing;  // a required column left empty (the rest are values that break a rule)
  bool operator==(const EddGap&) const = default;
};
std::vector<EddGap> CheckEddReportRows(const EddReportRows& rows);

// The rows of each file of the layout, in its order, from the rows of the reports: one sample row per
// sys_sample_code (the first), and in the 4-file layout one LabTest row per test (the six columns that
// name it); every row holds only its file's columns.
std::vector<std::vector<EddRow>> EddFileRows(const EddLayout& layout, const std::vector<EddReportRows>& reports);

// A file of rows as the deliverable holds it: comma-separated text, the header row first, UTF-8, CR LF.
std::string EddFileText(const EddFileLayout& file, const std::vector<EddRow>& rows);

// The rows of a file's text read back by its header row (a field that no header names keeps the name
// "column N"); the header as it was read.
struct EddFileRead {
  std::vector<std::string> header;
  std::vector<EddRow> rows;
};
EddFileRead ReadEddFileText(std::string_view text);

// The deliverable's file name, `<ID>.<FACILITY>.<Format>.zip`: "GLEL2612.GLEL.EQuIS_3file.zip"; and the
// name of one of its files inside it, "GLEL2612.GLEL.Sample_v3.txt".
std::string EddArchiveName(std::string_view id, std::string_view facility, const EddLayout& layout);
std::string EddMemberName(std::string_view id, std::string_view facility, const EddFileLayout& file);
// The format a layout's deliverable is named for: "EQuIS_3file", "EFWEDD".
std::string_view EddFormatName(const EddLayout& layout);

}  // namespace chemrep
