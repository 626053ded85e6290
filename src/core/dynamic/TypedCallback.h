#pragma once

#include "core/dynamic/RuntimeType.h"

/// A function with a callback type of its own. A call with other arguments than that type takes raises an `Error`.
class TypedCallback final : public Callable, public RuntimeTyped {
public:
    TypedCallback(const RuntimeType& type, Ref<Callable> function);

    /// Binds the described method of that name and those parameters: of `owner` if that is an object, and a class-level
    /// one if it is a class. Raises an `Error` when there is none.
    static Ref<TypedCallback> Bind(const RuntimeType& type, const Value& owner, std::string_view methodName);

    /// Does nothing once the function is gone.
    Value Call(std::span<const Value> arguments) override;
    /// False once the function's interpreter has closed, or its owner is gone.
    bool IsLive() const { return function_ && function_->CanRun(); }
    /// Of the same type, and for the same function or the same method of the same object.
    bool IsSameAs(const TypedCallback& other) const;
    std::string ToString() const override { return GetRuntimeType()->ToString(); }

private:
    Ref<Callable> function_;
};
