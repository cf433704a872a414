// The temporary lab directory and the started program of the reader harnesses.
#include "fuzz_lab.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "config/settings_file.h"
#include "core/settings.h"
#include "shell/start_up.h"

namespace chemrep::fuzz {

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

void WriteLabFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzProgram::FuzzProgram() {
  for (int i = 0; i < 8; ++i) keys.Key1(' ');
  Expecting([&] { StartUp(p); });
  keys = ScriptedBackend{};
  for (int i = 0; i < 4; ++i) keys.Key1(' ');
}

}  // namespace chemrep::fuzz
