#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Shape.h"
#include "engine/reflect/Value.h"

namespace Vessa {

/// Who may reach a member.
enum Access : std::uint8_t {
    /// Scripts read, write or call it.
    Script = 1,
    /// Templates set it and clones copy it.
    Stored = 2,
    /// A message by name (the host's, an animation's, a stored listener's) may call it.
    Message = 4,
    /// Scripts may not write it.
    ReadOnly = 8,
};
constexpr Access operator|(Access a, Access b) {
    return static_cast<Access>(+a | +b);
}

/// The object or struct that a member is used on; nothing for a class-level member.
struct Target {
    Target() = default;
    Target(Shared& object) : address(&object), owner(&object) {}
    /// A struct is changed in place. Raises an `Error` for a value without members.
    static Target Of(const Value& value);

    void* address = nullptr;
    Shared* owner = nullptr;
};

/// What a method gave: its result, then its out values.
struct Results {
    Value value;
    bool hasValue = false;
    std::vector<Value> outs;
};

/// One C++ function or field behind a uniform call. `Type<T>` makes these.
struct Operation {
    /// `arguments` has one value for each parameter.
    using Thunk = void(const Operation& operation, Target target, const Value* arguments, Results& results);

    Thunk* thunk = nullptr;
    alignas(void*) unsigned char pointer[2 * sizeof(void*)] = {};
    std::span<const Shape> parameters;
    /// What a method or a constructor gives, for member listings; null when it gives nothing.
    const Shape* result = nullptr;
    /// Of the last parameters.
    std::vector<Value> defaults;
};

class Member {
public:
    std::string name;
    const TypeInfo* declaredBy = nullptr;
    Access access = Script;
    bool isStatic = false;

    // A field or property.
    const Shape* shape = nullptr;
    Operation getter;
    Operation setter;

    // A method.
    std::vector<Operation> overloads;

    bool IsMethod() const { return shape == nullptr; }
    bool IsWritable() const { return setter.thunk != nullptr; }
    bool Allows(Access wanted) const { return (access & wanted) != 0; }
    /// As "Class.member".
    std::string FullName() const;

    // `target` must be of the declaring type.
    Value Get(Target target) const;
    void Set(Target target, const Value& value) const;
    /// Calls the overload that fits best; raises an `Error` when none does.
    void Invoke(Target target, std::span<const Value> arguments, Results& results) const;
    Value Invoke(Target target, std::span<const Value> arguments) const;
    bool Accepts(std::span<const Value> arguments) const;
};

/// A C++ type at run time. Its name and base come from the compiler, its members from its description (Type.h).
/// Types live for the whole run.
class TypeInfo final : public Shared {
public:
    struct Constant {
        std::string name;
        std::int64_t value;
    };

    static const TypeInfo& Of(const std::type_info& type);
    /// A registered type by its dotted name, such as "Vessa.Transform"; null when there is none.
    static const TypeInfo* Find(std::string_view name);
    /// In the order of registration.
    static std::span<const TypeInfo* const> Registered();
    /// The types by which scripts name numbers, booleans and texts: "Vessa.Int32" and its kin.
    static void RegisterPrimitives();

    const std::string& Name() const { return name_; }
    /// Without its namespace or outer class.
    std::string_view ShortName() const;
    std::string ToString() const override { return name_; }
    const TypeInfo* Base() const { return base_; }
    bool IsA(const TypeInfo& other) const {
        const TypeInfo* type = this;
        while (type && type != &other) type = type->base_;
        return type != nullptr;
    }
    /// How values of a registered type cross; null for others.
    const Shape* GetShape() const { return shape_; }
    bool IsExposed() const { return exposed_; }

    /// Inherited members too; null when there is none.
    const Member* FindMember(std::string_view name) const;
    const Member* FindStaticMember(std::string_view name) const;
    /// Instance and class-level members in the order of description, those of the bases first.
    std::vector<const Member*> Members() const;
    /// What calling the class from a script runs; null when scripts may not.
    const Member* Constructor() const { return constructor_.overloads.empty() ? nullptr : &constructor_; }
    /// An enumeration's values.
    std::span<const Constant> Constants() const { return constants_; }
    /// Components that an object gets before it gets this one.
    std::vector<const TypeInfo*> RequiredComponents() const;

    bool CanCreate() const { return create_ != nullptr; }
    /// A default-constructed value; raises an `Error` for a type that has none.
    Value Create() const;
    std::size_t StructSize() const { return size_; }
    bool StructsEqual(const void* a, const void* b) const { return equals_ ? equals_(a, b) : a == b; }
    std::string StructText(const void* data) const { return toText_ ? toText_(data) : name_; }

    /// Frame callbacks that this component class was seen not to override.
    mutable std::uint8_t idlePhases = 0;

private:
    friend class TypeBuilder;

    explicit TypeInfo(const std::type_info& type);
    const Member* FindMember(std::string_view name, bool isStatic) const;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    const Shape* shape_ = nullptr;
    bool registered_ = false;
    bool exposed_ = false;
    std::deque<Member> members_;
    Member constructor_;
    std::vector<Constant> constants_;
    std::vector<const TypeInfo*> required_;
    std::size_t size_ = 0;
    Value (*create_)() = nullptr;
    bool (*equals_)(const void*, const void*) = nullptr;
    std::string (*toText_)(const void*) = nullptr;
};

}  // namespace Vessa
