// Which typed texts the numeric field takes as numbers.
#include <gtest/gtest.h>

#include "Spin.h"

namespace {

TEST(SpinText, WhichTypedTextsCountAsNumbers) {
  struct Case {
    const char* text;
    bool number;
  };
  const Case cases[] = {
      {"150.7", true},     {"-0.5", true},     {"+3", true},       {"1e+5", true},     {"1E+5", true},
      {"1.5e-3", true},    {"nan", true},      {"NaN", true},      {"inf", true},      {"-inf", true},
      {"nani", true},      {"nan+nani", true}, {"+", true},        {"-", true},        {".", true},
      {"1+2i", true},      {"1.5+2.5e-3i", true}, {"1ul", true},   {"1u", true},       {"1.5f", true},
      {"2l", true},        {"3i", true},       {"1fi", true},      {"1.5li", true},
      {"", false},         {"abc", false},     {"1e5", false},     {"1e", false},      {"1e+5e+3", false},
      {"1.2.3", false},    {"1,5", false},     {"1_000", false},   {"12x", false},     {"x1", false},
      {"1.5ul", false},    {"1e+5ul", false},  {"1+2ul", false},   {"1.5u", false},    {"1e+5u", false},
      {"1+2f", false},     {"1fl", false},     {"1-2", false},     {"+inf", false},    {"1 ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Spin::isNumberText(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
