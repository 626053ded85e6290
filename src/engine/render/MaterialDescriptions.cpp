// What scripts and templates see of shaders, materials and property blocks, which share their accessors.
#include <map>

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"

namespace Vessa {
namespace {

using Kind = ShaderValues::Kind;

/// Scripts name a property by its name or by its id.
PropertyId IdOf(const Value& name) {
    // Anything that is not text goes to the conversion to `int`, so a value that is neither a name
    // nor a number is not caught here but left to `FromValue`.
    return name.GetKind() == Value::Kind::Text ? PropertyId(name.AsText()) : PropertyId(FromValue<int>(name));
}

// The setter is a template argument, so each use becomes a plain function that can be registered
// by its address. `V` has to be spelled exactly as in the setter's signature, such as `const
// Ref<Texture>&` for `SetTexture`, or the member pointer does not match.
template <class T, class V, void (ShaderValues::*kSet)(PropertyId, V)>
void SetValue(T& values, const Value& name, V value) {
    // The pointer names a member of `ShaderValues`, while `values` is the described class that
    // derives from it; the invocation converts between the two.
    std::invoke(kSet, values, IdOf(name), value);
}

// The plain `auto` result is a value even where a getter returns a reference, so a script never
// holds a reference into the material or block.
template <class T, auto kGet>
auto GetValue(const T& values, const Value& name) {
    return std::invoke(kGet, values, IdOf(name));
}

// Like `SetValue`, but it writes to the one set of global values. With no object parameter it can
// be registered as a function of the type rather than as a method.
template <class V, void (ShaderValues::*kSet)(PropertyId, V)>
void SetGlobal(const Value& name, V value) {
    (Shader::Globals().*kSet)(IdOf(name), value);
}

// Used for property blocks and for materials, so that both offer scripts the same names. `T` must
// derive from `ShaderValues`.
template <class T>
void DescribeValues(Type<T>& type) {
    // The setters name their value type because it is part of the wrapper's parameter list; the
    // getters have theirs deduced. `HasProperty` fits the same wrapper, since it too takes an id
    // and returns a value.
    type.Method("SetFloat", &SetValue<T, float, &ShaderValues::SetFloat>)
        .Method("SetInt", &SetValue<T, int, &ShaderValues::SetInt>)
        .Method("SetColor", &SetValue<T, Color, &ShaderValues::SetColor>)
        .Method("SetVector", &SetValue<T, Vector4, &ShaderValues::SetVector>)
        .Method("SetTexture", &SetValue<T, const Ref<Texture>&, &ShaderValues::SetTexture>)
        .Method("GetFloat", &GetValue<T, &ShaderValues::GetFloat>)
        .Method("GetInt", &GetValue<T, &ShaderValues::GetInt>)
        .Method("GetColor", &GetValue<T, &ShaderValues::GetColor>)
        .Method("GetVector", &GetValue<T, &ShaderValues::GetVector>)
        .Method("GetTexture", &GetValue<T, &ShaderValues::GetTexture>)
        .Method("HasProperty", &GetValue<T, &ShaderValues::HasProperty>);
}

/// A material's values of one kind, as the map `key` of its file.
template <Kind kKind, auto kGet, auto kSet>
void DescribeStored(Type<Material>& type, std::string_view key) {
    using Map = std::map<std::string, std::invoke_result_t<decltype(kGet), Material, PropertyId>>;
    // Collects only the values that were set on this material, not the shader's defaults. With a
    // float "_Cutoff" of 0.5 and a colour "_Color" set, "floats" holds just "_Cutoff" and "colors"
    // just "_Color". The keys are names, not ids, and the map sorts them, so the order in which
    // they were set does not show.
    const auto get = [](const Material& material) {
        Map values;
        for (const ShaderValues::Entry& entry : material.Entries()) {
            if (entry.kind == kKind) values[entry.id.Name()] = std::invoke(kGet, material, entry.id);
        }
        return values;
    };
    // Adds to or overwrites what the material has: a value whose name is not in the map stays as
    // it was.
    const auto set = [](Material& material, const Map& values) {
        for (const auto& [name, value] : values) std::invoke(kSet, material, name, value);
    };
    // Marked `Stored` without `Script`, unlike "shader" and "keywords"; scripts have the methods
    // of `DescribeValues` for these values instead.
    type.Property(key, get, set, Stored);
}

}  // namespace

// The block's own members come first, then the accessors it shares with materials.
void MaterialPropertyBlock::Describe(Type<MaterialPropertyBlock>& type) {
    type.Constructor<>()
        .Property("isEmpty", [](const MaterialPropertyBlock& block) { return block.IsEmpty(); })
        .Method("Clear", [](MaterialPropertyBlock& block) { block.Clear(); });
    DescribeValues(type);
}

// "renderQueue" has no setter here, so it can only be read; a material is where it can be
// overridden. The `SetGlobal` functions all write to `Shader::Globals()`, not to a particular
// shader.
void Shader::Describe(Type<Shader>& type) {
    type.Property("globalMaximumLOD", &Shader::GlobalMaximumLod, &Shader::SetGlobalMaximumLod)
        .Property("renderQueue", &Shader::Queue)
        .Function("Find", &Shader::Find)
        .Function("PropertyToID", &Shader::PropertyToID)
        .Function("EnableKeyword", [](std::string_view keyword) { EnableKeyword(keyword); })
        .Function("DisableKeyword", [](std::string_view keyword) { DisableKeyword(keyword); })
        .Function("IsKeywordEnabled", [](std::string_view keyword) { return IsKeywordEnabled(keyword); })
        .Function("SetGlobalFloat", &SetGlobal<float, &ShaderValues::SetFloat>)
        .Function("SetGlobalColor", &SetGlobal<Color, &ShaderValues::SetColor>)
        .Function("SetGlobalVector", &SetGlobal<Vector4, &ShaderValues::SetVector>)
        .Function("SetGlobalTexture", &SetGlobal<const Ref<Texture>&, &ShaderValues::SetTexture>);
}

void Material::Describe(Type<Material>& type) {
    // Turns ids into names, which are what the stored list and the scripts work with.
    const auto getKeywords = [](const Material& material) {
        std::vector<std::string> names;
        for (const PropertyId keyword : material.keywords_.All()) names.push_back(keyword.Name());
        return names;
    };
    const auto setKeywords = [](Material& material, const std::vector<std::string>& names) {
        // Emptied first, so that assigning a list replaces the keywords. Without this, going from
        // {"A", "B"} to {"B"} would leave "A" enabled.
        material.keywords_ = {};
        for (const std::string& name : names) material.EnableKeyword(name);
    };
    // The first constructor wraps the shader in the `Ref` that `Material` takes. The second passes
    // the original as const, to match the parameter of the copy constructor.
    type.Constructor([](Shader& shader) { return New<Material>(Ref(shader)); })
        .Constructor([](Material& original) { return New<Material>(std::as_const(original)); })
        .Property("shader", &Material::GetShader, &Material::SetShader, Script | Stored)
        .Property("keywords", getKeywords, setKeywords, Script | Stored)
        .Property("renderQueue", &Material::Queue, &Material::SetQueue, Script | Stored)
        .Property("color", &Material::MainColor, &Material::SetMainColor)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Property("mainTextureOffset", &Material::MainTextureOffset, &Material::SetMainTextureOffset)
        .Property("mainTextureScale", &Material::MainTextureScale, &Material::SetMainTextureScale)
        .Method("EnableKeyword", [](Material& material, std::string_view name) { material.EnableKeyword(name); })
        .Method("DisableKeyword", [](Material& material, std::string_view name) { material.DisableKeyword(name); })
        .Method("IsKeywordEnabled",
                [](const Material& material, std::string_view name) { return material.IsKeywordEnabled(name); });
    DescribeValues(type);
    // One map for each of these kinds, and the map a value is found in decides which setter
    // restores it. The key names are part of the file format, so a renamed key no longer matches
    // files already written.
    DescribeStored<Kind::Float, &ShaderValues::GetFloat, &ShaderValues::SetFloat>(type, "floats");
    DescribeStored<Kind::Color, &ShaderValues::GetColor, &ShaderValues::SetColor>(type, "colors");
    DescribeStored<Kind::Vector, &ShaderValues::GetVector, &ShaderValues::SetVector>(type, "vectors");
    DescribeStored<Kind::Texture, &ShaderValues::GetTexture, &ShaderValues::SetTexture>(type, "textures");
}

}  // namespace Vessa
