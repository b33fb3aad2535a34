// A value made the first time it is asked for, once even when threads ask together (the
// system's one-time initialisation, so the run time's thread-safe statics and the threads
// library behind them are not needed), and kept until the program ends: never destroyed.
#pragma once

#include <windows.h>

#include <new>

namespace tollex::win {

template <class T> class MadeOnce {
public:
    constexpr MadeOnce() = default;
    MadeOnce(const MadeOnce&) = delete;
    MadeOnce& operator=(const MadeOnce&) = delete;

    const T& Get() {
        ::InitOnceExecuteOnce(&once_, &Make, this, nullptr);
        return *std::launder(reinterpret_cast<const T*>(storage_));
    }

private:
    static BOOL CALLBACK Make(PINIT_ONCE, void* self, void**) {
        new (static_cast<MadeOnce*>(self)->storage_) T();
        return TRUE;
    }

    INIT_ONCE once_ = INIT_ONCE_STATIC_INIT;
    alignas(T) unsigned char storage_[sizeof(T)] = {};
};

} // namespace tollex::win
