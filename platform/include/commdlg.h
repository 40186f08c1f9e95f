// comdlg32: the open and save file dialogs.
#pragma once

#include <windows.h>
