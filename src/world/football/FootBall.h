#pragma once

#include "engine/Vocabulary.h"
#include "engine/physics/Collider.h"

// The football game: the user places the ball, taps one team's target and confirms; a goal is a vote for that team.
// Scenes depend on the spelling of the classes and their fields.

/// On the object "football", beside its rigid body.
class FootBall : public Component {
public:
    // Of these only the aiming guide is used.
    Ref<SceneObject> start, end, player, guide;
    float speedFront = 7.5f;
    float forceVertical = -6;
    Ref<SceneObject> shootBtnObj;
    /// The ball is placed, and a shot may be taken.
    bool isCanShoot = false;
    /// Stops the ball after a goal.
    float stopDrag = 10;

    void ShowOrHideGuide(bool isShow);
    void ShowOrHideShootBtnObj(bool isShow);
    /// Kicks the ball at that heading; 0 keeps the one it has.
    void StartMove(float angle);
    /// After a goal: stops the ball, celebrates, and gives the camera back to the avatar.
    Sequence initializeBall();
    void initializeBall2() { StartSequence(initializeBall()); }

    static void Describe(Type<FootBall>& type);
};

/// A goal target, tagged "ShootBall".
class ShootBall : public Component {
public:
    /// The heading of a shot at it.
    float angle = 0;
    /// Its side of the match: 1 for team A, 2 for team B.
    int teamNun = 0;
    int teamId = 0;

    static void Describe(Type<ShootBall>& type);

private:
    void OnStart() override;
};

/// Marks a ball.
class Ball : public Component {};

/// On the goal's trigger: reports each entry of a collider tagged "SoccerBall".
class bordersController : public Component, public TriggerListener {
public:
    Ref<SceneObject> ball;
    // Stored in scenes, and not used.
    Ref<SceneObject> borders;
    bool hasEntered = false;

    static void Describe(Type<bordersController>& type);

private:
    void OnStart() override { ballControll_Script = ball->GetComponent<FootBall>(); }
    void OnTriggerEnter(Collider& other) override;

    Ref<FootBall> ballControll_Script;
};

/// The aiming arrow: it swings about the ball between two limits of its rotation's z component.
class guideLine : public Component {
public:
    /// Its sign is the way it swings now.
    float rotY = 0.1f;
    /// Degrees a frame.
    float speed = 1;
    float zmin = -0.2f, zMax = 0.3f;
    /// What `rotY` becomes above `zMax`, and below `zmin`.
    float zminY = -0.1f, zMaxY = 0.1f;
    Ref<SceneObject> ball;

    static void Describe(Type<guideLine>& type);

private:
    void OnFrame() override;
};
