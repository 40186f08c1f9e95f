// user32's system controls (BUTTON, EDIT, STATIC, SCROLLBAR) and the standard window scroll bars.
#pragma once

#include "windef.h"
