// comctl32: common-control set-up, status bar, up-down, tooltip, rebar, tool bar.
#pragma once

#include <windows.h>
