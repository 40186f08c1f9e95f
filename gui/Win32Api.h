// The one place where the framework (and the viewer) reaches the Windows API.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
