/*
 * Builds templates, scene assets and single records from JSON, guided by the reflected shape of
 * each member. A hierarchy is read in two passes: the first creates all objects and components and
 * queues each component's JSON, the second fills in the members, when every "#name" can be
 * resolved. A scene is read as one object whose children are the scene's objects. Mistakes in the
 * JSON throw, with the way to them in the message, while an asset that can't be found is only
 * logged. The JSON must outlive the reading, because the queue points into it.
 */
#include "engine/scene/TemplateReader.h"

#include <algorithm>

#include "engine/base/StringMap.h"
#include "engine/base/Text.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/scene/HierarchyBuilder.h"
#include "engine/scene/Layers.h"

namespace Vessa {
namespace {

constexpr std::string_view kBuiltinPrefix = "builtin/";

/// Runs `action`; an error from it gets `place` in front, so that the message spells the way to the mistake.
template <class Action>
auto Within(std::string_view place, const Action& action) {
    // Nested calls build the message from the inside out: an unknown key "colour" on the object
    // "Door" ends as "Door: colour: an object has no such key".
    try {
        return action();
    } catch (const std::exception& error) {
        throw Error(Format("{0}: {1}", place, error.what()));
    }
}

const TypeInfo& TypeNamed(std::string_view name) {
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type) throw Error(Format("there is no type {0}", name));
    return *type;
}

Value PlainValue(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return {};
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInteger();
        case Json::Kind::Number: return json.AsNumber();
        case Json::Kind::Text: return json.AsText();
        case Json::Kind::Array:
        case Json::Kind::Object: break;
    }
    // Without a shape to go by, both containers become a table: an array fills its items, an
    // object its keyed entries.
    const auto table = New<TableCopy>();
    if (json.IsArray()) {
        for (const Json& item : json.Items()) table->items.push_back(PlainValue(item));
    } else {
        for (const auto& [key, item] : json.Entries()) table->entries.push_back({key, PlainValue(item)});
    }
    return table;
}

Value ConstantNamed(const TypeInfo& type, const std::string& name) {
    const auto found = std::ranges::find(type.Constants(), name, &TypeInfo::Constant::name);
    if (found == type.Constants().end()) throw Error(Format("{0} has no value {1}", type.Name(), name));
    return found->value;
}

/// Reads one file: first every object and component, then their values, so that a reference may point ahead.
class Reader {
public:
    // Only a reference to the resolver is kept, so it must outlive the reader. Ids, names and
    // queued components belong to one file, so each file needs a reader of its own.
    explicit Reader(const AssetResolver& assets) : assets_(assets) {}

    void ReadHierarchy(const Json& json, SceneObject& root) {
        // Set before anything is read: a reader without a root refuses "#" references, as when it
        // reads a single record.
        root_ = root;
        ReadObject(json, root);
        for (const auto& [component, values] : pending_) {
            // The starting point for references with an empty first name, such as "#" or
            // "#/Handle".
            current_ = component->Owner();
            Within(component->GetTransform().Path() + ": " + component->GetType().Name(),
                   [&, &component = component, &values = values] {
                       ReadMembers(*values, component->GetType(), *component);
                   });
        }
        // Comes after the last component is filled, so that those told of it find their references
        // to each other already set.
        HierarchyBuilder::NotifyLoaded(root);
    }

    Value ReadRecord(const Json& json, const TypeInfo& expected) {
        // A "type" key may name a subtype of the expected type. If the expected type has a member
        // called "type", the key is ordinary data and the expected type is used.
        const TypeInfo& type =
            json.Find("type") && !expected.FindMember("type") ? TypeNamed(json["type"].AsText()) : expected;
        if (!type.IsA(expected)) throw Error(Format("expected {0}, got {1}", expected.Name(), type.Name()));
        // Objects and components belong to a hierarchy, so they can be pointed to from a value but
        // not written out inside one.
        if (type.IsA(TypeOf<Component>()) || type.IsA(TypeOf<SceneObject>()))
            throw Error("expected a reference such as \"#name\"");
        Value record = type.Create();
        ReadMembers(json, type, Target::Of(record));
        return record;
    }

private:
    struct Pending {
        // The second pass reads these values after the walk over the objects is over, so the JSON
        // node must stay where it is until then.
        Ref<Component> component;
        const Json* values;
    };

