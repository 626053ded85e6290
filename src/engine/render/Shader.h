#pragma once

#include <memory>
#include <span>

#include "engine/render/ShaderValues.h"

namespace Vessa {

class ShaderPass;
struct ShaderFile;

/// Where in the frame a material is drawn, lowest first.
struct RenderQueue {
    static constexpr int kBackground = 1000;
    static constexpr int kGeometry = 2000;
    static constexpr int kAlphaTest = 2450;
    static constexpr int kLastOpaque = 2500;
    static constexpr int kTransparent = 3000;
    static constexpr int kOverlay = 4000;
};

/// Properties and passes; docs/rendering.md has the file format. Its programs are compiled when first drawn with.
/// Each file under engine/shaders is built in, named by its path without the ending: "Lit", "UI/Default".
class Shader : public Object {
public:
    /// Use `Parse`.
    explicit Shader(std::shared_ptr<const ShaderFile> file);

    /// `name` serves when the text states none. Raises an `Error` that names the line of a mistake.
    static Ref<Shader> Parse(std::string_view text, std::string name = {});
    /// The newest loaded shader of that name, else the built-in one; empty when there is neither.
    static Ref<Shader> Find(std::string_view name);
    static int PropertyToID(std::string_view name) { return PropertyId(name).Number(); }

    /// For uniforms that neither a property block nor the material has a value for.
    static ShaderValues& Globals();
    /// These count as enabled on every material.
    static KeywordSet& GlobalKeywords();
    static void EnableKeyword(PropertyId keyword) { GlobalKeywords().Set(keyword, true); }
    static void DisableKeyword(PropertyId keyword) { GlobalKeywords().Set(keyword, false); }
    static bool IsKeywordEnabled(PropertyId keyword) { return GlobalKeywords().Has(keyword); }

    /// Each shader draws with its passes of the highest level of detail that is not above this, or else of its lowest.
    static int GlobalMaximumLod() { return globalMaximumLod_; }
    static void SetGlobalMaximumLod(int lod) { globalMaximumLod_ = lod; }

    int Queue() const;
    /// Those of the present level of detail.
    std::span<const ShaderPass> Passes() const;
    const std::shared_ptr<const ShaderFile>& File() const { return file_; }

    static void Describe(Type<Shader>& type);

private:
    static inline int globalMaximumLod_ = 0x7fffffff;

    std::shared_ptr<const ShaderFile> file_;
};

}  // namespace Vessa
