// The CSV file of a printed quantitation report as a LIMS gets it: a row per compound of the name list,
// read back by Python's csv module and by LibreOffice Calc with the values and flags of the printed
// report (a non-detect's limit in a column of its own), and the rows of the surrogate report's CSV.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/letterhead.h"
#include "shell/surrogate_report_job.h"
#include "scenario/quanreport_lab.h"
#include "reports/three_sample_history.h"
#include "support/golden.h"

namespace chemrep::testing {
namespace {

bool HaveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }
bool HavePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// Prints "value flag compound" of every surrogate and target row of a CSV file (Python's csv module)
// or of the spreadsheet LibreOffice made of it (a flat ODS file), each value as the reader typed it; the
// value of a target not detected is the limit of its own column, and its value column is empty.
const char* kReadBack = R"(import csv, sys, xml.etree.ElementTree as ET
def rows_of_csv(path):
    with open(path, newline='', encoding='utf-8') as f:
        return [[(c, 'text') for c in row] for row in csv.reader(f)]
def rows_of_fods(path):
    ns = {'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
          'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
          'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0'}
    t = '{%s}' % ns['table']; o = '{%s}' % ns['office']
    rows = []
    for row in ET.parse(path).getroot().iter(t + 'table-row'):
        cells = []
        for cell in row:
            text = ''.join(''.join(p.itertext()) for p in cell.findall('text:p', ns))
            kind = cell.get(o + 'value-type', 'empty')
            if kind == 'float': text = '%g' % float(cell.get(o + 'value'))
            cells += [(text, kind)] * int(cell.get(t + 'number-columns-repeated', '1'))
        rows.append(cells)
    return rows
rows = rows_of_csv(sys.argv[2]) if sys.argv[1] == 'csv' else rows_of_fods(sys.argv[2])
head = [c for c, _ in rows[0]]
for row in rows[1:]:
    cell = dict(zip(head, row))
    if cell['kind'][0] == 'internal standard': continue
    value, kind = cell['value']
    if cell['detect_flag'][0] == 'N':
        if value: print('a value for the non-detect', cell['compound'][0])
        value, kind = cell['nondetect_limit']
    print(' '.join(t for t in (value, cell['flag'][0], cell['compound'][0]) if t), kind)
)";

class ResultCsv : public QuanRoad {
 protected:
  // A water sample: two targets not detected (U), one estimated (J), three found; surrogates at 90 %
  // and 104 %; a CAS number with a comma-free text and a name with commas.
  void PrintSample() {
    Begin();
    std::vector<ListRecord> list = {{"0", "BROMOCHLOROMETHANE", "", "74-97-5"},
                                    {"1", "TOLUENE-D8", "", "2037-26-5"},
                                    {"1", "4-BROMOFLUOROBENZENE", "", "460-00-4"},
                                    {"5", "CHLOROMETHANE", "", "74-87-3"},
                                    {"5", "VINYL CHLORIDE", "", "75-01-4"},
                                    {"5", "METHYLENE CHLORIDE", "", "75-09-2"},
                                    {"5", "ACETONE", "", "67-64-1"},
                                    {"5", "1,2-DICHLOROETHANE", "", "107-06-2"},
                                    {"0.5", "1,1,2,2-TETRACHLOROETHANE", "", "79-34-5"}};
    Write("ref/NAMES.VOW", NameList(list));
    Write("ref/SURROGAT.VO", SurrogateFile({"V", "1", "2", "50", "50"}));
    Write("ref/METHODS.CFG", "[VO]\r\nanalytical_method = SW8260B\r\n");
    std::vector<ReportCompound> compounds = {{1, "BROMOCHLOROMETHANE", "50.0"}, {2, "TOLUENE-D8", "45.0"},
                                             {3, "4-BROMOFLUOROBENZENE", "52.0"}, {5, "VINYL CHLORIDE", "1.2"},
                                             {6, "METHYLENE CHLORIDE", "3.25"},  {7, "ACETONE", "41.7"},
                                             {8, "1,2-DICHLOROETHANE", "1234.5"}, {9, "1,1,2,2-TETRACHLOROETHANE", "0.73"}};
    ReportOptions o;
    o.runFile = ">VO0114A::D1";
    Write("quan/RUN1.VO", QuanReport(compounds, o));
    std::filesystem::create_directory(dir / "csv");
    p.CsvDir = "csv/";
    KeysToQuanReport();
    SampleKeys sample;
    sample.dilution = "2";
    KeysForSample(sample);
    keys.Key1(kEsc);
    KeysToLeave();
    RunProgramToEnd();
    ASSERT_TRUE(Exists("csv/RUN1.VO.csv"));
  }

