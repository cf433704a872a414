// METHODS.CFG, the laboratory's method settings beside the reference files, read through the system's
// INI reader.
#pragma once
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

// The METHODS.CFG of the reference files' directory read; nothing when there is none (the reports need
// none: only the deliverables and the holding-time checks do). Throws a Failure when it is there but
// cannot be read.
std::optional<MethodSettingsRead> LoadMethodSettings(LabFiles& files, const std::string& filesDir);

}  // namespace chemrep
