// Storage for objects that must outlive every static destructor: threads
// may still use them while the process exits (the sampler thread is asleep,
// blocked on its semaphore, or reading its counter range, when main returns).
#pragma once

#include <new>
#include <utility>

namespace host::detail {

template <class T>
class NoDestroy {
public:
    template <class... Args>
    T *Construct(Args &&...args) {
        return ::new (static_cast<void *>(storage_)) T(std::forward<Args>(args)...);
    }
    T *Get() { return std::launder(reinterpret_cast<T *>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace host::detail
