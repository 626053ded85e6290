/*
 * Gathers the light that falls on one camera's view and publishes it for the shaders. The
 * constructor fills a Block with ambient light, fog, the main light and the further lights, draws
 * the shadow map and the cookie tiles where they are needed, and then uploads the block and binds
 * both textures globally. The destructor unbinds them, so the object must live as long as the
 * drawing that uses it. LightsOn tells afterwards which of the lights reach a group of items; its
 * bit numbers match the order in the block.
 */
#include "engine/pipeline/Lighting.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/gpu/Gpu.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/Painter.h"
#include "engine/pipeline/ShaderPass.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace Vessa {
namespace {

constexpr float kGamma = 2.2f;
/// A sky is far brighter than the light that it sheds on one side of a thing.
constexpr float kSkyAmbientShare = 0.45f;
/// The cookies lie in one texture, in a square of tiles.
constexpr int kCookieTilesAcross = 4;
constexpr int kCookieTileSize = 128;
/// How far toward the light a caster may stand outside the shadowed region.
constexpr float kCasterReach = 100;
constexpr int kMinShadowResolution = 64;
constexpr int kMaxShadowResolution = 4096;

const PropertyId kShadowMap = "uShadowMap";
const PropertyId kCookies = "uCookies";
const PropertyId kCasterTags[] = {"ShadowCaster"};

struct FurtherLight {
    /// w: 1 / range², or 0 for a directional light.
    Vector4 position;
    /// w: its cookie's tile, or -1.
    Vector4 color;
    /// w: the cosine of half a spot light's cone; below -1 for other lights.
    Vector4 forward;
    /// w: 1 / the tangent of that angle.
    Vector4 right;
};

struct ShadowCasters {
    DrawList list;
};

// Raises each channel to the gamma before scaling, so 0.5 becomes about 0.22. Negative channels
// count as zero, since a fractional power of them is NaN. w passes through unchanged.
Vector4 Linear(Color color, float scale, float w = 0) {
    const auto channel = [&](float value) { return std::pow(std::max(value, 0.0f), kGamma) * scale; };
    return {channel(color.r), channel(color.g), channel(color.b), w};
}

std::array<Vector4, 3> AmbientOf(const Environment& environment) {
    // These three colours stand unless a branch below replaces them, which also covers skybox mode
    // without a sky or with one that lacks _SkyColor.
    std::array colors = {environment.ambientSkyColor, environment.ambientEquatorColor, environment.ambientGroundColor};
    float scale = environment.ambientIntensity;
    const Ref<Material>& sky = environment.skybox;
    if (environment.ambientMode == AmbientMode::Flat) {
        colors.fill(environment.ambientSkyColor);
    } else if (environment.ambientMode == AmbientMode::Skybox && sky && sky->HasProperty("_SkyColor")) {
        colors = {sky->GetColor("_SkyColor"), sky->GetColor("_HorizonColor"), sky->GetColor("_GroundColor")};
        scale *= kSkyAmbientShare;
    }
    return {Linear(colors[0], scale), Linear(colors[1], scale), Linear(colors[2], scale)};
}

const Light* FindMainLight() {
    const Light* brightest = nullptr;
    for (const Ref<Light>& light : Light::All()) {
        if (light->lightType != LightType::Directional) continue;
        // The chosen sun wins at once, however dim. Otherwise the brightest directional light is
        // taken, and the first of equals.
        if (light == RenderSettings::Current().sun) return light.Get();
        if (!brightest || light->intensity > brightest->intensity) brightest = light.Get();
    }
    return brightest;
}

/// Nearest first.
std::vector<const Light*> FindFurtherLights(const Camera& camera, const Light* mainLight) {
    const Frustum frustum = camera.GetFrustum();
    std::vector<std::pair<float, const Light*>> found;
    for (const Ref<Light>& light : Light::All()) {
        // The negated comparison also drops a NaN intensity. A light that shares no layer with the
        // camera is left out before it can take up a place.
        if (light == mainLight || !(light->intensity > 0) || !(light->cullingMask & camera.cullingMask)) continue;
        const Vector3 position = light->GetTransform().Position();
        if (light->lightType == LightType::Directional) {
            // Minus infinity sorts directional lights ahead of the rest, so the limit on the count
            // cuts them last.
            found.emplace_back(-INFINITY, light.Get());
        } else if (light->range > 0 && frustum.Intersects({position, Vector3::one * (light->range * 2)})) {
            // Measured to the edge of the light's reach, not to its centre: at distance 12 with
            // range 10 the gap is 2, and inside the range it is negative.
            const float gap = Distance(position, camera.GetTransform().Position()) - light->range;
            // NaN has no place in an ordering and would break the sort.
            if (!std::isnan(gap)) found.emplace_back(gap, light.Get());
        }
    }
    std::ranges::stable_sort(found, {}, [](const auto& entry) { return entry.first; });
    std::vector<const Light*> lights;
    for (const auto& entry : found) {
        if (lights.size() < Lighting::kMaxFurtherLights) lights.push_back(entry.second);
    }
    return lights;
}

FurtherLight Pack(const Light& light, int cookieTile) {
    const Transform& transform = light.GetTransform();
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the tangent below is
    // positive and finite.
    const float halfCone = Math::Clamp(light.spotAngle, 1.0f, 179.0f) / 2 * Math::kDegToRad;
    // A range of 10 gives 0.01. The range cannot be zero here, because FindFurtherLights drops
    // such lights.
    const float falloff = light.lightType == LightType::Directional ? 0 : 1 / (light.range * light.range);
    return {Vector4::From(transform.Position(), falloff),
            Linear(light.color, light.intensity, static_cast<float>(cookieTile)),
            Vector4::From(transform.Forward(), light.lightType == LightType::Spot ? std::cos(halfCone) : -2),
            Vector4::From(transform.Right(), 1 / std::tan(halfCone))};
}

struct Sphere {
    Vector3 center;
    float radius;
};

/// Around what the camera sees within `distance`. Its size does not change as the camera turns.
Sphere ShadowedRegion(const Camera& camera, float distance) {
    const Transform& eye = camera.GetTransform();
    // Turns the half height of the view into its half diagonal: an aspect of 16:9 gives about
    // 2.04.
    const float toCorner = Vector2{camera.Aspect(), 1}.Magnitude();
    if (camera.orthographic) {
        return {eye.Position() + eye.Forward() * (distance / 2),
                Vector2{camera.orthographicSize * toCorner, distance / 2}.Magnitude()};
    }
    // The sphere must hold the eye and everything up to distance from it within the cone through
    // the view's corners. In a narrow cone it passes through both the eye and the far rim: 30
    // degrees and 50 units give a centre and radius of 50 / (2 * 0.866), about 28.9. Past 45
    // degrees the rim alone decides: 60 degrees give a centre 25 ahead and a radius of 43.3.
    const float halfCone = std::atan(std::tan(camera.fieldOfView / 2 * Math::kDegToRad) * toCorner);
    const bool isWide = halfCone > Math::kPi / 4;
    const float ahead = isWide ? distance * std::cos(halfCone) : distance / (2 * std::cos(halfCone));
    return {eye.Position() + eye.Forward() * ahead, isWide ? distance * std::sin(halfCone) : ahead};
}

bool AnyReceivesShadows(const DrawList& seen) {
    const auto receives = [&](const DrawList::Item& item) { return seen.GroupOf(item).receivesShadows; };
    return std::ranges::any_of(seen.Opaque(), receives) || std::ranges::any_of(seen.Transparent(), receives);
}

}  // namespace

