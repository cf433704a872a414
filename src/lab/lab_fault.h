// Why the laboratory's arithmetic or a reference file's bytes cannot give a result: the faults the pure
// readers and computations raise, which the program turns into its numbered failures.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace chemrep {

struct LabFault {
  enum class Kind {
    Refused,         // an input file does not fit the sample's tables: `lines` say what and which file
    DivisionByZero,  // a spike of 0, MS and MSD amounts averaging the sample amount
    Overflow,        // a result beyond single precision
  };
  Kind kind;
  std::string detail;              // what failed, for the developer
  std::vector<std::string> lines;  // a refusal: what is wrong, then the file, then what follows
};

// A refusal of an input file; its first line says what is wrong.
[[noreturn]] inline void Refuse(std::vector<std::string> lines) {
  std::string first = lines.empty() ? std::string() : lines.front();
  throw LabFault{LabFault::Kind::Refused, std::move(first), std::move(lines)};
}

}  // namespace chemrep
