// Reads the laboratory's method settings from METHODS.CFG with the system's INI reader.
#include "core/method_settings_file.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"

// Debian's libinih is built to hand its handler the number of each line, which every message about the
// file names.
#define INI_HANDLER_LINENO 1
#include <ini.h>

namespace chemrep {
namespace {

int TakeEntry(void* user, const char* section, const char* name, const char* value, int line) {
  static_cast<std::vector<MethodSettingsEntry>*>(user)->push_back(
      {line, section ? section : "", name ? name : "", value ? value : ""});
  return 1;
}

}  // namespace

MethodSettingsRead ReadMethodSettings(std::string_view bytes) {
  // A text file ends at a 0x1A byte, as every reader of the program's text files takes it.
  const std::string text(bytes.substr(0, bytes.find('\x1a')));
  // An indented line is a line of its own, not more of the value above it, so that a file indented by
  // hand reads as it looks.
  ini_allow_multiline = false;
  std::vector<MethodSettingsEntry> entries;
  const int unreadable = ini_parse_string(text.c_str(), TakeEntry, &entries);
  return MethodSettingsOf(text, entries, unreadable > 0 ? unreadable : 0);
}

std::string MethodSettingsPath(const std::string& filesDir) { return filesDir + kMethodSettingsFileName; }

const std::optional<MethodSettingsRead>& MethodSettingsOfRun::Load(LabFiles& files, const std::string& filesDir) {
  std::shared_ptr<const std::string> bytes;
  try {
    bytes = files.Read(MethodSettingsPath(filesDir));
  } catch (const Failure&) {
    bytes_.reset();
    read_.reset();
    throw;
  }
  if (!bytes) {
    bytes_.reset();
    read_.reset();
  } else if (!bytes_ || *bytes_ != *bytes) {
    read_ = ReadMethodSettings(*bytes);
    bytes_ = std::move(bytes);
  }
  return read_;
}

}  // namespace chemrep
