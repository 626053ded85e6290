#pragma once

#include "engine/scene/Component.h"

namespace Vessa {

/// A component that the frame's animation stage advances, for as long as it asks for it.
class PosePlayer : public Component {
protected:
    /// `Advance` is called in every frame from now until `LeaveStage`, or until the component is disabled.
    void JoinStage();
    void LeaveStage() { wanted_ = false; }
    virtual void Advance() = 0;

    void OnDisable() override { LeaveStage(); }

private:
    static void AdvanceAll();

    bool wanted_ = false;
    bool listed_ = false;
};

}  // namespace Vessa
