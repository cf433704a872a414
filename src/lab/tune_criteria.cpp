// Reads the laboratory's tune criteria (TUNE.CFG) and words each criterion as the tune form prints it.
#include "lab/tune_criteria.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "lab/lab_fault.h"
#include "text/fixed.h"
#include "text/text_lines.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// What a criterion line may say, for the refusal of one that says something else (lines of the
// message window).
const std::vector<std::string> kForms = {"A criterion is: base peak, 15.0-40.0 of 95,",
                                         "less than 2.0 of 174, greater than 50.0 of 95,",
                                         "greater than 95.0 and less than 101.0 of 174,",
                                         "or present but less than 443."};

// Does not return, and ParseTuneCriteria relies on that: it dereferences the section, mass and
// criterion right after the checks that end here.
[[noreturn]] void RefuseLine(const std::string& path, int line, const std::string& what,
                             const std::vector<std::string>& more = {}) {
  std::vector<std::string> lines = {path + " line " + std::to_string(line) + ":", what};
  lines.insert(lines.end(), more.begin(), more.end());
  Refuse(lines);
}

[[noreturn]] void RefuseSection(const std::string& path, const std::string& section, const std::string& what) {
  Refuse({path + " [" + section + "]:", what});
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line in lower case, blanks and tabs between them; the blanks around the dash of a
// range go, so that "15.0 - 40.0" is the one word "15.0-40.0".
std::vector<std::string> Words(std::string_view line) {
  // First pass: "75 30.0 - 60.0 of 95" becomes "75 30.0-60.0 of 95", which the second pass splits
  // into four words, the mass first.
  std::string joined;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '-') {
      while (!joined.empty() && IsBlank(joined.back())) joined.pop_back();
      joined += '-';
      while (i + 1 < line.size() && IsBlank(line[i + 1])) ++i;
    } else {
      // The cast to unsigned char is needed because tolower is undefined for a negative char,
      // which a byte above 127 can be.
      joined += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    }
  }
  std::vector<std::string> words;
  std::string word;
  // The blank added at the end closes the last word, which would otherwise never be pushed.
  for (char c : joined + ' ') {
    if (!IsBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// A mass is a whole number from 1 to 9999, so the 0 of a fresh criterion's reference can never
// come from the file.
std::optional<int> MassOf(std::string_view word) {
  const std::optional<double> value = ReadNumber(word, NumberKind::Whole);
  if (!value || *value < 1 || *value > 9999) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<PercentLimit> LimitOf(std::string_view word) {
  // Exponents are refused because the text itself is printed and its characters after the point
  // are counted: CriterionDecimals would give "1.5e1" three decimals.
  if (word.find_first_of("eEdD") != std::string_view::npos) return std::nullopt;
  const std::optional<double> value = ReadNumber(word, NumberKind::Decimal);
  if (!value || *value < 0) return std::nullopt;
  return PercentLimit{*value, std::string(word)};
}

// The criterion of a line's words after its mass; nothing when they are none of the forms.
std::optional<TuneCriterion> CriterionOfWords(const std::vector<std::string>& w) {
  constexpr std::string_view kNumber = "#";  // a number's place in a form
  // Whether the words after the mass are those of a form, numbers anywhere in the number places.
  auto is = [&](std::initializer_list<std::string_view> form) {
    // The mass is w[0] and is not part of the form, hence the one word more. An exact count also
    // guarantees that the fixed indexes used below exist.
    if (w.size() != form.size() + 1) return false;
    size_t i = 1;
    for (const std::string_view word : form) {
      // Any word fits a number's place here; LimitOf and MassOf judge it afterwards.
      if (word != kNumber && w[i] != word) return false;
      ++i;
    }
    return true;
  };
  auto reference = [&](size_t i) { return MassOf(w[i]); };
  TuneCriterion c;
  // The reference stays 0 here, as this function does not read the mass; ParseTuneCriteria fills
  // it in.
  if (is({"base", "peak"}) || is({"base", "peak", "100"})) {
    c.kind = CriterionKind::BasePeak;
    return c;
  }
  if (is({kNumber, "of", kNumber})) {
    // The search starts at the second character so that a leading minus is not taken for the
    // range's dash: "-5-10" splits into "-5" and "10", and LimitOf then refuses the negative
    // limit.
    const size_t dash = w[1].find('-', 1);
    if (dash == std::string::npos) return std::nullopt;
    const std::optional<PercentLimit> low = LimitOf(std::string_view(w[1]).substr(0, dash));
    const std::optional<PercentLimit> high = LimitOf(std::string_view(w[1]).substr(dash + 1));
    const std::optional<int> ref = reference(3);
    if (!low || !high || !ref) return std::nullopt;
    c.kind = CriterionKind::Range;
    c.low = *low;
    c.high = *high;
    c.reference = *ref;
    return c;
  }
  // Both forms have the limit at w[3] and the reference at w[5]. Only the side of the limit
  // differs: "less than" fills high, "greater than" fills low, and the other keeps an empty text.
  if (is({"less", "than", kNumber, "of", kNumber}) || is({"greater", "than", kNumber, "of", kNumber})) {
    const std::optional<PercentLimit> limit = LimitOf(w[3]);
    const std::optional<int> ref = reference(5);
    if (!limit || !ref) return std::nullopt;
    if (w[1] == "less") {
      c.kind = CriterionKind::LessThan;
      c.high = *limit;
    } else {
      c.kind = CriterionKind::GreaterThan;
      c.low = *limit;
    }
    c.reference = *ref;
    return c;
  }
  if (is({"greater", "than", kNumber, "and", "less", "than", kNumber, "of", kNumber})) {
    const std::optional<PercentLimit> low = LimitOf(w[3]);
    const std::optional<PercentLimit> high = LimitOf(w[7]);
    const std::optional<int> ref = reference(9);
    if (!low || !high || !ref) return std::nullopt;
    c.kind = CriterionKind::Between;
    c.low = *low;
    c.high = *high;
    c.reference = *ref;
    return c;
  }
  // This kind has no limits, so both texts stay empty and CriterionDecimals falls back to one
  // decimal.
  if (is({"present", "but", "less", "than", kNumber})) {
    const std::optional<int> ref = reference(5);
    if (!ref) return std::nullopt;
    c.kind = CriterionKind::PresentButLess;
    c.reference = *ref;
    return c;
  }
  return std::nullopt;
}

// A section read whole: one base peak, each mass once, no more masses than the screen has rows.
void CheckSection(const TuneMethod& m, const std::string& path) {
  // A section with a header and no criteria counts no base peak and is refused here too.
  const long bases = std::count_if(m.criteria.begin(), m.criteria.end(),
                                   [](const TuneCriterion& c) { return c.kind == CriterionKind::BasePeak; });
  if (bases != 1)
    RefuseSection(path, m.name, bases == 0 ? "The section has no base peak." : "The section has two base peaks.");
  // Masses() counts each mass once, so a reference shared by several criteria takes one place of
  // the limit.
  if (m.Masses().size() > static_cast<size_t>(kMaxTuneMasses))
    RefuseSection(path, m.name, "More than " + std::to_string(kMaxTuneMasses) + " masses (criteria and references).");
}

}  // namespace

// Sorting must come first, as unique drops only neighbouring equals. With base peak 95 and a
// criterion for 75 of 95 the list is 95, 95, 75, 95 and comes out as 75, 95.
std::vector<int> TuneMethod::Masses() const {
  std::vector<int> masses;
  for (const TuneCriterion& c : criteria) {
    masses.push_back(c.mass);
    masses.push_back(c.reference);
  }
  std::sort(masses.begin(), masses.end());
  masses.erase(std::unique(masses.begin(), masses.end()), masses.end());
  return masses;
}

// The pointer goes into criteria, so adding a criterion afterwards may invalidate it.
const TuneCriterion* TuneMethod::CriterionOf(int mass) const {
  for (const TuneCriterion& c : criteria)
    if (c.mass == mass) return &c;
  return nullptr;
}

TuneCriteria ParseTuneCriteria(std::string_view bytes, const std::string& path) {
  TuneCriteria sections;
  // Points into the map while its lines are read. It stays valid when later sections are added,
  // since a std::map does not move its elements.
  TuneMethod* section = nullptr;
  const std::vector<std::string_view> lines = SplitTextLineViews(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Blank and comment lines are counted as well, so the number matches what an editor shows.
    const int number = static_cast<int>(i) + 1;
    const std::string line = Trim(lines[i]);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) RefuseLine(path, number, "\"" + line + "\" is no [SECTION] line.");
      const std::string name = Upper(Trim(line.substr(1, line.size() - 2)));
      // Must come before sections[name], which would quietly return the existing section and merge
      // the two.
      if (sections.count(name)) RefuseLine(path, number, "The section [" + name + "] is given twice.");
      section = &sections[name];
      section->name = name;
      continue;
    }
    if (!section) RefuseLine(path, number, "A criterion before the first [SECTION] line.");
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;  // a line of tabs and blanks is a blank line
    const std::optional<int> mass = MassOf(words.front());
    std::optional<TuneCriterion> criterion = CriterionOfWords(words);
    if (!mass || !criterion) RefuseLine(path, number, "\"" + Left(line, 40) + "\" is no criterion.", kForms);
    criterion->mass = *mass;
    criterion->line = number;
    if (criterion->kind == CriterionKind::BasePeak) {
      // The base peak is its own reference, so Masses() gets no stray 0 from it. The refusal of a
      // self-reference is in the else branch and does not touch it.
      criterion->reference = *mass;
      section->basePeak = *mass;
    } else if (criterion->reference == *mass) {
      RefuseLine(path, number, "Mass " + std::to_string(*mass) + " is given as the reference of itself.");
    }
    // Only these two kinds fill both limits. "greater than 50.0" leaves high at 0 and would be
    // refused if it were compared. Equal limits are let through.
    if ((criterion->kind == CriterionKind::Range || criterion->kind == CriterionKind::Between) &&
        criterion->low.value > criterion->high.value)
      RefuseLine(path, number, "The low limit " + criterion->low.text + " is above the high limit " +
                                   criterion->high.text + ".");
    // Keeps masses unique within a section, so the first match CriterionOf finds is the only one.
    if (section->CriterionOf(*mass))
      RefuseLine(path, number, "Mass " + std::to_string(*mass) + " has a criterion already.");
    section->criteria.push_back(*criterion);
  }
  // Checked only after the last line, since the base peak may stand anywhere in its section.
  for (const auto& [name, method] : sections) CheckSection(method, path);
  return sections;
}

