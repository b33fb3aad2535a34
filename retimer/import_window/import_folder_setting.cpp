#include "retimer/import_window/import_folder_setting.h"

#include "retimer/ui/com_ptr.h"
#include "retimer/import_window/model/import_texts.h"
#include "win32/unique_handle.h"
#include "retimer/ui/window_dlls.h"

#include <windows.h>
#include <shlobj.h>

namespace tollex::retimer::import_window {

namespace {

constexpr wchar_t kKey[] = L"Software\\Tollex";
constexpr wchar_t kValue[] = L"ImportFolder";

std::wstring DocumentsFolder() {
    ui::TaskMem<wchar_t*> path;
    if (SUCCEEDED(ui::dll::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, path.put())) && path.get())
        return path.get();
    return {};
}

} // namespace

std::wstring ImportFolder() {
    win::UniqueKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS) {
        DWORD type = 0, bytes = 0;
        if (::RegQueryValueExW(key.get(), kValue, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ &&
            bytes >= sizeof(wchar_t)) {
            std::wstring value(bytes / sizeof(wchar_t), L'\0');
            if (::RegQueryValueExW(key.get(), kValue, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) ==
                ERROR_SUCCESS) {
                value.resize(bytes / sizeof(wchar_t));
                while (!value.empty() && value.back() == L'\0')
                    value.pop_back();
                if (!value.empty())
                    return value;
            }
        }
    }
    const std::wstring documents = DocumentsFolder();
    return documents.empty() ? std::wstring() : documents + L"\\" + import_texts::kDefaultFolderName;
}

bool RememberImportFolder(const std::wstring& folder) {
    win::UniqueKey key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return ::RegSetValueExW(key.get(), kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace tollex::retimer::import_window
