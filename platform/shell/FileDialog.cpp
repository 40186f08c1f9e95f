// The open and save dialogs: their windows, the name field, the list and the answer.
#include "shell/FileDialog.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "shell/FileList.h"
#include "shell/ModalLoop.h"
#include "base/Text.h"

namespace platform {
namespace {

// Client-area layout in pixels: createControls places every control from these, so the bottom rows
// follow clientHeight.
constexpr int clientWidth = 460;
constexpr int clientHeight = 330;
constexpr int margin = 10;
constexpr int rowHeight = 23;
constexpr int labelWidth = 90;
constexpr int buttonWidth = 80;

// The code CommDlgExtendedError returns. runFileDialog resets it to zero on each call, so it only
// describes the latest open or save request.
DWORD lastError = 0;

bool sizeAccepted(DWORD size) {
  // Our layout, the one without the reserved fields, and the 32-bit figures of both.
  return size == sizeof(OPENFILENAMEW) || size == OPENFILENAME_SIZE_VERSION_400W || size == 76 || size == 88;
}

// The caller's text up to its NUL, read no further than `limit` units.
std::u16string boundedText(const char16_t* text, DWORD limit) {
  // A null buffer gives empty text and is never read.
  if (!text) return {};
  size_t length = 0;
  while (length < limit && text[length]) ++length;
  // Example: a limit of 4 over a buffer with no NUL yields its first four units, while a NUL at
  // index 2 yields two.
  return std::u16string(text, length);
}

// Picks the folder the dialog opens in. The order is the caller's initial folder if it is a
// directory, then the folder part of the initial name, then the process's current folder, and the
// root when even that fails.
std::filesystem::path startFolder(const OPENFILENAMEW& request, const std::u16string& initialName) {
  std::error_code error;
  if (request.lpstrInitialDir) {
    std::filesystem::path folder(toUtf8(request.lpstrInitialDir));
    if (std::filesystem::is_directory(folder, error)) return std::filesystem::absolute(folder, error);
  }
  // Example: an initial name of "docs/a.txt" opens in docs when that folder exists. A bare "a.txt"
  // has no parent path and falls through to the current folder.
  std::filesystem::path initial(toUtf8(initialName));
  if (initial.has_parent_path() && std::filesystem::is_directory(initial.parent_path(), error))
    return std::filesystem::absolute(initial.parent_path(), error);
  // Only current_path's own result decides the root fallback, since it overwrites whatever the
  // earlier checks left in error.
  std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path("/") : here;
}

// Any error while checking counts as not existing, so the checks in confirm never throw.
bool pathExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

// The view is built from the filter and the start folder right away, so a listing exists before
// createControls shows it. With no title given, the saving flag picks "Save As" or "Open".
FileDialog::FileDialog(OPENFILENAMEW& request, bool saving)
    : request(request),
      saving(saving),
      title(request.lpstrTitle ? request.lpstrTitle : saving ? u"Save As" : u"Open"),
      view(request.lpstrFilter, request.nFilterIndex,
           startFolder(request, boundedText(request.lpstrFile, request.nMaxFile))) {}

// The window of the innermost dialog between Windows::opened and Windows::closed in run; nullptr
// when none is open.
HWND FileDialog::current() {
  FileDialog* dialog = Windows::innermost();
  return dialog ? dialog->window : nullptr;
}

std::u16string FileDialog::shownFolder() {
  FileDialog* dialog = Windows::innermost();
  return dialog ? toUtf16(dialog->view.folder().string()) : std::u16string();
}

// With no dialog open this returns a static empty vector, so the reference is never dangling. A
// dialog's contents change whenever its view refreshes.
const std::vector<FolderEntry>& FileDialog::shownEntries() {
  static const std::vector<FolderEntry> none;
  FileDialog* dialog = Windows::innermost();
  return dialog ? dialog->view.entries() : none;
}

// Creates the window centred over the owner, or the screen when there is none, and fills it. It
// then blocks in ModalLoop until done is set by Cancel, by closing, or by a confirmed name.
std::optional<std::filesystem::path> FileDialog::run() {
  ModalLoop loop(request.hwndOwner);
  RECT outer{0, 0, clientWidth, clientHeight};
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Grows the rectangle from the wanted client size to the outer window size, so the client area
  // stays 460 by 330 whatever the frame takes.
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (loop.owner()) GetWindowRect(loop.owner(), &area);
  // Centring: x = left + (area width − window width) / 2. For example, an 800-wide area and a
  // 480-wide window start at left + 160.
  window = CreateWindowExW(WS_EX_DLGMODALFRAME, className, title.c_str(), style,
                           area.left + (area.right - area.left - width) / 2,
                           area.top + (area.bottom - area.top - height) / 2, width, height, loop.owner(), nullptr,
                           nullptr, this);
  if (!window) {
    // Nothing was shown, so the caller gets FALSE with CDERR_INITIALIZATION.
    lastError = CDERR_INITIALIZATION;
    return std::nullopt;
  }
  createControls();
  // opened and closed bracket the loop, so current, shownFolder and shownEntries see this dialog
  // only while it runs.
  Windows::opened(this);
  loop.run(window, done);
  Windows::closed(this);
  // Only confirm sets chosen, so Cancel or closing the window returns nullopt.
  return chosen;
}

void FileDialog::createControls() {
  int right = clientWidth - margin;
  int buttonLeft = right - buttonWidth;
  int fieldLeft = margin + labelWidth;
  // Two rows stacked at the bottom, the name row a row plus 6 pixels above the type row. With 330,
  // 10 and 23: nameTop = 330 − 10 − 46 − 6 = 268 and typeTop = 297.
  int nameTop = clientHeight - margin - 2 * rowHeight - 6;
  int typeTop = clientHeight - margin - rowHeight;

  createControl(window, u"STATIC", u"Look in:", SS_LEFT, -1, {margin, margin + 3, fieldLeft, margin + rowHeight});
  folderLabel = createControl(window, u"STATIC", u"", SS_LEFT, folderId, {fieldLeft, margin + 3, right, margin + rowHeight});
  // The list fills the space between the look-in row and 8 pixels above the name row.
  list = createControl(window, FileList::className, u"", WS_TABSTOP, listId,
                       {margin, margin + rowHeight + 4, right, nameTop - 8});
  createControl(window, u"STATIC", u"File name:", SS_LEFT, -1, {margin, nameTop + 3, fieldLeft, nameTop + rowHeight});
  nameField = createControl(window, u"EDIT", boundedText(request.lpstrFile, request.nMaxFile).c_str(),
                            WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, nameId,
                            {fieldLeft, nameTop, buttonLeft - 8, nameTop + rowHeight});
  // A name given with its folder opens in that folder, showing only the name.
  std::filesystem::path initial(toUtf8(boundedText(request.lpstrFile, request.nMaxFile)));
  if (initial.has_parent_path()) SetWindowTextW(nameField, toUtf16(initial.filename().string()).c_str());
  // The Open or Save button carries IDOK and the default style, so Enter reaches onMessage as
  // IDOK.
  createControl(window, u"BUTTON", saving ? u"Save" : u"Open", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
                {buttonLeft, nameTop, right, nameTop + rowHeight});
  // The type row appears only when the filter gave at least one type. Cancel keeps its place
  // either way.
  if (const FileType* type = view.chosenType()) {
    createControl(window, u"STATIC", saving ? u"Save as type:" : u"Files of type:", SS_LEFT, -1,
                  {margin, typeTop + 3, fieldLeft, typeTop + rowHeight});
    createControl(window, u"STATIC", type->description.c_str(), SS_LEFT, typeId,
                  {fieldLeft, typeTop + 3, buttonLeft - 8, typeTop + rowHeight});
  }
  createControl(window, u"BUTTON", u"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
                {buttonLeft, typeTop, right, typeTop + rowHeight});
  // Focusing the name field and selecting all of it lets typing replace the initial name at once.
  showFolder();
  SetFocus(nameField);
  SendMessageW(nameField, EM_SETSEL, 0, -1);
}

// Rereads the folder before showing it, so the label and the list match the current listing.
// setEntries also clears the selection and the scroll position.
void FileDialog::showFolder() {
  view.refresh();
  SetWindowTextW(folderLabel, toUtf16(view.folder().string()).c_str());
  FileList::setEntries(list, &view.entries());
}

// Reads into a buffer one unit longer to hold the NUL, then trims to the count GetWindowTextW
// actually copied.
std::u16string FileDialog::typedName() const {
  int length = GetWindowTextLengthW(nameField);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(nameField, text.data(), length + 1)));
  return text;
}

