/*
 * Publishes the walker components under fixed names. Each Describe lists what one type offers, and
 * RegisterWalkerTypes registers all eight, so a new type needs both a Describe and an entry there.
 * The quoted names are what the outside looks up: a member may be renamed in C++ as long as its
 * string stays.
 */
#include "world/walkers/WalkerTypes.h"

#include "engine/reflect/Type.h"
#include "world/walkers/AStarManager.h"
#include "world/walkers/DestinationSetter.h"
#include "world/walkers/EntityInteractManager.h"
#include "world/walkers/EntityMovement.h"
#include "world/walkers/NavmentEntity.h"
#include "world/walkers/Robots.h"

// The jump fields and SetAnimState are inherited, yet are listed here under the derived type. The
// private references are left out, as OnCreate finds them again.
void NavmentEntity::Describe(Type<NavmentEntity>& type) {
    type.Field("targetPos", &NavmentEntity::targetPos, Stored | Script)
        .Field("refreshPosition", &NavmentEntity::refreshPosition, Stored | Script)
        .Field("roleState", &NavmentEntity::roleState, Stored | Script)
        .Field("speed", &NavmentEntity::speed, Stored | Script)
        .Field("ignoreDis", &NavmentEntity::ignoreDis, Stored | Script)
        .Field("jumpSpeed", &NavmentEntity::jumpSpeed, Stored | Script)
        .Field("gravity", &NavmentEntity::gravity, Stored | Script)
        .Field("jumpTime", &NavmentEntity::jumpTime, Stored | Script)
        .Field("jumpTimeFlag", &NavmentEntity::jumpTimeFlag, Stored | Script)
        .Method("SetAnimState", &NavmentEntity::SetAnimState)
        .Method("SetAnimTrigger", &NavmentEntity::SetAnimTrigger)
        .Method("SetEntityStop", &NavmentEntity::SetEntityStop)
        .Method("SetAITargetPosition", &NavmentEntity::SetAITargetPosition)
        // Scripts call this, which has no effect.
        .Method("IgnoreCollision", [](NavmentEntity&) {});
}

// No field is listed: the agent, its subscriptions and the callback are set up by requests at run
// time.
void DestinationSetter::Describe(Type<DestinationSetter>& type) {
    type.Method("UpdateTargetPosition", &DestinationSetter::UpdateTargetPosition)
        .Method("SetTargetPos", &DestinationSetter::SetTargetPos)
        .Method("OnCompeletePath", &DestinationSetter::OnCompeletePath);
}

// idleTicks goes through its setter, so a stored 0 becomes 1 and OnFrame can divide by it.
// navEntity is listed, but Begin overwrites it.
void Stroller::Describe(Type<Stroller>& type) {
    type.Field("navEntity", &Stroller::navEntity, Stored | Script)
        .Field("targetPos", &Stroller::targetPos, Stored | Script)
        .Field("ignoreDis", &Stroller::ignoreDis, Stored | Script)
        .Field("exhibitType", &Stroller::exhibitType, Stored | Script)
        .Property("idleTicks", &Stroller::IdleTicks, &Stroller::SetIdleTicks, Stored)
        .Field("RobotConfigID", &Stroller::RobotConfigID, Stored | Script)
        .Method("SetAnimTrigger", &Stroller::SetAnimTrigger);
}

// The three stops are drawn in OnStart, so there is nothing of its own to list.
void RobotComponent::Describe(Type<RobotComponent>& type) {
    type.Exposed();
}

void PigRobotComponent::Describe(Type<PigRobotComponent>& type) {
    type.Method("DieAndInit", &PigRobotComponent::DieAndInit);
}

void EntityInteractManager::Describe(Type<EntityInteractManager>& type) {
    type.Field("UserUuid", &EntityInteractManager::UserUuid, Stored | Script);
}

void EntityMovement::Describe(Type<EntityMovement>& type) {
    type.Field("speed", &EntityMovement::speed, Stored | Script);
}

void AStarManager::Describe(Type<AStarManager>& type) {
    DescribeSingleton(type)
        .Method("GeneralGridGraph", &AStarManager::GeneralGridGraph)
        .Method("UpdateGridGraph", &AStarManager::UpdateGridGraph);
}

void RegisterWalkerTypes() {
    using GraphType = AStarManager::GraphType;
    // GeneralGridGraph takes a GraphType, whose values get their names here.
    RegisterEnum<GraphType>({{"GridGraph", GraphType::GridGraph}, {"LayeredGridGraph", GraphType::LayeredGridGraph}});
    Register<NavmentEntity, DestinationSetter, Stroller, RobotComponent, PigRobotComponent, EntityInteractManager,
             EntityMovement, AStarManager>();
}
