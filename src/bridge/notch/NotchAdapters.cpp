/*
 * Fits the canvas to screens with a notch: one component insets its panel by the safe area, the
 * other puts black bars beside its own rectangle. Both read `NotchHelper`, which has to have
 * measured the screen first.
 */
#include "bridge/notch/NotchAdapters.h"

#include "bridge/notch/NotchHelper.h"
#include "core/utility/Yielders.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"

namespace {

constexpr float kBarOverhang = 100;
constexpr float kBarHeight = 750;

}  // namespace

void NotchAdapter::OnOrientationChanged() {
    RectTransform& panel = *GetComponent<RectTransform>();
    const Vector4 padding = NotchHelper::SafeAreaPaddingCanvas;
    // A direction that is switched off is reset to 0. The left padding serves both sides: with 60,
    // the left edge moves in by 60 and the right edge too if `RightOffset` is set.
    panel.SetOffsetMin({Horizontal ? padding.x : 0, Vertical ? padding.w : 0});
    if (RightOffset) panel.SetOffsetMax({Horizontal ? -padding.x : 0, 0});
}

void NotchAdapter::Describe(Type<NotchAdapter>& type) {
    type.Field("Horizontal", &NotchAdapter::Horizontal, Stored | Script)
        .Field("RightOffset", &NotchAdapter::RightOffset, Stored | Script)
        .Field("Vertical", &NotchAdapter::Vertical, Stored | Script)
        .Method("OnOrientationChanged", &NotchAdapter::OnOrientationChanged);
}

void MaskAdapter::OnStart() {
    StartSequence(MaskOnceMeasured());
}

Sequence MaskAdapter::MaskOnceMeasured() {
    co_await Yielders::EndOfFrame();
    co_await Yielders::EndOfFrame();
    CreateNotchMask();
}

void MaskAdapter::CreateNotchMask() {
    CreateNotchMask(NotchHelper::Instance->NotchHeight());
}

void MaskAdapter::CreateNotchMask(float x) {
    // Without a notch no bar is made.
    if (x <= 0) return;
    PlaceBar(leftRtf, "left", 0, x);
    PlaceBar(rightRtf, "right", 1, x);
}

// Side 0 is left and 1 is right. The pivot is on the opposite edge, so the bar lies outside the
// parent. A depth of 80 gives a width of 180, and the height exceeds the parent's by 750, half at
// each end.
void MaskAdapter::PlaceBar(Ref<RectTransform>& bar, const char* name, float side, float depth) {
    if (!bar) bar = RectTransform::Create(name, GetTransform());
    bar->SetParent(GetTransform(), false);
    bar->SetAnchors({side, 0}, {side, 1});
    bar->SetPivot({1 - side, 0.5f});
    bar->SetLocalScale(Vector3::one);
    bar->SetSizeDelta({depth + kBarOverhang, kBarHeight});
    bar->SetAnchoredPosition({});
    bar->Owner().GetOrAddComponent<Image>()->SetColor(Color::black);
    bar->SetAsFirstSibling();
}

void MaskAdapter::Describe(Type<MaskAdapter>& type) {
    type.Method("CreateNotchMask", Overload<>(&MaskAdapter::CreateNotchMask))
        .Method("CreateNotchMask", Overload<float>(&MaskAdapter::CreateNotchMask));
}
