#pragma once

#include "engine/Vocabulary.h"

/// A type that a script names at run time: a described class, or a container or callback type built from others.
/// Equal types are one object, which lives for the whole run.
class RuntimeType final : public Shared {
public:
    enum class Family { Plain, List, Dictionary, Action, Callback };
    using Arguments = std::vector<const RuntimeType*>;

    static const RuntimeType& Of(const TypeInfo& type);
    /// From a class, or from what `Make` gave.
    static const RuntimeType& Of(const Value& type);
    static const RuntimeType& Make(Family family, Arguments arguments);

    Family GetFamily() const { return family_; }
    const Arguments& GetArguments() const { return arguments_; }
    bool IsCallback() const { return family_ == Family::Action || family_ == Family::Callback; }
    std::string ToString() const override { return name_; }

    /// What a new array holds: zero, false, a default struct, or nil.
    Value Default() const;
    /// `value` as a value of this type. Raises a `ConversionError` when it is none.
    Value Checked(const Value& value) const;
    /// Turns booleans, numbers and texts into each other, and leaves a value for any other type as it is. Raises a
    /// `ConversionError` when it does not convert.
    Value Converted(const Value& value) const;
    /// Whether a described parameter has this type.
    bool Matches(const Shape& parameter) const;

    static void Describe(Type<RuntimeType>& type);

private:
    RuntimeType(Family family, const TypeInfo* plain, Arguments arguments, std::string name)
        : family_(family), plain_(plain), arguments_(std::move(arguments)), name_(std::move(name)) {}

    Shape::Kind GetKind() const;
    Value CheckedInteger(const Value& value) const;

    Family family_;
    const TypeInfo* plain_;
    Arguments arguments_;
    std::string name_;
};

/// An object whose type is a `RuntimeType`.
class RuntimeTyped {
public:
    /// Null for an array, whose type no script can name.
    const RuntimeType* GetRuntimeType() const { return runtimeType_; }

protected:
    explicit RuntimeTyped(const RuntimeType* type) : runtimeType_(type) {}
    ~RuntimeTyped() = default;

private:
    const RuntimeType* runtimeType_;
};

/// The name of a value's type; empty for nil.
std::string TypeNameOf(const Value& value);
