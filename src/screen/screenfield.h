// Stored screen images and their input fields, the key readers, file existence and list scrolling.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace chemrep {

struct Program;

struct FieldEntry {
  uint8_t row = 0, col = 0, length = 0, attr = 0;  // 0-based row and column
};

struct ScreenImage {
  std::vector<FieldEntry> fields;
  bool fortyColumns = false;
  std::vector<Cell> cells;  // 2000 cells after decoding
};

constexpr int kScreenCount = 22;

// The stored image block (built from screens/ at build time).
const std::vector<uint8_t>& ScreenStore();
// Decodes the image block: screen 1 first. Throws std::runtime_error on a malformed block.
std::vector<ScreenImage> DecodeScreenStore(const std::vector<uint8_t>& store);
// The decoded screen n (1-based).
const ScreenImage& StoredScreen(int number);

// ScreenField codes.
constexpr int kShowScreen = 0, kPutField = 1, kEditField = 2, kClearField = 4;
// Added to a field number for EditField: the shown value stays visible while typing.
constexpr int kKeepShown = 128;

void ScreenField(Program& p, int code, int number, std::string& text);
void ShowScreen(Program& p, int number);
void PutField(Program& p, int field, std::string_view text);
// Edits field (or field + kKeepShown) into text, keeping text's length; returns on Enter only.
void EditField(Program& p, int field, std::string& text);
// Convenience: edits into a buffer of width blanks and returns the answer.
std::string EditField(Program& p, int field, size_t width);
void ClearField(Program& p, int field);
const FieldEntry& CurrentField(Program& p, int field);

// Key codes of ReadKeyCode.
constexpr int16_t kCodeEnter = 13, kCodeUp = 21, kCodeDown = 22, kCodeLeft = 23, kCodeRight = 24,
                  kCodePgUp = 25, kCodePgDn = 26, kCodeHome = 27, kCodeEnd = 28, kCodeEsc = 29;
int16_t ReadKeyCode(Program& p);
int16_t ReadNumericKey(Program& p, int position, int allowOther, int allowArrows);
// Waits for one of letters (given in upper case), typed in either case, and returns it in upper case;
// every other key is ignored.
char WaitForLetter(Program& p, std::string_view letters);

// -1 when the file cannot be opened for reading, else 0. Keeps the name for the missing-file message.
int16_t FileExists(Program& p, const std::string& name);

// Scrolls the review list's six column areas one line: 6 up, 7 down.
void ScrollList(Program& p, int direction);

// Opened by F10 in EditField.
void DirectoryPopup(Program& p);

}  // namespace chemrep
