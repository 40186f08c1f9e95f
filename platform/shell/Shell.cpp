// What the shell hands core when the layer starts: its window classes and the menu bar.
#include "shell/Shell.h"

#include "shell/FileDialog.h"
#include "shell/FileList.h"
#include "shell/MenuTracker.h"
#include "shell/MessageBox.h"

namespace platform {

void shell::start(UpperFloors& floors) {
  floors.registerShellClasses = [] {
    MenuTracker::registerClass();
    MessageBox::registerClass();
    FileList::registerClass();
    FileDialog::registerClass();
  };
  floors.paintMenuBar = MenuTracker::paintBar;
  floors.trackMenuBar = [](HWND window, POINT screenPoint) { MenuTracker::track(window, &screenPoint); };
  floors.endMenu = MenuTracker::end;
  floors.activateMenuBarByKey = [](HWND window) { MenuTracker::track(window, nullptr); };
  floors.destroyMenu = DestroyMenu;
  floors.trackContextMenu = MenuTracker::trackContextMenu;
}

}  // namespace platform
