/*
 * Runs the emission and motion of particles. Each late frame hands its time to `Advance`, which
 * cuts it into calls of `Step`; a step moves the living particles, adds new ones and then removes
 * the dead. `Simulate` takes the same path with a time of its own. `emitting_` says whether a
 * round is under way and goes out by itself when a round ends without looping, while `paused_`
 * only holds back the frame updates. `time_` and `owed_` belong to the round and start again with
 * it.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/frame/Time.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// A longer stretch of time takes longer steps instead of more.
constexpr int kMaxSteps = 500;

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        // `IsPlaying` is false during a pause, so the flag has to be cleared before it is asked. A
        // system paused while its last particles were fading just lets them finish; without a
        // pause, the same system would begin a new round.
        const bool resumes = std::exchange(system->paused_, false) && system->IsPlaying();
        if (!resumes && !system->emitting_) system->BeginRound();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) system->paused_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
    // Clearing the pause as well lets the remaining particles live out their time.
    for (const Ref<ParticleSystem>& system : Family(withChildren)) system->emitting_ = system->paused_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) system->particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        if (restart) {
            system->particles_.clear();
            system->BeginRound();
        }
        system->Advance(seconds);
    }
}

void ParticleSystem::Emit(int count) {
    EmitOver(count, 0);
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    if (main.simulationSpace == ParticleSpace::World) return {};
    return Matrix4x4::TRS(GetTransform().Position(), GetTransform().Rotation(), ParticleScale());
}

Vector3 ParticleSystem::ParticleScale() const {
    // Here the scale touches only the points of birth, in `EmitOver`.
    if (main.scalingMode == ParticleScaling::Shape) return Vector3::one;
    return main.scalingMode == ParticleScaling::Local ? GetTransform().LocalScale() : GetTransform().LossyScale();
}

void ParticleSystem::OnEnable() {
    if (main.playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false);
    Clear(false);
}

void ParticleSystem::OnLateFrame() {
    if (!manualUpdate && !paused_) Advance(main.unscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    if (withChildren) return GetComponentsInChildren<ParticleSystem>();
    return {this};
}

void ParticleSystem::BeginRound() {
    emitting_ = true;
    time_ = owed_ = 0;
}

void ParticleSystem::Advance(float seconds) {
    // The negated comparison turns away NaN along with zero and negative times.
    if (!(seconds > 0) || std::isinf(seconds) || (!emitting_ && particles_.empty())) return;
    // What is born earlier than a lifetime before the end leaves no trace, so one step serves for all of that.
    const float lifetime = std::max({main.startLifetime.min, main.startLifetime.max, Time::FixedDelta()});
    // The exchange leaves one lifetime in `seconds` and gives the excess to a single step. With a
    // fixed step of 0.02 and a lifetime of 5, the limit is 15: a jump of 60 seconds takes one step
    // of 55, then about 250 short ones.
    if (seconds > lifetime + kMaxSteps * Time::FixedDelta()) Step(std::exchange(seconds, lifetime) - lifetime);
    const int steps = Math::Clamp(Math::CeilToInt(seconds / Time::FixedDelta()), 1, kMaxSteps);
    for (int i = 0; i < steps; ++i) Step(seconds / static_cast<float>(steps));
}

void ParticleSystem::Step(float seconds) {
    // This comes before the emission because `EmitOver` moves the newborn by their own age;
    // afterwards they would move twice.
    for (Particle& particle : particles_) Move(particle, seconds);

    if (emitting_) {
        const float from = time_;
        time_ += seconds;
        const bool roundEnds = !(time_ < main.duration);
        // How far the step reaches into the next round: with a duration of 5, a time of 5.2 gives
        // 0.2.
        const float nextRound = roundEnds && main.loop && main.duration > 0 ? std::fmod(time_, main.duration) : 0;
        for (const ParticleBurst& burst : emission.bursts) {
            // The start of the interval counts and its end does not, so a burst on the border of
            // two steps goes off once. The second test catches bursts early in the next round,
            // which the following step, starting at `nextRound`, would miss.
            if ((burst.time >= from && burst.time < time_) || burst.time < nextRound) Emit(burst.count);
        }

        // Without looping, only the part of the step inside the round emits: from 4.9 with a
        // duration of 5, a step of 0.3 counts as 0.1.
        const float span = main.loop ? seconds : Math::Clamp(main.duration - from, 0.0f, seconds);
        // The fraction is carried over: a rate of 10 with steps of 0.02 owes 0.2 each time, so
        // about one step in five emits. The cap keeps the sum within what an `int` can hold.
        if (emission.rate > 0) owed_ = std::min<float>(owed_ + emission.rate * span, kParticleLimit);
        const int count = Math::FloorToInt(owed_);
        owed_ -= static_cast<float>(count);
        EmitOver(count, span);

        if (roundEnds) time_ = main.loop ? nextRound : main.duration;
        if (roundEnds && !main.loop) emitting_ = false;
    }
    // Erasing keeps the order, oldest first. What remains has a life below 1 and a finite
    // position, which the renderer's bounds and mesh build on.
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime) || !p.position.IsFinite(); });
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
    particle.age += seconds;
    // Uses the velocity from before this step plus half the gain, so it must precede the next
    // line. For constant gravity the path then does not depend on the step length: from rest at
    // -10, one second gives -5, in one step or in two.
    particle.position += (particle.velocity + main.gravity * (seconds / 2)) * seconds;
    particle.velocity += main.gravity * seconds;
    particle.rotation.z += particle.spin * seconds;
}

void ParticleSystem::EmitOver(int count, float seconds) {
    // A full system leaves zero or less here, and so does a negative request.
    count = std::min(count, Math::Clamp(main.maxParticles, 0, kParticleLimit) - ParticleCount());
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const Vector3 shapeScale = main.scalingMode == ParticleScaling::Shape ? transform.LossyScale() : Vector3::one;
    // In world space the object's placement is applied once, at birth, so particles do not follow
    // it later. In local space `SimulationToWorld` applies it at drawing.
    const Matrix4x4 toSimulation = main.simulationSpace == ParticleSpace::World
                                       ? Matrix4x4::TRS(transform.Position(), transform.Rotation(), ParticleScale())
                                       : Matrix4x4();
    const int colorCount = static_cast<int>(main.startColors.size());
    for (int i = count - 1; i >= 0; --i) {
        const Ray start = shape.Draw();
        Particle particle{.position = toSimulation.MultiplyPoint(start.origin * shapeScale),
                          .velocity = toSimulation.MultiplyVector(start.direction * main.startSpeed.Draw()),
                          .rotation = Vector3::From(main.startTilt, main.startRotation.Draw()),
                          .spin = overLife.spin.Draw(),
                          .startSize = main.startSize.Draw(),
                          .startColor = colorCount > 0 ? main.startColors[Random::Range(0, colorCount)] : Color::white,
                          .lifetime = main.startLifetime.Draw()};
        // Counting down puts the oldest first. Four births over 0.2 seconds get the ages 0.15,
        // 0.1, 0.05 and 0; `Emit` passes 0 seconds, so all of its particles start at age 0.
        Move(particle, seconds * static_cast<float>(i) / static_cast<float>(count));
        // Also refuses a lifetime of zero or less, so `Life` never divides by zero for a stored
        // particle.
        if (particle.age < particle.lifetime) particles_.push_back(particle);
    }
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Requires<ParticleSystemRenderer>()
        .Field("main", &ParticleSystem::main, Stored | Script)
        .Field("emission", &ParticleSystem::emission, Stored)
        .Field("shape", &ParticleSystem::shape, Stored)
        .Field("overLife", &ParticleSystem::overLife, Stored)
        .Field("textureSheet", &ParticleSystem::textureSheet, Stored)
        .Property("isPlaying", &ParticleSystem::IsPlaying)
        .Property("time", &ParticleSystem::PlaybackTime)
        .Property("particleCount", &ParticleSystem::ParticleCount)
        .Method("Play", &ParticleSystem::Play, Script | Message)
        .Defaults(true)
        .Method("Pause", &ParticleSystem::Pause)
        .Defaults(true)
        .Method("Stop", &ParticleSystem::Stop, Script | Message)
        .Defaults(true)
        .Method("Clear", &ParticleSystem::Clear)
        .Defaults(true)
        .Method("Simulate", &ParticleSystem::Simulate)
        .Defaults(true, true)
        .Method("Emit", &ParticleSystem::Emit, Script | Message);
}

}  // namespace Vessa
