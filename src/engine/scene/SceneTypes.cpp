/*
 * Makes the scene classes known to the reflection system. `SceneObject::Describe` lists what can
 * be called or read by name, and `RegisterSceneTypes` registers the classes and enums and then
 * takes the plain creator away from three of them. Names and default values are repeated here by
 * hand, so a change to a signature in the headers has to be carried over.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scenes.h"

namespace Vessa {

void SceneObject::Describe(Type<SceneObject>& type) {
    using Self = SceneObject;
    // A function pointer carries no default arguments, so those of `Create` are given again; the
    // empty `Value` stands for no parent.
    type.Constructor(&Create).Defaults("SceneObject", Value());
    type.Function("Find", &Find)
        .Function("FindWithTag", &FindWithTag)
        .Function("FindAllWithTag", &FindAllWithTag)
        .Function("Instantiate", Overload<SceneObject&, const Ref<Transform>&, bool>(&Instantiate))
        .Defaults(false)
        .Function("Instantiate", Overload<SceneObject&, Vector3, Quaternion, const Ref<Transform>&>(&Instantiate))
        .Function("Instantiate", &Clone);

    type.Property("transform", &Self::GetTransform)
        .Property("activeSelf", &Self::IsActiveSelf)
        .Property("activeInHierarchy", &Self::IsActiveInHierarchy)
        .Property("tag", &Self::Tag, &Self::SetTag)
        .Property("layer", &Self::Layer, &Self::SetLayer)
        .Method("SetActive", &Self::SetActive)
        .Method("CompareTag", &Self::CompareTag)
        .Method("KeepAcrossLoads", &Self::KeepAcrossLoads)
        .Method("SendMessage", [](Self& self, std::string_view method, const Rest& arguments) {
            return self.SendMessage(method, arguments.values);
        });

    using One = Ref<Component> (Self::*)(const TypeInfo&, bool) const;
    using All = std::vector<Ref<Component>> (Self::*)(const TypeInfo&, bool) const;
    // These names are overloaded with templates, and the lambdas settle which overload is meant.
    // The searches below do the same by converting to `One` or `All`.
    type.Method("AddComponent", [](Self& self, const TypeInfo& added) { return self.AddComponent(added); })
        .Method("GetComponent", [](Self& self, const TypeInfo& wanted) { return self.GetComponent(wanted); })
        .Method("GetComponents", [](Self& self, const TypeInfo& wanted) { return self.GetComponents(wanted); });
    type.Method("GetComponentInChildren", One{&Self::GetComponentInChildren}).Defaults(false);
    type.Method("GetComponentInParent", One{&Self::GetComponentInParent}).Defaults(false);
    type.Method("GetComponentsInChildren", All{&Self::GetComponentsInChildren}).Defaults(false);
}

void RegisterSceneTypes() {
    Register<Component, Transform, SceneObject, ObjectTemplate, SceneAsset, Scenes, Layers>();
    // C++ has no names for enum values at run time, so each is spelled out; a new enumerator needs
    // an entry here too.
    RegisterEnum<Space>({{"World", Space::World}, {"Self", Space::Self}});
    RegisterEnum<LoadSceneMode>({{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
    // These are whole only when their own `Create` has made them.
    for (const std::type_info* type : {&typeid(SceneObject), &typeid(ObjectTemplate), &typeid(SceneAsset)}) {
        TypeBuilder(*type).SetCreate(nullptr);
    }
}

}  // namespace Vessa
