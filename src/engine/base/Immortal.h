#pragma once

namespace Vessa {

/// The process's one `T`: made on first use and never destructed, so it is safe to reach during static destruction.
/// Use it with a struct private to one file.
template <class T>
T& Immortal() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace Vessa
