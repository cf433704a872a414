// Runs every sample of the batch list without review, then ends the program.
#include "shell/batch_run.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "core/audit_log.h"
#include "core/batch_list.h"
#include "core/error_window.h"
#include "core/program.h"
#include "platform/files.h"
#include "quan/surrogate_parameters.h"
#include "shell/program_exit.h"
#include "shell/report_loop.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// A dilution factor of a record as a single-precision real; a number past the single-precision
// range is a calculation overflow, which stops the run before the record is computed.
float Factor(const std::string& text) {
  const double v = Val(text);
  if (std::fabs(v) > FLT_MAX) throw Failure(kOverflow, "batch dilution factor " + TrimRight(text));
  return static_cast<float>(v);
}

// A record's dilution factor must read wholly as a number above 0: text such as "2x" would be computed
// as another factor and printed as it stands. The run stops at such a record, before anything of it is
// computed or printed, and the list stays to be corrected.
void CheckDilution(long record, const char* what, const std::string& text) {
  const std::optional<double> factor = ReadNumber(text, NumberKind::Decimal);
  if (factor && *factor > 0) return;
  RefuseInput({"Entry " + std::to_string(record) + " of BATCH.CRP has a " + what + " factor",
               "of \"" + Trim(text) + "\", which is not a number above 0.",
               "The batch run stops here: correct the batch list."});
}

// The sample header of one batch record. No moisture or air factor is applied: a batch list has none,
// and what it does not hold (protocol, moisture, air units and matrix) is blank on its report rather
// than left from the sample entered before the run.
void TakeRecord(Program& p, const BatchEntry& e) {
  Sample& s = p.sample;
  // As they are before the first sample of a run.
  s.Protocol.clear();
  s.MoistureText.clear();
  s.AirUnits = Blanks(32);
  s.AirMatrix = Blanks(14);
  s.QuanFileName = Pad(e.QuanFileName, 14);
  s.BlankFileId = Pad(e.BlankFileId, 14);
  s.ClientName = Pad(e.ClientName, 30);
  s.LabSampleNumber = Pad(e.LabSampleNumber, 14);
  s.ClientSampleNumber = Pad(e.ClientSampleNumber, 24);
  s.DateReceived = Pad(e.DateReceived, 10);
  s.DateSampled = Pad(e.DateSampled, 10);
  s.DateExtracted = Pad(e.DateExtracted, 10);
  s.DateAnalysed = Pad(e.DateAnalysed, 10);
  s.MatrixCode = Pad(e.MatrixCode, 1);
  s.DilutionText = Pad(e.SampleDilution, 8);
  p.quan.SampleFactor = Factor(e.SampleDilution);
  p.quan.SurrogateDilution = Factor(e.SurrogateDilutionText);
  p.quan.SurrogateDilutionText = Trim(e.SurrogateDilutionText);
  p.quan.AirVolumeText.clear();
  p.quan.MoistureCorrected = false;
  // Every record names a quan file to read, also when the name that started the run held "GC.".
  p.quan.GcEntryMode = false;

  const size_t dot = s.QuanFileName.find('.');
  s.ListCode = Upper(Pad(dot == std::string::npos ? s.QuanFileName.substr(0, 2) : s.QuanFileName.substr(dot + 1, 2), 2));
  s.NameListFile = Pad(NameListFileName(s.ListCode, s.MatrixCode), 14);
}

// Leaves in the list only its records after the first done ones.
void KeepRecordsNotRun(RecordFile& list, long done) {
  std::string rest;
  for (long k = done + 1; k <= list.Count(); ++k) rest += list.Read(k);
  list.Close();
  WriteFileAtomic(kBatchFileName, rest);
}

BatchStop RunRecords(Program& p, const BatchWatch& watch, long& printed) {
  RecordFile list(kBatchFileName, kBatchRecord, RecordFile::Mode::ReadOnly);
  const long count = list.Count();
  for (long k = 1; k <= count; ++k) {
    // The record's reference files are read once, from the look before the sample on.
    const LabFiles::SampleScope sample(p.files);
    const BatchEntry entry = ParseBatchEntry(list.Read(k));
    TakeRecord(p, entry);
    CheckDilution(k, "sample dilution", entry.SampleDilution);
    CheckDilution(k, "surrogate dilution", entry.SurrogateDilutionText);
    if (ReportIfMissing(p, SurrogateFilePath(p))) {
      p.quan.BatchMode = false;
      return BatchStop::SurrogateFileMissing;  // the rest of the list is not run and the list stays for another try
    }
    ComputeAndPrintSample(p);
    ++printed;
    if (watch.printed) watch.printed(k, count, TrimRight(p.sample.QuanFileName));
    if (k < count && watch.stopRequested && watch.stopRequested()) {
      p.quan.BatchMode = false;
      KeepRecordsNotRun(list, k);
      return BatchStop::Stopped;
    }
  }
  list.Close();
  RemoveFile(kBatchFileName);

  const std::string done = PrintDoneLine(p);
  p.con.Locate(22, 1);
  p.lpt.Code(p.PrinterCodes[kCode10cpi]);
  p.lpt.EndJob();
  throw ProgramEnd{0, done};
}

}  // namespace

BatchStop RunBatch(Program& p, const BatchWatch& watch) {
  const long records = RecordFile(kBatchFileName, kBatchRecord, RecordFile::Mode::ReadOnly).Count();
  long printed = 0;
  auto tally = [&] { return std::to_string(printed) + " of " + std::to_string(records) + " records printed"; };
  RecordAuditEvent(p, {"batch-start", "", {kBatchFileName, std::to_string(records) + " records"}});
  try {
    const BatchStop stop = RunRecords(p, watch, printed);
    RecordAuditEvent(p, {"batch-end", "", {kBatchFileName, tally(),
                                           stop == BatchStop::Stopped ? "stopped on request" : "surrogate file missing"}});
    return stop;
  } catch (const ProgramEnd&) {
    RecordAuditEvent(p, {"batch-end", "", {kBatchFileName, tally(), "done"}});
    throw;
  } catch (const Failure& f) {
    // The run is abandoned (the main menu takes over): later samples are interactive again.
    p.quan.BatchMode = false;
    try {
      RecordAuditEvent(p, {"batch-end", "", {kBatchFileName, tally(), "stopped by failure " + std::to_string(f.number)}});
    } catch (const Failure&) {
      // The failure that stopped the run is the one told.
    }
    throw;
  }
}

}  // namespace chemrep
