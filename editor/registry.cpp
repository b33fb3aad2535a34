#include "editor/registry.h"

#include "win32/unique_handle.h"

#include <algorithm>

namespace tollex::editor {

namespace {

// A key name has at most 255 characters; in a multi-byte code page, some more bytes than that.
constexpr DWORD kMaxNameRoom = 4096;

} // namespace

LONG RegistryApi::CreateKey(HKEY parent, const std::string& subKey, REGSAM access, HKEY& key) {
    return RegCreateKeyExA(parent, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                           nullptr, &key, nullptr);
}

LONG RegistryApi::OpenKey(HKEY parent, const std::string& subKey, REGSAM access, HKEY& key) {
    return RegOpenKeyExA(parent, subKey.c_str(), 0, access, &key);
}

LONG RegistryApi::SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data,
                           DWORD size) {
    return RegSetValueExA(key, name.c_str(), 0, type, data, size);
}

LONG RegistryApi::QueryInfo(HKEY key, DWORD& subKeys, DWORD& longestSubKeyName) {
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, &longestSubKeyName, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr);
}

LONG RegistryApi::EnumKey(HKEY key, DWORD index, std::string& name, DWORD room) {
    name.assign(room, '\0');
    DWORD length = room;
    const LONG result =
        RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    name.resize(result == ERROR_SUCCESS ? length : 0);
    return result;
}

LONG RegistryApi::DeleteKey(HKEY parent, const std::string& subKey) {
    return RegDeleteKeyA(parent, subKey.c_str());
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    CloseKey();
    HKEY opened = nullptr;
    const LONG result = canCreate ? api_.CreateKey(root_, key, KEY_ALL_ACCESS, opened)
                                  : api_.OpenKey(root_, key, KEY_ALL_ACCESS, opened);
    if (result != ERROR_SUCCESS)
        return false;
    current_.reset(opened);
    return true;
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    const LONG result = current_ ? api_.SetValue(current_.get(), name, REG_SZ,
                                                 reinterpret_cast<const BYTE*>(value.c_str()),
                                                 static_cast<DWORD>(value.size() + 1))
                                 : ERROR_INVALID_HANDLE;
    if (result != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + name + "'");
}

void TRegistry::DeleteTree(HKEY parent, const std::string& name) {
    HKEY opened = nullptr;
    if (api_.OpenKey(parent, name, KEY_ALL_ACCESS, opened) == ERROR_SUCCESS) {
        win::UniqueKey key(opened);
        DWORD count = 0, longest = 0;
        if (api_.QueryInfo(key.get(), count, longest) == ERROR_SUCCESS) {
            // The longest-name figure counts characters, and a GBK name takes up to two bytes
            // each: the buffer is sized in bytes, and grows should a name still not fit.
            DWORD room = 2 * longest + 1;
            // From the last index down, so the indices not yet visited stay valid.
            for (DWORD i = count; i-- > 0;) {
                std::string child;
                LONG result = api_.EnumKey(key.get(), i, child, room);
                while (result == ERROR_MORE_DATA && room < kMaxNameRoom) {
                    room = std::min<DWORD>(2 * room, kMaxNameRoom);
                    result = api_.EnumKey(key.get(), i, child, room);
                }
                if (result == ERROR_SUCCESS)
                    DeleteTree(key.get(), child);
            }
        }
    }
    api_.DeleteKey(parent, name);
}

bool TRegistry::DeleteKey(const std::string& key) {
    CloseKey();
    DeleteTree(root_, key);
    HKEY probe = nullptr;
    const bool stillThere = api_.OpenKey(root_, key, KEY_READ, probe) == ERROR_SUCCESS;
    win::UniqueKey owned(stillThere ? probe : nullptr);
    return !stillThere;
}

} // namespace tollex::editor