/// As Lighting.glsl declares it.
struct Lighting::Block {
    Vector4 toMainLight = {0, 1, 0, 0};
    Vector4 mainLightColor;
    std::array<Vector4, 3> ambient;
    Vector4 fogColor;
    /// The start, and 1 / the length.
    Vector4 fogRange;
    Matrix4x4 worldToShadow;
    /// The strength, the distance, a texel's size in the world, and the filter's radius in the map.
    Vector4 shadow;
    FurtherLight furtherLights[kMaxFurtherLights];
};

Lighting::Lighting(const Camera& camera, const DrawList& seen, bool allowShadows) {
    // A light uses at most one cookie tile, so a tile for each further light guarantees that the
    // square cannot overflow.
    static_assert(sizeof(Block) <= Gpu::kMaxBlockSize && kMaxFurtherLights <= kCookieTilesAcross * kCookieTilesAcross);
    const Environment& environment = RenderSettings::Current();
    Block block;
    block.ambient = AmbientOf(environment);
    if (environment.fog) {
        // The lower bound avoids dividing by zero when the fog starts and ends at the same
        // distance. From 10 to 60, the stored factor is 1 / 50 = 0.02.
        const float length = std::max(environment.fogEndDistance - environment.fogStartDistance, kTinyLength);
        block.fogColor = {environment.fogColor.r, environment.fogColor.g, environment.fogColor.b, 1};
        block.fogRange = {environment.fogStartDistance, 1 / length};
    }

    const Light* mainLight = FindMainLight();
    if (mainLight) {
        mainLightLayers_ = mainLight->cullingMask;
        block.toMainLight = Vector4::From(-mainLight->GetTransform().Forward(), 0);
        block.mainLightColor = Linear(mainLight->color, mainLight->intensity);
        const bool casts = mainLight->shadows != LightShadows::None && QualitySettings::shadowDistance > 0;
        // The map is drawn only if something in view would show it, which spares a whole pass over
        // the casters.
        if (allowShadows && casts && AnyReceivesShadows(seen)) DrawShadows(block, camera, *mainLight);
    }
    AddFurtherLights(block, camera, mainLight);

    Gpu::SetBlock(Gpu::Block::Lighting, &block, sizeof block);
    Shader::Globals().SetTexture(kShadowMap, shadowMap_.Get());
    Shader::Globals().SetTexture(kCookies, cookies_.Get());
}

