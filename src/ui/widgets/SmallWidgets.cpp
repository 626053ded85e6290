/*
 * Holds the bodies of several small, unrelated components: their reflection entries, the cached
 * look-up of the UI camera, and the set-up of an animator on enabling.
 */
#include "ui/widgets/SmallWidgets.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"

void RedDotMarker::Describe(Type<RedDotMarker>& type) {
    type.Field("ID", &RedDotMarker::ID, Stored | Script);
}

void UIBaseAnimation::Describe(Type<UIBaseAnimation>& type) {
    using Self = UIBaseAnimation;
    // The methods are registered as messages under these exact spellings, so a caller that goes by
    // name has to use "OnPageOpend".
    type.Field("onOpen", &Self::onOpen, Stored)
        .Field("onClose", &Self::onClose, Stored)
        .Method("OnPageOpend", &Self::OnPageOpend, Message)
        .Method("OnPageClosed", &Self::OnPageClosed, Message);
}

Ref<Camera> UICameraBehaviour::UICamera() {
    // The camera is shared by the whole program and searched for by name only while it is empty. A
    // failed search is not remembered, so a later call can still find a camera that appears
    // afterwards.
    if (camera) return camera;
    if (const Ref<SceneObject> object = SceneObject::Find("UICamera")) camera = object->GetComponent<Camera>();
    return camera;
}

void UICameraBehaviour::Describe(Type<UICameraBehaviour>& type) {
    type.Property("UICamera", &UICamera);
}

namespace UI {

void AnimatorSupport::OnEnable() {
    const Ref<Animator> animator = GetComponent<Animator>();
    if (!animator) return;
    if (EnableSetSpeed) animator->speed = PlaySpeed;
    // An update by 0 seconds applies the state without moving it on.
    if (EnableFirstFrame) animator->Update(0);
}

void AnimatorSupport::Describe(Type<AnimatorSupport>& type) {
    type.Field("EnableFirstFrame", &AnimatorSupport::EnableFirstFrame, Stored)
        .Field("EnableSetSpeed", &AnimatorSupport::EnableSetSpeed, Stored)
        .Field("PlaySpeed", &AnimatorSupport::PlaySpeed, Stored);
}

}  // namespace UI
