/*
 * Turns shapes into lists of values to try, as Lua expressions for calls and as Json for stored
 * members. Both uses start from the same scalars, which are spelled out in Lua for the first and
 * taken as they are for the second. Structs and containers draw on the lists of their members and
 * items, so the functions call each other. The Lua lists are kept by type in a map that also ends
 * this recursion, while the Json side ends it by counting depth.
 */
#include "app/hostile/HostileValues.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Text.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/TypeOf.h"
#include "engine/scene/HierarchyBuilder.h"

using namespace Vessa;

namespace {

using Kind = Shape::Kind;
using Expressions = std::vector<std::string>;

constexpr int kDeepestRecord = 3;
constexpr std::size_t kMostConstants = 12;

std::string LongText() {
    std::string text;
    while (text.size() < 5000) text += "é <b>x ";
    return text;
}

/// The first is an ordinary one. Empty for a shape that is no boolean, number or text.
std::vector<Json> Scalars(const Shape& shape) {
    switch (shape.kind) {
        case Kind::Bool: return {true, false};
        case Kind::Number: return {1.0, 0.0, -1.0, 1e-40, 1e9, 3e38, HUGE_VAL, -HUGE_VAL, std::nan("")};
        case Kind::Integer: {
            std::vector<Json> numbers = {1, 0, -1, 100, INT32_MAX, INT32_MIN};
            if (*shape.cppType == typeid(std::int64_t) || *shape.cppType == typeid(std::uint64_t)) {
                numbers.insert(numbers.end(), {INT64_MAX, INT64_MIN});
            }
            return numbers;
        }
        case Kind::Enum: {
            // An enum of 20 constants gives its first 12 and then the three numbers below, whether
            // or not a constant has them.
            std::vector<Json> numbers;
            for (const auto& constant : shape.GetType().Constants()) {
                if (numbers.size() < kMostConstants) numbers.emplace_back(constant.value);
            }
            numbers.insert(numbers.end(), {99, -1, INT32_MAX});
            return numbers;
        }
        // The explicit length of 5 keeps the zero byte and the two bytes after it, which begin a
        // four-byte UTF-8 sequence and leave it unfinished.
        case Kind::Text:
            return {kOrdinaryText,
                    "a b.prefab",
                    "",
                    LongText(),
                    std::string("\xff \0\xf0\x9f", 5),
                    "-2147483648",
                    R"({"a b": [{0}, %s)",
                    R"({"a b": [null]})",
                    "ws://127.0.0.1:1/"};
        default: return {};
    }
}

// A text must hold no single quote or backslash, since only bytes outside printable ASCII are
// escaped.
std::string InLua(const Json& scalar) {
    if (scalar.IsText()) {
        if (scalar.AsText() == LongText()) return "('é <b>x '):rep(600)";
        std::string literal;
        for (const unsigned char c : scalar.AsText()) {
            literal += c < ' ' || c > '~' ? Format("\\x{0:x2}", +c) : std::string(1, static_cast<char>(c));
        }
        return "'" + literal + "'";
    }
    // Lua reads the decimal form as the negation of a number too large for an integer, which would
    // give a float.
    if (scalar.IsInteger() && scalar.AsInteger() == INT64_MIN) return "math.mininteger";
    if (!scalar.IsNumber() || std::isfinite(scalar.AsNumber())) return scalar.Dump();
    return std::isnan(scalar.AsNumber()) ? "0/0" : scalar.AsNumber() > 0 ? "1/0" : "-1/0";
}

/// Tables whose fields are all ordinary, then all extreme in the same way.
Expressions Structs(const TypeInfo& type) {
    Expressions tables;
    // The first round raises the count to the longest list of choices, and shorter lists start
    // over. With a boolean (2 choices) and a number (9) there are nine tables, and round 3 pairs
    // choice 3 % 2 = 1, false, with 1e-40.
    for (std::size_t round = 0, rounds = 1; round < rounds; ++round) {
        std::string fields;
        for (const Member* member : type.Members()) {
            if (member->isStatic || !member->IsWritable() || !member->Allows(Script) || member->Allows(ReadOnly))
                continue;
            const Expressions& choices = ArgumentsFor(*member->shape);
            if (choices.empty()) continue;  // The struct holds its own kind.
            rounds = std::max(rounds, choices.size());
            // The bracketed form also works for a member whose name is a Lua keyword.
            fields += Format("['{0}'] = {1}, ", member->name, choices[round % choices.size()]);
        }
        tables.push_back("{" + fields + "}");
    }
    return tables;
}

Expressions Objects(const TypeInfo& type) {
    if (&type == &TypeOf<TypeInfo>()) {
        return {"Vessa.TextAsset", "Vessa.SceneObject", "Vessa.Component", "Vessa.Transform", "Vessa.Int32",
                "Vessa.Vector3",   "Vessa.Space",       "Vessa.Time",      "Vessa.Any",       "nil"};
    }
    if (type.IsA(TypeOf<Table>())) return {"{}", "cyclic", "sparse", "answering(raise)", "answering(destroy)", "nil"};
    if (&type == &TypeOf<Callable>()) return {"ignore", "raise", "destroy", "again", "nil"};
    const std::string name = "('" + type.Name() + "')";
    return {"sample" + name, "bare" + name, "destroyed" + name, "doomed" + name, "kin" + name, "nil"};
}

// A list gets each item between two ordinary ones, so booleans give {true, true, true} and {true,
// false, true}. A map gets one pair per item, with the keys used in rotation.
Expressions Containers(const Shape& shape) {
    const Expressions& items = ArgumentsFor(*shape.element);
    Expressions tables;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Expressions& keys = shape.key ? ArgumentsFor(*shape.key) : items;
        tables.push_back(shape.key ? Format("map({0}, {1})", keys[i % keys.size()], items[i])
                                   : Format("{{{0}, {1}, {0}}}", items.front(), items[i]));
    }
    tables.insert(tables.end(), {"{}", "cyclic", "sparse"});
    return tables;
}

