/*
 * Runs the speech bubble's cycle as a chain: `InitFly` resets the bubble and sets its line,
 * `DoFly` starts the rise, the end of the rise starts `GoOn`, and `GoOn` either calls `InitFly`
 * again or closes the cycle. `id` steers the chain: it is 0 between cycles, and counts the lines
 * begun within one. `Init` has to come before the first `InitFly`, which uses the text part and
 * the start position found there. The owner is told when a cycle ends or begins again, so that the
 * NPC's animation follows.
 */
#include "world/labels/BubbleCtrl.h"

#include "engine/animation/AnimationClip.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Text3D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "world/labels/GenerateBubbleText.h"
#include "world/staff/XiaoWeiAnimation.h"

namespace {

constexpr int kLinesInCycle = 3;
constexpr float kStartScale = 0.1f;
constexpr float kGrowth = 1.3f;

/// A direct child of that name, or else the first one further down.
Transform& PartNamed(Transform& root, std::string_view name) {
    if (const Ref<Transform> child = root.Find(name)) return *child;
    for (const Ref<Transform>& part : root.GetComponentsInChildren<Transform>(true)) {
        if (part->Name() == name) return *part;
    }
    // The result is a reference and cannot be empty, so a missing part is reported by throwing.
    throw Error(Format("The bubble has no part named {0}", name));
}

}  // namespace

void BubbleCtrl::Init(const Ref<GenerateBubbleText>& npc) {
    owner = npc;
    bgObj = PartNamed(GetTransform(), "Plane_Bg").Owner();
    bubbleText = PartNamed(GetTransform(), "Content").GetComponent<Text3D>();
    initPos = GetTransform().Position();
    // Turns the distance into a height: a rise of 0.5 from height 2 becomes 2.5. A second call
    // would add the height again, so `Init` may run only once for a bubble.
    value += initPos.y;
}

void BubbleCtrl::InitFly() {
    Show(true);
    // Ends a `GoOn` that still waits between two cycles; otherwise a start during that pause would
    // be followed by another when the pause is over.
    StopAllSequences();
    GetTransform().SetPosition(initPos);
    GetTransform().SetLocalScale(Vector3::one * kStartScale);
    bubbleText->SetText(At(tipText, id));
    DoFly();
}

void BubbleCtrl::DoFly() {
    ++id;
    Transform& transform = GetTransform();
    const auto height = [&transform] { return transform.Position().y; };
    // Replaces only the height, on the position of that moment, so `OnFrame` can move the bubble
    // along with a player during the rise.
    const auto setHeight = [&transform](float y) {
        transform.SetPosition(transform.Position().Flat() + Vector3::up * y);
    };
    // The growth is added, not multiplied: from 0.1 the scale ends at 1.4.
    Tweens::Scale(transform, transform.LocalScale() + Vector3::one * kGrowth, duration).SetEase(Ease::OutCubic);
    const Action risen{this, [this] { OnComplete(); }};
    // Of the two tweens only this one reports its end, so each rise starts `GoOn` once.
    Tweens::To(transform, height, setHeight, value, duration).SetEase(Ease::OutCubic).OnComplete(risen);
}

// Works at once, without a tween: opaque white replaces whatever `FadeOut` has left.
void BubbleCtrl::FadeIn(bool isText) {
    if (!isText) return expressImage->SetColor(Color::white);
    material->SetMainColor(Color::white);
    meshPro->SetColor(Color::white);
}

// One generic helper serves picture, material and text, which differ in their getters and setters.
// The tweens run to white with alpha 0.
void BubbleCtrl::FadeOut(float during, bool isText) {
    const auto fade = [during](auto& part, auto get, auto set) {
        Tweens::Property(part, get, set, Color::white.WithAlpha(0), during).SetEase(Ease::InCubic);
    };
    if (!isText) return fade(*expressImage, &Image::GetColor, &Image::SetColor);
    fade(*material, &Material::MainColor, &Material::SetMainColor);
    fade(*meshPro, &Text3D::GetColor, &Text3D::SetColor);
}

// Finds the parts by their place in the template: the first child holds the background and then
// the text. Reordering these children breaks the fading.
void BubbleCtrl::OnStart() {
    Transform& textBubble = GetTransform().GetChild(0);
    material = textBubble.GetChild(0).GetComponent<MeshRenderer>()->OwnMaterial();
    meshPro = textBubble.GetChild(1).GetComponent<Text3D>();
    expressImage = GetTransform().Find("Type_Expression/Canvas/ExpressItem")->GetComponent<Image>();
}

void BubbleCtrl::OnFrame() {
    // Takes the player's place on the ground but keeps the bubble's own height, which belongs to
    // the rise.
    if (followTrans)
        GetTransform().SetPosition(followTrans->Position().Flat() + Vector3::up * GetTransform().Position().y);
}

Sequence BubbleCtrl::GoOn() {
    co_await Seconds(timeStay);
    // `id` is 1 and 2 after the first two lines, which leads to another rise; after the third it
    // is 3 and the cycle closes.
    if (id < kLinesInCycle) co_return InitFly();

    // Reset before the pause, so that `IsFlying` is false and the owner can start a cycle without
    // waiting for its end.
    id = 0;
    Show(false);
    if (!owner) co_return;
    if (isUserLeave) co_return owner->SetTypeInteraction(CustomInteractionType::KeepAway);
    owner->SetTypeInteraction(CustomInteractionType::Rest);

    co_await Seconds(timeWaitLoop);
    // Asked again, because the user may have left, or the owner gone, during the pause.
    if (isUserLeave || !owner) co_return;
    InitFly();
    owner->SetTypeInteraction(CustomInteractionType::Talk);
}

void BubbleCtrl::Show(bool visible) {
    // Switches the two parts and not the bubble's own object, on which `GoOn` still has to run.
    bgObj->SetActive(visible);
    bubbleText->Owner().SetActive(visible);
}

void BubbleCtrl::Describe(Type<BubbleCtrl>& type) {
    type.Field("tipText", &BubbleCtrl::tipText, Stored | Script)
        .Field("value", &BubbleCtrl::value, Stored | Script)
        .Field("duration", &BubbleCtrl::duration, Stored | Script)
        .Field("timeStay", &BubbleCtrl::timeStay, Stored | Script)
        .Field("timeWaitLoop", &BubbleCtrl::timeWaitLoop, Stored | Script)
        .Field("animationClips", &BubbleCtrl::animationClips, Stored | Script)
        .Method("Init", &BubbleCtrl::Init)
        .Method("InitFly", &BubbleCtrl::InitFly)
        .Method("DoFly", &BubbleCtrl::DoFly)
        .Method("IsFlying", &BubbleCtrl::IsFlying)
        .Method("OnComplete", &BubbleCtrl::OnComplete)
        .Method("OnUserLeave", &BubbleCtrl::OnUserLeave)
        .Method("SetFollowPlayer", &BubbleCtrl::SetFollowPlayer)
        .Method("FadeIn", &BubbleCtrl::FadeIn)
        .Method("FadeOut", &BubbleCtrl::FadeOut);
}
