#pragma once

#include "engine/base/MainThread.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/TestSupport.h"

/// A stand whose frame faces a camera that looks along z.
inline constexpr std::string_view kStandTemplate = R"({"children": [
    {"name": "drawObj", "children": [
        {"name": "draw", "tag": "frame", "layer": "drawNFT", "components": [
            {"type": "Vessa.MeshFilter", "sharedMesh": "@builtin/Quad"}, {"type": "Vessa.MeshRenderer"}, {"type": "Vessa.BoxCollider"}]},
        {"name": "showType", "components": [{"type": "Vessa.MeshRenderer"}]},
        {"name": "banquan", "components": [{"type": "Vessa.MeshRenderer"}]}]},
    {"name": "zhanWeiIfo", "position": [0, -2, 0], "children": [
        {"name": "num", "components": [{"type": "Vessa.Text3D"}]}, {"name": "name", "components": [{"type": "Vessa.Text3D"}]}]}]})";

inline Ref<SceneObject> AddStand(std::string name, Vector3 position = {}) {
    const auto stand = Spawn(kStandTemplate);
    stand->SetName(std::move(name));
    stand->GetTransform().SetPosition(position);
    return stand;
}

/// A grey PNG file. Tests tell their pictures apart by width.
inline std::string PictureFile(int width, int height = 4) {
    return std::string(AsText(Picture::Filled(width, height, TextureFormat::RGB24, 128).EncodePng()));
}

/// The main texture of the object's renderer; empty when it has none.
inline Ref<Texture> TextureOn(const SceneObject& quad) {
    const Ref<Material> material = quad.GetComponent<Renderer>()->SharedMaterial();
    return material ? material->MainTexture() : nullptr;
}

/// Waits for a picture of that width on the object.
[[nodiscard]] inline bool RunUntilShown(const SceneObject& quad, int width) {
    return RunUntil([&] { return TextureOn(quad) && TextureOn(quad)->Width() == width; });
}

/// Lets every download and picture load that has been asked for come to its end.
inline void RunUntilSettled() {
    int quietFrames = 0;
    EXPECT_TRUE(RunUntil([&] { return (quietFrames = InFlight::Any() ? 0 : quietFrames + 1) > 10; }));
}
