/*
 * Turns the settings of a particle system into values. Ranges and shapes are drawn at random, once
 * for each particle that is born; colours, curves and sheet frames are looked up by a life that
 * runs from 0 to 1. The look-ups keep no state, so the same life gives the same answer. Each
 * `Describe` registers its struct's fields under the names used for reflection.
 */
#include "engine/particles/ParticleModules.h"

#include "engine/math/Random.h"
#include "engine/reflect/Type.h"

namespace Vessa {

float ParticleRange::Draw() const {
    // Equal bounds make a constant, which takes no number from `Random`.
    return min == max ? min : Random::Range(min, max);
}

void ParticleRange::Describe(Type<ParticleRange>& type) {
    type.Field("min", &ParticleRange::min, Stored | Script).Field("max", &ParticleRange::max, Stored | Script);
}

void ParticleMain::Describe(Type<ParticleMain>& type) {
    type.Field("duration", &ParticleMain::duration, Stored | Script)
        .Field("loop", &ParticleMain::loop, Stored | Script)
        .Field("playOnEnable", &ParticleMain::playOnEnable, Stored | Script)
        .Field("unscaledTime", &ParticleMain::unscaledTime, Stored | Script)
        .Field("maxParticles", &ParticleMain::maxParticles, Stored | Script)
        .Field("simulationSpace", &ParticleMain::simulationSpace, Stored | Script)
        .Field("scalingMode", &ParticleMain::scalingMode, Stored | Script)
        .Field("gravity", &ParticleMain::gravity, Stored | Script)
        .Field("startLifetime", &ParticleMain::startLifetime, Stored | Script)
        .Field("startSpeed", &ParticleMain::startSpeed, Stored | Script)
        .Field("startSize", &ParticleMain::startSize, Stored | Script)
        .Field("startRotation", &ParticleMain::startRotation, Stored | Script)
        .Field("startTilt", &ParticleMain::startTilt, Stored | Script)
        .Field("startColors", &ParticleMain::startColors, Stored | Script);
}

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time, Stored).Field("count", &ParticleBurst::count, Stored);
}

void ParticleEmission::Describe(Type<ParticleEmission>& type) {
    type.Field("rate", &ParticleEmission::rate, Stored).Field("bursts", &ParticleEmission::bursts, Stored);
}

Ray ParticleShape::Draw() const {
    if (kind == Kind::Box) {
        // Taking off 0.5 centres the box on the origin: a size of 4 along x gives -2 to 2. The ray
        // keeps its default direction.
        return {size * Vector3{Random::Value() - 0.5f, Random::Value() - 0.5f, Random::Value() - 0.5f}};
    }
    const Vector3 point = kind == Kind::Sphere ? Random::InsideUnitSphere() : Vector3::From(Random::InsideUnitCircle());
    if (kind != Kind::Cone) return {point * radius, point.Normalized()};
    // The lean grows with the distance from the axis, so the cone fans out evenly. With an angle
    // of 25, a point halfway to the rim leans 12.5 degrees and one at the centre goes straight
    // along z. Sine and cosine weigh two perpendicular unit vectors, so the direction keeps length
    // 1 and the speed is not altered.
    const float lean = angle * point.Magnitude() * Math::kDegToRad;
    return {point * radius, point.Normalized() * std::sin(lean) + Vector3::forward * std::cos(lean)};
}

void ParticleShape::Describe(Type<ParticleShape>& type) {
    type.Field("kind", &ParticleShape::kind, Stored)
        .Field("radius", &ParticleShape::radius, Stored)
        .Field("angle", &ParticleShape::angle, Stored)
        .Field("size", &ParticleShape::size, Stored);
}

Color ParticleLife::ColorAt(float life) const {
    if (colors.empty()) return Color::white;
    const int last = static_cast<int>(colors.size()) - 1;
    // With three colours, a life of 0.75 gives place 1.5: index 1, blended halfway towards index
    // 2. At a life of 1 the index is already the last, and the `min` below keeps its neighbour
    // inside the list.
    const float place = life * static_cast<float>(last);
    const int index = Math::Clamp(Math::FloorToInt(place), 0, last);
    return Math::Lerp(colors[index], colors[std::min(index + 1, last)], place - static_cast<float>(index));
}

void ParticleLife::Describe(Type<ParticleLife>& type) {
    type.Field("size", &ParticleLife::size, Stored)
        .Field("colors", &ParticleLife::colors, Stored)
        .Field("spin", &ParticleLife::spin, Stored);
}

float FrameCurve::Evaluate(float life) const {
    if (!curveMin.keys.empty()) return curveMin.Evaluate(life);
    if (!curve.keys.empty()) return curve.Evaluate(life);
    // The curve climbs as fast as the life does and ends at `constant`. For 0.25 it starts at
    // -0.75, which `FrameAt` wraps to 0.25, so the sheet is run through once.
    return constant > 0 ? constant - (1 - life) : life;
}

void FrameCurve::Describe(Type<FrameCurve>& type) {
    type.Field("curveMin", &FrameCurve::curveMin, Stored)
        .Field("curve", &FrameCurve::curve, Stored)
        .Field("constant", &FrameCurve::constant, Stored);
}

Rect TextureSheet::FrameAt(float life) const {
    // The check on the tiles also keeps the remainders and divisions below from a zero divisor.
    if (!enabled || tilesX < 1 || tilesY < 1) return {0, 0, 1, 1};
    // The 64-bit `columns` makes the product 64-bit too, so large tile counts do not overflow an
    // `int`.
    const std::int64_t columns = tilesX, frames = columns * tilesY;
    const double progress = Math::Repeat(frameOverTime.Evaluate(life) * static_cast<float>(cycleCount), 1);

    std::int64_t frame = 0;
    if (animation == Animation::WholeSheet) frame = Math::FloorToInt(progress * static_cast<double>(frames));
    if (animation == Animation::SingleRow) frame = Math::FloorToInt(progress * tilesX) + rowIndex * columns;
    // The second remainder brings negative frames back into the sheet. In a sheet of 4 by 2, row
    // -1 and column 1 give -3, which becomes 5: the last row.
    frame = (frame % frames + frames) % frames;

    const Vector2 size{1.0f / static_cast<float>(tilesX), 1.0f / static_cast<float>(tilesY)};
    // Frames count from the top but texture coordinates from the bottom. Frame 5 of a 4 by 2 sheet
    // is column 1, row 0 from the bottom, hence the rectangle {0.25, 0, 0.25, 0.5}.
    const std::int64_t column = frame % columns, rowFromBottom = tilesY - 1 - frame / columns;
    return {static_cast<float>(column) * size.x, static_cast<float>(rowFromBottom) * size.y, size.x, size.y};
}

void TextureSheet::Describe(Type<TextureSheet>& type) {
    type.Field("enabled", &TextureSheet::enabled, Stored)
        .Field("tilesX", &TextureSheet::tilesX, Stored)
        .Field("tilesY", &TextureSheet::tilesY, Stored)
        .Field("animation", &TextureSheet::animation, Stored)
        .Field("rowIndex", &TextureSheet::rowIndex, Stored)
        .Field("cycleCount", &TextureSheet::cycleCount, Stored)
        .Field("frameOverTime", &TextureSheet::frameOverTime, Stored);
}

}  // namespace Vessa
