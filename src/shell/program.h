// Everything the program shares for the whole run: settings, codes, the sample, menus and windows.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "quan/sample.h"
#include "reffiles/prheader.h"
#include "reports/prstream.h"
#include "screen/screenfield.h"
#include "screen/window.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

// Window colour values handed to the window kit (set at start-up, never changed).
constexpr int TextColor = 15, TextBack = 0, BorderBack = 0;
constexpr int AltTextColor = 0, AltBack = 7, AltBorderBack = 7;
// The five windows defined at start-up, in this order.
constexpr int WinSmall = 1, WinMessage = 2, WinStatus = 3, WinTall = 4, WinShort = 5;

struct Program {
  Program(Console& console, PrinterSink& printerSink, Clock& systemClock)
      : con(console), printer(printerSink), lpt(printerSink), clock(systemClock) {}

  Console& con;
  PrinterSink& printer;
  PrinterStream lpt;
  Clock& clock;

  Settings settings;
  PrinterCodeTable PrinterCodes{};
  std::array<std::string, 12> printerLines{};  // the printer screen's line texts of this run

  Sample sample;
  EpaFields epa;
  QuanState quan;
  EntryMemory entry;

  // The smallest target MDL of the last computed name list, with its list code and matrix.
  std::string heldListPair;
  float heldSmallestMdl = 9999999.0f;
  // The lines of the message for an input file refused because it does not fit the sample's tables
  // (failure kSubscriptOutOfRange): what is wrong, and the file.
  std::vector<std::string> RefusalMessage;

  ReportHeader header;
  bool HeaderLoaded = false;

  // The menu box.
  std::array<std::string, 21> MenuItems{};
  int16_t MenuChoice = 0;
  int16_t MenuLine = 0;

  // Windows and errors.
  WindowKit win;
  int16_t OpenWindowCount = 0;
  int16_t MissingFileKind = 0;
  std::string LastFileName;  // the name last given to FileExists

  // Stored screens: the one shown last.
  int currentScreen = 0;
};

}  // namespace chemrep
