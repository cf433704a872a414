// The whole batch run on the demo laboratory with hostile input: the first byte says whether the bytes
// are the batch list itself (records of any content) or the quan file its first record names (a file of
// any content, cut short, with lone carriage returns ...). Never a crash; a run either prints every record
// and deletes the list or stops at a failure with the list kept; each record printed adds at most one
// hold line; a quan file cut short is never printed.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/batch_list.h"
#include "core/program.h"
#include "lab/lab_fault.h"
#include "lab/quan_table.h"
#include "fuzz_lab.h"
#include "shell/batch_run.h"
#include "shell/start_up.h"

using namespace chemrep;

namespace {

std::string Bytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

long Lines(const std::string& text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::EnterDemoLab();
  fuzz::RestoreDemoLab();
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  if (data[0] & 1) {
    fuzz::WriteLabFile("BATCH.CRP", bytes);
  } else {
    // The list's first record alone, on a quan file of these bytes.
    fuzz::WriteLabFile("BATCH.CRP", Bytes("BATCH.CRP").substr(0, kBatchRecord));
    fuzz::WriteLabFile("quan/SAMPLE1.VO", bytes);
  }
  const long records = static_cast<long>((std::filesystem::file_size("BATCH.CRP") + kBatchRecord / 2) / kBatchRecord);
  const long holdLines = Lines(Bytes("SURRHOLD.VO")) + Lines(Bytes("SURRHOLD.BN"));

  fuzz::FuzzProgram program;
  Program& p = program.p;
  p.quan.BatchMode = true;
  p.sample.QuanFileName = "BATCH         ";
  bool finished = false;
  try {
    RunBatch(p);
  } catch (const ProgramEnd& end) {
    finished = end.code == 0;
  } catch (const Failure&) {
  } catch (const ScriptExhausted&) {
  }
  if (finished && std::filesystem::exists("BATCH.CRP")) __builtin_trap();  // a run done deletes its list
  if (!finished && !std::filesystem::exists("BATCH.CRP")) __builtin_trap();  // a run stopped keeps it
  if (Lines(Bytes("SURRHOLD.VO")) + Lines(Bytes("SURRHOLD.BN")) > holdLines + records) __builtin_trap();
  // A quan file cut short (more compounds named than amounts) is never printed.
  if (!(data[0] & 1) && finished) {
    bool cutShort = false;
    try {
      cutShort = ParseQuanFile(bytes, QuanMatch{}, "SAMPLE1.VO").CutShort();
    } catch (const LabFault&) {
    }
    if (cutShort) __builtin_trap();
  }
  return 0;
}
