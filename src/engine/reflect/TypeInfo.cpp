/*
 * Keeps one `TypeInfo` for a C++ type in a shared registry and fills it from the type's
 * description. `TypeInfo::Of` makes the entry when a type is first asked for, with little more
 * than a name and a base. `TypeBuilder::Begin` later marks that same entry as registered, lists it
 * and files it under its name, and the other builder calls add members and traits to it. Lookups
 * of members start at a type and climb through its bases.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>
#include <typeindex>

#include <cxxabi.h>

#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

struct Registry {
    std::unordered_map<const std::type_info*, TypeInfo*> byAddress;  // Spares hashing a type's name on each lookup.
    // Compares types rather than addresses, so two `type_info` objects for one type still lead to
    // the same `TypeInfo`.
    std::unordered_map<std::type_index, TypeInfo*> byType;
    StringMap<const TypeInfo*> byName;
    std::vector<const TypeInfo*> registered;
};

/// Read from the compiler's own type information, so that no description has to repeat it.
const std::type_info* FirstBaseOf(const std::type_info& type) {
    // A class with one plain base and a class with several, or a virtual one, have different type
    // information. Only the first base is followed; a class without bases, or a type that is no
    // class, matches neither cast.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) return single->__base_type;
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        return several->__base_info[0].__base_type;
    }
    return nullptr;
}

// Leaves `defaults` empty for `SetDefaults` to fill. Without a thunk in `bound` the operation has
// none either, which `Member::IsWritable` reads as not writable.
Operation OperationOf(const Thunks::Bound& bound) {
    Operation operation;
    operation.thunk = bound.thunk;
    operation.parameters = bound.parameters;
    operation.result = bound.result;
    std::ranges::copy(bound.bytes, operation.pointer);
    return operation;
}

// The C++ name is replaced after `Begin`, and the "Vessa." prefix of the new one exposes the type
// to scripts.
template <class T>
void RegisterPrimitive(std::string_view name) {
    TypeBuilder builder(typeid(T));
    if (!builder.Begin(&Convert<T>::shape)) return;
    builder.Rename(name);
    builder.SetCreate([] { return ToValue(T()); });
}

}  // namespace

const TypeInfo& TypeOf(const std::type_info& type) {
    return TypeInfo::Of(type);
}

TypeInfo::TypeInfo(const std::type_info& type)
    : name_(ReplaceAll(ReplaceAll(Demangle(type.name()), "(anonymous namespace)::", ""), "::", ".")) {
    // Makes the base's entry too if it is new, so a chain of bases is complete before its derived
    // type is used, even when no base was registered.
    if (const std::type_info* base = FirstBaseOf(type)) base_ = &Of(*base);
    constructor_.declaredBy = this;
    constructor_.isStatic = true;
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
    Registry& registry = Immortal<Registry>();
    // The constructor below may call `Of` again for a base and add entries. Both references
    // survive that, because an `unordered_map` keeps its elements in place when it grows.
    TypeInfo*& known = registry.byAddress[&type];
    if (!known) {
        TypeInfo*& same = registry.byType[type];
        if (!same) same = new TypeInfo(type);
        known = same;
    }
    return *known;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto& byName = Immortal<Registry>().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

std::span<const TypeInfo* const> TypeInfo::Registered() {
    // The span looks into the vector, so a later registration can invalidate it.
    return Immortal<Registry>().registered;
}

void TypeInfo::RegisterPrimitives() {
    RegisterPrimitive<bool>("Vessa.Boolean");
    RegisterPrimitive<std::uint8_t>("Vessa.Byte");
    RegisterPrimitive<std::int8_t>("Vessa.SByte");
    RegisterPrimitive<char16_t>("Vessa.Char");
    RegisterPrimitive<std::int16_t>("Vessa.Int16");
    RegisterPrimitive<std::uint16_t>("Vessa.UInt16");
    RegisterPrimitive<std::int32_t>("Vessa.Int32");
    RegisterPrimitive<std::uint32_t>("Vessa.UInt32");
    RegisterPrimitive<std::int64_t>("Vessa.Int64");
    RegisterPrimitive<std::uint64_t>("Vessa.UInt64");
    RegisterPrimitive<float>("Vessa.Single");
    RegisterPrimitive<double>("Vessa.Double");
    RegisterPrimitive<std::string>("Vessa.String");
    RegisterPrimitive<Value>("Vessa.Any");
}

std::string_view TypeInfo::ShortName() const {
    // Searches backwards from the first '<', so that dots in template arguments do not count:
    // "Vessa.List<Vessa.Item>" gives "List<Vessa.Item>". Without a dot, `npos + 1` is 0 and the
    // whole name remains.
    return std::string_view(name_).substr(name_.rfind('.', name_.find('<')) + 1);
}

const Member* TypeInfo::FindMember(std::string_view name, bool isStatic) const {
    // The nearest class wins, so a derived member hides one of the same name in a base. Instance
    // and class-level members do not hide each other.
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const Member& member : type->members_) {
            if (member.isStatic == isStatic && member.name == name) return &member;
        }
    }
    return nullptr;
}

const Member* TypeInfo::FindMember(std::string_view name) const {
    return FindMember(name, false);
}

const Member* TypeInfo::FindStaticMember(std::string_view name) const {
    return FindMember(name, true);
}

std::vector<const Member*> TypeInfo::Members() const {
    std::vector<const Member*> members = base_ ? base_->Members() : std::vector<const Member*>();
    for (const Member& member : members_) {
        // Drops what `FindMember` could no longer reach, so the listing and the lookup agree. The
        // derived member goes to the end, not to the place of the one it hides.
        std::erase_if(members, [&](const Member* hidden) {
            return hidden->name == member.name && hidden->isStatic == member.isStatic;
        });
        members.push_back(&member);
    }
    return members;
}

std::vector<const TypeInfo*> TypeInfo::RequiredComponents() const {
    // What a base requires comes first. A component that both name is listed twice.
    std::vector<const TypeInfo*> required = base_ ? base_->RequiredComponents() : std::vector<const TypeInfo*>();
    required.insert(required.end(), required_.begin(), required_.end());
    return required;
}

Value TypeInfo::Create() const {
    if (!create_) throw Error(name_ + " cannot be created");
    return create_();
}

// The cast is allowed because `Of` creates every entry as a non-const object.
TypeBuilder::TypeBuilder(const std::type_info& type) : type_(const_cast<TypeInfo&>(TypeInfo::Of(type))) {}

bool TypeBuilder::Begin(const Shape* shape) {
    // `registered_` is set and tested in one step; a second registration changes nothing and its
    // caller stops there.
    if (std::exchange(type_.registered_, true)) return false;
    type_.shape_ = shape;
    Immortal<Registry>().registered.push_back(&type_);
    // Files the type under its present name. The copy keeps the argument from being a view of the
    // string that `Rename` assigns.
    Rename(std::string(type_.name_));
    // An enumeration gets constants but no members here, so nothing else would expose it.
    if (shape && shape->kind == Shape::Kind::Enum) Expose();
    return true;
}

void TypeBuilder::SetStructTraits(std::size_t size, bool (*equals)(const void*, const void*),
                                  std::string (*toText)(const void*)) {
    type_.size_ = size;
    type_.equals_ = equals;
    type_.toText_ = toText;
}

void TypeBuilder::SetCreate(Value (*create)()) {
    type_.create_ = create;
}

void TypeBuilder::Rename(std::string_view name) {
    auto& byName = Immortal<Registry>().byName;
    // Must run before `name_` changes, or the old name would go on finding the type.
    byName.erase(type_.name_);
    type_.name_ = name;
    byName[type_.name_] = &type_;
    // Holds for C++ names as well, since `Begin` comes through here. A later name without the
    // prefix does not take the exposure back.
    if (name.starts_with("Vessa.")) Expose();
}

void TypeBuilder::Expose() {
    type_.exposed_ = true;
}

void TypeBuilder::AddConstant(std::string_view name, std::int64_t value) {
    type_.constants_.push_back({std::string(name), value});
}

void TypeBuilder::AddRequired(const TypeInfo& component) {
    type_.required_.push_back(&component);
}

void TypeBuilder::AddData(std::string_view name, const Thunks::Bound& getter, const Thunks::Bound& setter,
                          Access access) {
    // `members_` is a deque, so adding at its end leaves pointers to earlier members valid, among
    // them those that `FindMember` gave out.
    Member& member = type_.members_.emplace_back(Member{std::string(name), &type_, access, getter.isStatic});
    // The setter's parameter decides the shape; the getter's result stands in when there is no
    // setter. A shape that is not null is also what tells a field from a method.
    member.shape = setter.parameters.size() == 1 ? setter.parameters.data() : getter.result;
    member.getter = OperationOf(getter);
    member.setter = OperationOf(setter);
    if (!getter.parameters.empty() || setter.parameters.size() > 1) {
        throw Error(member.FullName() + ": a getter takes nothing, and a setter one value");
    }
    if (member.Allows(Script)) Expose();
}

void TypeBuilder::AddMethod(std::string_view name, const Thunks::Bound& method, Access access) {
    const auto found = std::ranges::find_if(type_.members_, [&](const Member& member) {
        return member.name == name && member.isStatic == method.isStatic;
    });
    Member& member = found != type_.members_.end()
                         ? *found
                         : type_.members_.emplace_back(Member{std::string(name), &type_, access, method.isStatic});
    // Overloads share one access: a `Script` overload and a `Message` overload make the whole
    // member reachable both ways.
    member.access = member.access | access;
    // Points into a vector that may move when it grows, but the next overload also sets this
    // pointer anew.
    lastMethod_ = &member.overloads.emplace_back(OperationOf(method));
    if (member.Allows(Script)) Expose();
}

void TypeBuilder::AddConstructor(const Thunks::Bound& constructor) {
    lastMethod_ = &type_.constructor_.overloads.emplace_back(OperationOf(constructor));
    Expose();
}

void TypeBuilder::SetDefaults(std::initializer_list<Value> defaults) {
    // Applies to the latest method, function or constructor, even if fields were added since. One
    // of them must come first, as the pointer is null until then.
    lastMethod_->defaults = defaults;
}

}  // namespace Vessa
