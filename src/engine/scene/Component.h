#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/frame/Sequence.h"
#include "engine/object/Object.h"

namespace Vessa {

class SceneObject;
class Transform;

/// A behaviour on a scene object. The engine calls its `On...` callbacks; an exception in one is logged and ends only
/// that call. A constructor only sets defaults: the owner is not known before `OnAttached`.
///
/// Include "engine/scene/SceneObject.h" to use one.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    /// The owner's.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return running_; }

    // As on the owner.
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs `sequence` to its first wait, and on from there with the frames. It stops when the component is destroyed
    /// or its object is deactivated, but not when the component is disabled. On an inactive object this logs an error
    /// and gives an empty handle.
    Ref<SequenceRun> StartSequence(Sequence sequence);
    /// An empty handle is ignored.
    static void StopSequence(const Ref<SequenceRun>& run);
    void StopAllSequences();

    /// Timers, in game time. Unlike sequences they go on while the object is inactive; they end with the component.
    Ref<SequenceRun> RunAfter(float delay, std::function<void()> action);
    Ref<SequenceRun> RunRepeating(float delay, float interval, std::function<void()> action);
    void StopAllTimers();

    static void Describe(Type<Component>& type);

protected:
    /// It has joined its object, which may be inactive or part of a template; its stored values are not set yet.
    virtual void OnAttached() {}
    /// A template or a clone has set the stored values of the whole hierarchy. Also on inactive objects.
    virtual void OnLoaded() {}
    /// Once, when its object is first active, whether the component is enabled or not.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, while enabled, before its first frame callback.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`.
    virtual void OnDestroy() {}

    // These reach the created components of active objects.
    /// The object, or one of its ancestors, has another parent.
    virtual void OnParentChanged() {}
    /// A child came, went or changed its place.
    virtual void OnChildrenChanged() {}
    virtual void OnSceneLoaded() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// Asks for `OnTransformMoved`.
    void WatchTransform();
    /// The world matrix has changed since it was last read; no further call comes until it is read again. Only take a
    /// note here: the hierarchy is being walked.
    virtual void OnTransformMoved() {}

    void TearDown() override;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Scenes;
    friend class ComponentSchedule;

    enum Phase : std::uint8_t { kFixedStep, kFrame, kLateFrame, kPhaseCount };
    static constexpr std::uint32_t kNoSlot = ~0u;

    // Override these freely. They are private because the versions here must not be called: each takes the class off
    // that callback's list, which is why a component that does not override it costs nothing per frame.
    virtual void OnFixedStep();
    virtual void OnFrame();
    virtual void OnLateFrame();

    /// Brings the callbacks in line with the enabled flag and the owner's activity.
    void Synchronize();
    Ref<SequenceRun> StartRun(const Ref<SequenceRun>& run);

    SceneObject* owner_ = nullptr;
    std::vector<Ref<SequenceRun>> sequences_;
    std::vector<Ref<SequenceRun>> timers_;
    std::array<std::uint32_t, kPhaseCount> slots_ = {kNoSlot, kNoSlot, kNoSlot};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;
    bool watchesTransform_ = false;
};

}  // namespace Vessa
