// The shell's window classes, made known to the window manager at layer start.
#include "core/SystemClasses.h"
#include "shell/FileDialog.h"
#include "shell/FileList.h"
#include "shell/MenuTracker.h"
#include "shell/MessageBox.h"

namespace platform {

void registerShellClasses() {
  MenuTracker::registerClass();
  MessageBox::registerClass();
  FileList::registerClass();
  FileDialog::registerClass();
}

}  // namespace platform
