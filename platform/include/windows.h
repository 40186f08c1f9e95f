// The Windows API as the system uses it. Each part lives in the header of the room that implements it.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winuser_controls.h"
#include "winuser_shell.h"
