// A laboratory for the quantitation report road: a volatile method (name lists, surrogate file), the
// letterhead, quan files, and the keys of the main menu, sample entry and review.
#pragma once
#include <gmock/gmock.h>

#include <sstream>
#include <vector>

#include "core/batch_list.h"
#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "support/lab.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep::testing {

// What the analyst types for one sample on the entry screen (an empty text is a bare Enter).
struct SampleKeys {
  std::string name = "run1.vo";
  std::vector<std::string> texts = {"vblk0114", "lakeside utility", "l4501-03", "mw-3", "01-10-1994",
                                    "01-09-1994", "01-12-1994", "01-14-1994"};
  std::string matrix = "w";
  std::vector<std::string> window;  // soil: moisture; air: units, size, matrix
  std::string protocol = "EPA 624";
  std::string dilution = "1";
  std::string surrogates = "1";
};

class QuanRoad : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    settings.FilesDir = "ref/";
    settings.QuanDir = "quan/";
    settings.TwoColumns = "N";  // one compound a line, so a line can be found by its name
  }

  // The target compounds of the method, in name-list order.
  static std::string TargetName(int k) {
    static const char* names[] = {"CHLOROMETHANE", "VINYL CHLORIDE", "METHYLENE CHLORIDE", "ACETONE",
                                  "CHLOROFORM",    "BENZENE",        "TOLUENE",            "ETHYLBENZENE"};
    if (k >= 1 && k <= 8) return names[k - 1];
    return "TARGET COMPOUND " + std::to_string(k);
  }

  // Method code: one internal standard, two surrogates spiked at 50, targets with an MDL of 5; water
  // and soil lists (units UG/L and UG/KG).
  void WriteMethod(int targets, const std::string& code = "VO") {
    std::vector<ListRecord> list = {{"0", "BROMOCHLOROMETHANE", "", "74-97-5"},
                                    {"1", "TOLUENE-D8", "", "2037-26-5"},
                                    {"1", "4-BROMOFLUOROBENZENE", "", "460-00-4"}};
    for (int k = 1; k <= targets; ++k) list.push_back({"5", TargetName(k), "", ""});
    Write("ref/NAMES." + code + "W", NameList(list));
    for (ListRecord& r : list) r.units = "UG/KG";
    Write("ref/NAMES." + code + "S", NameList(list));
    Write("ref/SURROGAT." + code, SurrogateFile({"V", "1", "2", "50", "50"}));
  }

  // A quan file for the method: the internal standard at 50, the surrogates at 45 and 52, and the
  // targets' amounts ("" = not found).
  void WriteQuan(const std::string& file, const std::vector<std::string>& targets, const std::string& runFile) {
    std::vector<ReportCompound> compounds = {
        {1, "BROMOCHLOROMETHANE", "50.0"}, {2, "TOLUENE-D8", "45.0"}, {3, "4-BROMOFLUOROBENZENE", "52.0"}};
    for (size_t k = 0; k < targets.size(); ++k)
      compounds.push_back({static_cast<int>(k) + 4, TargetName(static_cast<int>(k) + 1), targets[k]});
    ReportOptions o;
    o.runFile = runFile;
    o.sample = "L4501-03 MW-3";
    Write("quan/" + file, QuanReport(compounds, o));
  }

  void Begin() {
    WriteConfig(settings);
    ReportHeader h;
    h.HeaderName = "LAKESHORE ENVIRONMENTAL LABORATORY";
    h.HeaderAddress = "200 Harbor Drive";
    h.HeaderCity = "Erie";
    h.HeaderState = "PA";
    h.HeaderZip = "16501";
    h.HeaderPhone = "814-555-0100";
    h.FormFooter = "Analyses performed under the laboratory's QA plan.";
    Write("ref/REPORTS.FRM", FormatReportHeader(h));
  }

  // Keys: main-menu line 1, the quan report generator.
  void KeysToQuanReport() { keys.Keys({kHome, kEnter}); }
  // Keys for one sample, up to and including "n" to "Any changes (y/n) ".
  void KeysForSample(const SampleKeys& s) {
    keys.Line(s.name);
    for (const std::string& text : s.texts) keys.Line(text);
    keys.Line(s.matrix);
    for (const std::string& w : s.window) keys.Line(w);
    keys.Line(s.protocol).Line(s.dilution).Line(s.surrogates);
    keys.Key1('n');
  }
  // Keys: a blank quan file name back to the main menu, then QUIT.
  void KeysToLeave() {
    keys.Line("");
    keys.Keys({kEnd, kEnter});
  }

  // The printer's lines (CRLF ends a line), printer codes left in.
  std::vector<std::string> PrintedLines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = printer.bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
      lines.push_back(printer.bytes.substr(start, at - start));
    return lines;
  }
  // The printed line holding text (starting a word), with printer codes dropped, its runs of blanks
  // made single and the ends trimmed ("" when no line holds it).
  std::string Printed(const std::string& text, int occurrence = 1) const {
    for (const std::string& line : PrintedLines()) {
      size_t at = line.find(text);
      while (at != std::string::npos && at > 0 && line[at - 1] != ' ' && static_cast<unsigned char>(line[at - 1]) >= 32)
        at = line.find(text, at + 1);
      if (at == std::string::npos || --occurrence > 0) continue;
      std::string out;
      for (char c : line) {
        if (static_cast<unsigned char>(c) < 32) continue;
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
      }
      while (!out.empty() && out.back() == ' ') out.pop_back();
      return out;
    }
    return "";
  }
  // How many times text was printed.
  int Count(const std::string& text) const {
    int n = 0;
    for (size_t at = printer.bytes.find(text); at != std::string::npos; at = printer.bytes.find(text, at + 1)) ++n;
    return n;
  }

  static BatchEntry Record(const std::string& quan, const std::string& matrix, const std::string& dilution,
                           const std::string& lab) {
    BatchEntry e;
    e.QuanFileName = quan;
    e.BlankFileId = "VBLK0114";
    e.ClientName = "LAKESIDE UTILITY";
    e.LabSampleNumber = lab;
    e.ClientSampleNumber = "MW-" + lab;
    e.DateReceived = "01-10-1994";
    e.DateSampled = "01-09-1994";
    e.DateExtracted = "01-12-1994";
    e.DateAnalysed = "01-14-1994";
    e.MatrixCode = matrix;
    e.SampleDilution = RightAlign(dilution, 8);
    e.SurrogateDilutionText = RightAlign("1", 8);
    return e;
  }
  void WriteBatch(const std::vector<BatchEntry>& records) {
    std::string bytes;
    for (const BatchEntry& e : records) bytes += FormatBatchEntry(e);
    Write("BATCH.CRP", bytes);
  }

  Settings settings;
};

}  // namespace chemrep::testing
