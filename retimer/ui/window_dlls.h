// The functions of comctl32, ole32 and shell32 that the windows call, each DLL loaded when a
// window first calls into it. Command-line runs never do: linked, the three (with what they
// pull in) were loaded into every run, about 10 MB under Wine. A missing DLL or export makes a
// call fail as the function itself would.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shtypes.h>

namespace tollex::retimer::ui::dll {

// Registers the common-control classes of the windows and their boxes (list view, date-time
// picker, up-down, progress bar), from the comctl32 the program's manifest names (version 6).
bool InitCommonControls();

HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId, void** object);
void CoTaskMemFree(void* memory);

void DragAcceptFiles(HWND window, bool accept);
UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT size);
void DragFinish(HDROP drop);
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, wchar_t** path);

} // namespace tollex::retimer::ui::dll
