// The entry numbers the name list editors show in their 3-wide number field.
#include <gtest/gtest.h>

#include "reffiles/name_list_selection.h"

namespace chemrep::testing {
namespace {

TEST(NameListSelection, EntryNumbers) {
  EXPECT_EQ(EntryNumberText(7), " 7");
  EXPECT_EQ(EntryNumberText(99), " 99");
  EXPECT_EQ(EntryNumberText(121), "121");
}

}  // namespace
}  // namespace chemrep::testing
