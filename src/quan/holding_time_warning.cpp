// Warns the analyst of a sample that waited longer than its method allows, before its report goes out.
#include "quan/holding_time_warning.h"

#include "core/error_window.h"
#include "core/method_settings_file.h"
#include "core/program.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// Compares a sample's dates with its method's holding times and words the outcome for the analyst.
// The check leaves its findings in Program::quan, and the warning is built from that state alone,
// so the check must run first for each sample.
constexpr size_t kWindowWidth = 58;

}  // namespace

void CheckSampleHoldingTimes(Program& p) {
  QuanState& q = p.quan;
  // Cleared before the early returns below, so that a sample that is not checked cannot show the
  // findings of the one before it.
  q.holdingTimes = {};
  ContinueAfterFailure(p, [&] { q.methods.Load(p.files, p.settings.FilesDir); });
  const std::optional<MethodSettingsRead>& methods = q.methods.Current();
  if (q.EpaMode || !methods || !methods->Usable()) return;
  const AnalysisMethod* method = methods->settings.ForList(p.sample.ListCode);
  if (!method) return;
  q.holdingTimes = CheckHoldingTimes(p.sample, method->HoldingTimesFor(p.sample.MatrixCode));
}

std::vector<std::string> HoldingTimeWarning(const Program& p) {
  const QuanState& q = p.quan;
  const std::optional<MethodSettingsRead>& methods = q.methods.Current();
  if (!methods) return {};
  if (!methods->Usable()) {
    std::vector<std::string> lines = {"METHODS.CFG cannot be used: holding times", "are not checked."};
    // Only the first problem is shown, and front() relies on an unusable file having at least one.
    for (const std::string& line : WrapWords(methods->problems.front().Text(), kWindowWidth)) lines.push_back(line);
    return lines;
  }
  // Findings are also empty when the check returned early, for instance when no method covers the
  // list code.
  if (q.holdingTimes.findings.empty()) return {};
  const std::string sample = Trim(p.sample.QuanFileName);
  std::vector<std::string> lines = {q.holdingTimes.Exceeded() ? "HOLDING TIME EXCEEDED by " + sample + ":"
                                                              : "Holding times of " + sample + " not checked:"};
  for (const HoldingTimeFinding& f : q.holdingTimes.findings) lines.push_back(f.Line());
  return lines;
}

void WarnOfHoldingTimes(Program& p) {
  const std::vector<std::string> lines = HoldingTimeWarning(p);
  if (!lines.empty()) ShowNotice(p, lines);
}

}  // namespace chemrep
