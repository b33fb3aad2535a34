// A message hook that a test sets on a program under test, which loads this library: it turns
// the registered message "TollexTestDropFiles" posted to a window into WM_DROPFILES with a drop
// made inside that process, as the shell makes one, listing the UTF-16 paths that the test put
// in the shared memory of the same name (a byte count, then the paths, each ending in a zero,
// and one more zero). A drop handle made in another process would mean nothing there.
#include <windows.h>

#include <shlobj.h>

#include <cstring>

extern "C" __declspec(dllexport) LRESULT CALLBACK DropHook(int code, WPARAM wp, LPARAM lp);

namespace {

HGLOBAL MakeDrop() {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, L"TollexTestDropFiles");
    if (!mapping)
        return nullptr;
    HGLOBAL drop = nullptr;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        DWORD bytes = 0;
        std::memcpy(&bytes, view, sizeof bytes);
        drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + bytes);
        if (auto* files = static_cast<DROPFILES*>(drop ? GlobalLock(drop) : nullptr)) {
            files->pFiles = sizeof(DROPFILES);
            files->fWide = TRUE;
            std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES),
                        static_cast<const char*>(view) + sizeof bytes, bytes);
            GlobalUnlock(drop);
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return drop;
}

} // namespace

extern "C" LRESULT CALLBACK DropHook(int code, WPARAM wp, LPARAM lp) {
    static const UINT request = RegisterWindowMessageW(L"TollexTestDropFiles");
    auto* msg = reinterpret_cast<MSG*>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE && msg->message == request) {
        if (HGLOBAL drop = MakeDrop()) {
            msg->message = WM_DROPFILES;
            msg->wParam = reinterpret_cast<WPARAM>(drop);
            msg->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
