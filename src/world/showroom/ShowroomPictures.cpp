/*
 * Draws the showroom's signs in code and puts them on quads by name. `Signs` lists them as
 * strokes, and `Register` adds a builder for each to the built-in assets, which calls `Draw` when
 * it is run. `Put` and `PutFitted` then load a picture by its name, so `Register` has to come
 * before the first use of a sign.
 */
#include "world/showroom/ShowroomPictures.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace ShowroomPictures {
namespace {

constexpr int kSide = 128;

/// Points of a line drawing, from -1 to 1 with y up.
using Stroke = std::vector<Vector2>;

/// A sign without words, so that it serves every language.
struct Sign {
    // A panel fills the whole square, while a disc is cut out of it and leaves the corners clear.
    enum class Ground { Panel, Disc };

    std::string_view name;
    Ground ground;
    Color32 background;
    Color32 ink;
    std::vector<Stroke> strokes;
};

// Angles are in degrees, counterclockwise from the right. The 24 steps give 25 points, so the last
// one lies exactly at `to` and a full circle closes.
Stroke Arc(Vector2 center, float radius, float from = 0, float to = 360) {
    constexpr int kSteps = 24;
    Stroke points;
    for (int step = 0; step <= kSteps; ++step) {
        const float angle = Math::Lerp(from, to, static_cast<float>(step) / kSteps) * Math::kDegToRad;
        points.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return points;
}

// The first corner is repeated at the end, as strokes are not closed by themselves.
Stroke Outline(Vector2 min, Vector2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}, min};
}

// Later strokes do not cover earlier ones, since all of a sign's strokes share one ink. The eye of
// `kOnDisplay` is two arcs of radius 0.72 with centers 0.4 below and above the middle; they meet
// near x = 0.6 and x = -0.6 at y = 0.
std::vector<Sign> Signs() {
    using enum Sign::Ground;
    constexpr Color32 kWhite{255, 255, 255}, kPaper{236, 233, 228}, kPencil{158, 152, 145};
    return {
        {kOwnEmptyFrame, Panel, kPaper, kPencil, {Arc({}, 0.42f), {{-0.2f, 0}, {0.2f, 0}}, {{0, -0.2f}, {0, 0.2f}}}},
        {kVisitedEmptyFrame,
         Panel,
         kPaper,
         kPencil,
         {{{-0.45f, -0.3f}, {-0.15f, 0.1f}, {0.05f, -0.15f}, {0.2f, 0}, {0.45f, -0.3f}}, Arc({0.25f, 0.3f}, 0.08f)}},
        {kOnDisplay,
         Disc,
         {47, 158, 143},
         kWhite,
         {Arc({0, -0.4f}, 0.72f, 34, 146), Arc({0, 0.4f}, 0.72f, 214, 326), Arc({}, 0.08f)}},
        {kSoldOut,
         Disc,
         {120, 124, 135},
         kWhite,
         {{{-0.35f, -0.35f}, {0.35f, 0.35f}}, {{-0.35f, 0.35f}, {0.35f, -0.35f}}}},
        {kPreSale, Disc, {235, 155, 52}, kWhite, {Arc({}, 0.55f), {{0, 0.3f}, {0, 0}, {0.22f, -0.14f}}}},
        {kForSale,
         Disc,
         {226, 84, 84},
         kWhite,
         {{{-0.45f, 0.45f}, {0, 0.45f}, {0.52f, -0.07f}, {0.07f, -0.52f}, {-0.45f, 0}, {-0.45f, 0.45f}},
          Arc({-0.18f, 0.18f}, 0.02f)}},
        {kGift,
         Disc,
         {205, 96, 170},
         kWhite,
         {Outline({-0.42f, -0.45f}, {0.42f, 0.22f}),
          {{0, -0.45f}, {0, 0.22f}},
          {{-0.22f, 0.5f}, {0, 0.22f}, {0.22f, 0.5f}}}},
        {kCopyright, Disc, {190, 150, 70}, kWhite, {Arc({}, 0.4f, 45, 315)}},
        {kDerivative,
         Disc,
         {84, 126, 214},
         kWhite,
         {Outline({-0.45f, -0.45f}, {0.15f, 0.15f}), Outline({-0.15f, -0.15f}, {0.45f, 0.45f})}},
        {kDigital, Disc, {124, 98, 214}, kWhite, {{{0, 0.55f}, {0.45f, 0}, {0, -0.55f}, {-0.45f, 0}, {0, 0.55f}}}},
    };
}

