// The GMP numbers: text in and out, arithmetic, precision.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "gmpp.h"

using gmpp::mpf;

namespace {

// Each test starts and ends with gmpp::precisionBits at 768, so a test that changes this
// program-wide precision does not carry it into the next test.
class MpfTest : public ::testing::Test {
 protected:
  void SetUp() override { gmpp::precisionBits = 768; }
  void TearDown() override { gmpp::precisionBits = 768; }
};

// The expected text has one digit before the point, the remaining digits, then a signed exponent:
// 1234.5 gives mantissa 1.2345 and exponent +3. Zero is written "0.e-1".
TEST_F(MpfTest, TextOfValues) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1, "1.e+0"},       {10, "1.e+1"},  {0.5, "5.e-1"}, {1234.5, "1.2345e+3"},
               {-0.25, "-2.5e-1"}, {-1, "-1.e+0"}, {0, "0.e-1"}};
  for (const auto& c : cases) EXPECT_EQ(mpf(c.value).toString(), c.text) << c.value;
}

// At 768 bits, one third prints 233 threes: one before the point and 232 after it. This is the
// digit count getPrecDigits reports for 768 bits below, and negating only adds the leading minus.
TEST_F(MpfTest, TextOfOneThirdHasEveryDigit) {
  const auto third = mpf(1u).operator/(3u);
  const std::string text = third->toString();
  EXPECT_EQ(text, "3." + std::string(232, '3') + "e-1");
  EXPECT_EQ(third->neg()->toString(), "-" + text);
}

// NaN and both infinities build the zero value rather than failing.
TEST_F(MpfTest, NonFiniteDoublesGiveZero) {
  for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(mpf(d).toString(), "0.e-1") << d;
}

// Leading blanks are accepted, but a leading '+', an empty text, "nan", "inf" and a comma as the
// point all read as zero; "0.0" is zero in its own right.
TEST_F(MpfTest, TextConstructorReadsWhatGmpReadsElseZero) {
  const struct {
    const char* given;
    const char* text;
  } cases[] = {{"1.5e3", "1.5e+3"}, {"  -0.25", "-2.5e-1"}, {"+1.5", "0.e-1"}, {"", "0.e-1"},
               {"nan", "0.e-1"},    {"inf", "0.e-1"},       {"1,5", "0.e-1"}, {"0.0", "0.e-1"}};
  for (const auto& c : cases) EXPECT_EQ(mpf(std::string(c.given)).toString(), c.text) << '"' << c.given << '"';
}

// A text's point is ".", and the extended value is read from the number's text, whatever the C locale's decimal
// point: texts GMP takes or rejects in the C locale read the same with a comma.
TEST_F(MpfTest, TextsReadTheSameWhereTheDecimalPointIsAComma) {
  // The list mixes texts that read with texts that are rejected: an '@' exponent, trailing and
  // inner blanks, a bare point, a dangling exponent and a long digit string.
  const char* const texts[] = {"1.5e3",  "  -0.25",    "0.1",   "1.",   ".5",
                               "-.5E-2", "12.5 ",      "1.5@2", "1.5e", "1,5",
                               ".",      "-1.2 5e+ 1", "7",     "1e5",  "3.1415926535897932384626433832795"};
  std::vector<std::string> inC;
  std::vector<long double> extendedInC;
  for (const char* text : texts) {
    inC.push_back(mpf(std::string(text)).toString());
    extendedInC.push_back(mpf(std::string(text)).toExtended());
  }
  // Checks that the C-locale readings are sane first, since equal results under the comma locale
  // would otherwise prove nothing.
  ASSERT_EQ(inC[0], "1.5e+3");
  const CommaLocale comma;
  // The comparisons below run while `comma` is alive; if comma.there is false, the test skips.
  if (!comma.there) GTEST_SKIP() << "no locale with a decimal comma";
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(mpf(std::string(texts[i])).toString(), inC[i]) << '"' << texts[i] << '"';
    EXPECT_EQ(mpf(std::string(texts[i])).toExtended(), extendedInC[i]) << '"' << texts[i] << '"';
  }
}

// GMP crashes on exponents beyond its exponent type; such texts read as 0 like the texts it rejects.
TEST_F(MpfTest, ExponentsBeyondTheBoundReadAsZero) {
  // The cases show a decimal exponent of up to bound reads, while bound + 1 reads as zero.
  const long long bound = std::numeric_limits<mp_exp_t>::max() / 4;
  const std::string b = std::to_string(bound);
  const std::string b1 = std::to_string(bound + 1);
  auto minus = [](long long n) { return std::to_string(n); };
  // There are 30 digits, so the leading digit sits at 10^29: with e+(bound-29) it lands at
  // 10^bound and is kept, while bound-28 puts it at 10^(bound+1). "0.000" moves the leading digit
  // to 10^-4, which is why the cases use bound-4.
  const std::string digits30 = "123456789012345678901234567891";
  const struct {
    std::string given;
    std::string text;
  } cases[] = {
      {"1e-9999999999999999999", "0.e-1"},
      {"15e-320999099990999099999999", "0.e-1"},
      {"-1e+99999999999999999999999999999999", "0.e-1"},
      {"0e-99999999999999999999", "0.e-1"},
      {"1e+" + b, "1.e+" + b},
      {"1e+" + b1, "0.e-1"},
      {"-1e-" + b, "-1.e-" + b},
      {"-1e-" + b1, "0.e-1"},
      {"1@" + b, "1.e+" + b},
      {"1@" + b1, "0.e-1"},
      // The first significant digit counts, wherever the point stands.
      {digits30 + "e+" + minus(bound - 29), "1.23456789012345678901234567891e+" + b},
      {digits30 + "e+" + minus(bound - 28), "0.e-1"},
      {"-0.000" + digits30 + "e-" + minus(bound - 4), "-1.23456789012345678901234567891e-" + b},
      {"-0.000" + digits30 + "e-" + minus(bound - 3), "0.e-1"},
      {"0.000" + digits30 + "e+" + b, "1.23456789012345678901234567891e+" + minus(bound - 4)},
      {"0.000" + digits30 + "e+" + b1, "0.e-1"},     // and so does the exponent as written
      {"  -1 0e+" + minus(bound - 1), "-1.e+" + b},  // GMP skips blanks among the digits
      {"1e+00000000000000000000000000000005", "1.e+5"},
  };
  for (const auto& c : cases) EXPECT_EQ(mpf(c.given).toString(), c.text) << '"' << c.given << '"';
}