// True only for the Yes button. Any other answer, including closing the box, counts as no.
bool FileDialog::ask(const std::u16string& question, UINT type) const {
  return MessageBoxW(window, question.c_str(), title.c_str(), type) == IDYES;
}

// Indices out of range, including −1 for no selection, do nothing. A folder entry, ".." included,
// is entered and relisted. A file entry is put in the name field and confirmed as if typed.
void FileDialog::activateEntry(int index) {
  if (index < 0 || static_cast<size_t>(index) >= view.entries().size()) return;
  const FolderEntry& entry = view.entries()[static_cast<size_t>(index)];
  if (entry.isFolder) {
    view.enter(view.folder() / toUtf8(entry.name));
    showFolder();
    return;
  }
  SetWindowTextW(nameField, entry.name.c_str());
  confirm();
}

// Checks run in order, and a failing check returns with the dialog still open. An empty field
// enters a selected folder, and a typed folder is entered with the field cleared. Otherwise the
// default extension is added, existence is checked as the flags ask, and overwriting is confirmed.
// Only when all of these pass are chosen and done set.
void FileDialog::confirm() {
  std::u16string typed = typedName();
  if (typed.empty()) {
    int index = FileList::selection(list);
    if (index >= 0 && view.entries()[static_cast<size_t>(index)].isFolder) activateEntry(index);
    return;
  }
  std::filesystem::path path = view.resolve(typed);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    view.enter(path);
    showFolder();
    SetWindowTextW(nameField, u"");
    return;
  }
  // Added only when the name has no extension: "report" with "txt" becomes "report.txt", while
  // "report.csv" stays as it is.
  if (request.lpstrDefExt && *request.lpstrDefExt && !path.has_extension()) {
    path += '.';
    path += toUtf8(request.lpstrDefExt);
  }
  std::u16string shown = toUtf16(path.filename().string());
  if ((request.Flags & OFN_FILEMUSTEXIST) && !pathExists(path)) {
    MessageBoxW(window, (shown + u"\nFile not found.\nCheck the file name and try again.").c_str(), title.c_str(),
                MB_OK | MB_ICONWARNING);
    return;
  }
  if ((request.Flags & OFN_PATHMUSTEXIST) && !std::filesystem::is_directory(path.parent_path(), error)) {
    MessageBoxW(window, (shown + u"\nThe folder does not exist.\nCheck the path and try again.").c_str(),
                title.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  // Answering No keeps the dialog open with the name unchanged.
  if (saving && (request.Flags & OFN_OVERWRITEPROMPT) && pathExists(path) &&
      !ask(shown + u" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING))
    return;
  chosen = path;
  done = true;
}

// Every WM_COMMAND is handled here and returns 0. Other messages not caught here go to
// DefDlgProcW.
LRESULT FileDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    int id = LOWORD(wParam);
    if (id == IDOK) {
      // Enter on a folder in the list enters it rather than confirming the typed name.
      int index = FileList::selection(list);
      if (GetFocus() == list && index >= 0 && view.entries()[static_cast<size_t>(index)].isFolder)
        activateEntry(index);
      else
        confirm();
    } else if (id == IDCANCEL) {
      done = true;
    } else if (id == listId && HIWORD(wParam) == FileList::selectionChanged) {
      int index = FileList::selection(list);
      if (index >= 0 && !view.entries()[static_cast<size_t>(index)].isFolder)
        SetWindowTextW(nameField, view.entries()[static_cast<size_t>(index)].name.c_str());
    } else if (id == listId && HIWORD(wParam) == FileList::activated) {
      activateEntry(FileList::selection(list));
    }
    return 0;
  }
  // Closing from the caption acts as Cancel: done is set while chosen stays empty.
  if (message == WM_CLOSE) {
    done = true;
    return 0;
  }
  // If the window is destroyed before done was set, wakeModalLoop is called so the loop waiting in
  // run is not left waiting.
  if (message == WM_DESTROY && !done) wakeModalLoop();
  return DefDlgProcW(window, message, wParam, lParam);
}

void FileDialog::registerClass() { Windows::registerClass(className); }

namespace {

// Validates the request, runs the dialog and writes the answer into the caller's structure. Each
// failure sets lastError before returning FALSE, while a cancel returns FALSE with lastError still
// 0.
BOOL runFileDialog(LPOPENFILENAMEW request, bool saving) {
  lastError = 0;
  if (!request || !sizeAccepted(request->lStructSize)) {
    lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // A null or empty file buffer, or an owner handle that is not a window, fails before any window
  // is made.
  if (!request->lpstrFile || request->nMaxFile == 0 || (request->hwndOwner && !IsWindow(request->hwndOwner))) {
    lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  std::optional<std::filesystem::path> chosen = FileDialog(*request, saving).run();
  if (!chosen) return FALSE;
  std::u16string full = toUtf16(chosen->string());
  if (full.size() + 1 > request->nMaxFile) {
    // The caller's buffer is left as it was: a truncated path must never be taken for the chosen one.
    lastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::copy(full.begin(), full.end(), request->lpstrFile);
  request->lpstrFile[full.size()] = u'\0';
  // Offsets count UTF-16 units and split on '/'. For "/home/u/notes.txt", nFileOffset is 8 and
  // nFileExtension is 14, just past the dot. A dot only in a folder, as in "/a.b/c", or a leading
  // dot, as in ".rc", gives 0.
  size_t slash = full.rfind(u'/');
  size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
  size_t dot = full.rfind(u'.');
  request->nFileOffset = static_cast<WORD>(nameStart);
  request->nFileExtension = static_cast<WORD>(dot != std::u16string::npos && dot > nameStart ? dot + 1 : 0);
  // The bare name is copied only when it fits together with its NUL. Otherwise lpstrFileTitle is
  // left untouched and the call still succeeds.
  if (request->lpstrFileTitle && request->nMaxFileTitle > full.size() - nameStart) {
    std::copy(full.begin() + static_cast<std::ptrdiff_t>(nameStart), full.end(), request->lpstrFileTitle);
    request->lpstrFileTitle[full.size() - nameStart] = u'\0';
  }
  // Unless OFN_NOCHANGEDIR is set, the process's current folder becomes the chosen file's folder.
  // A failure to change it is ignored.
  if (!(request->Flags & OFN_NOCHANGEDIR)) {
    std::error_code error;
    std::filesystem::current_path(chosen->parent_path(), error);
  }
  return TRUE;
}

}  // namespace
}  // namespace platform

// Both entry points share runFileDialog and differ only in the saving flag.
BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW request) { return platform::runFileDialog(request, true); }
BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW request) { return platform::runFileDialog(request, false); }
// Returns the code left by the latest open or save call.
DWORD WINAPI CommDlgExtendedError() { return platform::lastError; }
