/*
 * Sets up and describes a rectangle that the pointer drags through `RectDrag`.
 */
#include "ui/pointer/UGUIDrag.h"

#include "engine/reflect/Type.h"

namespace {

constexpr float kSlowest = 0.1f;
constexpr float kFastest = 1.9f;

}  // namespace

void UGUIDrag::Init(::DragMode dragMode, float dragSpeed) {
    DragMode = dragMode;
    // A speed of 5 becomes 1.9, and 0 becomes 0.1, so the rectangle can't stand still.
    DragSpeed = Math::Clamp(dragSpeed, kSlowest, kFastest);
}

void UGUIDrag::Describe(Type<UGUIDrag>& type) {
    type.Requires<RectTransform>()
        .Field("DragMode", &UGUIDrag::DragMode, Stored)
        .Field("DragSpeed", &UGUIDrag::DragSpeed, Stored)
        .Method("Init", &UGUIDrag::Init);
}
