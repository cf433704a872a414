// The current sample's data: blanked at program start, and handed to the computation as values.
#include "core/sample.h"

#include "core/program.h"
#include "text/fixed.h"

namespace chemrep {

// Assigning a fresh Sample first returns the fields not named below to their defaults; the texts
// that follow then get their fixed widths in blanks. The carried values in p.carried are left
// alone, so blanking does not lose them.
void BlankSample(Program& p) {
  Sample& s = p.sample;
  s = Sample{};
  s.QuanFileName = Blanks(14);
  s.ListCode = Blanks(2);
  s.NameListFile = Blanks(14);
  s.FractionType = Blanks(1);
  s.ClientName = Blanks(30);
  s.LabSampleNumber = Blanks(14);
  s.ClientSampleNumber = Blanks(24);
  s.DateReceived = Blanks(10);
  s.DateSampled = Blanks(10);
  s.DateExtracted = Blanks(10);
  s.DateAnalysed = Blanks(10);
  s.MatrixCode = Blanks(1);
  s.AirMatrix = Blanks(14);
  s.AirUnits = Blanks(32);
  s.ListUnits = Blanks(32);
  p.quan = QuanState{};
  p.epa = EpaFields{};
}

SampleParameters ParametersOf(const Program& p) {
  SampleParameters parameters;
  parameters.header = p.sample;
  parameters.SampleFactor = p.quan.SampleFactor;
  parameters.SurrogateDilution = p.quan.SurrogateDilution;
  parameters.MoistureCorrected = p.quan.MoistureCorrected;
  // These two come from p.carried, which BlankSample does not reset; until something sets them the
  // MDL is 9999999 and the mask is empty.
  parameters.smallestTargetMdl = p.carried.smallestTargetMdl;
  parameters.previousMask = p.carried.mask;
  return parameters;
}

}  // namespace chemrep
