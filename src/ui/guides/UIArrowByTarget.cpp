/*
 * Follows a world object each frame and puts an arrow at the screen's edge while the object is out
 * of view. `SetTarget` names the two objects, and `SetCheck` starts the tracking, so the target
 * has to be set first. `Track` then decides visibility, turns the arrow by the world direction and
 * moves this object to the point that `EdgeOffset` finds. The sizes and the camera it relies on
 * are read once, in `OnCreate`.
 */
#include "ui/guides/UIArrowByTarget.h"

#include <algorithm>

#include "bridge/notch/NotchHelper.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/window/Screen.h"
#include "world/camera/CameraManager.h"

namespace {

constexpr int DESIGN_SCREEN_X = 1280;
constexpr int DESIGN_SCREEN_Y = 720;

bool IsPresent(const Ref<SceneObject>& object) {
    return object && object->IsActiveInHierarchy();
}

}  // namespace

void UIArrowByTarget::OnCreate() {
    // The design's size, grown along one side to the shape of the screen.
    const int width = std::max(DESIGN_SCREEN_X, Screen::Width() * DESIGN_SCREEN_Y / Screen::Height());
    // A 2400 by 1080 screen gives a canvas of 1600 by 720, and a 1024 by 768 screen one of 1280 by
    // 960.
    const int height = std::max(DESIGN_SCREEN_Y, Screen::Height() * DESIGN_SCREEN_X / Screen::Width());
    canvasSize_ = {static_cast<float>(width), static_cast<float>(height)};
    screenSize_ = Screen::Size();
    mainCamera = CameraManager::Instance().Main();
}

void UIArrowByTarget::SetTarget(const Ref<SceneObject>& self, const Ref<SceneObject>& newTarget) {
    mySelf = self;
    target = newTarget;
    // Starts from the arrow's real state, so that `Track` reports just the changes. `arrow` must
    // be set by now.
    isShowArrow = arrow->IsActiveSelf();
}

void UIArrowByTarget::SetCheck(bool check) {
    isCheck = check;
    Track();
}

void UIArrowByTarget::Track() {
    // Once cleared, the check stays off until it is set again.
    isCheck = isCheck && IsPresent(target) && IsPresent(mySelf) && mainCamera;
    if (!isCheck) return;
    const Vector3 there = target->GetTransform().Position().Flat(), here = mySelf->GetTransform().Position().Flat();
    const Vector3 seen = mainCamera->WorldToScreenPoint(there);
    if (Distance(seen, prePos) < 1) return;

    // Equal values mean that the arrow is wrong: shown for a visible target, or hidden for one out
    // of view.
    if (const bool inView = IsInView(there); isShowArrow == inView) {
        isShowArrow = !inView;
        arrow->SetActive(isShowArrow);
        VisibleCallback(isShowArrow);
    }
    // The callback may have destroyed this object.
    if (!isShowArrow || !IsAlive()) return;

    const float angle = Angle(Vector3::forward, there - here);
    // The angle has no sign, so the side decides it: a target due right of `mySelf` gives -90, a
    // clockwise turn.
    arrow->GetTransform().SetLocalEulerAngles({0, 0, there.x > here.x ? -angle : angle});
    prePos = seen;
    const Vector2 offset = EdgeOffset(seen.z < 0 ? -seen.XY() : seen.XY());
    if (offset.IsFinite()) GetTransform().SetLocalPosition(Vector3::From(offset));
}

bool UIArrowByTarget::IsInView(Vector3 point) const {
    const Vector3 seen = mainCamera->WorldToViewportPoint(point);
    return seen.z > 0 && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1;
}

Vector2 UIArrowByTarget::EdgeOffset(Vector2 screenPoint) const {
    const Vector2 point{screenPoint.x / screenSize_.x, screenPoint.y / screenSize_.y};
    Vector2 offset = point * canvasSize_ - canvasSize_ / 2;
    // The centre has no direction, and scaling it would divide by zero.
    if (offset == Vector2::zero) return offset;

    const Ref<RectTransform> arrowRect = arrow->GetComponent<RectTransform>();
    const Vector2 reach = (canvasSize_ - (arrowRect ? arrowRect->Size() : Vector2())) / 2;
    const int axis = screenSize_.y / screenSize_.x * std::abs(offset.x) >= std::abs(offset.y) ? 0 : 1;
    // With reach (600, 320), an offset of (1280, 180) is scaled to (600, 84.375). A notch of 40
    // then limits x to 560.
    offset *= std::abs(reach[axis] / offset[axis]);
    const Vector2 limit{reach.x - (NotchHelper::Instance ? NotchHelper::Instance->NotchHeight() : 0), reach.y};
    return Min(Max(offset, -limit), limit);
}

void UIArrowByTarget::Describe(Type<UIArrowByTarget>& type) {
    using Self = UIArrowByTarget;
    type.Field("target", &Self::target, Stored | Script)
        .Field("mySelf", &Self::mySelf, Stored | Script)
        .Field("isCheck", &Self::isCheck, Stored | Script)
        .Field("arrow", &Self::arrow, Stored | Script)
        .Field("VisibleCallback", &Self::VisibleCallback)
        .Method("SetTarget", &Self::SetTarget)
        .Method("SetCheck", &Self::SetCheck);
}
