/*
 * Makes the NPC's speech bubble on demand and keeps it for later requests. The first `Generate`
 * loads the template, and `CreateBubble` turns it into the bubble and starts a cycle; later calls
 * go straight to `ExecuteLoop`. After that the bubble keeps the time and calls
 * `SetTypeInteraction`, which sets the matching animation on the NPC.
 */
#include "world/labels/GenerateBubbleText.h"

#include "core/logging/Logger.h"
#include "engine/reflect/Type.h"
#include "engine/scene/ObjectTemplate.h"
#include "streaming/resources/ResLoad.h"
#include "world/labels/BubbleCtrl.h"
#include "world/staff/XiaoWeiAnimation.h"

namespace {

const std::string kBubbleAsset = "BubbleItem.prefab";
constexpr Vector3 kBubbleOffset{0, 0.5f, 0};

}  // namespace

void GenerateBubbleText::Generate() {
    if (bubbleCtrl) {
        // Comes before the check in `ExecuteLoop`, so a user who returns during a cycle keeps the
        // bubble repeating although no new cycle is started.
        bubbleCtrl->OnUserLeave(false);
        ExecuteLoop();
    } else if (resLoad) {
        const Tessel::CallBackObject create{this, [this](int, const Ref<Object>& asset) { CreateBubble(asset); }};
        resLoad->LoadAssetAsync(kBubbleAsset, TypeOf<SceneObject>(), Tessel::AsyncPriority::Async, create);
    }
}

void GenerateBubbleText::ExecuteLoop() {
    // The pause between two cycles does not count as flying, so a call at that time starts the
    // next cycle at once.
    if (bubbleCtrl->IsFlying()) return;
    weiAnimation->SetGreetingAnim();
    bubbleCtrl->InitFly();
}

void GenerateBubbleText::SetTypeInteraction(int type) {
    if (type == CustomInteractionType::Talk) weiAnimation->SetGreetingAnim();
    // Both of these mean the idle animation; a value other than these three leaves the animation
    // as it is.
    if (type == CustomInteractionType::KeepAway || type == CustomInteractionType::Rest) weiAnimation->SetIdleAnim();
}

void GenerateBubbleText::CancelGen() {
    // Only sets a flag, which the bubble reads after its third line, so the remaining lines are
    // still shown.
    if (bubbleCtrl) bubbleCtrl->OnUserLeave(true);
}

void GenerateBubbleText::OnStart() {
    resLoad = Tessel::ResLoadEx::GetResLoad(this);
    weiAnimation = GetComponent<XiaoWeiAnimation>();
}

void GenerateBubbleText::OnDestroy() {
    // `resLoad` is emptied before the release, so a load that comes back because of it finds no
    // loader in `CreateBubble` and makes no bubble.
    if (const Ref<Tessel::ResLoad> context = std::exchange(resLoad, nullptr)) context->ReleaseAll();
}

void GenerateBubbleText::CreateBubble(const Ref<Object>& asset) {
    // A load that the NPC's destruction cancels comes back empty.
    if (!resLoad) return;
    const Ref<SceneObject> model = Cast<SceneObject>(asset);
    if (!model) return Logger::Log("load music audio clip failed! path:" + kBubbleAsset);
    // Every `Generate` before the template arrived has asked for it.
    if (bubbleCtrl) return;

    // The bubble starts 0.5 above the NPC's position, with the template's rotation. `Init` takes
    // this position as the start of every rise.
    const Ref<SceneObject> bubble =
        Instantiate(*model, GetTransform().Position() + kBubbleOffset, model->GetTransform().Rotation());
    bubbleCtrl = bubble->GetComponent<BubbleCtrl>();
    // Has to precede `ExecuteLoop`, whose `InitFly` needs the text part that `Init` finds.
    bubbleCtrl->Init(this);
    ExecuteLoop();
}

void GenerateBubbleText::Describe(Type<GenerateBubbleText>& type) {
    type.Method("Generate", &GenerateBubbleText::Generate, Script | Message)
        .Method("ExecuteLoop", &GenerateBubbleText::ExecuteLoop, Script | Message)
        .Method("SetTypeInteraction", &GenerateBubbleText::SetTypeInteraction, Script | Message)
        .Method("CancelGen", &GenerateBubbleText::CancelGen, Script | Message);
}
