#pragma once

#include "engine/physics/Collider.h"

namespace Vessa {

class Mesh;

/// A collider of a simple shape. Its measures are local, and scale with the object.
class PrimitiveCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) { Change(center_, center); }

    static void Describe(Type<PrimitiveCollider>& type);

private:
    Vector3 center_;
};

class BoxCollider : public PrimitiveCollider {
public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size) { Change(size_, size); }

    static void Describe(Type<BoxCollider>& type);

private:
    ColliderShape Shape() const override;

    Vector3 size_ = Vector3::one;
};

/// It stays round: the largest scale counts.
class SphereCollider : public PrimitiveCollider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { Change(radius_, radius); }

    static void Describe(Type<SphereCollider>& type);

private:
    ColliderShape Shape() const override;

    float radius_ = 0.5f;
};

/// Along the object's y axis.
class CapsuleCollider : public PrimitiveCollider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { Change(radius_, radius); }
    /// From tip to tip.
    float Height() const { return height_; }
    void SetHeight(float height) { Change(height_, height); }

    static void Describe(Type<CapsuleCollider>& type);

protected:
    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
};

/// A mesh's triangles, solid from both sides. Without a mesh of its own it takes the one that its object shows.
/// The triangles are read once: later changes to the mesh are not followed.
class MeshCollider : public Collider {
public:
    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(const Ref<Mesh>& mesh) { Change(mesh_, mesh); }
    /// The mesh's hull instead. Only that has an inside, and only that can be part of a moving rigid body.
    bool IsConvex() const { return convex_; }
    void SetConvex(bool convex) { Change(convex_, convex); }

    static void Describe(Type<MeshCollider>& type);

private:
    ColliderShape Shape() const override;

    Ref<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace Vessa
