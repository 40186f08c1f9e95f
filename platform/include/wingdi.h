// gdi32, and the user32 drawing calls implemented beside it (FillRect, DrawTextW, system colours).
#pragma once

#include "windef.h"
