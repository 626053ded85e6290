#pragma once

#include <any>
#include <variant>

#include "core/pools/ObjPool.h"

namespace CustomDataStruct {

/// A pooled holder of one plain value, whose type is checked when it is read. A wrong type raises an `Error`.
/// Any thread.
class ValueObject {
    struct Releaser {
        void operator()(ValueObject* holder) const;
    };

public:
    /// Dropping it releases the holder, and the value's cell, to their pools.
    using Handle = std::unique_ptr<ValueObject, Releaser>;
    /// Anything, or a holder.
    using Object = std::variant<std::any, Handle>;

    template <class T>
    static Handle Get(const T& value) {
        auto cell = ObjPool<TypeObj<T>>::Get();
        cell->value = value;
        return Hold(std::move(cell));
    }
    /// Takes booleans, characters, numbers, `std::chrono::nanoseconds` and `DateTime`.
    static Handle Get(const std::any& value);
    /// A holder for what `Get` takes; anything else as it is.
    static Object TryGet(std::any value);

    const std::type_info& ValueType() const { return mTypeObj->Type(); }
    std::any ToObject() const { return mTypeObj->ObjectValue(); }
    template <class T>
    T Value() const {
        if (ValueType() != typeid(T))
            ThrowWrongType("ExceptedType = <{0}>, TryGetType = <{1}>", typeid(T), ValueType());
        return static_cast<const TypeObj<T>&>(*mTypeObj).value;
    }

    // These use up a holder.
    static std::any ToObject(Object object);
    template <class T>
    static T Value(Object object) {
        if (const Handle* holder = std::get_if<Handle>(&object)) return (*holder)->Value<T>();
        const std::any& plain = std::get<std::any>(object);
        if (plain.type() != typeid(T))
            ThrowWrongType("ExceptedType = <{0}>, ObjectType = <{1}>", typeid(T), plain.type());
        return std::any_cast<T>(plain);
    }

    static std::size_t IdleCount();
    /// Drops the idle holders.
    static void Cleanup();

private:
    struct TypeObjBase {
        virtual ~TypeObjBase() = default;
        virtual const std::type_info& Type() const = 0;
        virtual std::any ObjectValue() const = 0;
        /// Hands this cell over to its pool.
        virtual void Release() = 0;
    };

    template <class T>
    struct TypeObj final : TypeObjBase {
        const std::type_info& Type() const override { return typeid(T); }
        std::any ObjectValue() const override { return value; }
        void Release() override { ObjPool<TypeObj>::Release(std::unique_ptr<TypeObj>(this)); }

        T value{};
    };

    static Handle Hold(std::unique_ptr<TypeObjBase> cell);
    [[noreturn]] static void ThrowWrongType(const char* text, const std::type_info& wanted,
                                            const std::type_info& found);

    std::unique_ptr<TypeObjBase> mTypeObj;
};

}  // namespace CustomDataStruct
