// comctl32: common-control set-up, status bar, up-down, tooltip, rebar, tool bar.
#pragma once

#include <windows.h>

// Class names, in UTF-8 (WCHAR literals are not written here; convert at the call).
#define UPDOWN_CLASSA "msctls_updown32"
// CreateStatusWindowW makes windows of this class name, so looking up a window by this string
// finds the bars it creates.
#define STATUSCLASSNAMEA "msctls_statusbar32"
#define TOOLTIPS_CLASSA "tooltips_class32"
#define REBARCLASSNAMEA "ReBarWindow32"
#define TOOLBARCLASSNAMEA "ToolbarWindow32"

// ---- Set-up ----

typedef struct tagINITCOMMONCONTROLSEX {
  // By convention, set to sizeof(INITCOMMONCONTROLSEX) before the call.
  DWORD dwSize;
  // An OR of the ICC_ flags below.
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// 0xFF is exactly the OR of the eight flags from 0x01 to 0x80 above it. The date, user-ex and cool
// classes lie above that byte and must be added separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400

// The flagless form takes no record.
void WINAPI InitCommonControls(void);
// Always TRUE (also for dwICC 0); may be called any number of times.
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// ---- Styles shared by the bar controls ----

#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
// CCS_BOTTOM (3) contains the bits of CCS_TOP (1) and CCS_NOMOVEY (2). A bar styled CCS_BOTTOM
// therefore also passes a bit test for CCS_TOP, so compare (style & CCS_BOTTOM) against each value
// with == instead.
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L

// ---- Status bar ----

#define SBARS_SIZEGRIP 0x0100

// Control messages are offsets from WM_USER, and different classes reuse the same numbers. For
// example, TTM_ACTIVATE and TB_ENABLEBUTTON are both WM_USER + 1, so a message's meaning depends
// on the class of the window that receives it.
#define SB_SETTEXTW (WM_USER + 11)
#define SB_GETTEXTLENGTHW (WM_USER + 12)
#define SB_GETTEXTW (WM_USER + 13)

// A "msctls_statusbar32" child of `parent`, already at its height along the parent's bottom edge.
HWND WINAPI CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id);

// ---- Up-down ----

#define UDS_WRAP 0x0001
// Up-down window styles, ORed into the style of the created window.
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080

// Up-down control messages; each is WM_USER plus an offset.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)

// 0U - 721U wraps around in unsigned arithmetic, so the code reads as -721 when stored in a signed
// int. UDN_DELTAPOS is one below that, -722.
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// The NMHDR comes first, so a received NMHDR pointer whose code is UDN_DELTAPOS can be cast to
// this record.
typedef struct tagNMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN;

// ---- Tooltip ----

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02

// Bits for TOOLINFOW.uFlags. With TTF_IDISHWND, uId holds a window handle rather than a numeric
// id.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_SUBCLASS 0x0010

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
// These two messages sit at lower offsets than the add and delete messages. The offsets follow no
// grouping, so check each value separately.
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_POP (WM_USER + 28)

// cbSize selects the record layout. The full size includes lParam and lpReserved;
// TTTOOLINFOW_V1_SIZE stops at lpszText.
typedef struct tagTOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
} TOOLINFOW, *LPTOOLINFOW;

// -1 cast to a pointer is a marker, not a string. Compare lpszText against it before reading the
// text, and never dereference it.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(LONG_PTR)-1)

// The first layout of the record, up to and including lpszText.
#define TTTOOLINFOW_V1_SIZE (offsetof(TOOLINFOW, lpszText) + sizeof(LPWSTR))

// ---- Rebar ----

#define RBS_TOOLTIPS 0x00000100
#define RBS_VARHEIGHT 0x00000200
#define RBS_BANDBORDERS 0x00000400
#define RBS_FIXEDORDER 0x00000800

// Band styles for REBARBANDINFOW.fStyle; they take effect only when fMask includes RBBIM_STYLE.
#define RBBS_BREAK 0x00000001
#define RBBS_FIXEDSIZE 0x00000002
#define RBBS_CHILDEDGE 0x00000004
#define RBBS_HIDDEN 0x00000008
#define RBBS_NOVERT 0x00000010
#define RBBS_FIXEDBMP 0x00000020
#define RBBS_GRIPPERALWAYS 0x00000080
#define RBBS_NOGRIPPER 0x00000100