TEST_F(MpfTest, Arithmetic) {
  const mpf two(2);
  EXPECT_EQ(two.mulSi(-3)->toString(), "-6.e+0");
  EXPECT_EQ(two.mulSi(0)->toString(), "0.e-1");
  // INT_MIN is compared against -(2147483647 + 1), built from unsigned values, so the most
  // negative int must keep its full magnitude.
  EXPECT_EQ(mpf(1).mulSi(INT_MIN)->compare(*mpf(2147483647u).operator+(1u)->neg()), 0);
  EXPECT_EQ(mpf(7).operator/(2u)->toString(), "3.5e+0");
  // The operand order is reversed: uiSub(5) gives 5 - 2 and uiDiv(1) gives 1 / 2.
  EXPECT_EQ(two.uiSub(5)->toString(), "3.e+0");
  EXPECT_EQ(two.uiDiv(1)->toString(), "5.e-1");
  EXPECT_EQ(mpf(-9).abs()->sqrt()->toString(), "3.e+0");
  EXPECT_EQ(gmpp::sqrtUi(16)->toString(), "4.e+0");
  EXPECT_EQ(mpf(-2.5).floor()->toString(), "-3.e+0");
  EXPECT_EQ(mpf(-2.5).ceil()->toString(), "-2.e+0");
  EXPECT_EQ(mpf(-2.5).trunc()->toString(), "-2.e+0");
  // 3 · 2^4 / 2^1 = 24.
  EXPECT_EQ(mpf(3).mul2exp(4)->div2exp(1)->toString(), "2.4e+1");
  EXPECT_EQ((*(mpf(1.5) * mpf(4)) - mpf(0.5))->toString(), "5.5e+0");
}

// A binary operator returns a new value and leaves the left operand as it was.
TEST_F(MpfTest, OperandsStayAsTheyWere) {
  const mpf a(5);
  const auto sum = a + mpf(1);
  EXPECT_EQ(a.toString(), "5.e+0");
  EXPECT_EQ(sum->toString(), "6.e+0");
}

TEST_F(MpfTest, TextIsReadAtFullPrecisionWhileTheDoubleIsRounded) {
  // The double 0.1 lies slightly above one tenth, while the 768-bit reading of "0.1" lies closer
  // to it, so the text compares lower.
  EXPECT_LT(mpf(std::string("0.1")).compare(mpf(0.1)), 0);
  EXPECT_EQ((mpf(1) / mpf(3))->compare(*mpf(1u).operator/(3u)), 0);
}

TEST_F(MpfTest, PrecisionFollowsGmpLimbs) {
  // GMP keeps max(53, P) bits plus one spare limb and reports the limbs beyond that spare one.
  const unsigned limb = GMP_NUMB_BITS;
  const struct {
    int bits;
    unsigned reported;
  } cases[] = {{1, 64}, {768, 768}, {767, 768}, {769, 768 + limb}, {1000, 1024}};
  for (const auto& c : cases) {
    gmpp::precisionBits = c.bits;
    EXPECT_EQ(mpf().getPrec(), c.reported) << c.bits;
  }
  gmpp::precisionBits = 768;
  EXPECT_EQ(mpf().getPrecDigits(), 232u);
  mpf n(1);
  n.setPrecDigits(232);  // 770 bits
  EXPECT_EQ(n.getPrec(), 768 + limb);
  // The extra limb gives 832 bits, or 800 with 32-bit limbs, which report 251 and 241 digits.
  EXPECT_EQ(n.getPrecDigits(), limb == 32 ? 241u : 251u);
}

TEST_F(MpfTest, ResultsTakeTheProgramPrecision) {
  // `small` keeps its 64 bits; the sum takes the precision in force when it is computed, not its
  // operands' precision.
  gmpp::precisionBits = 64;
  const mpf small(3);
  gmpp::precisionBits = 1024;
  EXPECT_EQ((small + small)->getPrec(), 1024u);
}

TEST_F(MpfTest, UnsetPrecisionGivesGmpDefault) {
  // A negative setting leaves GMP's default, which reports 64 bits.
  gmpp::precisionBits = -1;
  EXPECT_EQ(mpf(1).getPrec(), 64u);
}

}  // namespace
