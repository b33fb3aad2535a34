// A registry wrapper in the manner of a form library's: a root key, one open key at a time
// (opened with full access, created on request), string values, and the depth-first delete of
// a key with everything below it. The registry calls go through RegistryApi, so that a test
// can refuse one the system would grant.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace tollex::editor {

class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RegistryApi {
public:
    virtual ~RegistryApi() = default;
    virtual LONG CreateKey(HKEY parent, const std::string& subKey, REGSAM access, HKEY& key);
    virtual LONG OpenKey(HKEY parent, const std::string& subKey, REGSAM access, HKEY& key);
    virtual LONG SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data,
                          DWORD size);
    virtual LONG QueryInfo(HKEY key, DWORD& subKeys, DWORD& longestSubKeyName);
    virtual LONG EnumKey(HKEY key, DWORD index, std::string& name, DWORD room);
    virtual LONG DeleteKey(HKEY parent, const std::string& subKey);
};

class TRegistry {
public:
    explicit TRegistry(RegistryApi& api, HKEY rootKey = HKEY_CURRENT_USER)
        : api_(api), root_(rootKey) {}
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root) {
        CloseKey();
        root_ = root;
    }

    // Opens `key` (a path below the root) with KEY_ALL_ACCESS, creating it when `canCreate`;
    // closes the key open before. False when it could not be opened; no key is open then.
    bool OpenKey(const std::string& key, bool canCreate);
    // Writes a REG_SZ value (its terminating zero counted) to the open key; throws
    // ERegistryException "Failed to set data for '<name>'" when the write fails.
    void WriteString(const std::string& name, const std::string& value);
    void CloseKey() { current_.reset(); }
    // Deletes `key` below the root with every key below it, depth first. True when it is gone.
    bool DeleteKey(const std::string& key);

private:
    void DeleteTree(HKEY parent, const std::string& name);

    RegistryApi& api_;
    HKEY root_;
    win::UniqueKey current_;
};

} // namespace tollex::editor
