#pragma once

#include <functional>
#include <utility>

namespace Vessa {

/// Keeps a handler attached for as long as it lives. It may outlive what it is attached to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        Cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
        return *this;
    }
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace Vessa
