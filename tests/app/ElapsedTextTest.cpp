// The "ElapsTime" text of the elapsed-time message box for elapsed milliseconds.
#include <gtest/gtest.h>

#include "SubPanel1.h"

namespace {

TEST(ElapsedText, MillisecondsAfterTheDotAsThreeDigits) {
  struct Case {
    DWORD t0, t1;
    const char* text;
  };
  const Case cases[] = {
      {0, 1005, "ElapsTime : 1.005 sec"},
      {0, 1050, "ElapsTime : 1.050 sec"},
      {0, 77, "ElapsTime : 0.077 sec"},
      {7, 7, "ElapsTime : 0.000 sec"},
      {0, 999, "ElapsTime : 0.999 sec"},
      {0, 2000, "ElapsTime : 2.000 sec"},
      {4294967296u - 296, 704, "ElapsTime : 1.000 sec"},  // the clock wrapped between the readings
  };
  for (const Case& c : cases) EXPECT_EQ(SubPanel1::elapsedText(c.t0, c.t1), c.text);
}

}  // namespace
