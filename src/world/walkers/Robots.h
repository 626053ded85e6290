#pragma once

#include "engine/Vocabulary.h"

class NavmentEntity;

/// Every few seconds gives the walker on its object a new target, and gives up one that the walker does not reach.
class Stroller : public Component {
public:
    Ref<NavmentEntity> navEntity;
    Vector3 targetPos;
    /// 3 makes short steps, any other value long ones.
    int exhibitType = 3;
    int RobotConfigID = 0;
    /// Kept for the scripts.
    float ignoreDis = 0.5f;

    /// Frames between two checks of the walker, at least one. A random number is added at the start.
    int IdleTicks() const { return idleTicks; }
    void SetIdleTicks(int frames);

    /// Stops the walker, whatever the name.
    void SetAnimTrigger(std::string_view triggerName);

    static void Describe(Type<Stroller>& type);

protected:
    /// `patience` is how many checks in a row may find the walker on its way.
    Stroller(int idleTicks, int patience) : idleTicks(idleTicks), patience_(patience) {}

    /// The walker has arrived.
    virtual Vector3 NextTarget() = 0;
    /// The walker is stuck.
    virtual Vector3 FallbackTarget() = 0;

    void Begin(Vector3 firstTarget);
    void HeadFor(Vector3 target);
    void CheckAgainNextFrame() { robotTick += idleTicks - 1; }
    static Vector3 RandomDirection();
    float RandomStride() const;

private:
    void OnFrame() override;

    int idleTicks;
    int patience_;
    int robotTick = 0;
    /// Checks in a row that found the walker on its way.
    int moveTimes = 0;
};

/// Strolls between three points on a line from where it was placed.
class RobotComponent : public Stroller {
public:
    RobotComponent() : Stroller(240, 1) {}

    static void Describe(Type<RobotComponent>& type);

private:
    void OnStart() override;
    Vector3 NextTarget() override;
    Vector3 FallbackTarget() override { return GetTransform().Position(); }

    std::array<Vector3, 3> posList;
    std::size_t curPosIndex = 0;
};

/// Wanders at random within its fences. Its first child becomes the zone in which the avatar can catch it.
class PigRobotComponent : public Stroller {
public:
    PigRobotComponent() : Stroller(100, 2) {}

    /// It is caught: it shrinks away, and is reborn where it began.
    void DieAndInit();

    static void Describe(Type<PigRobotComponent>& type);

private:
    void OnStart() override;
    Vector3 NextTarget() override;
    Vector3 FallbackTarget() override { return GetNextPos(); }

    /// Its own position when something is in the way.
    Vector3 GetNextPos() const;
    void SetCatchable(bool catchable);
    void Rebirth();

    Vector3 initScale;
    Vector3 initPos;
};
