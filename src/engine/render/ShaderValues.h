#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Vessa {

/// The number that stands for the name of a shader property, keyword or pass tag during this run. Making one from a
/// name is a look-up, so keep those that are used in every frame.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(int number) : number_(number) {}
    PropertyId(std::string_view name);
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

    int Number() const { return number_; }
    /// Empty for a number that no name has.
    const std::string& Name() const;

    bool operator==(const PropertyId&) const = default;

private:
    int number_ = 0;
};

/// Values for a shader's properties. One that was never set reads as zero, or as no texture.
class ShaderValues {
public:
    enum class Kind { Float, Color, Vector, Texture };
    struct Entry {
        PropertyId id;
        Kind kind = Kind::Float;
        Vector4 numbers;
        Ref<Texture> texture;
    };

    ShaderValues() = default;
    ShaderValues(const ShaderValues& other) : entries_(other.entries_) {}
    ShaderValues& operator=(const ShaderValues& other);

    void SetFloat(PropertyId id, float value) { Set({id, Kind::Float, {value}}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, Color color) { Set({id, Kind::Color, {color.r, color.g, color.b, color.a}}); }
    void SetVector(PropertyId id, Vector4 value) { Set({id, Kind::Vector, value}); }
    void SetTexture(PropertyId id, const Ref<Texture>& texture) { Set({id, Kind::Texture, {}, texture}); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const { return Math::ToInt(GetFloat(id)); }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Ref<Texture> GetTexture(PropertyId id) const;
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

    /// Null when neither these values nor their defaults have it.
    const Entry* Find(PropertyId id) const;
    /// Without the defaults.
    const std::vector<Entry>& Entries() const { return entries_; }
    void Set(Entry entry);
    bool IsEmpty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

protected:
    /// The caller keeps them alive.
    void SetDefaults(const ShaderValues* defaults) { defaults_ = defaults; }

private:
    std::vector<Entry> entries_;
    const ShaderValues* defaults_ = nullptr;
};

/// Values that one renderer uses in place of its materials' own. They may drive draw state too.
class MaterialPropertyBlock : public Shared, public ShaderValues {
public:
    static void Describe(Type<MaterialPropertyBlock>& type);
};

/// The keywords that are switched on.
class KeywordSet {
public:
    void Set(PropertyId keyword, bool enabled);
    bool Has(PropertyId keyword) const;
    const std::vector<PropertyId>& All() const { return keywords_; }

private:
    std::vector<PropertyId> keywords_;
};

}  // namespace Vessa
