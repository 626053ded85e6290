#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Material;
}

/// An arrow on the ground that guides the avatar to another part of the venue, and switches to that part when the
/// avatar arrives. Its grandparent's name, "1" or "2", says which guide it belongs to.
class MapRoadArrow : public Component {
public:
    using MapReachTarget = Action;

    Ref<SceneObject> heroObj;
    /// Called on every refresh that finds the avatar arrived. Scripts know it as `_ReachPoint`.
    MapReachTarget ReachPoint;
    /// It keeps the heading and the length below instead of following the avatar.
    bool staticArrow = true;
    int arrowAngle = 90;
    float arrowLineLen = 3;

    /// The avatar has arrived once it is less than `dis` from `pos`.
    void SetLine(Vector3 pos, float dis, MapReachTarget reachPoint);
    /// Does nothing until the avatar has moved.
    void RefreshLine();
    float CalLineLength() const;
    /// From the start point to the avatar, in degrees from +z toward +x.
    float CalLineAngle() const;

    static void Describe(Type<MapRoadArrow>& type);

private:
    void OnCreate() override;
    void OnFrame() override;

    void Lay();
    void Arrive();

    Vector3 startPos = Vector3::one;
    /// Where the avatar was at the last refresh.
    Vector3 endPos = Vector3::one;
    Vector3 rotation;
    Ref<Material> material;
    bool isMove = false;
    float ignoreDis = 0;
    /// Texture lengths for each unit of the line, at a scale of 1.
    float ratio = 0.05f;
    /// The texture stands still.
    bool lockArrow = true;
};
