#pragma once

#include <array>
#include <functional>

#include "engine/reflect/Convert.h"

namespace Vessa {

/// Something to call with values: a script's function or compiled code. A script's function is destroyed with its
/// interpreter, so handles to it empty themselves.
class Callable : public Shared {
public:
    virtual Value Call(std::span<const Value> arguments) = 0;

    /// False once the owner that it was made for is gone.
    bool CanRun() const { return !owner_.HasExpired(); }
    /// Marks compiled code of one C++ signature, which is called without converting; else null.
    const void* Signature() const { return signature_; }

protected:
    explicit Callable(const void* signature = nullptr, const Shared* owner = nullptr)
        : signature_(signature), owner_(owner) {}

private:
    const void* signature_;
    Weak<Shared> owner_;
};

template <class Signature>
class Callback;

/// A callback that a script may supply or call. Where only compiled code does, `std::function` serves.
template <class Result, class... Parameters>
class Callback<Result(Parameters...)> {
public:
    using Function = std::function<Result(Parameters...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(Ref<Callable> target) : target_(std::move(target)) {}
    template <class Body>
    requires(!std::same_as<Body, Callback>) && std::is_invocable_r_v<Result, Body&, Parameters...> Callback(Body action)
        : Callback(nullptr, std::move(action)) {}
    /// Reads as empty once `owner` is gone, so `action` may capture `this`. It does not keep the owner alive.
    Callback(const Shared* owner, Function action)
        : target_(action ? New<Native>(owner, std::move(action)) : nullptr) {}

    explicit operator bool() const { return target_ && target_->CanRun(); }
    const Ref<Callable>& Target() const { return target_; }
    Ref<Callable> Take() && { return std::move(target_); }
    /// Copies of one callback are equal, and so are callbacks to the same script function.
    bool operator==(const Callback& other) const { return target_ == other.target_; }

    /// An empty callback does nothing, and gives a default result.
    Result operator()(Parameters... arguments) const {
        if (!*this) return Result();
        const Ref<Callable> running = target_;  // The call may overwrite this callback.
        return Run(*running, std::forward<Parameters>(arguments)...);
    }

    static Result Run(Callable& target, Parameters... arguments) {
        if (target.Signature() == &signature) {
            return static_cast<Native&>(target).action(std::forward<Parameters>(arguments)...);
        }
        const std::array<Value, sizeof...(Parameters)> values = {
            ToValue<std::remove_cvref_t<Parameters>>(arguments)...};
        const Value result = target.Call(values);
        if constexpr (!std::is_void_v<Result>) return result.IsNil() ? Result() : FromValue<Result>(result);
    }

private:
    static inline char signature;

    struct Native final : Callable {
        Native(const Shared* owner, Function action) : Callable(&signature, owner), action(std::move(action)) {}

        Value Call(std::span<const Value> arguments) override {
            return CanRun() ? Spread(arguments, std::index_sequence_for<Parameters...>()) : Value();
        }

        template <std::size_t... I>
        Value Spread([[maybe_unused]] std::span<const Value> arguments, std::index_sequence<I...>) {
            [[maybe_unused]] const Value nil;
            const auto run = [&] {
                return action(
                    Convert<std::remove_cvref_t<Parameters>>::From(I < arguments.size() ? arguments[I] : nil)...);
            };
            if constexpr (std::is_void_v<Result>) {
                run();
                return {};
            } else {
                return ToValue(run());
            }
        }

        Function action;
    };

    Ref<Callable> target_;
};

using Action = Callback<void()>;

template <class Signature>
struct Convert<Callback<Signature>> {
    static constexpr Shape shape{Shape::Kind::Callback, &typeid(Callback<Signature>), true};
    static Callback<Signature> From(const Value& value) { return Callback<Signature>(FromValue<Ref<Callable>>(value)); }
    static Value To(const Callback<Signature>& callback) { return callback ? Value(callback.Target()) : Value(); }
};

}  // namespace Vessa
