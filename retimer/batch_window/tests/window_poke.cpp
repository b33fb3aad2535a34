// Sets a text in the batch window (or, with --import first, the import window) of a running
// retimer.exe, as typing it would, for the screenshot scripts:
// window_poke [--import] CONTROL-ID TEXT [CONTROL-ID TEXT ...]; a TEXT "!" clicks the button.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    const wchar_t* className = L"TollexRetimerBatch";
    if (argc > 1 && std::wcscmp(argv[1], L"--import") == 0) {
        className = L"TollexRetimerImport";
        first = 2;
    }
    HWND window = nullptr;
    for (int tries = 0; tries < 300 && !window; ++tries) {
        // Shown only once its controls are made.
        window = ::FindWindowW(className, nullptr);
        if (window && !::IsWindowVisible(window))
            window = nullptr;
        if (!window)
            ::Sleep(100);
    }
    if (!window)
        return 1;
    for (int i = first; i + 1 < argc; i += 2) {
        HWND control = ::GetDlgItem(window, static_cast<int>(std::wcstol(argv[i], nullptr, 10)));
        if (!control)
            return 2;
        // An edit box tells its parent of the change itself; a button is clicked.
        if (argv[i + 1][0] == L'!')
            ::SendMessageW(control, BM_CLICK, 0, 0);
        else
            ::SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[i + 1]));
    }
    return 0;
}
