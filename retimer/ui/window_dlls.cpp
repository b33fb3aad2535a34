#include "retimer/ui/window_dlls.h"

#include "win32/made_once.h"
#include "win32/system_library.h"

#include <commctrl.h>
#include <shlobj.h>

namespace tollex::retimer::ui::dll {

namespace {

using win::SystemLibrary;

constexpr HRESULT kMissing = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

// Each DLL's functions, looked up together the first time one is needed, once even when two
// threads ask, and kept until the program ends.
struct Comctl32 {
    SystemLibrary library{"comctl32.dll", SystemLibrary::Lookup::kSideBySide};
    decltype(&::InitCommonControlsEx) initCommonControlsEx =
        library.Get<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx");
};

struct Ole32 {
    SystemLibrary library{"ole32.dll"};
    decltype(&::CoInitializeEx) coInitializeEx = library.Get<decltype(&::CoInitializeEx)>("CoInitializeEx");
    decltype(&::CoUninitialize) coUninitialize = library.Get<decltype(&::CoUninitialize)>("CoUninitialize");
    decltype(&::CoCreateInstance) coCreateInstance = library.Get<decltype(&::CoCreateInstance)>("CoCreateInstance");
    decltype(&::CoTaskMemFree) coTaskMemFree = library.Get<decltype(&::CoTaskMemFree)>("CoTaskMemFree");
};

struct Shell32 {
    SystemLibrary library{"shell32.dll"};
    decltype(&::DragAcceptFiles) dragAcceptFiles = library.Get<decltype(&::DragAcceptFiles)>("DragAcceptFiles");
    decltype(&::DragQueryFileW) dragQueryFileW = library.Get<decltype(&::DragQueryFileW)>("DragQueryFileW");
    decltype(&::DragFinish) dragFinish = library.Get<decltype(&::DragFinish)>("DragFinish");
    decltype(&::SHGetKnownFolderPath) shGetKnownFolderPath =
        library.Get<decltype(&::SHGetKnownFolderPath)>("SHGetKnownFolderPath");
};

win::MadeOnce<Comctl32> g_comctl32;
const Comctl32& CommonControls() { return g_comctl32.Get(); }

win::MadeOnce<Ole32> g_ole32;
const Ole32& Ole() { return g_ole32.Get(); }

win::MadeOnce<Shell32> g_shell32;
const Shell32& Shell() { return g_shell32.Get(); }

} // namespace

bool InitCommonControls() {
    const INITCOMMONCONTROLSEX classes{static_cast<DWORD>(sizeof classes), ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES |
                                                                               ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS |
                                                                               ICC_STANDARD_CLASSES};
    const auto init = CommonControls().initCommonControlsEx;
    return init && init(&classes);
}

HRESULT CoInitializeEx(void* reserved, DWORD flags) {
    const auto f = Ole().coInitializeEx;
    return f ? f(reserved, flags) : kMissing;
}

void CoUninitialize() {
    if (const auto f = Ole().coUninitialize)
        f();
}

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId, void** object) {
    *object = nullptr;
    const auto f = Ole().coCreateInstance;
    return f ? f(classId, outer, context, interfaceId, object) : kMissing;
}

void CoTaskMemFree(void* memory) {
    if (!memory)
        return;
    if (const auto f = Ole().coTaskMemFree)
        f(memory);
}

void DragAcceptFiles(HWND window, bool accept) {
    if (const auto f = Shell().dragAcceptFiles)
        f(window, accept);
}

UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT size) {
    const auto f = Shell().dragQueryFileW;
    return f ? f(drop, index, name, size) : 0;
}

void DragFinish(HDROP drop) {
    if (const auto f = Shell().dragFinish)
        f(drop);
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, wchar_t** path) {
    *path = nullptr;
    const auto f = Shell().shGetKnownFolderPath;
    return f ? f(folder, flags, token, path) : kMissing;
}

} // namespace tollex::retimer::ui::dll
