/*
 * When a component starts, it hides the scenery that belongs to the other venue size. All three go
 * through one helper, which asks the player manager for the largest venue size and deactivates one
 * of two lists. Nothing is activated here, so whatever should be seen must already be active in
 * the scene.
 */
#include "world/activities/TierItems.h"

#include "bridge/session/PlayerManager.h"
#include "engine/reflect/Type.h"

namespace {

using Objects = std::initializer_list<Ref<SceneObject>>;

void HideOtherTier(Objects ofSmallVenue, Objects ofLargerVenue = {}) {
    // Only the exact text "s" counts as small; any other value is taken for a larger venue.
    const bool isSmall = PlayerManager::Instance().GetMaxVenueSize() == "s";
    for (const Ref<SceneObject>& object : isSmall ? ofLargerVenue : ofSmallVenue) object->SetActive(false);
}

}  // namespace

void ChaoliuSceneTierItem::OnStart() {
    HideOtherTier({tier1_Item, tier1_Item2}, {tier2_Item});
}

void GuoChaoSceneTierItem::OnStart() {
    // With no second list, a small venue has nothing to hide and all three objects stay as they
    // are.
    HideOtherTier({tier1_Item, tier1_Item1, tier1_Item2});
}

void KejiSceneTierItem::OnStart() {
    HideOtherTier({tier1_Item});
}

void ChaoliuSceneTierItem::Describe(Type<ChaoliuSceneTierItem>& type) {
    type.Field("tier1_Item", &ChaoliuSceneTierItem::tier1_Item, Stored)
        .Field("tier1_Item2", &ChaoliuSceneTierItem::tier1_Item2, Stored)
        .Field("tier2_Item", &ChaoliuSceneTierItem::tier2_Item, Stored);
}

void GuoChaoSceneTierItem::Describe(Type<GuoChaoSceneTierItem>& type) {
    type.Field("tier1_Item", &GuoChaoSceneTierItem::tier1_Item, Stored)
        .Field("tier1_Item1", &GuoChaoSceneTierItem::tier1_Item1, Stored)
        .Field("tier1_Item2", &GuoChaoSceneTierItem::tier1_Item2, Stored);
}

void KejiSceneTierItem::Describe(Type<KejiSceneTierItem>& type) {
    type.Field("tier1_Item", &KejiSceneTierItem::tier1_Item, Stored);
}
