// Reads the laboratory's method settings (METHODS.CFG) and names each line that breaks its rules.
#include "lab/method_settings.h"

#include <algorithm>
#include <set>
#include <utility>

#include "lab/name_list.h"
#include "text/fixed.h"
#include "text/text_lines.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// Turns the key = value entries an INI reader found into settings, and collects a problem for a
// line that breaks a rule instead of stopping at it. The raw bytes come along because entries do
// not show overlong lines or where a heading stands. Line lengths are checked first; then the
// entries are taken in file order, since repeated sections and keys are recognised by what came
// before. Each entry passes the section and repeat checks, then goes to the [LAB] keys, the method
// keys or, through a matrix prefix, the matrix keys. The lookups at the end read the finished maps
// with the same upper-cased, trimmed keys.
constexpr const char* kLabSection = "LAB";
constexpr double kMostDays = 99999;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A line of a section heading as the INI reader takes one: "[" first (blanks aside) and a "]" after it.
bool IsSectionLine(std::string_view line) {
  const std::string t = Trim(line);
  return !t.empty() && t[0] == '[' && t.find(']') != std::string::npos;
}

// The last section heading after line `after` and before line `before` (both from 1); 0 when none.
int HeadingBetween(const std::vector<std::string_view>& lines, int after, int before) {
  for (int n = before - 1; n > after; --n)
    if (static_cast<size_t>(n) <= lines.size() && IsSectionLine(lines[static_cast<size_t>(n - 1)])) return n;
  return 0;
}