// The name is compared exactly with the upper-case keys, so callers pass it in upper case. The
// result refers into criteria and must not outlive it.
const TuneMethod& TuneMethodOf(const TuneCriteria& criteria, std::string_view name, const std::string& path) {
  const auto found = criteria.find(name);
  if (found == criteria.end())
    Refuse({path + " has no [" + std::string(name) + "] section.",
            "It needs the " + std::string(name) + " criteria, one a line."});
  return found->second;
}

std::string CriterionText(const TuneCriterion& c) {
  const std::string of = "% of mass " + std::to_string(c.reference);
  switch (c.kind) {
    case CriterionKind::BasePeak: return "Base peak, 100% relative abundance";
    case CriterionKind::Range: return c.low.text + " - " + c.high.text + of;
    case CriterionKind::LessThan: return "Less than " + c.high.text + of;
    case CriterionKind::GreaterThan: return "Greater than " + c.low.text + of;
    // The low limit needs a percent sign of its own, as the shared ending supplies only the one
    // after the last limit.
    case CriterionKind::Between: return "Greater than " + c.low.text + "% but less than " + c.high.text + of;
    case CriterionKind::PresentButLess: return "Present, but less than mass " + std::to_string(c.reference);
  }
  return "";
}

// The finer limit decides: "less than 1.00" gives 2, "less than 2" gives the minimum of 1. An
// unused limit has an empty text and counts 0.
int CriterionDecimals(const TuneCriterion& c) {
  auto decimals = [](const std::string& text) {
    const size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  };
  return std::max({1, decimals(c.low.text), decimals(c.high.text)});
}

}  // namespace chemrep
