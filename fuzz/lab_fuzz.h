// What the harnesses of the laboratory's pure readers share: the faults a reader may end with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lab/lab_fault.h"

namespace chemrep::fuzz {

// The fuzzer's bytes as text.
inline std::string_view BytesAsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Runs a pure reader; a refusal or an arithmetic fault of the laboratory's layer is expected, anything
// else escapes and is a finding.
template <typename F>
void ExpectingLabFaults(F&& reader) {
  try {
    reader();
  } catch (const LabFault&) {
  }
}

}  // namespace chemrep::fuzz
