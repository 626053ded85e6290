#pragma once

#include <span>

#include "engine/particles/ParticleModules.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

/// In the space of its system's simulation.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    /// Euler angles; z turns it clockwise on the screen.
    Vector3 rotation;
    float spin = 0;
    float startSize = 1;
    Color startColor;
    float age = 0;
    float lifetime = 1;

    /// From 0 at its birth to 1.
    float Life() const { return age / lifetime; }
};

/// Emits and moves particles, late in each frame; the `ParticleSystemRenderer` beside it draws them. Disabling it
/// stops and clears it.
class ParticleSystem : public Component {
public:
    /// Holds whatever `main.maxParticles` says.
    static constexpr int kParticleLimit = 100'000;

    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleLife overLife;
    TextureSheet textureSheet;
    /// Only `Simulate` moves it, not the frames.
    bool manualUpdate = false;

    // `withChildren` includes the active systems below this one.
    /// Resumes after a pause; begins a new round when it is not emitting.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends the emission; the particles live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Moves on by `seconds`, paused or not, in steps no longer than the fixed one. `restart` first takes it back to
    /// time 0, empty and emitting.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool IsPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }
    /// Into the present round.
    float PlaybackTime() const { return time_; }
    /// Oldest first.
    std::span<const Particle> Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float SizeOf(const Particle& particle) const { return particle.startSize * overLife.SizeAt(particle.Life()); }
    Color ColorOf(const Particle& particle) const { return particle.startColor * overLife.ColorAt(particle.Life()); }

    /// From the space of the simulation.
    Matrix4x4 SimulationToWorld() const;
    /// What the scaling mode does to the particles' sizes, and to their distances from the object.
    Vector3 ParticleScale() const;

    static void Describe(Type<ParticleSystem>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    std::vector<Ref<ParticleSystem>> Family(bool withChildren);
    void BeginRound();
    void Advance(float seconds);
    void Step(float seconds);
    void Move(Particle& particle, float seconds) const;
    /// Their births are spread over the last `seconds`, so that a stream does not come in clumps.
    void EmitOver(int count, float seconds);

    std::vector<Particle> particles_;
    float time_ = 0;
    /// The part of a particle that the rate has not emitted yet.
    float owed_ = 0;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace Vessa
