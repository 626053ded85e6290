#pragma once

#include "engine/reflect/Callback.h"
#include "engine/reflect/Thunks.h"

namespace Vessa {

/// The part of `Type<T>` that is the same for every `T`.
class TypeBuilder {
public:
    explicit TypeBuilder(const std::type_info& type);

    /// False when the type was registered before.
    bool Begin(const Shape* shape);
    void SetStructTraits(std::size_t size, bool (*equals)(const void*, const void*),
                         std::string (*toText)(const void*));
    void SetCreate(Value (*create)());
    void Rename(std::string_view name);
    void Expose();
    void AddConstant(std::string_view name, std::int64_t value);
    void AddRequired(const TypeInfo& component);
    void AddData(std::string_view name, const Thunks::Bound& getter, const Thunks::Bound& setter, Access access);
    void AddMethod(std::string_view name, const Thunks::Bound& method, Access access);
    void AddConstructor(const Thunks::Bound& constructor);
    void SetDefaults(std::initializer_list<Value> defaults);

private:
    TypeInfo& type_;
    Operation* lastMethod_ = nullptr;
};

/// A class states its members once, in `static void Describe(Type<T>&)`, for scripts, templates, clones, messages and
/// listings. Its dotted name and its base come from C++. Include this header in .cpp files only.
///
/// Wherever a function is asked for, a lambda without captures serves; for an instance member its first parameter is
/// the object. A parameter `T&` of an object type refuses nil, `Ref<T>` takes it; any other non-const reference is an
/// out value. A list or map that is handed out by non-const reference, or is a field, is a live view.
template <class T>
class Type {
public:
    explicit Type(TypeBuilder& builder) : builder_(builder) {}

    /// A data member, or a static one. A member that is itself `Shared` (an event) is used in place.
    template <class Pointer>
    Type& Field(std::string_view name, Pointer field, Access access = Script) {
        using F = std::remove_reference_t<decltype(Thunks::FieldOf<T, Pointer>({}, {}))>;
        Thunks::Bound getter(&Thunks::GetField<T, Pointer>, field, {}, &Convert<std::remove_const_t<F>>::shape);
        getter.isStatic = !std::is_member_pointer_v<Pointer>;
        Thunks::Bound setter;
        if constexpr (!std::is_const_v<F> && !std::derived_from<F, Shared>) {
            setter = Thunks::Bound(&Thunks::SetField<T, Pointer, F>, field, {});
        }
        builder_.AddData(name, getter, setter, access);
        return *this;
    }

    /// Class-level when the getter takes no object. Templates set stored members in the order of description.
    template <class Getter, class Setter>
    requires(!std::same_as<Setter, Access>) Type& Property(std::string_view name, Getter getter, Setter setter,
                                                           Access access = Script) {
        builder_.AddData(name, BindAccessor<Getter>(getter), BindAccessor<Getter>(setter), access);
        return *this;
    }
    template <class Getter>
    Type& Property(std::string_view name, Getter getter, Access access = Script) {
        builder_.AddData(name, BindAccessor<Getter>(getter), {}, access);
        return *this;
    }

    /// An instance method. The same name again adds an overload.
    template <class F>
    Type& Method(std::string_view name, F method, Access access = Script) {
        builder_.AddMethod(name, Thunks::BindMethod<T>(method), access);
        return *this;
    }

    /// A class-level function. The names "__add", "__sub", "__mul", "__div", "__unm", "__lt" and "__le" are operators.
    template <class F>
    Type& Function(std::string_view name, F function) {
        builder_.AddMethod(name, Thunks::BindFunction(function), Script);
        return *this;
    }

    /// Lets scripts call the class with these arguments.
    template <class... Parameters>
    Type& Constructor() {
        return Constructor(&Thunks::Construct<T, Parameters...>);
    }
    template <class F>
    Type& Constructor(F function) {
        builder_.AddConstructor(Thunks::BindFunction(function));
        return *this;
    }

    /// Values for the last parameters of the method, function or constructor before it.
    template <class... Values>
    Type& Defaults(const Values&... values) {
        builder_.SetDefaults({ToValue(values)...});
        return *this;
    }

    /// A component that its object gets first, if it lacks one.
    template <class Component>
    Type& Requires() {
        builder_.AddRequired(TypeOf<Component>());
        return *this;
    }

    /// Shows the class to scripts although it has no `Script` member of its own.
    Type& Exposed() {
        builder_.Expose();
        return *this;
    }

    /// Where the dotted name cannot be the C++ one.
    Type& Named(std::string_view name) {
        builder_.Rename(name);
        return *this;
    }

private:
    template <class Getter, class F>
    static Thunks::Bound BindAccessor(F accessor) {
        if constexpr (requires(Getter getter) { getter(); }) {
            return Thunks::BindFunction(accessor);
        } else {
            return Thunks::BindMethod<T>(accessor);
        }
    }

    TypeBuilder& builder_;
};

/// Makes `T` known to templates and scripts, with the members that `describe` states. A second call does nothing.
template <class T>
void Register(void (*describe)(Type<T>&)) {
    constexpr bool isObject = std::derived_from<T, Shared>;
    constexpr bool isStruct = !isObject && !std::is_empty_v<T> && std::is_copy_constructible_v<T>;
    const Shape* shape = nullptr;
    if constexpr (isObject) shape = &Convert<T*>::shape;
    if constexpr (isStruct) shape = &Convert<T>::shape;

    TypeBuilder builder(typeid(T));
    if (!builder.Begin(shape)) return;
    if constexpr ((isObject || isStruct) && std::is_default_constructible_v<T>) {
        builder.SetCreate([] { return ToValue(Thunks::Construct<T>()); });
    }
    if constexpr (isStruct) {
        bool (*equals)(const void*, const void*) = nullptr;
        std::string (*toText)(const void*) = nullptr;
        if constexpr (requires(const T& a) { a.operator==(a); }) {
            equals = [](const void* a, const void* b) {
                return *static_cast<const T*>(a) == *static_cast<const T*>(b);
            };
        }
        if constexpr (requires(const T& a) { a.ToString(); }) {
            toText = [](const void* a) -> std::string { return static_cast<const T*>(a)->ToString(); };
        }
        builder.SetStructTraits(sizeof(T), equals, toText);
    }
    Type<T> type(builder);
    if (describe) describe(type);
}

/// Registers each class with its own `Describe`, if it has one. Register described bases too, in any order.
template <class... Classes>
void Register() {
    const auto one = []<class T>(T*) {
        if constexpr (requires(Type<T> & type) { T::Describe(type); }) {
            Register<T>(&T::Describe);
        } else {
            Register<T>(nullptr);
        }
    };
    (one(static_cast<Classes*>(nullptr)), ...);
}

/// Scripts see the values as integers under the enumeration's name; templates may write either.
template <class Enum>
void RegisterEnum(std::initializer_list<std::pair<std::string_view, Enum>> values) {
    TypeBuilder builder(typeid(Enum));
    if (!builder.Begin(&Convert<Enum>::shape)) return;
    for (const auto& [name, value] : values) builder.AddConstant(name, static_cast<std::int64_t>(value));
}

/// Picks one of several C++ overloads by its parameters: `Overload<int, float>(&Speaker::Play)`.
template <class... Parameters>
struct OverloadPicker {
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Parameters...)) const {
        return method;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Parameters...) const) const {
        return method;
    }
    template <class R>
    constexpr auto operator()(R (*function)(Parameters...)) const {
        return function;
    }
};
template <class... Parameters>
inline constexpr OverloadPicker<Parameters...> Overload;

}  // namespace Vessa
