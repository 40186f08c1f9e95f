// The spin box in a host window: what typing and the arrows do to its value, its text and its reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "Probe.h"
#include "TextConversion.h"
#include "ViewerFixture.h"

namespace {

constexpr UINT SPIN_ID = 42;

class SpinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_shared<Probe>("SpinHost", "SpinHost");  // hosts one spin box, records its commands
    ASSERT_EQ(host->create(0, WS_POPUP | WS_VISIBLE, 10, 10, 300, 40, nullptr, nullptr), 0);
  }
  void TearDown() override {
    DestroyWindow(host->getHwnd());
    driver.pump();
  }

  // A spin box made in the order its users make it; `configure` sets format and range.
  std::shared_ptr<Spin> makeSpin(bool mpfText, const std::function<void(Spin&)>& configure, UINT extraStyle = 0,
                                 UINT id = SPIN_ID) {
    auto spin = std::make_shared<Spin>("TestSpin", "TestSpin", mpfText);
    spin->setStyle(WS_CHILD | WS_VISIBLE | extraStyle);
    spin->setBounds(0, 0, 200, 20);
    configure(*spin);
    spin->setLabel("Label:", 50);
    EXPECT_EQ(host->addChild(spin, id, false, false), 0);
    return spin;
  }
  static HWND edit(Spin& spin) { return GetDlgItem(spin.getHwnd(), Spin::TEXTBOX); }
  static std::string text(Spin& spin) { return windowText(edit(spin)); }
  static void arrow(Spin& spin, int position) {
    SendMessageW(spin.getHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
  }
  static auto sizeRange() {
    return [](Spin& s) {
      s.setFormat("%.0f");
      s.setWholeNumbers(true);
      s.setRange(640, 128, 16384, 1, Spin::ADD);
    };
  }

  // Types into the field and leaves it, as the user does.
  void typeInto(Spin& spin, const std::string& typed) {
    driver.click(edit(spin));
    driver.pump();
    SendMessageW(edit(spin), EM_SETSEL, 0, -1);
    driver.type(typed);
    driver.pump();
    SetFocus(host->getHwnd());
    driver.pump();
  }

  platform::testing::Driver driver;
  std::shared_ptr<Probe> host;
};

TEST_F(SpinTest, WithoutARangeNothingIsHeldAndTheDefaultFormatsShowZero) {
  auto plain = makeSpin(false, [](Spin&) {});
  EXPECT_EQ(text(*plain), "0.000000");
  plain->setValueDouble(1e9);
  EXPECT_EQ(text(*plain), "1000000000.000000");

  auto digits = std::make_shared<Spin>("TestSpin2", "TestSpin", true);
  digits->setStyle(WS_CHILD | WS_VISIBLE);
  digits->setBounds(0, 20, 200, 20);
  ASSERT_EQ(host->addChild(digits, SPIN_ID + 1, false, false), 0);
  EXPECT_EQ(text(*digits), "0.e-1");
  digits->setValueDouble(1);
  EXPECT_EQ(text(*digits), "1.e+0");
  EXPECT_TRUE(host->commands.empty()) << "a value the program sets is not reported";
}

