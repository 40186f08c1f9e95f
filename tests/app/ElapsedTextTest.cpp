// The "ElapsTime" text of the status bar for elapsed milliseconds.
#include <gtest/gtest.h>

#include "SubPanel1.h"

namespace {

TEST(ElapsedText, MillisecondsAfterTheDotWithoutLeadingZeros) {
  struct Case {
    DWORD t0, t1;
    const char* text;
  };
  const Case cases[] = {
      {0, 1050, "ElapsTime : 1.50 sec"},
      {0, 1005, "ElapsTime : 1.5 sec"},
      {0, 999, "ElapsTime : 0.999 sec"},
      {0, 2000, "ElapsTime : 2.0 sec"},
      {7, 7, "ElapsTime : 0.0 sec"},
      {4294967296u - 296, 704, "ElapsTime : 1.0 sec"},  // the clock wrapped between the readings
  };
  for (const Case& c : cases) EXPECT_EQ(SubPanel1::elapsedText(c.t0, c.t1), c.text);
}

}  // namespace
