/*
 * Shows the shell's open dialog and collects the file-system paths chosen. Files and folders share
 * Ask, which differs by the options and by the filters, set for files alone; failure to create or
 * show the dialog gives an empty list.
 */
#include "retimer/ui/shell_dialog.h"

#include "retimer/ui/com_ptr.h"
#include "medialength/recording_formats.h"
#include "retimer/ui/model/texts.h"
#include "retimer/ui/window_dlls.h"

#include <shobjidl.h>

namespace tollex::retimer::ui {

namespace {

std::vector<std::wstring> Ask(HWND owner, bool folder) {
    std::vector<std::wstring> paths;
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(dll::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                     dialog.put_void())))
        return paths;
    FILEOPENDIALOGOPTIONS flags = 0;
    // Read first, so that the dialog's default options stay on.
    dialog->GetOptions(&flags);
    flags |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;
    flags |= folder ? FOS_PICKFOLDERS : FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST;
    dialog->SetOptions(flags);
    if (!folder) {
        // Named because the filter below holds a pointer into it, which must last through
        // SetFileTypes.
        const std::wstring recordings = media::RecordingFilter();
        const COMDLG_FILTERSPEC filters[] = {{texts::kRecordingsFilter, recordings.c_str()},
                                             {texts::kAllFilesFilter, L"*.*"}};
        dialog->SetFileTypes(2, filters);
    }
    // Cancelling also comes back as a failure code.
    if (FAILED(dialog->Show(owner)))
        return paths;
    ComPtr<IShellItemArray> items;
    if (FAILED(dialog->GetResults(items.put())))
        return paths;
    DWORD count = 0;
    items->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IShellItem> item;
        TaskMem<wchar_t*> path;
        // An item that yields no file-system path is skipped; the others are still returned.
        if (SUCCEEDED(items->GetItemAt(i, item.put())) &&
            SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put())) && path.get())
            paths.emplace_back(path.get());
    }
    return paths;
}

} // namespace

std::vector<std::wstring> AskForFiles(HWND owner) { return Ask(owner, false); }

std::vector<std::wstring> AskForFolder(HWND owner) { return Ask(owner, true); }

} // namespace tollex::retimer::ui