    void ReadObject(const Json& json, SceneObject& object) {
        Within(object.Name(), [&] {
            // The copy comes first wherever "from" stands in the file, so that the object's own
            // settings, components and children are laid over what was copied.
            if (const Json* from = json.Find("from")) CopyFrom(from->AsText(), object);
            for (const auto& [key, value] : json.Entries()) {
                Within(key, [&, &key = key, &value = value] { ReadSetting(key, value, object); });
            }
            if (const Json* components = json.Find("components")) ReadComponents(components->Items(), object);
            if (const Json* children = json.Find("children")) ReadChildren(children->Items(), object);
        });
    }

    void CopyFrom(const std::string& reference, SceneObject& object) {
        if (!reference.starts_with('@')) throw Error("from: expected an asset such as \"@path\"");
        // A missing asset has been logged by then and gives null; the object is left without the
        // copy and reading goes on.
        if (const auto original = FindAsset(reference.substr(1), TypeOf<SceneObject>()).Find<SceneObject>()) {
            HierarchyBuilder().CopyInto(*original, object);
        }
    }

    void ReadSetting(const std::string& key, const Json& value, SceneObject& object) {
        // Goes through the same `Read` as component members, so a position can be written in any
        // form that a `Vector3` member accepts.
        const auto vector = [&] { return FromValue<Vector3>(Read(value, Convert<Vector3>::shape)); };
        if (key == "id") {
            // Ids share one space across the whole file, and not just among siblings, so a second
            // use is an error.
            if (!ids_.try_emplace(value.AsText(), object).second) throw Error(value.AsText() + " is used twice");
        } else if (key == "tag") {
            object.SetTag(value.AsText());
        } else if (key == "layer") {
            const int layer = value.IsText() ? Layers::NameToLayer(value.AsText()) : FromValue<int>(value.AsInteger());
            if (layer < 0) throw Error(Format("there is no layer {0}", value.Dump()));
            object.SetLayer(layer);
        } else if (key == "active") {
            object.SetActive(value.AsBool());
        } else if (key == "position") {
            object.GetTransform().SetLocalPosition(vector());
        } else if (key == "rotation") {
            object.GetTransform().SetLocalEulerAngles(vector());
        } else if (key == "scale") {
            // The keys listed here are handled elsewhere: the name when the object is created, the
            // others in `ReadObject`. Anything else is taken for a misspelling.
            object.GetTransform().SetLocalScale(vector());
        } else if (key != "name" && key != "from" && key != "components" && key != "children") {
            throw Error("an object has no such key");
        }
    }

