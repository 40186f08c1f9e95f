// The one place where the framework (and the viewer) reaches the Windows API.
#pragma once

// A Unicode program: the platform's unsuffixed names (IDC_ARROW, MAKEINTRESOURCE, ...) take the wide form.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
