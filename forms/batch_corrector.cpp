#include "batch_corrector.h"

#include "application.h"
#include "boxes.h"
#include "module_path.h"
#include "unique_handle.h"
#include "wide_command_line.h"

namespace tollex::forms {
namespace {

WideStartSeam* g_seam = nullptr;

std::wstring FromCodePage(const std::string& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::wstring SystemErrorTextW(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length && buffer)
        text.assign(buffer, length);
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (text.empty()) {
        // Digits by hand: std::to_wstring would bring in the run time's wide printf.
        std::wstring digits;
        do
            digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + code % 10));
        while (code /= 10);
        text = L"错误代码 " + digits;
    }
    return text;
}

DWORD CreateDetached(const WideStartRequest& request) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring line = request.commandLine; // CreateProcessW may write into it
    if (!CreateProcessW(request.program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi))
        return GetLastError();
    // Nothing is waited for or kept.
    win::UniqueKernelHandle process(pi.hProcess);
    win::UniqueKernelHandle thread(pi.hThread);
    return 0;
}

} // namespace

bool AddBatchCorrectorItem(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE); // the window's own copy, destroyed with it
    if (!menu)
        return false;
    return AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) &&
           AppendMenuA(menu, MF_STRING, kBatchCorrectorCommand, kBatchCorrectorItemText);
}

WideStartRequest BatchCorrectorStart(const std::wstring& ownPath,
                                     const std::vector<std::wstring>& paths) {
    WideStartRequest r;
    const std::size_t sep = ownPath.find_last_of(L"\\/");
    // Without its folder the system would look for the bare name in the current folder.
    if (sep != std::wstring::npos)
        r.program = ownPath.substr(0, sep + 1) + kBatchCorrectorFile;
    r.commandLine = BuildCommandLine(r.program.empty() ? kBatchCorrectorFile : r.program, paths);
    return r;
}

void SetWideStartSeam(WideStartSeam* seam) {
    g_seam = seam;
}

DWORD StartBatchCorrector(HWND owner, const std::vector<std::wstring>& paths) {
    const WideStartRequest request = BatchCorrectorStart(win::ModuleFileNameW(), paths);
    DWORD error = ERROR_PATH_NOT_FOUND;
    if (!request.program.empty())
        error = g_seam ? g_seam->Start(request) : CreateDetached(request);
    if (error == 0)
        return 0;
    std::wstring text = L"无法启动程序：\r\n";
    text += request.program.empty() ? kBatchCorrectorFile : request.program;
    text += L"\r\n\r\n";
    text += SystemErrorTextW(error);
    ShowMessageBoxW(owner, text, FromCodePage(Application::Get().Title()), MB_OK | MB_ICONERROR);
    return error;
}

} // namespace tollex::forms
