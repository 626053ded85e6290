// Writes docs/classes.md from the type descriptions, and holds the page in the repository to that.

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/AppTypes.h"
#include "engine/base/Text.h"
#include "engine/platform/Files.h"
#include "engine/reflect/TypeInfo.h"
#include "support/TestSupport.h"

namespace {

using Kind = Shape::Kind;
using Texts = std::vector<std::string>;

// Goes into both the page and the failure message, so the two give the same command. The variable
// in it makes the test below write the page before comparing.
constexpr std::string_view kCommand = "VINTORA_WRITE_DOCS=1 ctest --preset release -R ClassReference";

// Passes through Format, where {0} becomes the command. A literal brace added here would have to
// be doubled.
constexpr std::string_view kPreface = R"(# Class reference

Every class below `Vintora`, with what scripts may use of it; [scripting](scripting.md) has the conventions.
`Class.member` belongs to the class, `.field` and `:Method` to an instance. `T?` may be `nil`, `[T]` may be left out, and
`T[]` is a list. A method's results follow the arrow.

This page is made from the type descriptions. After changing one, build and run
`{0}`.
)";

/// The items of a list of C++ types, split at the commas that no bracket encloses.
Texts SplitTypes(std::string_view list) {
    // One empty item to append to, or none at all for an empty list, so that "()" yields no
    // parameters rather than a nameless one.
    Texts items(!list.empty());
    int depth = 0;
    for (const char c : list) {
        // Rises at an opening bracket and falls at a closing one: in "std.map<int, float>, bool"
        // the first comma is met at depth 1 and kept, the second at depth 0 and splits. The blank
        // after it stays in the item until SpellCpp trims it.
        depth += (c == '<' || c == '(') - (c == '>' || c == ')');
        if (c == ',' && depth == 0) {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    return items;
}

// Declared ahead because SpellAll and SpellCpp call each other for nested types.
std::string SpellCpp(std::string_view name);

std::string SpellAll(std::string_view list) {
    Texts items = SplitTypes(list);
    std::ranges::transform(items, items.begin(), SpellCpp);
    return Join(items, ", ");
}

// The result is what precedes the first parenthesis, and the parameters reach to the last one.
// "bool (int, float)" becomes "function(integer, number) -> boolean", while a void result leaves
// no arrow.
std::string SpellSignature(std::string_view signature) {
    const std::size_t open = signature.find('(');
    const std::string result = SpellCpp(signature.substr(0, open));
    const std::string parameters = SpellAll(signature.substr(open + 1, signature.rfind(')') - open - 1));
    return "function(" + parameters + ")" + (result == "void" ? "" : " -> " + result);
}

/// A C++ type as scripts know it. A shape does not say what a callback or an event takes, so the name is read instead.
std::string SpellCpp(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> kPlain = {{"bool", "boolean"},
                                                                           {"float", "number"},
                                                                           {"double", "number"},
                                                                           {"int", "integer"},
                                                                           {"long", "integer"},
                                                                           {"short", "integer"},
                                                                           {"char16_t", "integer"},
                                                                           {"signed char", "integer"},
                                                                           {"Vessa.Value", "any"},
                                                                           {"Vessa.Rest", "..."},
                                                                           {"Vessa.Shared", "object"},
                                                                           {"Vessa.TypeInfo", "class"},
                                                                           {"Vessa.Table", "table"},
                                                                           {"Vessa.Callable", "function"},
                                                                           {"std.span", "string"},
                                                                           {"std.__cxx11.basic_string", "string"},
                                                                           {"std.basic_string_view", "string"}};
    name = Trim(name);
    // The order matters: "Vessa.Value const&" first loses the "&" and then the " const" that this
    // uncovers, which leaves a name that the table knows.
    for (const std::string_view suffix : {"&", "*", " const"}) {
        if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    }
    const std::size_t open = name.find('<');
    // Without a bracket this is the whole name. The table is searched by the head alone, so a
    // string type is found whatever its template arguments are.
    const std::string_view head = name.substr(0, open);
    if (const auto plain = kPlain.find(head); plain != kPlain.end()) return plain->second;
    if (head.starts_with("unsigned ")) return "integer";
    if (open == name.npos) return std::string(name);

    // Up to the last closing bracket, so that those of nested templates stay inside.
    const std::string_view inside = name.substr(open + 1, name.rfind('>') - open - 1);
    const Texts arguments = SplitTypes(inside);
    if (head == "Vessa.Event") return "event(" + SpellAll(inside) + ")";
    if (head == "Vessa.Callback") return SpellSignature(inside);
    if (head == "Vessa.Ref") return SpellCpp(inside);
    if (head == "std.optional") return SpellCpp(inside) + "?";
    // A list of bytes reaches scripts as a string. Just the first argument counts, since the
    // second is the allocator: a vector of int is "integer[]".
    if (head == "std.vector") return arguments[0] == "unsigned char" ? "string" : SpellCpp(arguments[0]) + "[]";
    // The length is demangled with a suffix, as in " 3ul"; stoi skips the blank and stops at the
    // letters, which gives 3.
    if (head == "std.array") return Format("{0}[{1}]", SpellCpp(arguments[0]), std::stoi(arguments[1]));
    // Covers ordered and unordered maps. The doubled braces come out single: "{[string]:
    // integer}".
    if (head.ends_with("map")) return Format("{{[{0}]: {1}}}", SpellCpp(arguments[0]), SpellCpp(arguments[1]));
    return Format("{0}<{1}>", head, SpellAll(inside));
}

std::string Spell(const Shape& shape) {
    const TypeInfo& type = shape.GetType();
    // A class may have been renamed; the primitives' names, such as "Vessa.Int32", are not those of their values.
    const bool isNamedClass = type.GetShape() && (shape.kind == Kind::Object || shape.kind == Kind::Struct);
    // Scopes are written with dots here, which is why the table and the heads in SpellCpp have
    // "std." and "Vessa.".
    const std::string name =
        SpellCpp(isNamedClass ? type.Name() : ReplaceAll(Demangle(shape.cppType->name()), "::", "."));
    // These kinds are spelled without a question mark, whatever the shape's own flag says.
    const bool isAlwaysOptional = shape.kind == Kind::Any || shape.kind == Kind::Rest || shape.kind == Kind::Callback;
    return shape.optional && !isAlwaysOptional ? name + "?" : name;
}

// Writes one overload as "(parameters) -> results". The C++ result comes first, then the Out
// parameters in their order, since scripts receive those instead of passing them. Constructors are
// listed without a result.
std::string SpellCall(const Operation& overload, bool withResult) {
    Texts parameters;
    Texts results;
    if (const Shape* result = overload.result; result && withResult) results.push_back(Spell(*result));
    for (std::size_t i = 0; i < overload.parameters.size(); ++i) {
        const Shape& parameter = overload.parameters[i];
        // Defaults belong to the last parameters. With three parameters and one default, the
        // distances to the end are 3, 2 and 1, so only the third is put in brackets.
        const bool hasDefault = overload.parameters.size() - i <= overload.defaults.size();
        if (parameter.kind == Kind::Out) {
            results.push_back(Spell(parameter));
        } else {
            parameters.push_back(hasDefault ? "[" + Spell(parameter) + "]" : Spell(parameter));
        }
    }
    return "(" + Join(parameters, ", ") + ")" + (results.empty() ? "" : " -> " + Join(results, ", "));
}

// Leaves out template instances, which have a "<" in their names.
bool IsListed(const TypeInfo& type) {
    return type.IsExposed() && !HasPart(type.Name(), "<");
}

// The nearest ancestor that has a section of its own, or null. Unlisted ones in between are passed
// over, so the "Extends" link has a target.
const TypeInfo* ListedBase(const TypeInfo& type) {
    const TypeInfo* base = type.Base();
    while (base && !IsListed(*base)) base = base->Base();
    return base;
}

Texts MemberLines(const TypeInfo& type) {
    Texts lines;
    const std::string className(type.ShortName());
    for (const auto& [name, value] : type.Constants()) lines.push_back(Format("{0}.{1} = {2}", className, name, value));
    if (const Member* constructor = type.Constructor()) {
        for (const Operation& overload : constructor->overloads)
            lines.push_back(className + SpellCall(overload, false));
    }
    const TypeInfo* base = ListedBase(type);
    for (const Member* member : type.Members()) {
        // What the listed base has is found in its section already. Members of an unlisted class
        // between the two are kept, because they would appear nowhere else.
        if (!member->Allows(Script) || (base && base->IsA(*member->declaredBy))) continue;
        const std::string name = (member->isStatic ? className + "." : member->IsMethod() ? ":" : ".") + member->name;
        for (const Operation& overload : member->overloads) lines.push_back(name + SpellCall(overload, true));
        // Methods are finished once their overloads are listed; other members get a line for their
        // value too, even if they had overloads.
        if (member->IsMethod()) continue;
        const std::string kind = Spell(*member->shape);
        // An event is listed without the mark, whether or not it can be assigned.
        const bool isReadOnly = (!member->IsWritable() || member->Allows(ReadOnly)) && !kind.starts_with("event(");
        lines.push_back(Format("{0}: {1}{2}", name, kind, isReadOnly ? ", read-only" : ""));
    }
    return lines;
}

std::string Section(const TypeInfo& type) {
    std::string text = "\n### " + type.Name() + "\n";
    if (const TypeInfo* base = ListedBase(type)) {
        // The link target follows the usual way of making anchors from headings, in lower case and
        // without dots: "Vessa.Object" becomes "#vessaobject".
        text += Format("\nExtends [{0}](#{1}).\n", base->Name(), ToLower(ReplaceAll(base->Name(), ".", "")));
    }
    if (const Texts lines = MemberLines(type); !lines.empty()) text += "\n```\n" + Join(lines, "\n") + "\n```\n";
    return text;
}

std::string ClassReference() {
    std::vector<const TypeInfo*> types(TypeInfo::Registered().begin(), TypeInfo::Registered().end());
    // Registration order must not show, or the page would turn stale whenever that order changed.
    std::ranges::sort(types, {}, &TypeInfo::Name);
    std::string module = "\n## The module\n";
    std::string engine = "\n## The engine\n";
    for (const TypeInfo* type : types) {
        if (IsListed(*type)) (type->Name().starts_with("Vessa.") ? engine : module) += Section(*type);
    }
    return Format(kPreface, kCommand) + module + engine;
}

TEST(ClassReferenceTest, ThePageSaysWhatTheDescriptionsSay) {
    // Has to come before ClassReference, which lists whatever is registered by then.
    RegisterAppTypes();
    const std::string path = VINTORA_DOCS "/classes.md";
    const std::string page = ClassReference();
    // Written before it is read back, so a run that writes also passes the comparison.
    if (std::getenv("VINTORA_WRITE_DOCS")) Files::Replace(path, page);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both pages in full on a mismatch.
    EXPECT_TRUE(Files::ReadText(path) == page) << path << " is stale. Run: " << kCommand;
}

}  // namespace