  // What the printed report shows of every surrogate and target, as the read-back prints it: the
  // value as printed for a text, as the number it stands for ("%g") for a number.
  std::string PrintedRows(const std::string& kind) {
    std::string out;
    for (const char* name : {"TOLUENE-D8", "4-BROMOFLUOROBENZENE", "CHLOROMETHANE", "VINYL CHLORIDE",
                             "METHYLENE CHLORIDE", "ACETONE", "1,2-DICHLOROETHANE", "1,1,2,2-TETRACHLOROETHANE"}) {
      // Printed() gives "value [flag] name" (the CAS number is not printed with these settings).
      std::string line = Printed(name);
      EXPECT_FALSE(line.empty()) << name << " is printed";
      if (kind == "float") {
        const size_t blank = line.find(' ');
        char number[32];
        std::snprintf(number, sizeof number, "%g", std::strtod(line.substr(0, blank).c_str(), nullptr));
        line = number + line.substr(blank);
      }
      out += line + " " + kind + "\n";
    }
    return out;
  }

  std::string Run(const std::string& command) {
    const std::string full = command + " > out.txt 2>/dev/null";
    EXPECT_EQ(std::system(full.c_str()), 0) << command;
    return Read("out.txt");
  }
};

TEST_F(ResultCsv, OneRowPerCompoundWithTheValuesOfThePrintedReport) {
  PrintSample();
  ExpectGolden("reports/run1_results.csv", Read("csv/RUN1.VO.csv"), oldCwd.string());
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  Write("read_back.py", kReadBack);
  EXPECT_EQ(Run("python3 read_back.py csv csv/RUN1.VO.csv"), PrintedRows("text"));
}

TEST_F(ResultCsv, LibreOfficeReadsTheValuesAsNumbers) {
  if (!HaveSoffice() || !HavePython()) GTEST_SKIP() << "LibreOffice (soffice) or python3 is not installed";
  PrintSample();
  Write("read_back.py", kReadBack);
  const std::string command = "cd csv && soffice -env:UserInstallation=file://" + (dir / "profile").string() +
                              " --headless --infilter=CSV:44,34,76,1 --convert-to fods RUN1.VO.csv";
  Run(command);
  ASSERT_TRUE(Exists("csv/RUN1.VO.fods")) << "LibreOffice did not read the CSV file";
  EXPECT_EQ(Run("python3 read_back.py fods csv/RUN1.VO.fods"), PrintedRows("float"));
}

// Every surrogate report also writes its recoveries as a CSV file named like its worksheet, a row per
// sample and surrogate, in CR LF records, never in place of a file of the same name.
TEST_F(ResultCsv, SurrogateReportWritesARowPerSampleAndSurrogate) {
  Settings s;
  s.FilesDir = "ref/";
  WriteConfig(s);
  StartUpOnly();
  for (const auto& [name, bytes] : ThreeSampleHistoryFiles()) Write(name, bytes);
  std::filesystem::create_directory(dir / "csv");
  Write("csv/SRVO0050.csv", "an older export");
  p.CsvDir = "csv/";
  clock.now = DateTime{2026, 12, 23, 13, 20, 0, 50};
  keys.Line("VO");
  PrintSurrogateReport(p);
  ASSERT_TRUE(Exists("ref/SRVO0050.WKS"));
  EXPECT_EQ(Read("csv/SRVO0050.csv"), "an older export") << "a file of the same name is never replaced";
  std::string expected;
  for (const char c : ReadFixture("reports/surrogates_three_samples_rows.csv"))
    expected += c == '\n' ? "\r\n" : std::string(1, c);
  EXPECT_EQ(Read("csv/SRVO0050-2.csv"), expected);
}

}  // namespace
}  // namespace chemrep::testing