    void ReadComponents(const std::vector<Json>& entries, SceneObject& object) {
        std::vector<const TypeInfo*> types;
        types.reserve(entries.size());
        for (const Json& entry : entries) types.push_back(&TypeNamed(entry["type"].AsText()));
        // What another entry requires comes first, or the object would be given a second one.
        const auto isRequired = [&](const TypeInfo& type) {
            // Kinds of transform count as required too, so they are in place before the other
            // components. If the file lists A and then B, and A requires B, the first pass takes B
            // and the second A. Values are later filled in that order, not in the file's.
            return type.IsA(TypeOf<Transform>()) || std::ranges::any_of(types, [&](const TypeInfo* other) {
                       return std::ranges::any_of(other->RequiredComponents(),
                                                  [&](const TypeInfo* required) { return type.IsA(*required); });
                   });
        };
        std::vector<Ref<Component>> claimed;
        for (const bool required : {true, false}) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (isRequired(*types[i]) != required) continue;
                pending_.push_back({HierarchyBuilder::Claim(object, *types[i], claimed), &entries[i]});
            }
        }
    }

    void ReadChildren(const std::vector<Json>& entries, SceneObject& object) {
        // Only children that came with "from" can be changed; equal names are otherwise separate objects.
        const std::vector<Ref<Transform>> inherited = object.GetTransform().Children();
        for (const Json& entry : entries) {
            const std::string name = entry.Find("name") ? entry["name"].AsText() : "SceneObject";
            const auto found =
                std::ranges::find_if(inherited, [&](const auto& child) { return child && child->Name() == name; });
            ReadObject(entry, found != inherited.end() ? (*found)->Owner()
                                                       : *SceneObject::Create(name, object.GetTransform()));
        }
    }

    void ReadMembers(const Json& json, const TypeInfo& type, Target target) {
        const std::vector<const Member*>& members = HierarchyBuilder::StoredMembers(type);
        if (json.IsArray()) return ReadMembersInOrder(json, members, target);
        // Set only when the target is a whole object and not a struct inside one; then "name" may
        // be given even though no stored member is called that.
        auto* const named = target.owner == target.address ? dynamic_cast<Object*>(target.owner) : nullptr;
        const bool isComponent = type.IsA(TypeOf<Component>());
        // Every key is checked before the first member is written, so a misspelled key stops the
        // reading before any stored member has changed.
        for (const auto& [key, value] : json.Entries()) {
            const std::string_view memberName = isComponent && key == ".type" ? "type" : std::string_view(key);
            if (key == "type" || std::ranges::find(members, memberName, &Member::name) != members.end()) continue;
            if (key != "name" || !named || isComponent)
                throw Error(Format("{0} has no stored member {1}", type.Name(), key));
            named->SetName(value.AsText());
        }
        // Members are set in the order of the type's stored members, whatever the order of the
        // keys in the file.
        for (const Member* member : members) {
            // A component's "type" names its class, so a member of that name is written with a dot before it.
            const Json* value = json.Find(isComponent && member->name == "type" ? ".type" : member->name);
            if (value) ReadMember(*value, *member, target);
        }
    }

    void ReadMembersInOrder(const Json& json, const std::vector<const Member*>& members, Target target) {
        // If the first member is a list, the whole array belongs to it: [4, 5, 6] gives that list
        // three items instead of setting three members.
        if (!members.empty() && members.front()->shape->kind == Shape::Kind::List) {
            return ReadMember(json, *members.front(), target);
        }
        if (json.Items().size() > members.size()) throw Error(Format("expected at most {0} values", members.size()));
        // A shorter array is allowed. For a type with three members, [1, 2] sets the first two and
        // leaves the third as it was.
        for (std::size_t i = 0; i < json.Items().size(); ++i) ReadMember(json.Items()[i], *members[i], target);
    }

    void ReadMember(const Json& json, const Member& member, Target target) {
        Within(member.name, [&] {
            if (member.IsWritable()) return member.Set(target, Read(json, *member.shape));
            // A member that can't be assigned is filled in place: its present value is fetched and
            // the JSON is read into that, so members not mentioned keep what they had.
            const Value embedded = member.Get(target);
            const Target inner = Target::Of(embedded);
            ReadMembers(json, *embedded.GetType(), inner);
        });
    }

    Value Read(const Json& json, const Shape& shape) {
        // Null is accepted for every shape and becomes an empty value.
        if (json.IsNull()) return {};
        switch (shape.kind) {
            case Shape::Kind::Enum:
                // A text is the name of one of the enum's constants; anything else is passed on as
                // the plain value.
                return json.IsText() ? ConstantNamed(shape.GetType(), json.AsText()) : PlainValue(json);
            case Shape::Kind::Struct:
                return json.IsText() ? Parse(json.AsText(), shape.GetType()) : ReadRecord(json, shape.GetType());
            case Shape::Kind::Object:
                return json.IsText() ? Resolve(json.AsText(), shape.GetType()) : ReadRecord(json, shape.GetType());
            case Shape::Kind::List: return ReadList(json, shape);
            case Shape::Kind::Map: return ReadMap(json, shape);
            default: return PlainValue(json);
        }
    }

    Value ReadList(const Json& json, const Shape& shape) {
        const auto list = New<TableCopy>();
        for (const Json& item : json.Items()) {
            // The size before the item is added is the item's index, so an error in the third item
            // is reported under "[2]".
            list->items.push_back(
                Within(Format("[{0}]", list->items.size()), [&] { return Read(item, *shape.element); }));
        }
        return list;
    }

    Value ReadMap(const Json& json, const Shape& shape) {
        const auto map = New<TableCopy>();
        for (const Json::Entry& entry : json.Entries()) {
            // JSON keys are always texts. Under a number key "12" becomes the integer 12, and
            // under a text key it stays "12". A key that is not an integer, such as an enum name,
            // is read by the key's own shape.
            const auto number = shape.key->kind == Shape::Kind::Text ? std::nullopt : ParseInt64(entry.key);
            Within(entry.key, [&] {
                map->entries.push_back(
                    {number ? Value(*number) : Read(entry.key, *shape.key), Read(entry.value, *shape.element)});
            });
        }
        return map;
    }

    static Value Parse(const std::string& text, const TypeInfo& type) {
        // A type can be written as a text only if it has a static `Parse`, which is called without
        // a target and with the text as its one argument.
        const Member* parse = type.FindStaticMember("Parse");
        if (!parse) throw Error(Format("expected {0}, got a text", type.Name()));
        const Value argument = text;
        return parse->Invoke({}, {&argument, 1});
    }

    Value Resolve(std::string_view reference, const TypeInfo& type) {
        // A reference to a type is its bare name, so this case has to come before the tests for
        // "@" and "#".
        if (&type == &TypeOf<TypeInfo>()) return ToValue(TypeNamed(reference));
        if (reference.starts_with('@')) return FindAsset(reference.substr(1), type);
        if (!reference.starts_with('#') || !root_) throw Error("expected a reference such as \"#name\" or \"@path\"");
        const std::size_t colon = reference.find(':');
        // For "#Door:Light" the colon is at 5, which leaves "Door" as the object and "Light" as
        // the wanted type. Without a colon, `npos - 1` is still longer than any text, so the whole
        // rest is the object's path.
        const TypeInfo& wanted = colon == reference.npos ? type : TypeNamed(reference.substr(colon + 1));
        return PartOf(FindObject(reference.substr(1, colon - 1)), wanted);
    }

    SceneObject& FindObject(std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // Built at the first reference, in the second pass, when all objects exist. Inactive ones
        // must be included, as a template is never active. Of equal names the first in depth-first
        // order is kept.
        if (names_.empty()) {
            for (const auto& one : root_->GetComponentsInChildren<Transform>(true))
                names_.try_emplace(one->Name(), one->Owner());
        }
        // An id wins over a name. Only the first part of the path is looked up this way; for
        // "Venue/Door" the rest, "Door", is then searched from the object found for "Venue".
        const auto& index = ids_.contains(first) ? ids_ : names_;
        const auto found = index.find(first);
        Ref<Transform> at = first.empty()          ? &current_->GetTransform()
                            : found != index.end() ? &found->second->GetTransform()
                                                   : nullptr;
        if (at && slash != path.npos) at = at->Find(path.substr(slash + 1));
        if (!at) throw Error(Format("there is no object #{0}", path));
        return at->Owner();
    }

    /// The object itself, or its component where one is wanted.
    static Value PartOf(SceneObject& object, const TypeInfo& type) {
        if (!type.IsA(TypeOf<Component>())) return ToValue(object);
        const Ref<Component> component = object.GetComponent(type);
        if (!component) throw Error(Format("{0} has no {1}", object.Name(), type.Name()));
        return component;
    }

    Value FindAsset(std::string_view path, const TypeInfo& type) {
        const bool wantsComponent = type.IsA(TypeOf<Component>());
        Ref<Object> asset;
        if (path.starts_with(kBuiltinPrefix)) {
            asset = BuiltinAssets::Load(path.substr(kBuiltinPrefix.size()));
        } else if (assets_) {
            // A component is no asset by itself: the object that holds it is asked for, and
            // `PartOf` picks the component from it.
            asset = assets_(path, wantsComponent ? TypeOf<SceneObject>() : type);
        }
        // Does not throw, unlike a wrong "#" reference: the member gets null and the rest of the
        // file is still read.
        if (!asset) Log::Error(Format("The asset {0} was not found", path));
        const Ref<SceneObject> object = Cast<SceneObject>(asset);
        return object ? PartOf(*object, type) : asset;
    }

    const AssetResolver& assets_;
    Ref<SceneObject> root_;
    Ref<SceneObject> current_;
    StringMap<Ref<SceneObject>> ids_;
    StringMap<Ref<SceneObject>> names_;
    std::vector<Pending> pending_;
};

