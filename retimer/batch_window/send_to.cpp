/*
 * Finds, writes and deletes one .lnk file in the user's SendTo folder through the shell's link
 * object. Each operation starts from the same computed path, and an existing file there is loaded
 * and its target checked before it is replaced or deleted. The calling thread needs COM
 * initialised, since links are made with CoCreateInstance.
 */
#include "retimer/batch_window/send_to.h"

#include "retimer/ui/com_ptr.h"
#include "core/paths.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/ui/window_dlls.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace tollex::retimer::batch_window {

namespace {

ui::ComPtr<IShellLinkW> NewLink() {
    ui::ComPtr<IShellLinkW> link;
    // The result is not returned: on failure the pointer stays null, which callers test before
    // using it.
    ui::dll::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void());
    return link;
}

// Ours: the target is named retimer.exe.
bool IsOurs(const std::wstring& shortcut) {
    ui::ComPtr<IShellLinkW> link = NewLink();
    ui::ComPtr<IPersistFile> file;
    if (!link || FAILED(link->QueryInterface(IID_IPersistFile, file.put_void())) ||
        FAILED(file->Load(shortcut.c_str(), STGM_READ)))
        return false;
    // A link without a file path leaves this empty, and an empty name does not match below.
    wchar_t target[MAX_PATH] = {};
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return false;
    const std::wstring path = target;
    const auto slash = path.find_last_of(L"\\/");
    const std::wstring name = slash == path.npos ? path : path.substr(slash + 1);
    // Only the file name counts, in any case: C:\Tools\Retimer.EXE matches, so a link to a copy in
    // another folder is ours too.
    return ::CompareStringOrdinal(name.c_str(), -1, L"retimer.exe", -1, TRUE) == CSTR_EQUAL;
}

} // namespace

std::optional<std::wstring> SendToShortcutPath() {
    ui::TaskMem<wchar_t*> folder;
    // KF_FLAG_CREATE has a missing folder made, so the shortcut can be saved there.
    if (FAILED(ui::dll::SHGetKnownFolderPath(FOLDERID_SendTo, KF_FLAG_CREATE, nullptr, folder.put())) || !folder.get())
        return std::nullopt;
    return paths::WithTrailingSeparator(folder.get()) + batch_texts::kTitle + L".lnk";
}

bool HasSendToShortcut() {
    const auto path = SendToShortcutPath();
    return path && ::GetFileAttributesW(path->c_str()) != INVALID_FILE_ATTRIBUTES && IsOurs(*path);
}

bool MakeSendToShortcut(const std::wstring& program) {
    const auto path = SendToShortcutPath();
    ui::ComPtr<IShellLinkW> link = NewLink();
    ui::ComPtr<IPersistFile> file;
    if (!path || !link || FAILED(link->QueryInterface(IID_IPersistFile, file.put_void())))
        return false;
    // A file of that name that is not ours is not overwritten.
    if (::GetFileAttributesW(path->c_str()) != INVALID_FILE_ATTRIBUTES && !IsOurs(*path))
        return false;
    // D:\Tools\retimer.exe gives the working directory D:\Tools; a bare file name sets none.
    const auto slash = program.find_last_of(L'\\');
    link->SetPath(program.c_str());
    if (slash != program.npos)
        link->SetWorkingDirectory(program.substr(0, slash).c_str());
    link->SetDescription(batch_texts::kTitle);
    link->SetIconLocation(program.c_str(), 0);
    return SUCCEEDED(file->Save(path->c_str(), TRUE));
}

bool RemoveSendToShortcut() {
    const auto path = SendToShortcutPath();
    // No folder or no file already means nothing of ours is left, so both count as success.
    if (!path || ::GetFileAttributesW(path->c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    if (!IsOurs(*path))
        return true;
    return ::DeleteFileW(path->c_str()) != 0;
}

} // namespace tollex::retimer::batch_window
