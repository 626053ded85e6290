/*
 * Instantiates lanterns under the generator until its child count reaches the limit, and lets each
 * lantern rise at a constant random velocity until it passes the ceiling and destroys itself.
 */
#include "world/activities/Lanterns.h"

#include "bridge/session/PlayerManager.h"
#include "engine/math/Random.h"
#include "engine/reflect/Type.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

constexpr Vector3 kReleasePoint{-399.42f, 169.2f, 2288.54f};
constexpr int kShortestPause = 3, kLongestPause = 5;
constexpr float kCeiling = 200;

}  // namespace

Sequence KongMingGenerater::ReleaseLanterns() {
    // This counts all children of the transform, whether or not they are lanterns.
    while (selfTrans->ChildCount() < LampLimit) {
        // The pause also picks the template: 3 and 5 seconds are odd and give `lanternObj2`, 4
        // gives `lanternObj`.
        const int pause = Random::Range(kShortestPause, kLongestPause + 1);
        co_await Seconds(static_cast<float>(pause));
        const Ref<SceneObject> lantern = Instantiate(pause % 2 == 1 ? *lanternObj2 : *lanternObj, selfTrans);
        lantern->GetTransform().SetPosition(
            PlayerManager::GetSceneBornPosition(kReleasePoint, Quaternion::Euler(0, 90, 0), 1, 2));
    }
}

void KongMingGenerater::ClearLamp() {
    if (!selfTrans) return;
    // Going from the last child to the first keeps the remaining indices valid when a child leaves
    // the list.
    for (int child = selfTrans->ChildCount() - 1; child >= 0; --child) Destroy(selfTrans->GetChild(child).Owner());
}

void KongMingGenerater::Describe(Type<KongMingGenerater>& type) {
    type.Field("lanternObj", &KongMingGenerater::lanternObj, Stored)
        .Field("lanternObj2", &KongMingGenerater::lanternObj2, Stored)
        .Field("LampLimit", &KongMingGenerater::LampLimit, Stored)
        .Method("GenerateLamp", &KongMingGenerater::GenerateLamp, Message)
        .Method("ClearLamp", &KongMingGenerater::ClearLamp, Message);
}

void KongmingLamp::OnStart() {
    // The vertical part is never zero or negative, so every lantern reaches the ceiling in the
    // end: from a height of 169.2, in about 39 to 154 seconds.
    speed = {Random::Range(-0.5f, 0.5f), Random::Range(0.2f, 0.8f), Random::Range(-0.5f, 0.5f)};
}

void KongmingLamp::OnFrame() {
    GetTransform().Translate(speed * Time::Delta(), Space::World);
    if (GetTransform().Position().y > kCeiling) Destroy(Owner());
}
