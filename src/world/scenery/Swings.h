#pragma once

#include "engine/Vocabulary.h"

enum class RotateAxis { X, Y, Z };

/// A pendulum that slows toward its two limits. It measures its swing by a component of its rotation's quaternion.
class RotationObject : public Component {
public:
    RotateAxis rotateAxis = RotateAxis::X;
    bool local = false;
    /// It is swinging back.
    bool anotherDirection = false;
    /// At most, in degrees a second.
    float speed = 0;
    /// The acceleration.
    float overclocking = 0;
    /// It slows as if the limits lay this much further out.
    float smoothly = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;

    static void Describe(Type<RotationObject>& type);

private:
    void OnCreate() override { SetClampAngles(); }
    void OnFrame() override;

    void SetClampAngles();
    /// The rotation's x, y and z.
    Vector3 QuaternionAxes() const;

    float minQuat = 0, maxQuat = 0;
    float halfDistance = 0;
    float curSpeed = 0;
};

/// Swings between two angles on a damped spring, or spins steadily.
class RotationSystem : public Component {
public:
    RotateAxis axis = RotateAxis::X;
    bool positiveDirection = true;
    bool local = false;
    /// It spins, by the same angle in every frame.
    bool simpleRotation = false;
    Vector3 startRotVector;
    float speedSimpleRotation = 30;
    float smoothTime = 1;
    /// How far beyond a limit the spring aims, so that it gets there.
    float smoothlyStop = 1;
    float minAngle = -180, maxAngle = 180;

    static void Describe(Type<RotationSystem>& type);

private:
    void OnCreate() override { curRotVector = startRotVector; }
    void OnFrame() override;

    Vector3 curRotVector;
    float vel = 0;
};
