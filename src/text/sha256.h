// The SHA-256 digest of bytes, by which a stored report names exactly what went to the printer.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chemrep {

// The 32-byte SHA-256 digest of the bytes.
std::array<uint8_t, 32> Sha256(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace chemrep