std::optional<int> Days(std::string_view value) {
  const std::optional<double> v = ReadNumber(value, NumberKind::Whole);
  // The upper bound also keeps the value within an int for the cast below.
  if (!v || *v < 0 || *v > kMostDays) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<double> NumberAbove0(std::string_view value) {
  const std::optional<double> v = ReadNumber(value, NumberKind::Decimal);
  // Written as a negated comparison so that a NaN, for which every comparison is false, is refused
  // too.
  if (!v || !(*v > 0)) return std::nullopt;
  return v;
}

std::optional<double> Percent(std::string_view value) {
  const std::optional<double> v = ReadNumber(value, NumberKind::Decimal);
  if (!v || !(*v >= 0)) return std::nullopt;
  return v;
}

// "61-145": a lower and an upper percent, the lower not above the upper.
std::optional<std::pair<double, double>> PercentRange(std::string_view value) {
  // The search starts at the second character, so a leading minus is taken as a sign and Percent
  // then refuses the negative number. "61-145" has its dash at 2 and gives "61" and "145".
  const size_t dash = value.find('-', 1);
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<double> low = Percent(value.substr(0, dash)), high = Percent(value.substr(dash + 1));
  if (!low || !high || *low > *high) return std::nullopt;
  return std::pair{*low, *high};
}

// The key of a compound in the maps: its CAS number or name, upper-cased, blanks around it removed.
std::string CompoundKey(std::string_view text) { return Upper(Trim(text)); }

template <typename Value>
const Value* FindCompound(const std::map<std::string, Value>& map, std::string_view cas, std::string_view name) {
  for (std::string_view text : {cas, name}) {
    if (AllBlank(text)) continue;
    if (auto it = map.find(CompoundKey(text)); it != map.end()) return &it->second;
  }
  return nullptr;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : lines_(SplitTextLineViews(bytes)) {}

  // False when a line is too long for the line numbers of the entries to be right.
  bool CheckLines(int unreadableLine) {
    bool fit = true;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const int n = static_cast<int>(i + 1);
      if (lines_[i].size() > kMethodSettingsLineLimit) {
        Problem(n, "the line is longer than " + std::to_string(kMethodSettingsLineLimit) + " characters");
        fit = false;
      } else if (lines_[i].find('\0') != std::string_view::npos) {
        Problem(n, "the line holds a byte 0, which is no text");
      }
    }
    // The unreadable line's number comes from the INI reader, whose count is off once a line is
    // too long, so it is reported just when all lines fit.
    if (fit && unreadableLine > 0)
      Problem(unreadableLine, "neither a [section], a key = value line nor a ; comment");
    return fit;
  }

  void Take(const MethodSettingsEntry& e) {
    const std::string section = Upper(Trim(e.section));
    // Has to run before the two previous fields are updated, because it compares this entry with
    // the one before it.
    TakeSection(e, section);
    previousSection_ = section;
    previousLine_ = e.line;
    if (section.empty()) {
      Problem(e.line, "key " + Quoted(e.key) + " stands before the first [section]");
      return;
    }
    if (!knownSections_.count(section)) return;  // already refused
    const std::string key = Lower(Trim(e.key));
    // Stands before the test for an empty value, so a key left empty still counts as seen and a
    // later line with the same key is refused.
    if (!FirstTime(section, e)) return;
    if (e.value.empty()) return;  // an empty value sets nothing
    if (section == kLabSection) {
      TakeLabKey(e, key);
    } else {
      // The index creates the method at its first key with a value; a section whose values are all
      // empty leaves no method behind.
      TakeMethodKey(e, key, settings_.methods[section]);
    }
  }

  MethodSettingsRead Finish() {
    // Line checks, headings and values add their problems at different times, so they are sorted
    // here. The stable sort keeps problems of one line in the order found. The members are moved
    // out, so this is the last call on a Reader.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const MethodSettingsProblem& a, const MethodSettingsProblem& b) { return a.line < b.line; });
    return {std::move(settings_), std::move(problems_)};
  }

 private:
  void Problem(int line, std::string what) { problems_.push_back({line, std::move(what)}); }

  // A new section, or one opened a second time.
  void TakeSection(const MethodSettingsEntry& e, const std::string& section) {
    const bool sameAsBefore = previousLine_ > 0 && section == previousSection_;
    const int heading = HeadingBetween(lines_, previousLine_, e.line);
    if (sameAsBefore && heading == 0) return;
    // A key before the first section is reported by Take, so nothing is recorded for it here.
    if (section.empty()) return;
    if (auto it = sectionLines_.find(section); it != sectionLines_.end()) {
      Problem(heading ? heading : e.line,
              "[" + section + "] comes a second time (first on line " + std::to_string(it->second) + ")");
      return;
    }
    // Recorded before the name is judged, so a refused section that comes again is reported as a
    // repeat too.
    sectionLines_[section] = heading ? heading : e.line;
    if (section == kLabSection || ValidListCode(section)) {
      knownSections_.insert(section);
    } else {
      Problem(heading ? heading : e.line,
              "[" + Trim(e.section) + "] is neither a list code of two characters nor [LAB]");
    }
  }

  // False (and a problem) for a key the section has had before.
  bool FirstTime(const std::string& section, const MethodSettingsEntry& e) {
    // Upper-casing makes keys that differ just in letter case the same key. try_emplace leaves an
    // existing line number alone, so a third appearance still refers to the first.
    const auto [it, inserted] = keyLines_.try_emplace({section, Upper(Trim(e.key))}, e.line);
    if (inserted) return true;
    Problem(e.line, "key " + Quoted(Trim(e.key)) + " comes a second time in [" + section + "] (first on line " +
                        std::to_string(it->second) + ")");
    return false;
  }

  void Unknown(const MethodSettingsEntry& e, const std::string& section) {
    Problem(e.line, "unknown key " + Quoted(Trim(e.key)) + " in [" + section + "]");
  }

  void TakeLabKey(const MethodSettingsEntry& e, const std::string& key) {
    LabDeliverableSettings& lab = settings_.lab;
    static const std::map<std::string, std::string LabDeliverableSettings::*> kKeys = {
        {"lab_name_code", &LabDeliverableSettings::labNameCode},
        {"data_provider", &LabDeliverableSettings::dataProvider},
        {"default_sdg", &LabDeliverableSettings::defaultSdg},
        {"analysis_location", &LabDeliverableSettings::analysisLocation},
        {"qc_level", &LabDeliverableSettings::qcLevel}};
    if (auto it = kKeys.find(key); it != kKeys.end()) {
      lab.*it->second = e.value;
    } else {
      Unknown(e, kLabSection);
    }
  }

  // "holding_days.sampled_to_analysed" and the other two; false for another key.
  bool TakeHoldingTime(const MethodSettingsEntry& e, const std::string& key, HoldingTimes& times) {
    static const std::map<std::string, std::optional<int> HoldingTimes::*> kKeys = {
        {"holding_days.sampled_to_extracted", &HoldingTimes::sampledToExtracted},
        {"holding_days.sampled_to_analysed", &HoldingTimes::sampledToAnalysed},
        {"holding_days.extracted_to_analysed", &HoldingTimes::extractedToAnalysed}};
    const auto it = kKeys.find(key);
    if (it == kKeys.end()) return false;
    std::optional<int>& days = times.*it->second;
    days = Days(e.value);
    if (!days) Problem(e.line, "holding time is no number of days: " + Quoted(e.value));
    return true;
  }

  void TakeMethodKey(const MethodSettingsEntry& e, const std::string& key, AnalysisMethod& m) {
    if (key == "analytical_method") {
      m.analyticalMethod = e.value;
      return;
    }
    if (key == "prep_method") {
      m.prepMethod = e.value;
      return;
    }
    if (TakeHoldingTime(e, key, m.holdingTimes)) return;
    const size_t dot = key.find('.');
    // A misspelt holding_days key also has a point; without this test it would be reported as
    // naming an unknown matrix.
    if (dot != std::string::npos && key.substr(0, dot) != "holding_days")
      TakeMatrixKey(e, key.substr(0, dot), dot, m);
    else
      Unknown(e, Upper(Trim(e.section)));
  }

  // "water.result_unit", "soil.reporting_limit.71-43-2" and the other keys of one matrix.
  void TakeMatrixKey(const MethodSettingsEntry& e, const std::string& matrixWord, size_t dot, AnalysisMethod& m) {
    MatrixMethod* matrix = matrixWord == "water" ? &m.water
                           : matrixWord == "soil" ? &m.soil
                           : matrixWord == "air"  ? &m.air
                                                  : nullptr;
    // Taken again from the entry to keep the letter case for messages. The point's position still
    // fits, since lower-casing changes no lengths.
    const std::string key = Trim(e.key);
    if (!matrix) {
      Problem(e.line, Quoted(key.substr(0, dot)) + " in key " + Quoted(key) + " is no matrix: water, soil or air");
      return;
    }
    const std::string rest = key.substr(dot + 1);
    // Tested before the split below because these keys contain a point of their own.
    if (TakeHoldingTime(e, Lower(rest), matrix->holdingTimes)) return;
    // "soil.reporting_limit.71-43-2" leaves the rest "reporting_limit.71-43-2", whose point at 15
    // parts the item from the compound "71-43-2". Further points stay in the compound's name.
    const size_t second = rest.find('.');
    const std::string item = Lower(Trim(rest.substr(0, second)));
    if (second == std::string::npos) {
      static const std::map<std::string, std::string MatrixMethod::*> kTexts = {
          {"matrix_code", &MatrixMethod::matrixCode},
          {"prep_method", &MatrixMethod::prepMethod},
          {"result_unit", &MatrixMethod::resultUnit},
          {"subsample_unit", &MatrixMethod::subsampleUnit}};
      if (auto it = kTexts.find(item); it != kTexts.end()) {
        matrix->*it->second = e.value;
      } else if (item == "subsample_amount") {
        // The number is just checked; the text is stored as written.
        if (NumberAbove0(e.value))
          matrix->subsampleAmount = e.value;
        else
          Problem(e.line, "subsample amount is no number above 0: " + Quoted(e.value));
      } else {
        Unknown(e, Upper(Trim(e.section)));
      }
      return;
    }
    const std::string compound = CompoundKey(rest.substr(second + 1));
    if (item != "reporting_limit" && item != "recovery" && item != "rpd") {
      Unknown(e, Upper(Trim(e.section)));
      return;
    }
    if (compound.empty()) {
      Problem(e.line, "key " + Quoted(key) + " names no compound after its last point");
      return;
    }
    if (item == "reporting_limit") {
      if (const std::optional<double> limit = NumberAbove0(e.value))
        matrix->reportingLimits[compound] = *limit;
      else
        Problem(e.line, "reporting limit is no number above 0: " + Quoted(e.value));
    } else if (item == "recovery") {
      if (const auto range = PercentRange(e.value)) {
        // Recovery and RPD lines of a compound share one entry and may come in either order, so
        // each sets its own fields and leaves the others.
        SpikeLimits& limits = matrix->spikeLimits[compound];
        limits.recoveryLow = range->first;
        limits.recoveryHigh = range->second;
      } else {
        Problem(e.line, "recovery limits are no range of percents low-high: " + Quoted(e.value));
      }
    } else if (const std::optional<double> rpd = Percent(e.value)) {
      matrix->spikeLimits[compound].rpdMax = *rpd;
    } else {
      Problem(e.line, "RPD maximum is no percent: " + Quoted(e.value));
    }
  }

  // Views, not copies: the file's bytes must outlive the Reader.
  std::vector<std::string_view> lines_;
  MethodSettings settings_;
  std::vector<MethodSettingsProblem> problems_;
  std::string previousSection_;
  // 0 until the first entry has been taken.
  int previousLine_ = 0;
  std::map<std::string, int> sectionLines_;  // the heading of each section's first appearance
  std::set<std::string> knownSections_;      // sections whose keys are read
  std::map<std::pair<std::string, std::string>, int> keyLines_;
};

}  // namespace

