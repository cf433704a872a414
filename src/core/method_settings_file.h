// METHODS.CFG, the laboratory's method settings beside the reference files, read through the system's
// INI reader.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lab/method_settings.h"
#include "platform/lab_files.h"

namespace chemrep {

// The settings in the bytes of a METHODS.CFG, with every line that breaks its rules.
MethodSettingsRead ReadMethodSettings(std::string_view bytes);

// FilesDir + "METHODS.CFG".
std::string MethodSettingsPath(const std::string& filesDir);

// METHODS.CFG as the samples of a run read it: the file is read again for every sample, so that an edit
// between two samples is the one used, and its settings are read anew only when its bytes changed (a
// batch reads the same file for thousands of samples).
class MethodSettingsOfRun {
 public:
  // The METHODS.CFG of the reference files' directory; nothing when there is none (the reports need
  // none: only the deliverables and the holding-time checks do). Throws a Failure when it is there but
  // cannot be read; the settings are none then.
  const std::optional<MethodSettingsRead>& Load(LabFiles& files, const std::string& filesDir);
  // What the last Load read.
  const std::optional<MethodSettingsRead>& Current() const { return read_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::optional<MethodSettingsRead> read_;
};

}  // namespace chemrep
