// user32's menus, dialog manager and message box.
#pragma once

#include "windef.h"
