// Root of every window object: its class record, its window, and the two procedures through which
// the platform reaches the object.
//
// Every window call, the framework's and the platform's, runs on the GUI thread: the one that runs the
// message loop. The bindings of windows to objects and a handler's pending exception are its alone, so
// nothing here takes a lock.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TextConversion.h"
#include "Win32Api.h"

LRESULT CALLBACK classWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// An exception raised by a handler is kept at the framework's procedures (it must not unwind through
// the platform's frames) and raised again here, once the platform call that ran the handler returned.
void rethrowWindowException();

// The result of a platform call that may have run handlers, passed on once what a handler raised is raised.
template <typename Result>
Result afterHandlers(Result result) {
  rethrowWindowException();
  return result;
}

// Objects are owned through std::shared_ptr (make them with std::make_shared): the map shares them.
class WindowBase : public std::enable_shared_from_this<WindowBase> {
 public:
  explicit WindowBase(std::string title);
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // The object that receives the messages of `hwnd`, or null. A binding keeps its object alive.
  static std::shared_ptr<WindowBase> find(HWND hwnd);
  // Makes `object` receive the messages of `hwnd`. `original`, when given, is the procedure subclassProc
  // hands each message on to once the object has seen it (the window's own, before subclassProc replaced
  // it); without it a procedure bound before stays.
  static void bind(HWND hwnd, std::shared_ptr<WindowBase> object, WNDPROC original = nullptr);
  static void unbind(HWND hwnd);
  static std::vector<HWND> boundWindows();

  virtual int setWindowClass(WNDCLASSEXW windowClass);
  virtual int registerClass();
  virtual int unregisterClass();
  virtual int create(UINT exStyle, UINT style, int x, int y, int width, int height, HWND parent, HMENU id);
  virtual HWND getHwnd();
  virtual HWND getParent();
  virtual HINSTANCE getInstance();
  virtual UINT getId();
  virtual std::string getTitle();
  virtual int setFont(HFONT font);
  virtual LRESULT sendMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT sendMessageTo(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT sendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool setText(const std::string& text);
  virtual WString getTextW();
  virtual std::string getText();
  virtual LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT onMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT onControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT onSubclassMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Sets wc.lpszClassName to a UTF-16 copy of name that lives as long as the object.
  void setClassName(const std::string& name);
  // Destroys the object's window unless it is already gone.
  void destroyWindow();

  WNDCLASSEXW wc{};
  HWND hwnd = nullptr;
  std::string title;
  UINT id = 0;
  bool created = false;

 private:
  friend LRESULT CALLBACK classWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK subclassProc(HWND, UINT, WPARAM, LPARAM);

  struct Binding {
    std::shared_ptr<WindowBase> object;
    WNDPROC original = nullptr;  // subclassed windows only
  };
  static std::map<HWND, Binding>& bindings();

  WString className;
  // A system control keeps its (stale) handle after its window is gone; this flag keeps the
  // destructor from destroying whatever window might later carry the same handle value.
  bool windowGone = false;
};
