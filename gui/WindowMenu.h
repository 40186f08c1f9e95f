// A menu bar built from code. Popups are addressed by their caption, which is unique in the menu.
#pragma once

#include <map>
#include <string>

#include "Win32Api.h"

class WindowMenu {
 public:
  WindowMenu();
  virtual ~WindowMenu() = default;

  virtual int create();
  virtual int addPopup(UINT fType, const std::string& caption, UINT position);
  virtual int addSubPopup(const std::string& parent, UINT fType, const std::string& caption, UINT position);
  virtual int addItem(const std::string& popup, UINT fType, const std::string& text, UINT id);
  virtual int deleteBarItem(UINT id);
  virtual int deleteItem(const std::string& popup, UINT id);
  virtual HMENU getHandle();

 protected:
  HMENU menuBar = nullptr;
  std::map<std::string, HMENU> popups;
  // One record for every insertion; each sets only the fields its mask names.
  MENUITEMINFOW itemInfo{};

 private:
  HMENU popupNamed(const std::string& caption);
  int insertPopup(HMENU target, UINT fType, const std::string& caption, UINT position);
};