const MatrixMethod* AnalysisMethod::ForMatrix(std::string_view matrixCode) const {
  const std::string code = Upper(Trim(matrixCode));
  if (code == "W") return &water;
  if (code == "S") return &soil;
  if (code == "A") return &air;
  return nullptr;
}

HoldingTimes AnalysisMethod::HoldingTimesFor(std::string_view matrixCode) const {
  HoldingTimes times = holdingTimes;
  if (const MatrixMethod* matrix = ForMatrix(matrixCode)) {
    // Each limit is replaced on its own: a method with 14 days to extraction and 40 from there to
    // analysis, and a matrix that sets just 7 to extraction, gives 7 and 40.
    for (std::optional<int> HoldingTimes::*limit :
         {&HoldingTimes::sampledToExtracted, &HoldingTimes::sampledToAnalysed, &HoldingTimes::extractedToAnalysed})
      if (matrix->holdingTimes.*limit) times.*limit = matrix->holdingTimes.*limit;
  }
  return times;
}

std::string AnalysisMethod::PrepMethodFor(std::string_view matrixCode) const {
  const MatrixMethod* matrix = ForMatrix(matrixCode);
  // An empty text counts as not set, and an unknown matrix code also falls back to the method's.
  return matrix && !matrix->prepMethod.empty() ? matrix->prepMethod : prepMethod;
}

const AnalysisMethod* MethodSettings::ForList(std::string_view listCode) const {
  const auto it = methods.find(Upper(Trim(listCode)));
  return it == methods.end() ? nullptr : &it->second;
}

double ReportingLimitOf(const MatrixMethod& matrix, std::string_view casNumber, std::string_view name, double mdl) {
  const double* limit = FindCompound(matrix.reportingLimits, casNumber, name);
  return limit ? *limit : mdl;
}

const SpikeLimits* SpikeLimitsOf(const MatrixMethod& matrix, std::string_view casNumber, std::string_view name) {
  return FindCompound(matrix.spikeLimits, casNumber, name);
}

std::string MethodSettingsProblem::Text() const {
  return std::string(kMethodSettingsFileName) + " line " + std::to_string(line) + ": " + what;
}

MethodSettingsRead MethodSettingsOf(std::string_view bytes, const std::vector<MethodSettingsEntry>& entries,
                                    int unreadableLine) {
  Reader reader(bytes);
  // When a line is too long the settings stay at their defaults, and the result carries just the
  // problems of the line check.
  if (reader.CheckLines(unreadableLine))
    for (const MethodSettingsEntry& e : entries) reader.Take(e);
  return reader.Finish();
}

}  // namespace chemrep
