// The MS/MSD entry screen's tests: a method with its lists and matrix spike file, its three quan files,
// the keys of the entry screen, and the MS/MSD report and Form III run on their own or from the menus.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "shell/form_three_job.h"
#include "shell/ms_msd_job.h"
#include "support/golden.h"
#include "support/lab.h"
#include "support/letterhead_fixture.h"
#include "text/fixed.h"

namespace chemrep::testing::ms_msd_lab {

// A compound of the method: its name, MDL and the spike added to the MS and MSD ("" = not spiked).
struct Compound {
  std::string name;
  std::string mdl = "5";
};

// The amounts of one spiked compound in the three runs ("" = not found) and its spike.
struct Spiked {
  std::string spike, sample, ms, msd;
};

// What the analyst types on the entry screen (an empty text is a bare Enter).
struct EntryKeys {
  std::string sample = "s1.vo", ms = "s1ms.vo", msd = "s1msd.vo";
  std::string id = "L26-1218-05", matrix = "w", date = "12-18-2026", dilution = "1";
};

class MsMsdTest : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    settings.FilesDir = "ref/";
    settings.QuanDir = "quan/";
    clock.now = DateTime{2026, 12, 23, 14, 5, 0, 0};
    Write("ref/REPORTS.FRM", FormatReportHeader(GreatLakesLetterhead()));
  }

  // A method of code with one internal standard, one surrogate and the target compounds; the water
  // and soil lists, the surrogate file (fraction type) and, when given, the matrix spike file of the
  // targets spiked (concentration text per target, "" = not spiked).
  void Method(const std::string& code, const std::string& fraction, const std::vector<Compound>& targets) {
    std::vector<ListRecord> list = {{"0", "BROMOCHLOROMETHANE", "I001"}, {"1", "TOLUENE-D8", "S001"}};
    for (size_t k = 0; k < targets.size(); ++k)
      list.push_back({targets[k].mdl, targets[k].name, "T" + RightAlign(std::to_string(k + 1), 3)});
    for (ListRecord& r : list)
      for (char& c : r.code)
        if (c == ' ') c = '0';
    Write("ref/NAMES." + code + "W", NameList(list));
    Write("ref/NAMES." + code + "S", NameList(list));
    Write("ref/SURROGAT." + code, SurrogateFile({fraction, "1", "1", "50"}));
    names = {};
    for (const ListRecord& r : list) names.push_back(r.name);
    codes = {};
    for (const ListRecord& r : list) codes.push_back(r.code);
  }

  // The matrix spike file: (name-list entry number, concentration) per spiked compound.
  void Spikes(const std::string& code, const std::vector<std::pair<int, std::string>>& spikes) {
    std::string bytes;
    for (const auto& [number, concentration] : spikes)
      bytes += RightAlign(std::to_string(number), 3) + Pad(names[static_cast<size_t>(number - 1)], 30) +
               Pad(codes[static_cast<size_t>(number - 1)], 4) + RightAlign(concentration, 4);
    Write("ref/MATRIX." + code, bytes);
  }

  // A quan file of the method: the internal standard and surrogate found, the targets as given, and
  // the date and time line of the run ("" = the file has none).
  void Quan(const std::string& file, const std::vector<std::string>& targets, const std::string& runFile,
            const std::string& dateTime = "12/18/26 11:26:40") {
    std::vector<ReportCompound> compounds = {{1, names[0], "50.0"}, {2, names[1], "48.2"}};
    for (size_t k = 0; k < targets.size(); ++k)
      compounds.push_back({static_cast<int>(k) + 3, names[k + 2], targets[k]});
    ReportOptions o;
    o.runFile = runFile;
    o.dateTime = dateTime;
    Write("quan/" + file, QuanReport(compounds, o));
  }

  // A method VO of one target per case entry, its spike file and the three runs.
  void Case(const std::vector<Spiked>& entries) {
    std::vector<Compound> targets;
    std::vector<std::pair<int, std::string>> spikes;
    std::vector<std::string> s, m, d;
    for (size_t k = 0; k < entries.size(); ++k) {
      targets.push_back({"SPIKED COMPOUND " + std::to_string(k + 1)});
      spikes.push_back({static_cast<int>(k) + 3, entries[k].spike});
      s.push_back(entries[k].sample);
      m.push_back(entries[k].ms);
      d.push_back(entries[k].msd);
    }
    Method("VO", "V", targets);
    Spikes("VO", spikes);
    Quan("S1.VO", s, "VOA1218B.D");
    Quan("S1MS.VO", m, "VOA1218C.D");
    Quan("S1MSD.VO", d, "VOA1218D.D");
  }

  void Type(const EntryKeys& k) {
    keys.Line(k.sample);
    if (!k.ms.empty()) keys.Line(k.ms);
    if (!k.msd.empty()) keys.Line(k.msd);
    keys.Line(k.id);
    keys.Line(k.matrix);
    keys.Line(k.date);
    keys.Line(k.dilution);
  }

  // Runs the report (or the Form III) on its own after start-up; the keys must all be used.
  void Run(MsMsdForm form = MsMsdForm::LabReport) {
    WriteConfig(settings);
    StartUpOnly();
    if (form == MsMsdForm::FormIII) PrintFormIII(p);
    else PrintMsMsdReport(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    EXPECT_EQ(p.windows.OpenCount(), 0);
  }

  // Runs the program from the main menu: line 4, the keys queued after these, then the exit.
  void RunFromMenu(const std::function<void()>& queue) {
    WriteConfig(settings);
    keys.Keys({kDown, kDown, kEnter});
    queue();
    keys.Then([&] { EXPECT_EQ(At(3, 37, 10), "MAIN  MENU") << ScreenDump(); }).Keys({kEnd, kEnter});
    RunProgramToEnd();
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
  }

  // The printed line holding text (empty when none does).
  std::string PrintedLine(const std::string& text) const {
    for (const std::string& line : SplitLines(printer.bytes))
      if (line.find(text) != std::string::npos) return line;
    return "";
  }
  // The comment of the page: the text after "COMMENTS : " up to the line feeds, its lines joined by "|".
  std::string Comment() const {
    const std::string& b = printer.bytes;
    const size_t start = b.find("COMMENTS : ");
    if (start == std::string::npos) return "(no comment line)";
    // The comment ends where the line feeds under it start ({LINE FEED} and a line end).
    std::string text = b.substr(start + 11, b.find("\n\r\n", start) - start - 11);
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    std::string out;
    for (const std::string& line : SplitLines(text)) out += (out.empty() ? "" : "|") + line;
    return out;
  }

  Settings settings;
  std::vector<std::string> names, codes;
};

}  // namespace chemrep::testing::ms_msd_lab
