/*
 * Turns a value into lines of name, type and text for a script's inspector. `getUserDataInfo`
 * chooses the path: a table goes to `ListTable`, anything else is listed by the members its type
 * describes. Both end in the first `InfoOf`, which formats one value and marks whether it can be
 * opened further. The listing goes one level deep; the script asks again for a nested object.
 */
#include "core/dynamic/LuaDebugTool.h"

#include <algorithm>

#include "core/dynamic/TypedContainers.h"
#include "engine/reflect/Type.h"

namespace {

using Listing = std::vector<Ref<LuaValueInfo>>;

/// `numberType` says which kind of number a number is, which the value itself has forgotten.
Ref<LuaValueInfo> InfoOf(std::string name, const Value& value, const std::string& numberType = {}) {
    auto info = New<LuaValueInfo>();
    info->name = std::move(name);
    // Nil has no type to name, so it gets fixed texts and keeps `isValue` false.
    if (!value.GetType()) {
        info->valueStr = "Null";
        info->valueType = " ";
        return info;
    }
    const bool isNumber = value.GetKind() == Value::Kind::Integer || value.GetKind() == Value::Kind::Number;
    // The declared type replaces the value's own only for numbers, and only when it says more than
    // "any value". An integer held in a member declared as float is thus shown as a float.
    const bool isNarrowed = isNumber && !numberType.empty() && numberType != TypeOf<Value>().Name();
    info->valueType = isNarrowed ? numberType : TypeNameOf(value);
    // A float is printed from the narrow type, because the wider number may carry extra digits:
    // 0.1 stored as a float widens to about 0.10000000149.
    info->valueStr = info->valueType == TypeOf<float>().Name() ? ToText(FromValue<float>(value)) : value.ToString();
    info->isValue = value.FindObject() || value.FindStruct();
    return info;
}

Listing ListTable(const Table& table) {
    const auto* array = dynamic_cast<const TypedArray*>(&table);
    const bool isMap = dynamic_cast<const TypedDictionary*>(&table) != nullptr;
    const std::vector<Table::Entry> entries = table.Entries();
    std::size_t place = 0;
    // A table is a list when its keys run 1, 2, 3 in that order; keys 1 and 3 make it a map.
    // `place` advances once per entry tested. A typed dictionary is never treated as a list, even
    // with such keys.
    const bool isList =
        !isMap && std::ranges::all_of(entries, [&](const Table::Entry& entry) { return entry.key == Value(++place); });

    Listing listing;
    for (const auto& [key, value] : entries) {
        // `listing.size()` is the count before this entry is added, so key 1 is shown as "[0]" and
        // key 2 as "[1]". A map shows its real keys.
        const std::string name = Format("[{0}]", isList ? Value(listing.size()) : key);
        listing.push_back(InfoOf(name, value, array ? array->ItemType().ToString() : ""));
    }
    return listing;
}

/// A field is stored to directly, where a property's setter is a function with a parameter.
bool IsProperty(const Member* member) {
    // A member that cannot be written counts as a property as well, whatever its setter looks
    // like.
    return !member->IsWritable() || !member->setter.parameters.empty();
}

Ref<LuaValueInfo> InfoOf(const Member& member, const Value& owner) {
    try {
        // A static member is read without a target, because the owner may be the type itself and
        // not an instance.
        const Value value = member.Get(member.isStatic ? Target() : Target::Of(owner));
        return InfoOf(member.name, value, member.shape->GetType().Name());
    } catch (const Error& error) {
        // One member that cannot be read now must not hide the others.
        return InfoOf(member.name, Format("<{0}>", error.what()));
    }
}

}  // namespace

void LuaValueInfo::Describe(Type<LuaValueInfo>& type) {
    type.Constructor<>()
        .Field("name", &LuaValueInfo::name)
        .Field("valueType", &LuaValueInfo::valueType)
        .Field("valueStr", &LuaValueInfo::valueStr)
        .Field("isValue", &LuaValueInfo::isValue);
}

Listing LuaDebugTool::getUserDataInfo(const Value& obj) {
    if (const Ref<Table> table = obj.Find<Table>()) return ListTable(*table);
    const Ref<TypeInfo> named = obj.Find<TypeInfo>();
    // A value that is itself a type is listed as that type, not as an instance of the type
    // description class.
    const TypeInfo* type = named ? named.Get() : obj.GetType();
    if (!type) obj.Reject("an object");

    std::vector<const Member*> members = type->Members();
    // Drops methods and whatever scripts may not access. When a type was passed there is no
    // instance to read from, so its instance members go too; for an object, static members stay in
    // the list.
    std::erase_if(members, [&](const Member* member) {
        return member->IsMethod() || !member->Allows(Script) || (named && !member->isStatic);
    });
    // Moves properties ahead of fields; the stable form keeps the described order within each
    // group.
    std::stable_partition(members.begin(), members.end(), IsProperty);
    Listing listing;
    for (const Member* member : members) listing.push_back(InfoOf(*member, obj));
    return listing;
}

void LuaDebugTool::Describe(Type<LuaDebugTool>& type) {
    type.Function("getUserDataInfo", &getUserDataInfo);
}
