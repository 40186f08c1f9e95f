// The viewer as the tests start it: its main window made as the application object makes it, on the
// headless backend, with the program's own windows reached through their handles.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphicFrame.h"
#include "MainPanel.h"
#include "Spin.h"
#include "SubPanel1.h"
#include "myMainWindow.h"

// Dispatches everything waiting, painting included; a quit request is left in the queue.
void pumpMessages();
// Drops a pending WM_QUIT, so that the next test starts with an empty queue.
void dropQuit();

// A press, moves and a release of the left button at client points of a window.
void mouseAt(HWND hwnd, UINT message, int x, int y);

// The window object that the framework bound to a handle.
template <typename T>
std::shared_ptr<T> objectOf(HWND hwnd) {
  auto found = windowObjects.find(hwnd);
  return found == windowObjects.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
}

// What the engine and the colouring make of a view, independently of the viewer's windows.
std::vector<PackedPixel> expectedPicture(int width, int height, const char* x = "0", const char* y = "0",
                                         const char* zoom = "1");

// Types text into an edit box and moves the focus away, as a user leaving the field does.
void typeInto(HWND edit, const std::string& text);

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  MainPanel& panel() { return *window->mainPanel; }
  GraphicFrame& picture() { return *panel().subPanel2->graphicFrame; }
  HWND strip() { return panel().subPanel1->getHwnd(); }
  HWND control(UINT id) { return GetDlgItem(strip(), static_cast<int>(id)); }
  std::shared_ptr<Spin> spin(UINT id) { return objectOf<Spin>(control(id)); }
  HWND editOf(UINT spinId) { return GetDlgItem(control(spinId), Spin::TEXTBOX); }
  std::vector<PackedPixel> bitmapWords();
  std::string editText(UINT spinId);

  std::shared_ptr<myMainWindow> window;
};
