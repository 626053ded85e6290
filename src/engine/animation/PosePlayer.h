#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Vessa {

/// A component that the frame's animation stage advances, for as long as it asks for it.
class PosePlayer : public Component {
protected:
    /// `Advance` is called in every frame from now until `LeaveStage`, or until the component is disabled.
    void JoinStage();
    void LeaveStage() { wanted_ = false; }
    virtual void Advance() = 0;
    /// Sends the events to the object, for as long as that stays active.
    void Deliver(const std::vector<ClipEvent>& events);

    void OnDisable() override { LeaveStage(); }

private:
    static void AdvanceAll();

    bool wanted_ = false;
    bool listed_ = false;
};

}  // namespace Vessa
