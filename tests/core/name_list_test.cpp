// The name list record: fields at their byte positions, the CAS number right-aligned, list codes.
#include <gtest/gtest.h>

#include "core/name_list.h"
#include "reffiles/reffiles_lab.h"

namespace chemrep::testing {
namespace {

TEST(NameListRecord, FieldsSitAtTheirBytesAndCasIsRightAligned) {
  const std::string record = NameRecord("0.5", "UG/L", "BENZENE", "B01", "71-43-2", "10");
  ASSERT_EQ(record.size(), 88u);
  const NameListEntry e = ParseNameListEntry(record);
  EXPECT_EQ(e.Mdl, "0.5    ");
  EXPECT_EQ(e.Units, Cols("UG/L", 32));
  EXPECT_EQ(e.CompoundName, Cols("BENZENE", 30));
  EXPECT_EQ(e.CompoundCode, "B01 ");
  EXPECT_EQ(e.CasNumber, "    71-43-2");
  EXPECT_EQ(e.BaseMultiplier, "10  ");
  EXPECT_EQ(FormatNameListEntry(e), record);

  // A CAS number stored left-aligned (an older editor) is right-aligned when written again.
  NameListEntry left = e;
  left.CasNumber = "71-43-2    ";
  EXPECT_EQ(FormatNameListEntry(left), record);
  // A short record reads blank-padded.
  EXPECT_EQ(ParseNameListEntry("1.0").BaseMultiplier, "    ");
}

TEST(NameListRecord, ListCodes) {
  for (const char* good : {"BN", "vo", "A1"}) EXPECT_TRUE(ValidListCode(good)) << good;
  for (const char* bad : {"B ", " B", "  ", "B/", "\\B", "B", "BNS"}) EXPECT_FALSE(ValidListCode(bad)) << bad;
}

}  // namespace
}  // namespace chemrep::testing
