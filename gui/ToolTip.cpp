// The tooltip window and its one tool covering the owner's client area.
#include "ToolTip.h"

#include <cstddef>

#include "CommonControl.h"
#include "WindowBase.h"

// A process-wide counter: each ToolTip gets the next tool id in construction order, starting at 0.
UINT nextToolTipId = 0;

ToolTip::ToolTip() {
  CommonControl();
  // The first version of the record: the control reads nothing past lpszText.
  toolInfo.cbSize = offsetof(TOOLINFOW, lParam);
  // TTF_SUBCLASS lets the control watch the owner's mouse messages itself.
  toolInfo.uFlags = TTF_SUBCLASS;
  toolInfo.uId = nextToolTipId++;
  // Until addTool, the text pointer refers to the empty member string.
  toolInfo.lpszText = toolText.data();
}

int ToolTip::setText(const std::string& newText) {
  text = newText;
  return 0;
}

int ToolTip::create(HWND owner) {
  // A second create does nothing; the recorded owner stays the same.
  if (hwnd) return 0;
  const WString className = toUtf16("tooltips_class32");
  hwnd = CreateWindowExW(0, className.c_str(), nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  rethrowWindowException();
  if (!hwnd) return -1;
  // The owner becomes the tool's window only after the tooltip was made; addTool and updateRect
  // measure its client area.
  toolInfo.hwnd = owner;
  return 0;
}

int ToolTip::addTool() {
  if (!hwnd) return -1;
  // The rectangle is the owner's client area at this moment; after the owner resizes, updateRect
  // must be called.
  GetClientRect(toolInfo.hwnd, &toolInfo.rect);
  // The text is converted here, so a later setText is not shown by this tool. The wide copy lives
  // in a member so the pointer stays valid after the call.
  toolText = toUtf16(text);
  toolInfo.lpszText = toolText.data();
  SendMessageW(hwnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&toolInfo));
  rethrowWindowException();
  return 0;
}

int ToolTip::updateRect() {
  if (!hwnd) return -1;
  GetClientRect(toolInfo.hwnd, &toolInfo.rect);
  // The tool is found by the owner window and uId; only the new rectangle is taken from the
  // record.
  SendMessageW(hwnd, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&toolInfo));
  rethrowWindowException();
  return 0;
}