template <class Root>
Ref<Root> ReadRoot(const Json& json, const AssetResolver& assets) {
    Ref<Root> root = Root::Create(json.Find("name") ? json["name"].AsText() : "SceneObject");
    try {
        Reader(assets).ReadHierarchy(json, *root);
    } catch (const std::exception&) {
        // A scene object lives until it is destroyed, so dropping the handle would leave the
        // half-read hierarchy behind.
        DestroyImmediate(root);
        throw;
    }
    root->Seal();
    return root;
}

void GatherAssets(const Json& json, std::vector<std::string>& paths) {
    if (json.IsArray()) {
        for (const Json& item : json.Items()) GatherAssets(item, paths);
    } else if (json.IsObject()) {
        // Only values are searched, not keys, and without regard to types: any text that starts
        // with "@" counts as a reference, even in a plain text member.
        for (const Json::Entry& entry : json.Entries()) GatherAssets(entry.value, paths);
    } else if (json.IsText() && json.AsText().starts_with('@')) {
        const std::string path = json.AsText().substr(1);
        // Paths are kept without the "@", once each, in order of first appearance: "@a",
        // "@builtin/b", "@a" gives just "a".
        if (!path.starts_with(kBuiltinPrefix) && std::ranges::find(paths, path) == paths.end()) paths.push_back(path);
    }
}

}  // namespace

Ref<ObjectTemplate> ReadTemplate(const Json& json, const AssetResolver& assets) {
    return ReadRoot<ObjectTemplate>(json, assets);
}

Ref<SceneAsset> ReadScene(const Json& json, const AssetResolver& assets) {
    std::vector<Json::Entry> entries = json.Entries();
    for (Json::Entry& entry : entries) {
        if (entry.key != "name" && entry.key != "objects") throw Error(Format("a scene has no key {0}", entry.key));
        // The renamed key lets the scene pass through `ReadObject` like any object with children.
        // The check above also keeps out keys that only objects may have, such as "from" or
        // "components".
        if (entry.key == "objects") entry.key = "children";
    }
    return ReadRoot<SceneAsset>(Json::Object(std::move(entries)), assets);
}

Ref<Shared> ReadRecord(const Json& json, const TypeInfo& expected, const AssetResolver& assets) {
    // No root is set here, so the record can refer to assets and types but not to objects.
    return FromValue<Ref<Shared>>(Reader(assets).ReadRecord(json, expected));
}

std::vector<std::string> ReferencedAssets(const Json& json) {
    std::vector<std::string> paths;
    GatherAssets(json, paths);
    return paths;
}

}  // namespace Vessa
