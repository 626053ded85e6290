#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace Vessa {

class RigidBody;

/// A rigid body's counterpart in the simulation. Between steps the component and its transform hold the truth.
class SimulatedBody {
public:
    explicit SimulatedBody(RigidBody& owner);
    ~SimulatedBody();

    /// Applies gravity, forces and drag, and hands the body's state over.
    void BeginStep(float seconds);
    void EndStep();

private:
    /// A collider, relative to the body's object.
    struct Part {
        std::shared_ptr<btCollisionShape> shape;
        Vector3 position;
        Quaternion rotation;
        float friction = 0;
        float bounciness = 0;
    };

    std::vector<Part> FindParts() const;
    void Build(std::vector<Part> parts);
    void Accelerate(float seconds);

    RigidBody& owner_;
    std::vector<Part> parts_;
    Vector3 centerOfMass_;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace Vessa
