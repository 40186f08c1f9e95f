// The Windows API declarations of the layer. Each part lives in the header named after the folder that
// implements it.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winuser_controls.h"
#include "winuser_shell.h"
