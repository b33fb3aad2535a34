#include "tests/driver/remote_memory.h"

namespace tollex::driver {

RemoteMemory::RemoteMemory(HWND window, std::size_t bytes) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    process_.reset(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (process_)
        address_ = VirtualAllocEx(process_.get(), nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
}

RemoteMemory::~RemoteMemory() {
    if (address_)
        VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
}

bool RemoteMemory::Write(std::size_t offset, const void* data, std::size_t bytes) {
    SIZE_T done = 0;
    return address_ &&
           WriteProcessMemory(process_.get(), static_cast<char*>(address_) + offset, data, bytes,
                              &done) &&
           done == bytes;
}

bool RemoteMemory::Read(std::size_t offset, void* data, std::size_t bytes) const {
    SIZE_T done = 0;
    return address_ &&
           ReadProcessMemory(process_.get(), static_cast<char*>(address_) + offset, data, bytes,
                             &done) &&
           done == bytes;
}

} // namespace tollex::driver
