/*
 * Passes a walker's targets to the path agent on the same object and reports the arrival through a
 * callback that fires once. The agent is looked up on the first request, and both of its events
 * are subscribed to then. Disabling the component undoes this, so the next request connects
 * afresh.
 */
#include "world/walkers/DestinationSetter.h"

#include "engine/navigation/PathAgent.h"

namespace {

constexpr int kReached = 1;

}  // namespace

bool DestinationSetter::Connect() {
    if (m_AI) return true;
    m_AI = IsActiveAndEnabled() ? GetComponent<PathAgent>() : nullptr;
    if (!m_AI) return false;
    pathComplete_ = m_AI->onPathComplete.Subscribe({this, [this] { OnCompeletePath(); }});
    // The callback is taken out before it runs, so a new one that it stores through
    // UpdateTargetPosition survives.
    arrived_ = m_AI->onArrived.Subscribe({this, [this] { std::exchange(m_ReachedTargetCallBack, nullptr)(kReached); }});
    return true;
}

void DestinationSetter::OnDisable() {
    Stop();
    pathComplete_.Cancel();
    arrived_.Cancel();
    m_AI = nullptr;
}

void DestinationSetter::UpdateTargetPosition(Vector3 newPosition, float speed,
                                             Callback<void(int)> reachedTargetCallBack) {
    if (!Connect()) return;
    m_AI->maxSpeed = speed;
    m_ReachedTargetCallBack = std::move(reachedTargetCallBack);
    SetTargetPos(newPosition);
}

void DestinationSetter::SetTargetPos(Vector3 targetPos) {
    if (Approximately(targetPos, Vector3::zero) || !Connect()) return;
    m_AI->SetDestination(targetPos);
    m_AI->canMove = true;
    m_AI->isStopped = false;
    m_ComletePath = false;
}

bool DestinationSetter::IsHeadingFor(Vector3 target) const {
    const auto destination = m_AI && m_AI->IsActiveAndEnabled() ? m_AI->Destination() : std::nullopt;
    // Height is left out because NavmentEntity levels its target as it walks.
    return destination && destination->Flat() == target.Flat();
}

void DestinationSetter::Stop() {
    if (m_AI) m_AI->SetDestination({});
    m_ReachedTargetCallBack = nullptr;
}
