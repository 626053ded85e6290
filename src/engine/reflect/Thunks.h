/*
 * Binding deduces a signature, picks the thunk made for exactly those types and stores the raw
 * bytes of the function or member pointer beside it. When the thunk runs, it copies the pointer
 * back out of the operation, converts one value per parameter, makes the call and writes the
 * result and the out values into the Results. The pointer's type is known only to the thunk, so
 * the two must stay together.
 */
#pragma once

#include <array>
#include <cstring>

#include "engine/reflect/Convert.h"
#include "engine/reflect/TypeInfo.h"

/// The templates behind `Type<T>`: each turns one C++ signature into an `Operation`. `Self` is the described class, or
/// void for a class-level member.
namespace Vessa::Thunks {

template <class P>
using Plain = std::remove_cvref_t<P>;

/// A plain non-const reference is an out value; a reference to an object is that object.
template <class P>
concept OutParameter = std::same_as < P,
        Plain<P>
& > &&!std::derived_from<Plain<P>, Shared>;

template <class P>
struct Parameter {
    static constexpr Shape shape = Convert<Plain<P>>::shape;
    // The return type is deduced with its reference, so if From gives a reference, no copy is made
    // here.
    static decltype(auto) Read(const Value& value) { return Convert<Plain<P>>::From(value); }
    static void Report(const auto&, Results&) {}
};

template <OutParameter P>
struct Parameter<P> {
    // The typeid of a reference is that of the type it refers to, so this names the plain type.
    static constexpr Shape shape{Shape::Kind::Out, &typeid(P)};
    // The argument is ignored. The callee writes into this fresh value, and Report hands it back
    // after the call.
    static Plain<P> Read(const Value&) { return {}; }
    static void Report(P value, Results& results) { results.outs.push_back(ToValue(value)); }
};

// These have static storage, so the span that Bound keeps of them stays valid.
template <class... P>
inline constexpr std::array<Shape, sizeof...(P)> kShapes = {Parameter<P>::shape...};

template <class Self>
Self& SelfOf(Target target) {
    // The address was stored from a Shared pointer, so it must go back through one. With several
    // bases, Self may start at another address, and a direct cast would miss it.
    if constexpr (std::derived_from<Self, Shared>) {
        return *static_cast<Self*>(static_cast<Shared*>(target.address));
    } else {
        return *static_cast<Self*>(target.address);
    }
}

template <class Pointer>
Pointer PointerOf(const Operation& operation) {
    // A pointer to a member cannot be cast from raw bytes, so it is copied. Pointer must be the
    // very type that was bound.
    Pointer pointer;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the pointer's own size is meant; it may point to a member.
    std::memcpy(&pointer, operation.pointer, sizeof pointer);
    return pointer;
}

template <class R>
Value ResultOf(R&& result, Shared* owner) {
    // Owned is preferred where Convert has it, because it also receives the object that the result
    // belongs to.
    if constexpr (requires { Convert<Plain<R>>::Owned(std::forward<R>(result), owner); }) {
        return Convert<Plain<R>>::Owned(std::forward<R>(result), owner);
    } else {
        return Convert<Plain<R>>::To(result);
    }
}

// Declared only for the specialization below, which needs the indexes and the parameters as two
// packs side by side, so that arguments[I] goes with its own P.
template <class Self, class Pointer, class R, class Indexes, class... P>
struct Caller;

template <class Self, class Pointer, class R, std::size_t... I, class... P>
struct Caller<Self, Pointer, R, std::index_sequence<I...>, P...> {
    static void Run(const Operation& operation, Target target, [[maybe_unused]] const Value* arguments,
                    Results& results) {
        // Reads one value per parameter, so the array must be that long. The converted values live
        // until this statement ends, which covers both the call and the reports.
        Finish{PointerOf<Pointer>(operation), target, results, Parameter<P>::Read(arguments[I])...};
    }

    /// Made from a braced list, which converts the arguments from the first on, so that an error comes from the
    /// first that does not fit.
    struct Finish {
        template <class... Held>
        Finish(Pointer pointer, Target target, Results& results, Held&&... held) {
            if constexpr (std::is_void_v<R>) {
                // The values are passed on as lvalues, without forwarding: out references must
                // bind to them, and they are still needed after the call.
                Call(pointer, target, held...);
            } else {
                results.value = ResultOf(Call(pointer, target, held...), target.owner);
                // Tells a method that returned nil from one that returns nothing.
                results.hasValue = true;
            }
            if constexpr ((OutParameter<P> || ...)) (Parameter<P>::Report(held, results), ...);
        }
    };

