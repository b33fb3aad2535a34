// Memory inside another process, for messages whose pointer the system hands over unmarshalled
// (a list view's item and its text buffer, WM_DPICHANGED's rectangle): the target reads and
// writes at an address of its own.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

#include <cstddef>

namespace tollex::driver {

class RemoteMemory {
public:
    // `bytes` of read-write memory in the process of `window`; check Valid().
    RemoteMemory(HWND window, std::size_t bytes);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool Valid() const { return address_ != nullptr; }
    // The address in the target, to pass as a message's pointer.
    void* Address() const { return address_; }
    bool Write(std::size_t offset, const void* data, std::size_t bytes);
    bool Read(std::size_t offset, void* data, std::size_t bytes) const;

private:
    win::UniqueKernelHandle process_;
    void* address_ = nullptr;
};

} // namespace tollex::driver
