// The temporary lab directory and the started program of the reader harnesses.
#include "fuzz_lab.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
#include <unistd.h>

#include "config/settings_file.h"
#include "core/settings.h"
#include "shell/start_up.h"

namespace chemrep::fuzz {

// Prepares the directory and the started program that harnesses run on. Each lab is made once per
// process behind a static flag and becomes the current directory, so later relative names resolve
// inside it; failing to make or enter it aborts. The demo lab is also held in memory, and
// RestoreDemoLab rewrites the disk from that copy between runs. Enter a lab before making a
// FuzzProgram, whose constructor runs StartUp in the current directory.
void EnterLab() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string dir = (std::filesystem::temp_directory_path() / "chemrep-fuzz-XXXXXX").string();
  if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) std::abort();
  std::filesystem::create_directory("quan");
  Settings s;
  s.QuanDir = "quan/";
  WriteLabFile("CHEMREP.CFG", SettingsLine(s));
  WriteLabFile("PRINTER.CFG", "7\r\n10\r\n12\r\n15\r\n27,87,1\r\n27,45,1\r\n27,45,0\r\n27,69\r\n27,70\r\n18\r\n27,64\r\n");
}

namespace {

// The demo laboratory's files as copied: path below the lab and bytes.
std::map<std::filesystem::path, std::string>& DemoFiles() {
  // Keys are relative to the lab, so they match the paths of the restore walk and open directly
  // from the current directory.
  static std::map<std::filesystem::path, std::string> files;
  return files;
}

// A file that cannot be opened gives an empty string, as an empty file does.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void EnterDemoLab() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string dir = (std::filesystem::temp_directory_path() / "chemrep-fuzz-XXXXXX").string();
  if (!::mkdtemp(dir.data())) std::abort();
  const std::filesystem::path lab = std::filesystem::path(dir) / "a" / "b" / "lab";
  std::filesystem::create_directories(lab);
  const std::filesystem::path demo = std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(demo))
    if (entry.is_regular_file()) DemoFiles()[std::filesystem::relative(entry.path(), demo)] = FileBytes(entry.path());
  if (DemoFiles().empty() || ::chdir(lab.c_str()) != 0) std::abort();
  // The copy goes when the harness ends.
  static std::string made;
  // A handler for atexit cannot capture, hence the static. It is constructed before the handler is
  // registered, so it still exists when the handler runs.
  made = dir;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  // The lab is still empty here; this first restore writes the files.
  RestoreDemoLab();
}

void RestoreDemoLab() {
  // Paths are collected first and removed after the walk, so the iterator never stands on a
  // deleted entry.
  std::vector<std::filesystem::path> added;
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(".", ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    const std::filesystem::path path = std::filesystem::relative(it->path(), ".", ignored);
    if (it->is_directory(ignored)) {
      if (path == "quan") continue;
      added.push_back(path);
      // The folder is removed whole, so its contents need no entries of their own.
      it.disable_recursion_pending();
    } else if (DemoFiles().count(path) == 0) {
      added.push_back(path);
    }
  }
  for (const std::filesystem::path& path : added) std::filesystem::remove_all(path, ignored);
  std::filesystem::create_directory("quan", ignored);
  for (const auto& [path, bytes] : DemoFiles()) {
    // A run may have left a file read-only, which would make the rewrite fail.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    // Writing through a link would change its target and leave the link in place.
    if (std::filesystem::is_symlink(path, ignored)) std::filesystem::remove(path, ignored);
    WriteLabFile(path.string(), bytes);
  }
}

void WriteLabFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzProgram::FuzzProgram() {
  // Keys for messages during start-up. If it fails or uses them up, Expecting swallows that and
  // construction goes on.
  for (int i = 0; i < 8; ++i) keys.Key1(' ');
  Expecting([&] { StartUp(p); });
  // Drops unused start-up keys, so the reader gets exactly four whatever start-up consumed.
  keys = ScriptedBackend{};
  for (int i = 0; i < 4; ++i) keys.Key1(' ');
}

}  // namespace chemrep::fuzz
