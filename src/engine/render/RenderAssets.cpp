/*
 * Registers the assets that the engine brings along and the importers for files of pictures,
 * shaders, materials and sprites. A built-in asset is added as a name with a function that makes
 * it. A material's function loads its shader by name, so the two are tied together only by the
 * strings in `AddRenderAssets`, and that shader must be registered by the time the function runs.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/AssetImporters.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/ShaderFile.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Vessa {
namespace {

constexpr std::string_view kShaderEnding = ".shader";

void AddTexture(const char* name, Color color) {
    // Captures the pointer, not the characters, so `name` must outlive the registration, as the
    // literals passed below do.
    BuiltinAssets::Add(name, [=] {
        auto texture = New<Texture2D>(1, 1);
        texture->SetPixel(0, 0, color);
        texture->SetName(name);
        return texture;
    });
}

void AddMaterial(const char* name, const char* shader) {
    // Both pointers are captured here, under the same condition as in `AddTexture`.
    BuiltinAssets::Add(name, [=] {
        auto material = New<Material>(BuiltinAssets::Load<Shader>(shader));
        material->SetName(name);
        return material;
    });
}

void AddShaders() {
    for (const EmbeddedFile& file : EmbeddedShaders()) {
        if (!file.name.ends_with(kShaderEnding)) continue;
        // Cuts the ending off: "Lit.shader" has 10 characters, the ending 7, which leaves "Lit",
        // the name that materials load it by.
        const std::string name(file.name.substr(0, file.name.size() - kShaderEnding.size()));
        // The name is captured as a string of its own, since the loop's local is gone when the
        // function runs. The text is parsed inside, not at registration.
        BuiltinAssets::Add(name, [name, text = file.content] {
            auto shader = New<Shader>(std::make_shared<const ShaderFile>(ShaderFile::Parse(text)));
            shader->SetName(name);
            return shader;
        });
    }
}

void AddImporters() {
    // The first function turns the file into a picture, the second turns that into objects. One
    // file gives two: the texture, and then a sprite made from it.
    AssetImporters::Add(
        {".png", ".jpg", ".jpeg"}, [](const AssetFile& file) { return Picture::Decode(file.content); },
        [](Picture&& picture, const AssetResolver&) {
            const auto texture = New<Texture2D>(std::move(picture), true);
            return AssetObjects{texture, Sprite::Create(texture)};
        });
    // The first step hands the file on unchanged, because the second needs its path as well as its
    // text: the shader is named after the file.
    AssetImporters::Add(
        {kShaderEnding}, [](const AssetFile& file) { return file; },
        [](AssetFile&& file, const AssetResolver&) {
            return AssetObjects{Shader::Parse(AsText(file.content), std::string(AssetNameOf(file.path)))};
        });
    // These have no functions of their own; the described type is all that is given for reading
    // them.
    AssetImporters::AddRecord(".mat", TypeOf<Material>());
    AssetImporters::AddRecord(".sprite", TypeOf<Sprite>());
}

}  // namespace

void AddRenderAssets() {
    AddBuiltinMeshes();
    AddTexture("White", Color::white);
    AddTexture("Black", Color::black);
    AddTexture("Clear", Color::clear);
    AddShaders();
    AddMaterial("DefaultMaterial", "Lit");
    AddMaterial("DefaultSprite", "Sprite");
    AddMaterial("DefaultSky", "Sky");
    AddMaterial("Copy", "Blit");
    AddMaterial("PostProcessing", "Grading");
    AddImporters();
}

}  // namespace Vessa
