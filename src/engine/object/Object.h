#pragma once

#include <string>

#include "engine/object/Ref.h"

namespace Vessa {

/// An engine object: a scene object, a component or an asset. It has a name and an id, and can be destroyed while
/// handles to it remain.
class Object : public Shared {
public:
    Object();
    Object(const Object& other) : Object() { name_ = other.name_; }
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    /// Never 0, and never used again.
    int InstanceId() const { return instanceId_; }
    std::string ToString() const override;

    static void Describe(Type<Object>& type);

protected:
    /// Leaves whatever the object is part of. Runs once, on destruction by `Destroy`, while handles still work.
    virtual void TearDown() {}
    bool IsBeingDestroyed() const { return beingDestroyed_; }

private:
    friend void DestroyImmediate(const Ref<Object>& object);

    std::string name_;
    int instanceId_;
    bool beingDestroyed_ = false;
};

/// Destroys the object at the end of this frame, or of the frame `delay` seconds of game time from now. An empty
/// handle is ignored.
void Destroy(const Ref<Object>& object, float delay = 0);
void DestroyImmediate(const Ref<Object>& object);

/// Carries out the destructions that are due at game time `now`; the frame loop does.
void DestroyDueObjects(double now);

}  // namespace Vessa
