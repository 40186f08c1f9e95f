// The Windows API as the system uses it; each library's part has a header of its own.
#pragma once

#include "windef.h"
#include "winbase.h"