Expressions MakeArguments(const Shape& shape) {
    switch (shape.kind) {
        case Kind::Struct: return Structs(shape.GetType());
        case Kind::Object: return Objects(shape.GetType());
        case Kind::List:
        case Kind::Map: return Containers(shape);
        case Kind::Callback: return Objects(TypeOf<Callable>());
        case Kind::Any:
        case Kind::Rest:
            return {"1",          "nil",
                    "0/0",        "math.mininteger",
                    "'\\xff {'",  "cyclic",
                    "sparse",     "raise",
                    "self",       "destroyed('Vessa.SceneObject')",
                    "Vessa.Int32"};
        default: break;
    }
    Expressions scalars;
    for (const Json& scalar : Scalars(shape)) scalars.push_back(InLua(scalar));
    return scalars;
}

/// Records with one extreme member each. A struct of plain numbers has them all extreme at once.
std::vector<Json> Records(const TypeInfo& type, int depth) {
    const std::vector<const Member*>& members = HierarchyBuilder::StoredMembers(type);
    std::vector<Json> records = {Json::Object()};
    // The test for no members must come first: all_of holds for an empty list, and front() below
    // needs a member.
    if (members.empty() || depth >= kDeepestRecord) return records;
    if (std::ranges::all_of(members, [](const Member* member) { return member->shape->kind == Kind::Number; })) {
        for (const Json& number : Scalars(*members.front()->shape)) {
            records.push_back(Json::Array(std::vector(members.size(), number)));
        }
        return records;
    }
    // The other members are left out of each record, so the count grows by sums, not products:
    // members with 2 and 9 values give 11 records besides the empty one.
    for (const Member* member : members) {
        for (const Json& value : StoredValuesFor(*member->shape, depth + 1)) {
            records.push_back(Json::Object({{member->name, value}}));
        }
    }
    return records;
}

}  // namespace

const Expressions& ArgumentsFor(const Shape& shape) {
    static std::map<const TypeInfo*, Expressions> known;
    // The empty entry goes in before the list is made, so a type that contains itself finds it and
    // stops there. Nested calls may add entries meanwhile, but a std::map leaves existing ones in
    // place, so the iterator and the references handed out stay valid.
    const auto [entry, isNew] = known.try_emplace(&shape.GetType());
    if (isNew) entry->second = MakeArguments(shape);
    return entry->second;
}

std::vector<Json> StoredValuesFor(const Shape& shape, int depth) {
    if (shape.kind == Kind::Struct || shape.kind == Kind::Object) {
        const TypeInfo& type = shape.GetType();
        if (type.IsA(TypeOf<Component>()) || type.IsA(TypeOf<SceneObject>())) return {"#", "#/Child"};
        return type.CanCreate() ? Records(type, depth) : std::vector<Json>();
    }
    if (!shape.element) return Scalars(shape);
    // The first container holds a null. A list of booleans gives [null], [true, true] and [false,
    // false]. The depth passes through unchanged, as only records add to it.
    std::vector<Json> containers = {shape.key ? Json::Object({{"1", nullptr}}) : Json::Array({nullptr})};
    for (const Json& item : StoredValuesFor(*shape.element, depth)) {
        containers.push_back(shape.key ? Json::Object({{"1", item}}) : Json::Array({item, item}));
    }
    return containers;
}
