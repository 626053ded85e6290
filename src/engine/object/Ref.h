#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/base/RecyclingAllocator.h"

namespace Vessa {

class Shared;
class TypeInfo;
template <class T>
class Type;

/// What handles point at. It outlives its object for as long as a handle is left.
struct Anchor {
    Shared* object;
    std::uint32_t strong = 1;
    std::uint32_t weak = 1;  // The object itself holds one.

    // Every object has one, and objects come and go by the thousand: their blocks are recycled.
    static void* operator new(std::size_t) { return RecyclingAllocator<Anchor>().allocate(1); }
    static void operator delete(void* memory) {
        RecyclingAllocator<Anchor>().deallocate(static_cast<Anchor*>(memory), 1);
    }

    void Retain() { ++strong; }
    void Release() {
        if (--strong == 0) OnLastHandleGone();
    }
    void ReleaseWeak();

private:
    void OnLastHandleGone();
};

[[noreturn]] void ThrowEmptyHandle(const std::type_info& type);

/// The handle to anything `Shared`. It keeps the object alive until that is destroyed, and reads as empty from then
/// on. Using an empty handle raises an `Error`. `T` may be incomplete where a handle is only stored.
/// Main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(object ? &object->GetAnchor() : nullptr, 0) {}
    Ref(T& object) : Ref(&object) {}
    Ref(const Ref& other) : Ref(other.anchor_, 0) {}
    Ref(Ref&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
    template <class U>
    requires(!std::same_as<U, T>) && std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.GetAnchor(), 0) {}
    ~Ref() {
        if (anchor_) anchor_->Release();
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(anchor_, other.anchor_);
        return *this;
    }

    /// The anchor's object must be a `T`.
    static Ref FromAnchor(Anchor* anchor) { return Ref(anchor, 0); }

    explicit operator bool() const { return anchor_ && anchor_->object; }
    /// Null when empty. Do not keep the pointer beyond the current call.
    T* Get() const { return anchor_ ? static_cast<T*>(anchor_->object) : nullptr; }
    T& operator*() const {
        if (!*this) ThrowEmptyHandle(typeid(T));
        return *static_cast<T*>(anchor_->object);
    }
    T* operator->() const { return &**this; }

    /// Names the object even after its destruction, so it can serve as a key. Null for a handle that was never set.
    Anchor* GetAnchor() const { return anchor_; }

    /// Handles are equal when they name the same object, destroyed or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return anchor_ == other.GetAnchor();
    }
    bool operator==(const Shared* object) const { return (anchor_ ? anchor_->object : nullptr) == object; }

private:
    Ref(Anchor* anchor, int) : anchor_(anchor) {
        if (anchor_) anchor_->Retain();
    }

    Anchor* anchor_ = nullptr;
};

/// Watches an object without keeping it alive: for back references and caches.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(const T* object) : Weak(object ? &object->GetAnchor() : nullptr, 0) {}
    Weak(const Ref<T>& handle) : Weak(handle.GetAnchor(), 0) {}
    Weak(const Weak& other) : Weak(other.anchor_, 0) {}
    ~Weak() {
        if (anchor_) anchor_->ReleaseWeak();
    }
    Weak& operator=(Weak other) noexcept {
        std::swap(anchor_, other.anchor_);
        return *this;
    }

    Ref<T> Lock() const { return anchor_ && anchor_->object ? Ref<T>::FromAnchor(anchor_) : nullptr; }
    /// It watched an object, and that object is gone.
    bool HasExpired() const { return anchor_ && !anchor_->object; }

private:
    Weak(Anchor* anchor, int) : anchor_(anchor) {
        if (anchor_) ++anchor_->weak;
    }

    Anchor* anchor_ = nullptr;
};

/// The root of everything that has identity: whatever a `Ref` or a script can hold. Made by `New`, it lives until its
/// last handle goes. It may also be a member or a static; handles to it then read as empty once it is gone.
/// Name it (or the class derived from it) first among a class's bases.
class Shared {
public:
    Shared() : anchor_(new Anchor{this}) {}
    /// A copy is another object.
    Shared(const Shared&) : Shared() {}
    Shared& operator=(const Shared&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): keeps identity
    virtual ~Shared();

    const TypeInfo& GetType() const { return type_ ? *type_ : FindType(); }
    virtual std::string ToString() const;

    /// False once destroyed, while the calls that were running in it return.
    bool IsAlive() const { return anchor_->object != nullptr; }
    Anchor& GetAnchor() const { return *anchor_; }

    /// Frees the retired objects; the frame loop does, when no call can be running in them.
    static void FreeRetired();

protected:
    /// Empties every handle at once. The memory stays valid until the end of the frame.
    void Retire();

private:
    template <class T, class... Arguments>
    friend Ref<T> New(Arguments&&... arguments);

    const TypeInfo& FindType() const;

    Anchor* anchor_;
    mutable const TypeInfo* type_ = nullptr;
    bool ownedByHandles_ = false;
};

template <class T, class... Arguments>
Ref<T> New(Arguments&&... arguments) {
    Shared* object = new T(std::forward<Arguments>(arguments)...);
    object->ownedByHandles_ = true;
    --object->anchor_->strong;  // The count that kept it safe during construction.
    return Ref<T>::FromAnchor(object->anchor_);
}

/// Empty when the object is no `T`.
template <class T, class U>
Ref<T> Cast(const Ref<U>& handle) {
    return dynamic_cast<T*>(handle.Get());
}

}  // namespace Vessa

template <class T>
struct std::hash<Vessa::Ref<T>> {
    std::size_t operator()(const Vessa::Ref<T>& handle) const { return std::hash<void*>()(handle.GetAnchor()); }
};
