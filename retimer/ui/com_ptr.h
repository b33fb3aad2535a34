// The owner of one COM interface pointer, and of the thread's COM initialisation.
#pragma once

#include "retimer/ui/window_dlls.h"

#include <objbase.h>

#include <utility>

namespace tollex::retimer::ui {

// Holds one reference and releases it in the destructor. A move leaves the source null, so two
// owners cannot release the same reference. Nothing here calls AddRef.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { reset(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Releases what is held before giving out the slot: the callee overwrites it, and the old
    // reference would leak.
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset() {
        // The member is null before Release runs, so a second reset does nothing.
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }

private:
    T* p_ = nullptr;
};

class ComApartment {
public:
    // S_FALSE, from a thread already initialised, counts as success and needs its CoUninitialize
    // too; a failure must not be paired with one.
    ComApartment() : ok_(SUCCEEDED(dll::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (ok_)
            dll::CoUninitialize();
    }

private:
    bool ok_;
};

// CoTaskMemAlloc'd memory a shell call hands back.
template <typename T> class TaskMem {
public:
    TaskMem() = default;
    TaskMem(const TaskMem&) = delete;
    TaskMem& operator=(const TaskMem&) = delete;
    ~TaskMem() { dll::CoTaskMemFree(p_); }
    T get() const { return p_; }
    T* put() { return &p_; }

private:
    T p_ = nullptr;
};

} // namespace tollex::retimer::ui
