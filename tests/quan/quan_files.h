// Reference files and instrument reports made for the quantitation tests, with exact columns.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "text/fixed.h"

namespace chemrep::testing {

// Puts text at 1-based column col of line, extending the line with blanks.
inline void Place(std::string& line, size_t col, std::string_view text) {
  if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
  line.replace(col - 1, text.size(), text);
}

// One record of a name list.
struct ListRecord {
  std::string mdl{};
  std::string name{};
  std::string code{};
  std::string cas{};
  std::string units = "UG/L";
  std::string multiplier = "1";
};

// The 88-byte records of a name list, as the name-list editor stores them.
inline std::string NameList(const std::vector<ListRecord>& records) {
  std::string bytes;
  for (const ListRecord& r : records)
    bytes += Pad(r.mdl, 7) + Pad(r.units, 32) + Pad(r.name, 30) + Pad(r.code, 4) + RightAlign(r.cas, 11) +
             Pad(r.multiplier, 4);
  return bytes;
}

// A surrogate file: 3-character records (fraction, internal standards, surrogates, spike amounts).
inline std::string SurrogateFile(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += Pad(r, 3);
  return bytes;
}

// One compound of an instrument report: its number in the method, name, amount ("" = not found).
struct ReportCompound {
  int number;
  std::string name;
  std::string amount;
  std::string code{};  // for reports of code-matched methods
  std::string scan = "1047";
  std::string retTime = "10.284";
  std::string response = "123456";
};

struct ReportOptions {
  std::string runFile = ">BN0611A::D1";
  std::string dateTime = "06/11/24 14:23:05";
  std::string sample = "LAB 24-1187";
  bool layoutB = false;
  bool withCodes = false;
  std::string eol = "\r\n";
};

// A quantitation report as the data system prints it: page header, compound list, amount table.
inline std::string QuanReport(const std::vector<ReportCompound>& compounds, const ReportOptions& o = {}) {
  std::vector<std::string> lines;
  std::string l;
  Place(l, 1, "Quantitation Report");
  Place(l, 55, "File: " + o.runFile);
  lines.push_back(l);
  lines.push_back("Data File: " + o.runFile);
  lines.push_back(o.dateTime);
  lines.push_back("Sample: " + o.sample);
  lines.push_back("Quant Method: BN8270     Type 'G1' Quantitation");
  lines.push_back("");
  if (o.layoutB) {
    lines.push_back(" NO     CAS #      NAME");
  } else {
    lines.push_back(o.withCodes ? " NO  NAME (with compound codes)" : " NO  NAME");
  }
  lines.push_back(" --  ------------------------------");
  for (const ReportCompound& c : compounds) {
    l.clear();
    Place(l, 1, RightAlign(std::to_string(c.number), 3));
    if (o.layoutB) {
      Place(l, 7, "123-45-6");
      if (o.withCodes) {
        Place(l, 20, c.code);
        Place(l, 24, c.name);
      } else {
        Place(l, 20, c.name);
      }
    } else if (o.withCodes) {
      Place(l, 6, c.code);
      Place(l, 10, c.name);
    } else {
      Place(l, 6, c.name);
    }
    lines.push_back(l);
  }
  lines.push_back("");
  lines.push_back("      #  Scan   R.T.   QIon             Response      Amount   Units   %TOT");
  for (const ReportCompound& c : compounds) {
    l.clear();
    if (c.amount.empty()) {
      Place(l, 1, RightAlign(std::to_string(c.number), 3));
      Place(l, 6, "NOT FOUND");
    } else {
      Place(l, 6, RightAlign(std::to_string(c.number), 3));
      Place(l, 10, RightAlign(c.scan, 5));
      Place(l, 16, c.retTime);
      Place(l, 24, "152");
      Place(l, 40, RightAlign(c.response, 10));
      Place(l, 53, RightAlign(c.amount, 9));
      Place(l, 64, "ug/ml");
      Place(l, 73, "96.2");
    }
    lines.push_back(l);
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + o.eol;
  return bytes;
}

// A line of a surrogate hold file as the quantitation report appends it, analysed at 14:02:11 and
// extracted on 12-09-2026 from the run VOA1209A.D.
inline std::string HoldFileLine(const std::string& lab, const std::string& analysed, const std::string& matrix,
                                const std::vector<int>& recoveries) {
  std::string line = " " + std::to_string(recoveries.size() + 6) + " ," + lab + "," + analysed + ",14:02:11," +
                     "12-09-2026,VOA1209A.D," + matrix;
  for (int r : recoveries) line += "," + std::string(r < 0 ? "" : " ") + std::to_string(r);
  return line + "\r\n";
}

}  // namespace chemrep::testing
