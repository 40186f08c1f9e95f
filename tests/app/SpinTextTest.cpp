// Typed texts in every kind of field: what the field shows once it has taken the text is what reaches the
// engine, the colouring and the new canvas.
#include <gtest/gtest.h>

#include <iterator>
#include <tuple>
#include <vector>

#include "Coloring.h"
#include "Mandelbrot.h"
#include "ViewerFixture.h"

namespace {

using S = SubPanel1;

// What each field shows after taking the text: a decimal field its number, an integer field its integer.
// A refused text leaves every field at its value.
struct Row {
  const char* typed;
  const char* zoom = nullptr;       // 0.1 to 1e200
  const char* ox = nullptr;         // -5 to 5
  const char* maxCount = nullptr;   // 100 to 100000
  const char* colorStep = nullptr;  // 1 to 1500
  const char* width = nullptr;      // 128 to 16384, offered as 640
};

const Row taken[] = {
    {"+25", "25", "5", "100", "25", "128"},
    {"+0.5", "0.5", "0.5", "100", "1", "128"},
    {"+2500", "2500", "5", "2500", "1500", "2500"},
    {"-0.25", "0.1", "-0.25", "100", "1", "128"},
    {" 0.25\t", "0.25", "0.25", "100", "1", "128"},
    {"1e3", "1000", "5", "1000", "1000", "1000"},
    {"2e1", "20", "5", "100", "20", "128"},
    {"1E-1", "0.1", "0.1", "100", "1", "128"},
    {"10.9", "10.9", "5", "100", "11", "128"},
    {"300.5", "300.5", "5", "301", "301", "301"},  // halves go away from zero
    {"200.7", "200.7", "5", "201", "201", "201"},
    {".5e3", "500", "5", "500", "500", "500"},
    {"1e+400", "1e200", "5", "100000", "1500", "16384"},
    {"1e+99999999999999999999", "1e200", "5", "100000", "1500", "16384"},
    {"-1e+99999999999999999999", "0.1", "-5", "100", "1", "128"},
    {"1e-99999999999999999999", "0.1", "1e-100000000", "100", "1", "128"},  // as tiny as the numbers go
    {"0e+99999999999999999999", "0.1", "0", "100", "1", "128"},
};
// "\xef\xbc\x92\xef\xbc\x95" is 25 in full-width digits; the last is an emptied field.
const char* const refused[] = {"inf",   "-inf",  "nan", "3+4i",  "25u",    "0.1f",
                               "1,000", "0x10",  "+",   "-",     ".",      "1e",
                               "1e+",   "1 000", "+-1", "1.2.3", "1e5e+3", "\xef\xbc\x92\xef\xbc\x95",
                               ""};

std::vector<Row> rows() {
  std::vector<Row> all(std::begin(taken), std::end(taken));
  for (const char* text : refused) all.push_back({text});
  return all;
}

class TypedTextTest : public ViewerTest {
 protected:
  // Replaces the field's text by typing and leaves it for another field.
  void enter(UINT id, const std::string& text) {
    const HWND edit = editOf(id);
    driver.click(edit);
    driver.pump();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    driver.key(VK_DELETE);
    driver.type(text);
    driver.click(editOf(id == S::MAXCOUNT ? S::COLORSTEP : S::MAXCOUNT));
    driver.pump();
  }
};

std::string decimalShown(const char* number) { return gmpp::mpf(std::string(number)).toString(); }

TEST_F(TypedTextTest, StripFieldsShowWhatTheyGive) {
  ASSERT_EQ(panel().newCanvas(16, 16), 0);
  driver.click(control(S::USEMPFR));  // the arbitrary-precision path takes the fields' numbers themselves
  driver.pump();
  for (const Row& row : rows()) {
    SCOPED_TRACE('"' + std::string(row.typed) + '"');
    const int beeps = driver.beeps();
    for (auto [id, expected, decimal] :
         {std::tuple{S::ZOOM, row.zoom, true}, std::tuple{S::OX, row.ox, true},
          std::tuple{S::MAXCOUNT, row.maxCount, false}, std::tuple{S::COLORSTEP, row.colorStep, false}}) {
      const std::string before = editText(id);
      enter(id, row.typed);
      const std::string shown = !expected ? before : decimal ? decimalShown(expected) : expected;
      EXPECT_EQ(editText(id), shown) << "field " << id;
    }
    EXPECT_EQ(driver.beeps() - beeps, row.zoom ? 0 : 4) << "each refusal beeps";
    EXPECT_EQ(std::to_string(panel().coloring->getStep()), editText(S::COLORSTEP));
    recalc();
    EXPECT_EQ(panel().engine->zoom->toString(), editText(S::ZOOM));
    EXPECT_EQ(panel().engine->centerX->toString(), editText(S::OX));
    EXPECT_EQ(std::to_string(panel().engine->getCanvas().maxCount), editText(S::MAXCOUNT));
  }
}

TEST_F(TypedTextTest, NewCanvasWidthIsTheOneShown) {
  for (const Row& row : rows()) {
    SCOPED_TRACE('"' + std::string(row.typed) + '"');
    std::string shown;
    driver.then([&] { platform::testing::chooseMenuItem(driver, window->getHwnd(), "File", "New"); });
    HWND widthEdit = nullptr, heightEdit = nullptr;
    driver.then([&] {
      const HWND dialog = driver.find("NewCanvas");
      ASSERT_NE(dialog, nullptr);
      widthEdit = GetDlgItem(driver.find("spinWidth", std::nullopt, dialog), Spin::TEXTBOX);
      heightEdit = GetDlgItem(driver.find("spinHeight", std::nullopt, dialog), Spin::TEXTBOX);
      driver.click(widthEdit);
    });
    driver.then([&] {
      SendMessageW(widthEdit, EM_SETSEL, 0, -1);
      driver.key(VK_DELETE);
      driver.type(row.typed);
      driver.click(heightEdit);  // the width is taken
    });
    driver.then([&] {
      shown = windowText(widthEdit);
      SendMessageW(heightEdit, EM_SETSEL, 0, -1);
      driver.type("128");  // keeps the largest canvas small
      driver.click(driver.find("Button", "OK", driver.find("NewCanvas")));
    });
    driver.pump();
    EXPECT_EQ(shown, row.width ? row.width : "640");
    EXPECT_EQ(std::to_string(picture().getImageWidth()), shown);
  }
}

}  // namespace
