// Code page 437, the character set of the stored screens, to and from Unicode.
#pragma once
#include <cstdint>
#include <string>

namespace chemrep {

// The Unicode character of a code page 437 byte (0 is NUL and 255 the no-break space; the terminal
// draws both as blanks). Every byte has its own character, so the table goes both ways.
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte for a Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t ch);

// A plain ASCII stand-in for a code page 437 byte, for terminals without UTF-8.
char Cp437ToAscii(uint8_t byte);

// UTF-8 encoding of one Unicode character.
std::string Utf8(char32_t ch);

// Decodes one UTF-8 character from text at pos (advancing pos); U+FFFD on bad input.
char32_t DecodeUtf8(const std::string& text, size_t& pos);

}  // namespace chemrep
