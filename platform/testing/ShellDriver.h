// The test as the user of menus, message boxes and file dialogs. Each action gives real input through the
// Driver; call them from a step (Driver::then) while the box, dialog or menu is open.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "testing/Driver.h"

namespace platform::testing {

// The innermost open message box (null when none); its caption is Driver::text(box).
HWND openMessageBox();
std::string messageBoxText(HWND box);
// Clicks the box's button with that id (IDOK, IDYES, IDNO ...); false when the box has none.
bool pressMessageBoxButton(Driver& driver, int id);

// The open file dialog (null when none) and what it shows.
HWND openFileDialog();
std::string fileDialogFolder();
std::string fileDialogType();  // the filter's description; empty when no type is shown
std::vector<std::string> fileDialogEntries();  // folders end in '/'
// Replaces the name field's text by typing `name`.
void fillFileDialog(Driver& driver, std::string_view name);
void confirmFileDialog(Driver& driver);  // the Save/Open button
void cancelFileDialog(Driver& driver);
// Double-clicks the entry shown as `name` (a folder without its '/'); false when it is not listed.
bool openFileDialogEntry(Driver& driver, std::string_view name);

// Clicks the bar entry `barText` of `window`, then (once the popup is open) the item `itemText`.
void chooseMenuItem(Driver& driver, HWND window, std::string_view barText, std::string_view itemText);
// Clicks the bar entry; false when the bar has no such entry.
bool clickMenuBar(Driver& driver, HWND window, std::string_view barText);
// Clicks an item of the innermost open popup; false when it has none of that text.
bool clickMenuItem(Driver& driver, std::string_view itemText);
// The texts of the open popups' items, innermost popup last; empty when no menu is open.
std::vector<std::vector<std::string>> openMenus();
// The greyed items of the innermost open popup.
std::vector<std::string> greyedMenuItems();

}  // namespace platform::testing