Lighting::~Lighting() {
    // The textures are members and go away right after this body, so the globals must let go of
    // them first.
    Shader::Globals().SetTexture(kShadowMap, nullptr);
    Shader::Globals().SetTexture(kCookies, nullptr);
}

void Lighting::AddFurtherLights(Block& block, const Camera& camera, const Light* mainLight) {
    std::vector<Ref<Texture>> tiles;
    for (const Light* light : FindFurtherLights(camera, mainLight)) {
        int tile = -1;
        if (light->lightType == LightType::Spot && light->cookie) {
            // Lights with the same cookie share a tile. An index equal to the size means that it
            // was not found, and the cookie is then added and drawn once.
            tile = static_cast<int>(std::ranges::find(tiles, light->cookie) - tiles.begin());
            if (tile == std::ssize(tiles)) DrawCookie(*tiles.emplace_back(light->cookie), tile);
        }
        // The size before the push below is this light's index, which keeps the block and
        // furtherLights_ in step. LightsOn relies on that for its bits.
        block.furtherLights[furtherLights_.size()] = Pack(*light, tile);
        const float range = light->lightType == LightType::Directional ? INFINITY : light->range;
        furtherLights_.push_back({light->GetTransform().Position(), range, light->cullingMask});
    }
}

void Lighting::DrawCookie(const Texture& cookie, int tile) {
    constexpr int kSize = kCookieTilesAcross * kCookieTileSize;
    constexpr float kShare = 1.0f / kCookieTilesAcross;
    if (!cookies_.Get()) cookies_ = TemporaryTexture({kSize, kSize});
    // Tile 6 lies in row 1, column 2, so it is drawn at (0.5, 0.25) with a side of 0.25.
    const auto [row, column] = std::div(tile, kCookieTilesAcross);
    Graphics::Blit(cookie, cookies_.Get(), nullptr, {column * kShare, row * kShare, kShare, kShare});
}

void Lighting::DrawShadows(Block& block, const Camera& camera, const Light& light) {
    const int resolution = Math::Clamp(QualitySettings::shadowResolution, kMinShadowResolution, kMaxShadowResolution);
    const float distance = std::min(QualitySettings::shadowDistance, camera.farClipPlane);
    const auto [center, radius] = ShadowedRegion(camera, distance);
    // The sphere's diameter spread over the map: a radius of 32 at a resolution of 1024 gives
    // 0.0625. Rounding to texels holds the edges still because the radius, and with it the texel,
    // stays the same while the camera turns.
    const float texel = 2 * radius / resolution;

    // The map moves by whole texels, or the shadows' edges would crawl.
    const Quaternion toLight = light.GetTransform().Rotation().Inverse();
    const Vector3 middle = toLight * center;
    const float x = std::round(middle.x / texel) * texel;
    const float y = std::round(middle.y / texel) * texel;
    // In light space z grows away from the light, so the near side is moved back by kCasterReach
    // to catch casters in front of the region.
    const Matrix4x4 worldToClip = Matrix4x4::Orthographic(x - radius, x + radius, y - radius, y + radius,
                                                          middle.z - radius - kCasterReach, middle.z + radius) *
                                  Matrix4x4::TRS({}, toLight, Vector3::one);

    DrawList& casters = Immortal<ShadowCasters>().list;
    casters.Collect(DrawSource::Place::Scene, DrawList::Purpose::Shadows, &camera, worldToClip);
    shadowMap_ = TemporaryTexture({resolution, resolution, 16, RenderTextureFormat::Depth});
    Painter::Begin(*shadowMap_, {worldToClip, camera.GetTransform().Position()});
    Painter::Paint(casters, casters.Opaque(),
                   {.tags = kCasterTags,
                    .layerMask = light.cullingMask,
                    .fallback = &BuiltinAssets::Load<Shader>("ShadowCaster")->Passes().front()});

    // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0, and 0
    // becomes 0.5.
    block.worldToShadow = Matrix4x4::TRS(Vector3::one / 2, {}, Vector3::one / 2) * worldToClip;
    // A filter radius of zero stands for hard shadows; soft ones use the width of one texel in the
    // map.
    block.shadow = {Math::Clamp01(light.shadowStrength), distance, texel,
                    light.shadows == LightShadows::Soft ? 1.0f / resolution : 0};
}

std::uint32_t Lighting::LightsOn(const DrawGroup& group) const {
    const int layer = Layers::MaskOf(group.layer);
    std::uint32_t mask = mainLightLayers_ & layer ? kMainLight : 0;
    for (std::size_t i = 0; i < furtherLights_.size(); ++i) {
        const Reach& light = furtherLights_[i];
        // Clamping the light's position to the box gives the box's nearest point, which is the
        // light itself when it is inside. With a range of 5, a box 3 away is lit, as 9 < 25.
        // Directional lights were stored with an infinite range, so for them the layers decide.
        const Vector3 nearest = Max(group.bounds.Min(), Min(light.position, group.bounds.Max()));
        if ((light.layerMask & layer) && (nearest - light.position).SqrMagnitude() < light.range * light.range) {
            mask |= 1u << i;
        }
    }
    return mask;
}

}  // namespace Vessa
