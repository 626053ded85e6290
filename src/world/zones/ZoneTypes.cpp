/*
 * Describes the zone components to the reflection layer, which then knows their fields by name.
 * Each Describe gives a field its name and its uses: the Stored ones are set from templates, and
 * TriggerId is the one that scripts may use as well.
 */
#include "world/zones/ZoneTypes.h"

#include "engine/reflect/Type.h"
#include "world/zones/EntityTrigger.h"
#include "world/zones/TriggerInstance.h"

void GameLogic::EntityTrigger::Describe(Type<EntityTrigger>& type) {
    type.Field("TriggerId", &EntityTrigger::TriggerId, Stored | Script);
}

void GameLogic::TriggerInstance::Describe(Type<TriggerInstance>& type) {
    type.Field("TriggerType", &TriggerInstance::TriggerType, Stored)
        .Field("TriggerTarget", &TriggerInstance::TriggerTarget, Stored)
        .Field("TransferPos", &TriggerInstance::TransferPos, Stored);
}

void TriggerInstanceMusicStep::Describe(Type<TriggerInstanceMusicStep>& type) {
    type.Field("SoundName", &TriggerInstanceMusicStep::SoundName, Stored)
        .Field("MusicStepType", &TriggerInstanceMusicStep::MusicStepType, Stored);
}

void RegisterZoneTypes() {
    Register<GameLogic::EntityTrigger, GameLogic::TriggerInstance, TriggerInstanceMusicStep>();
}
