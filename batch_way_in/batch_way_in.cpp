/*
 * Builds and runs the start of the batch corrector, and adds the system menu items that lead to
 * it. BatchCorrectorStart only composes the program path and command line, StartBatchCorrector
 * runs that result and reports a failure, and StartImport goes through the same route with one
 * fixed argument.
 */
#include "batch_way_in/batch_way_in.h"

#include "forms/application.h"
#include "forms/boxes.h"
#include "win32/code_page.h"
#include "win32/module_path.h"
#include "core/paths.h"
#include "win32/system_error_text.h"
#include "core/wide_command_line.h"

namespace tollex::batch_way_in {

bool AddBatchCorrectorItems(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE); // the window's own copy, destroyed with it
    if (!menu)
        return false;
    // The chain stops at the first append that fails, and items appended before it stay in the
    // menu.
    return AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) &&
           AppendMenuA(menu, MF_STRING, kBatchCorrectorCommand, kBatchCorrectorItemText) &&
           AppendMenuA(menu, MF_STRING, kImportCommand, kImportItemText);
}

win::ProcessStart BatchCorrectorStart(const std::wstring& ownPath,
                                      const std::vector<std::wstring>& paths) {
    win::ProcessStart start;
    // Without its folder the system would look for the bare name in the current folder.
    if (const std::wstring_view folder = tollex::paths::Parent(ownPath); !folder.empty())
        start.program = tollex::paths::Join(folder, kBatchCorrectorFile);
    start.commandLine =
        BuildCommandLine(start.program.empty() ? kBatchCorrectorFile : start.program, paths);
    return start;
}

DWORD StartBatchCorrector(HWND owner, const std::vector<std::wstring>& paths) {
    const win::ProcessStart start = BatchCorrectorStart(win::ModuleFileNameW(), paths);
    // Kept as the result when the start has no program: StartProcess is then not called, because
    // the system would search for the bare name itself.
    DWORD error = ERROR_PATH_NOT_FOUND;
    if (!start.program.empty())
        error = win::StartProcess(start);
    if (error == 0)
        return 0;
    std::wstring text = L"无法启动程序：\r\n";
    text += start.program.empty() ? kBatchCorrectorFile : start.program;
    text += L"\r\n\r\n";
    text += win::SystemErrorText(error);
    // The title is held in the code page, while this box takes UTF-16.
    forms::ShowMessageBoxW(owner, text, win::FromCodePage(forms::Application::Get().Title()),
                           MB_OK | MB_ICONERROR);
    return error;
}

DWORD StartImport(HWND owner) {
    return StartBatchCorrector(owner, {kImportArgument});
}

} // namespace tollex::batch_way_in
