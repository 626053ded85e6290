#pragma once

#include "engine/Vocabulary.h"
#include "engine/physics/Collider.h"

namespace GameLogic {

/// On the avatar: does what a zone's kind asks for as the avatar enters and leaves it. It acts only while its object is
/// tagged "Player". docs/walking.md lists the kinds.
class EntityTrigger : public Component, public TriggerListener {
public:
    /// For the scripts' own use.
    int TriggerId = 1;

    void OnTriggerEnter(Collider& other) override { Dispatch(other, true); }
    void OnTriggerExit(Collider& other) override { Dispatch(other, false); }

    static void Describe(Type<EntityTrigger>& type);

private:
    void Dispatch(Collider& zone, bool isEnter);
};

}  // namespace GameLogic
