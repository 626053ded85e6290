/*
 * Takes the size once on creation and again on each frame, so that a change of the parent's width
 * is followed without an event.
 */
#include "ui/startup/SplashImage.h"

#include "engine/reflect/Type.h"

void SplashImage::OnCreate() {
    rectTransform = GetComponent<RectTransform>();
    parentRectTransform = rectTransform->ParentRect();
    SpanParent();
}

void SplashImage::SpanParent() {
    // A zero width would make the ratio below a division by zero.
    if (!parentRectTransform || size.x == 0) return;
    const float width = parentRectTransform->Size().x;
    // A size of 200 by 100 under a parent 600 wide gives 600 by 300.
    rectTransform->SetSize({width, width * (size.y / size.x)});
}

void SplashImage::Describe(Type<SplashImage>& type) {
    type.Requires<RectTransform>().Field("size", &SplashImage::size, Stored);
}
