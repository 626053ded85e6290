#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
struct Gesture;
}

/// Turns taps on frames, on the owner's board and on advertising boards into requests to the host. Only taps that go
/// through the UI's "touchPad" count. It listens from its first enabling until it is destroyed.
class TreasureSelect : public Component {
public:
    /// The frame that was tapped last.
    Ref<SceneObject> cube;
    /// Kept for the scripts.
    float rotateSpeed = 40;

    void On_SimpleTap(const Gesture& gesture);

    static void Describe(Type<TreasureSelect>& type);

private:
    void OnEnable() override;

    Subscription taps_;
};
