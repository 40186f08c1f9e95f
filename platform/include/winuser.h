// user32: classes, windows, procedures, messages, the queue, input, focus, painting.
#pragma once

#include "windef.h"