// Bits for fMask. Each bit marks which REBARBANDINFOW fields the call reads or fills; fields
// without a bit set are ignored.
#define RBBIM_STYLE 0x00000001
#define RBBIM_COLORS 0x00000002
#define RBBIM_TEXT 0x00000004
#define RBBIM_IMAGE 0x00000008
#define RBBIM_CHILD 0x00000010
#define RBBIM_CHILDSIZE 0x00000020
#define RBBIM_SIZE 0x00000040
#define RBBIM_BACKGROUND 0x00000080
#define RBBIM_ID 0x00000100
#define RBBIM_IDEALSIZE 0x00000200
#define RBBIM_LPARAM 0x00000400
#define RBBIM_HEADERSIZE 0x00000800

#define RB_INSERTBANDW (WM_USER + 10)
#define RB_DELETEBAND (WM_USER + 2)
#define RB_GETBANDCOUNT (WM_USER + 12)
#define RB_GETBARHEIGHT (WM_USER + 27)

// The same unsigned wraparound as UDN_FIRST. RBN_HEIGHTCHANGE is RBN_FIRST minus 0, so the two are
// the same code.
#define RBN_FIRST (0U - 831U)
#define RBN_HEIGHTCHANGE (RBN_FIRST - 0)

// cbSize tells which layout the caller passes: sizeof for the full record, or
// REBARBANDINFOW_V6_SIZE for the one without the chevron fields.
typedef struct tagREBARBANDINFOW {
  UINT cbSize;
  UINT fMask;
  UINT fStyle;
  COLORREF clrFore;
  COLORREF clrBack;
  LPWSTR lpText;
  // cch counts WCHARs in lpText.
  UINT cch;
  int iImage;
  HWND hwndChild;
  UINT cxMinChild;
  UINT cyMinChild;
  UINT cx;
  HBITMAP hbmBack;
  UINT wID;
  UINT cyChild;
  UINT cyMaxChild;
  UINT cyIntegral;
  UINT cxIdeal;
  LPARAM lParam;
  UINT cxHeader;
  // The chevron fields are the part past REBARBANDINFOW_V6_SIZE.
  RECT rcChevronLocation;
  UINT uChevronState;
} REBARBANDINFOW, *LPREBARBANDINFOW;
typedef const REBARBANDINFOW* LPCREBARBANDINFOW;

// The layout without the chevron fields.
#define REBARBANDINFOW_V6_SIZE offsetof(REBARBANDINFOW, rcChevronLocation)

// ---- Tool bar ----

typedef struct _TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  // sizeof(void*) - 2 pads the two state bytes so that dwData lands on a pointer boundary. On
  // 64-bit, 4 + 4 + 1 + 1 + 6 puts dwData at 16 and makes the record 32 bytes. On 32-bit, 4 + 4 +
  // 1 + 1 + 2 puts it at 12 and the record is 20 bytes.
  BYTE bReserved[sizeof(void*) - 2];
  DWORD_PTR dwData;
  INT_PTR iString;
} TBBUTTON, *LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

typedef struct tagTBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;
} TBADDBITMAP, *LPTBADDBITMAP;

// -1 cast to a handle is a marker. Put in TBADDBITMAP.hInst, it makes nID pick one of the IDB_STD_
// strips instead of a module resource.
#define HINST_COMMCTRL ((HINSTANCE)(LONG_PTR)-1)
#define IDB_STD_SMALL_COLOR 0
#define IDB_STD_LARGE_COLOR 1

// The standard images' indices.
#define STD_CUT 0
#define STD_COPY 1
#define STD_PASTE 2
#define STD_UNDO 3
#define STD_REDOW 4
#define STD_DELETE 5
#define STD_FILENEW 6
#define STD_FILEOPEN 7
#define STD_FILESAVE 8
#define STD_PRINTPRE 9
#define STD_PROPERTIES 10
#define STD_HELP 11
#define STD_FIND 12
#define STD_REPLACE 13
#define STD_PRINT 14

// Bits for TBBUTTON.fsState.
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08

// TBSTYLE_BUTTON is 0, so it cannot be bit-tested; a button is plain when neither SEP nor CHECK is
// set. The values from 0x0100 up do not fit the BYTE fsStyle and belong in the window style.
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_GETITEMRECT (WM_USER + 29)
// Pass sizeof(TBBUTTON) here before TB_ADDBUTTONSW, so buttons are read with the right record
// stride.
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_ADDBUTTONSW (WM_USER + 68)

// A "ToolbarWindow32" child of `parent` with the images and buttons added; NULL on failure.
// Sizes of 0 take the defaults (16 x 15 images in 23 x 22 buttons).
HWND WINAPI CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE bitmapInstance,
                            UINT_PTR bitmapId, LPCTBBUTTON buttons, int buttonCount, int buttonWidth,
                            int buttonHeight, int bitmapWidth, int bitmapHeight, UINT structSize);
