// A violated precondition of the program's own code: it stops the program at once.
#pragma once

[[noreturn]] void programmingError(const char* what);