TEST_F(SpinTest, TypedTextIsHeldInRangeShownAndReportedOrRefusedWithABeep) {
  auto spin = makeSpin(false, sizeRange());
  EXPECT_EQ(text(*spin), "640");
  struct Case {
    const char* typed;
    const char* shown;
    bool taken;
  };
  const Case cases[] = {
      {"100000", "16384", true},
      {"5", "128", true},
      {"300.7", "301", true},  // rounded once, shown and held alike
      {"abc", "301", false},   // refused: the value in effect is shown again, nothing reported
      {"1e5", "16384", true},
      {"nan", "16384", false},
      {"300.7", "301", true},
      {"301.0", "301", true},  // taken and reported though nothing changed
      {"15e-320999099990999099999999", "128", true},
      {"-1e+9999999999999999999", "128", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host->commands.clear();
    const int beeps = driver.beeps();
    typeInto(*spin, c.typed);
    EXPECT_EQ(text(*spin), c.shown);
    EXPECT_EQ(spin->getValueReal(), std::stold(c.shown));
    EXPECT_EQ(host->commands, c.taken ? std::vector<WPARAM>{SPIN_ID} : std::vector<WPARAM>{});
    EXPECT_EQ(driver.beeps() - beeps, c.taken ? 0 : 1);
  }
}

// Whole numbers come from the field's flag, whatever its format shows.
TEST_F(SpinTest, AFieldOfWholeNumbersRoundsWhateverItsFormat) {
  auto spin = makeSpin(false, [](Spin& s) {
    s.setFormat("%6.0f");
    s.setWholeNumbers(true);
    s.setRange(640, 128, 16384, 1, Spin::ADD);
  });
  typeInto(*spin, "300.7");
  EXPECT_EQ(text(*spin), "   301");
  EXPECT_EQ(spin->getValueReal(), 301);
}

// What a field shows and what a typed text gives do not change with the C locale's decimal point.
TEST_F(SpinTest, FieldsReadAndShowTheSameWhereTheDecimalPointIsAComma) {
  const CommaLocale comma;
  if (!comma.there) GTEST_SKIP() << "no locale with a decimal comma";
  auto size = makeSpin(false, sizeRange());
  EXPECT_EQ(text(*size), "640");
  typeInto(*size, "300.7");
  EXPECT_EQ(text(*size), "301");
  EXPECT_EQ(size->getValueReal(), 301);
  auto zoom = makeSpin(
      true,
      [](Spin& s) {
        s.setBounds(0, 20, 200, 20);  // below the first
        s.setRangeText("1.0", "0.1", "1.e200", "1.2", Spin::MULTIPLY);
      },
      0, SPIN_ID + 1);
  typeInto(*zoom, "2.5");
  EXPECT_EQ(text(*zoom), "2.5e+0");
  EXPECT_EQ(zoom->getValueReal(), 2.5L);
}

TEST_F(SpinTest, ArrowsStepAddOrMultiplyAndReportEvenAtABound) {
  auto zoom = makeSpin(true, [](Spin& s) { s.setRangeText("1.0", "0.1", "1.e200", "1.2", Spin::MULTIPLY); });
  arrow(*zoom, 49);
  EXPECT_NEAR(static_cast<double>(zoom->getValueReal()), 1.2, 1e-15);
  arrow(*zoom, 51);
  EXPECT_NEAR(static_cast<double>(zoom->getValueReal()), 1.0, 1e-15);
  arrow(*zoom, 45);  // MULTIPLY takes one step however far the arrows moved
  EXPECT_NEAR(static_cast<double>(zoom->getValueReal()), 1.2, 1e-15);
  // Each click reports; from the second on, the edit that the click focused commits first.
  EXPECT_EQ(host->commands, std::vector<WPARAM>(5, SPIN_ID));

  host->commands.clear();
  arrow(*zoom, 50);  // the arrows' release report
  EXPECT_TRUE(host->commands.empty());

  const UINT countId = SPIN_ID + 1;
  auto count = makeSpin(
      false,
      [](Spin& s) {
        s.setFormat("%.0f");
        s.setWholeNumbers(true);
        s.setRange(16300, 128, 16384, 10, Spin::ADD);
      },
      0, countId);
  host->commands.clear();
  arrow(*count, 47);  // three positions: three steps
  EXPECT_EQ(text(*count), "16330");
  arrow(*count, 40);
  EXPECT_EQ(text(*count), "16384");  // held at the bound, and still reported
  EXPECT_EQ(host->commands, (std::vector<WPARAM>{SPIN_ID, countId, countId, countId}));
}

TEST_F(SpinTest, ArrowClickCommitsTheTypedTextFirst) {
  auto spin = makeSpin(false, sizeRange());
  driver.click(edit(*spin));
  driver.pump();
  SendMessageW(edit(*spin), EM_SETSEL, 0, -1);
  driver.type("1000");
  driver.click(GetDlgItem(spin->getHwnd(), Spin::UPDOWN), POINT{6, 3});  // the up arrow
  driver.pump();
  EXPECT_EQ(text(*spin), "1001");
  EXPECT_EQ(host->commands.size(), 2u);  // the commit of the typed text, then the step
}

TEST_F(SpinTest, SetValueHoldsTheBoundItselfAndReportsNothing) {
  auto spin = makeSpin(false, sizeRange());
  auto big = std::make_shared<gmpp::mpf>(99999.0);
  spin->setValue(big);
  EXPECT_EQ(text(*spin), "16384");
  EXPECT_NE(spin->getValue(), big);
  auto inside = std::make_shared<gmpp::mpf>(1000.0);
  spin->setValue(inside);
  EXPECT_EQ(spin->getValue(), inside) << "the very number object is kept";
  EXPECT_TRUE(host->commands.empty());
}

TEST_F(SpinTest, FocusGoesToTheEditWithAllItsTextSelected) {
  auto spin = makeSpin(false, sizeRange(), WS_TABSTOP);
  EXPECT_NE(GetWindowLongW(edit(*spin), GWL_STYLE) & WS_TABSTOP, 0);
  SetFocus(spin->getHwnd());
  EXPECT_EQ(GetFocus(), edit(*spin));
  DWORD start = 1, end = 0;
  SendMessageW(edit(*spin), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);

  auto noStop = makeSpin(false, sizeRange());
  EXPECT_EQ(GetWindowLongW(edit(*noStop), GWL_STYLE) & WS_TABSTOP, 0);
}

}  // namespace
