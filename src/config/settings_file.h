// Program settings: CHEMREP.CFG at start-up and the settings screen.
#pragma once
#include <string>
#include <string_view>

namespace chemrep {

struct Program;
struct Settings;

enum class SettingsLoad { Loaded, Missing, Old };
// Reads CHEMREP.CFG from the current directory into p.settings (unchanged unless Loaded).
SettingsLoad LoadSettings(Program& p);
// Reads CHEMREP.CFG from the current directory into s (unchanged unless Loaded), for commands that run
// without the full program.
SettingsLoad ReadSettingsFile(Settings& s);
// The one-line content of CHEMREP.CFG for these settings, CRLF included.
std::string SettingsLine(const Settings& s);
// A directory as the program keeps it: "\" typed is taken as "/", and a directory of more than one
// character ends in "/". Case is kept (Linux file names are case-sensitive).
std::string NormaliseDirectory(std::string_view typed);
// The settings screen of the configuration menu.
void SettingsScreen(Program& p);

}  // namespace chemrep
