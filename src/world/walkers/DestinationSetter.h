#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class PathAgent;
}

/// Hands a walker's targets to the path agent on its object. Without an agent its requests do nothing.
class DestinationSetter : public Component {
public:
    /// The callback runs once, with 1, when the agent has come as near to `newPosition` as it can.
    void UpdateTargetPosition(Vector3 newPosition, float speed, Callback<void(int)> reachedTargetCallBack);
    /// The origin stands for no target, and is ignored.
    void SetTargetPos(Vector3 targetPos);
    /// Scripts depend on the spelling.
    void OnCompeletePath() { m_ComletePath = true; }

    /// The agent is on its way to that place, at whatever height.
    bool IsHeadingFor(Vector3 target) const;
    void Stop();

    static void Describe(Type<DestinationSetter>& type);

private:
    void OnDisable() override;
    /// False when there is no agent.
    bool Connect();

    Ref<PathAgent> m_AI;
    Callback<void(int)> m_ReachedTargetCallBack;
    bool m_ComletePath = false;
    Subscription pathComplete_;
    Subscription arrived_;
};
