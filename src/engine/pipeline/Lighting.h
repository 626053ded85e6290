#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"

namespace Vessa {

class Light;

/// The lights that one camera's picture is drawn with: the main light, and the nearest of the others that it sees.
class Lighting {
public:
    static constexpr int kMaxFurtherLights = 16;
    /// In a mask of lights, bit i is further light i and this is the main light.
    static constexpr std::uint32_t kMainLight = 1u << kMaxFurtherLights;

    /// Chooses the lights, draws the shadow map and the cookies, and hands it all to the shaders.
    Lighting(const Camera& camera, const DrawList& seen, bool allowShadows);
    ~Lighting();

    bool HasShadows() const { return static_cast<bool>(shadowMap_.Get()); }
    /// The mask of those that reach it.
    std::uint32_t LightsOn(const DrawGroup& group) const;

private:
    struct Block;
    struct Reach {
        Vector3 position;
        float range;
        int layerMask;
    };

    void AddFurtherLights(Block& block, const Camera& camera, const Light* mainLight);
    void DrawCookie(const Texture& cookie, int tile);
    void DrawShadows(Block& block, const Camera& camera, const Light& light);

    int mainLightLayers_ = 0;
    std::vector<Reach> furtherLights_;
    TemporaryTexture shadowMap_;
    TemporaryTexture cookies_;
};

}  // namespace Vessa
