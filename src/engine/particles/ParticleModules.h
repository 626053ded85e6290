#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/object/Ref.h"

// The settings of a particle system. docs/animation.md has the JSON form.
namespace Vessa {

/// Each particle draws its own value from between the two.
struct ParticleRange {
    float min = 0;
    float max = 0;

    float Draw() const;

    static void Describe(Type<ParticleRange>& type);
};

enum class ParticleSpace { Local, World };
/// Which scale applies: the whole hierarchy's, the object's own, or the hierarchy's to the emitting shape alone.
enum class ParticleScaling { Hierarchy, Local, Shape };

struct ParticleMain {
    /// Of one round of emission, in seconds.
    float duration = 5;
    bool loop = true;
    bool playOnEnable = true;
    bool unscaledTime = false;
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleScaling scalingMode = ParticleScaling::Local;
    /// An acceleration, in the space of the simulation.
    Vector3 gravity;
    ParticleRange startLifetime = {5, 5};
    ParticleRange startSpeed = {5, 5};
    ParticleRange startSize = {1, 1};
    /// Clockwise, in degrees.
    ParticleRange startRotation;
    /// About x and y, in degrees. Only drawing in three dimensions shows it.
    Vector2 startTilt;
    /// Each particle draws one of them.
    std::vector<Color> startColors = {Color::white};

    static void Describe(Type<ParticleMain>& type);
};

struct ParticleBurst {
    /// Into each round.
    float time = 0;
    int count = 0;

    static void Describe(Type<ParticleBurst>& type);
};

struct ParticleEmission {
    /// Particles a second.
    float rate = 10;
    std::vector<ParticleBurst> bursts;

    static void Describe(Type<ParticleEmission>& type);
};

/// Where particles are born and where they head. A cone and a box point along z; a circle lies across it.
struct ParticleShape {
    enum class Kind { Cone, Sphere, Circle, Box };

    Kind kind = Kind::Cone;
    float radius = 1;
    /// Of the cone's side to its axis, in degrees.
    float angle = 25;
    /// Of the box.
    Vector3 size = Vector3::one;

    Ray Draw() const;

    static void Describe(Type<ParticleShape>& type);
};

/// Changes over a particle's life, which runs from 0 to 1.
struct ParticleLife {
    /// Multiplies the size, if it has keys.
    AnimationCurve size;
    /// Evenly spread over the life, they multiply the colour.
    std::vector<Color> colors;
    /// Clockwise, in degrees a second.
    ParticleRange spin;

    float SizeAt(float life) const { return size.keys.empty() ? 1 : size.Evaluate(life); }
    Color ColorAt(float life) const;

    static void Describe(Type<ParticleLife>& type);
};

/// A share of a texture sheet's frames, over a particle's life. The first of these that is given holds.
struct FrameCurve {
    AnimationCurve curveMin;
    AnimationCurve curve;
    /// Above 0: where the frames stand at the end of the life.
    float constant = 0;

    /// The life itself when none is given.
    float Evaluate(float life) const;

    static void Describe(Type<FrameCurve>& type);
};

/// The texture as a grid of frames, counted from the top left.
struct TextureSheet {
    enum class Animation { WholeSheet, SingleRow };

    bool enabled = false;
    int tilesX = 1;
    int tilesY = 1;
    Animation animation = Animation::WholeSheet;
    int rowIndex = 0;
    int cycleCount = 1;
    FrameCurve frameOverTime;

    /// The part of the texture that a particle shows; all of it while the sheet is off.
    Rect FrameAt(float life) const;

    static void Describe(Type<TextureSheet>& type);
};

}  // namespace Vessa