float DistanceToStrokes(Vector2 point, const std::vector<Stroke>& strokes) {
    // Far beyond half a line's width, so a sign without strokes would get no ink.
    float nearest = 2;
    for (const Stroke& stroke : strokes) {
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const Vector2 along = stroke[i] - stroke[i - 1];
            // Tells how far along the segment the point lies, from 0 at its start to 1 at its end.
            // For a segment from (-0.2, 0) to (0.2, 0) and the point (0.1, 0.3) it is 0.12 / 0.16
            // = 0.75, which gives (0.1, 0) and a distance of 0.3. Two neighboring points of a
            // stroke must differ, because the squared length is the divisor.
            const float t = Dot(point - stroke[i - 1], along) / along.SqrMagnitude();
            nearest = std::min(nearest, Distance(point, Math::Lerp(stroke[i - 1], stroke[i], t)));
        }
    }
    return nearest;
}

Ref<Object> Draw(const Sign& sign) {
    constexpr float kPixel = 2.0f / kSide;
    const bool isDisc = sign.ground == Sign::Ground::Disc;
    // Half of the line's width: lines are about 9 pixels wide on a disc and about 3 on a panel.
    const float halfWidth = isDisc ? 0.07f : 0.025f;
    // Smooths edges over one pixel: 0.5 on the edge itself, 1 from half a pixel inside and 0 from
    // half a pixel outside.
    const auto coverage = [](float outside) { return Math::Clamp01(0.5f - outside / kPixel); };

    Picture picture = Picture::Filled(kSide, kSide, TextureFormat::RGBA32, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Takes the middle of the pixel, so x runs from about -0.992 at 0 to 0.992 at 127. Row
            // 0 is the bottom, as y points up.
            const Vector2 point = Vector2{x + 0.5f, y + 0.5f} * kPixel - Vector2::one;
            const float ink = coverage(DistanceToStrokes(point, sign.strokes) - halfWidth);
            const Color color = Math::Lerp(sign.background.ToColor(), sign.ink.ToColor(), ink);
            // The radius of 0.97 leaves nearly 2 pixels to the border, enough for the smoothed
            // edge.
            picture.SetPixel(x, y, Color32::From(color.WithAlpha(isDisc ? coverage(point.Magnitude() - 0.97f) : 1)));
        }
    }
    const auto texture = New<Texture2D>(std::move(picture), true);
    texture->SetName(std::string(sign.name));
    // Keeps the filter from mixing in the opposite border at the edges.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

}  // namespace

void Register() {
    // The builder takes a copy of the sign, because the list is gone once the loop ends.
    for (const Sign& sign : Signs()) BuiltinAssets::Add(std::string(sign.name), [sign] { return Draw(sign); });
}

// The quad needs a `Renderer`. Its scale is left alone, unlike in `PutFitted`.
void Put(std::string_view picture, SceneObject& quad) {
    quad.GetComponent<Renderer>()->OwnMaterial()->SetMainTexture(BuiltinAssets::Load<Texture>(picture));
}

bool PutFitted(std::string_view picture, SceneObject& quad) {
    const auto texture = BuiltinAssets::Load<Texture>(picture);
    // Tested before the quad is touched, so a failed load changes nothing and the caller can tell.
    if (!texture) return false;
    const Vector2 size = texture->Size();
    // The longer side becomes 1: a picture of 200 by 100 gives a scale of (1, 0.5, 1), and the
    // square signs give 1 each way.
    quad.GetTransform().SetLocalScale(Vector3::From(size / std::max(size.x, size.y), 1));
    Put(picture, quad);
    return true;
}

}  // namespace ShowroomPictures
