// Orders the MS/MSD results of past spiked samples and keeps each analysis once.
#include "lab/spike_history.h"

#include <algorithm>

#include "text/fixed.h"
#include "text/typed_number.h"
#include "text/text_lines.h"

namespace chemrep {

std::vector<SpikeHistoryRow> OnePerSpikedSample(std::vector<SpikeHistoryRow> rows) {
  // Sample numbers match whatever their letter case and outer blanks, but dates are compared as
  // text: "1/5/95" and "01/05/95" count as two analyses.
  auto same = [](const SpikeHistoryRow& a, const SpikeHistoryRow& b) {
    return Upper(Trim(a.sampleNumber)) == Upper(Trim(b.sampleNumber)) && Trim(a.dateAnalysed) == Trim(b.dateAnalysed) &&
           a.matrix == b.matrix;
  };
  // Decided for every row before any is moved.
  std::vector<bool> repeat(rows.size(), false);
  // Only a Form III row can be a repeat, and only of a row that is not one; two Form III rows of
  // the same analysis both stay. Deciding this while rows are being moved out would compare
  // against emptied texts.
  for (size_t k = 0; k < rows.size(); ++k)
    repeat[k] = rows[k].formIII && std::any_of(rows.begin(), rows.end(), [&](const SpikeHistoryRow& o) {
                  return !o.formIII && same(o, rows[k]);
                });
  std::vector<SpikeHistoryRow> kept;
  kept.reserve(rows.size());
  for (size_t k = 0; k < rows.size(); ++k)
    if (!repeat[k]) kept.push_back(std::move(rows[k]));
  std::stable_sort(kept.begin(), kept.end(),
                   [](const SpikeHistoryRow& a, const SpikeHistoryRow& b) { return a.sortDate < b.sortDate; });
  return kept;
}

std::vector<SpikedRuns> ParseSpikeHistoryListing(const std::string& text, size_t spikes,
                                                 std::vector<std::string>& problems) {
  std::vector<SpikedRuns> runs;
  const std::vector<std::string> lines = SplitTextLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string line = Trim(lines[n]);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
      const size_t start = line.find_first_not_of(" \t", at);
      if (start == std::string::npos) break;
      // The last word has no blank after it, so the search gives npos, which the minimum turns
      // into the end of the line.
      const size_t end = std::min(line.find_first_of(" \t", start), line.size());
      words.push_back(line.substr(start, end - start));
      at = end;
    }
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    // Three leading words, then three amounts per compound: 5 compounds need 18 words, and a line
    // of 15 is named as "12 amounts, not 15". Under three words the count is given as 0, since the
    // unsigned subtraction would wrap.
    if (words.size() != 3 + 3 * spikes) {
      problems.push_back(where + std::to_string(words.size() < 3 ? 0 : words.size() - 3) + " amounts, not " +
                         std::to_string(3 * spikes));
      continue;
    }
    SpikedRuns r{words[0], words[1], words[2], {}, {}, {}};
    bool numbers = true;
    for (size_t k = 0; k < spikes && numbers; ++k)
      for (size_t run = 0; run < 3 && numbers; ++run) {
        // Amounts are grouped by compound, then by run: the MSD of the second compound (k = 1, run
        // = 2) is words[8].
        const std::string& word = words[3 + 3 * k + run];
        const std::optional<double> v = ReadNumber(word, NumberKind::Decimal);
        if (!v) {
          problems.push_back(where + "\"" + word + "\" is no amount");
          numbers = false;
          break;
        }
        (run == 0 ? r.sample : run == 1 ? r.ms : r.msd).push_back(static_cast<float>(*v));
      }
    // One unreadable amount drops the whole line, so each row returned has exactly `spikes`
    // amounts in each of its three vectors.
    if (numbers) runs.push_back(std::move(r));
  }
  return runs;
}

// The comment text is matched exactly, so rewording it where it is written would stop those spikes
// from counting.
bool SpikeJudged(const SpikeRecord& spike) { return spike.comment.empty() || spike.comment == "rpd not computed"; }

}  // namespace chemrep
