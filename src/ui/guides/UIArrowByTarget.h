#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Camera.h"

/// Keeps an arrow at the screen's edge that points to a world object while that is out of view. It moves its own
/// object, whose parent is centred on a canvas designed for 1280 by 720, and it turns, shows and hides `arrow`.
class UIArrowByTarget : public Component {
public:
    void SetTarget(const Ref<SceneObject>& self, const Ref<SceneObject>& newTarget);
    void SetCheck(bool check);

    Ref<SceneObject> target;
    /// What the direction is taken from, normally the avatar.
    Ref<SceneObject> mySelf;
    /// Cleared when either of the two is gone or inactive.
    bool isCheck = false;
    Ref<SceneObject> arrow;
    /// The arrow was shown or hidden.
    Callback<void(bool)> VisibleCallback;

    static void Describe(Type<UIArrowByTarget>& type);

private:
    void OnCreate() override;
    void OnFrame() override { Track(); }

    void Track();
    bool IsInView(Vector3 point) const;
    /// Where the line from the centre to a screen point meets the edge, in canvas units from the centre.
    Vector2 EdgeOffset(Vector2 screenPoint) const;

    bool isShowArrow = false;
    /// In pixels, and in canvas units.
    Vector2 screenSize_ = Vector2::one;
    Vector2 canvasSize_;
    Vector3 prePos;
    Ref<Camera> mainCamera;
};