    template <class... Held>
    static R Call(Pointer pointer, [[maybe_unused]] Target target, Held&... held) {
        // A class-level function is called as it is, a member pointer on the object, and a free
        // function gets the object as its first argument.
        if constexpr (std::is_void_v<Self>) {
            return pointer(held...);
        } else if constexpr (std::is_member_pointer_v<Pointer>) {
            return (SelfOf<Self>(target).*pointer)(held...);
        } else {
            return pointer(SelfOf<Self>(target), held...);
        }
    }
};

/// The parts of an `Operation` that a template supplies.
struct Bound {
    template <class Pointer>
    Bound(Operation::Thunk* thunk, Pointer pointer, std::span<const Shape> parameters, const Shape* result = nullptr)
        : thunk(thunk), parameters(parameters), result(result) {
        // The pointer's own size is meant; it may point to a member.
        static_assert(sizeof pointer <= sizeof bytes);  // NOLINT(bugprone-sizeof-expression)
        // The bytes beyond the pointer's own size stay zero.
        std::memcpy(bytes, &pointer, sizeof pointer);   // NOLINT(bugprone-sizeof-expression)
    }
    Bound() = default;

    Operation::Thunk* thunk = nullptr;
    unsigned char bytes[sizeof Operation::pointer] = {};
    std::span<const Shape> parameters;
    const Shape* result = nullptr;
    bool isStatic = false;
};

template <class Self, class R, class... P, class Pointer>
Bound BindCall(Pointer pointer) {
    Bound bound(&Caller<Self, Pointer, R, std::index_sequence_for<P...>, P...>::Run, pointer, kShapes<P...>);
    // Stays null for void, which is how a method that gives nothing is told apart.
    if constexpr (!std::is_void_v<R>) bound.result = &Convert<Plain<R>>::shape;
    bound.isStatic = std::is_void_v<Self>;
    return bound;
}

template <class R, class... P>
Bound BindFunction(R (*function)(P...)) {
    return BindCall<void, R, P...>(function);
}
template <class Lambda>
requires std::is_class_v<Lambda> Bound BindFunction(Lambda lambda) {
    // The plus turns the lambda into a function pointer, from which the signature is deduced. A
    // lambda with captures has no such conversion and does not compile.
    return BindFunction(+lambda);
}

// C may be a base of Self that declares the method. Binding with Self keeps the cast of the
// target's address to the described class.
template <class Self, class C, class R, class... P>
Bound BindMethod(R (C::*method)(P...)) {
    return BindCall<Self, R, P...>(method);
}
template <class Self, class C, class R, class... P>
Bound BindMethod(R (C::*method)(P...) const) {
    return BindCall<Self, R, P...>(method);
}
// First receives the object and is left out of the parameters. A lambda that takes (EventBase&,
// Callable&) is thus listed with one parameter.
template <class Self, class R, class First, class... P>
Bound BindMethod(R (*function)(First, P...)) {
    return BindCall<Self, R, P...>(function);
}
template <class Self, class Lambda>
requires std::is_class_v<Lambda> Bound BindMethod(Lambda lambda) {
    return BindMethod<Self>(+lambda);
}

// Gives the field itself, not a copy, so SetField can assign through it and ResultOf sees the live
// field.
template <class Self, class Pointer>
auto& FieldOf(const Operation& operation, [[maybe_unused]] Target target) {
    if constexpr (std::is_member_pointer_v<Pointer>) {
        return SelfOf<Self>(target).*PointerOf<Pointer>(operation);
    } else {
        return *PointerOf<Pointer>(operation);
    }
}

template <class Self, class Pointer>
void GetField(const Operation& operation, Target target, const Value*, Results& results) {
    results.value = ResultOf(FieldOf<Self, Pointer>(operation, target), target.owner);
}

template <class Self, class Pointer, class F>
void SetField(const Operation& operation, Target target, const Value* arguments, Results&) {
    // If the conversion throws, nothing has been assigned and the field keeps its value.
    FieldOf<Self, Pointer>(operation, target) = Convert<F>::From(arguments[0]);
}

template <class T, class... P>
auto Construct(P... arguments) {
    if constexpr (std::derived_from<T, Shared>) {
        return New<T>(std::forward<P>(arguments)...);
    } else {
        // Braces also build a plain struct that has no constructor, by filling its fields in
        // order.
        return T{std::forward<P>(arguments)...};
    }
}

}  // namespace Vessa::Thunks
