/*
 * Keeps one list of the players that want to be advanced and runs it in the frame's animation
 * stage, which the first JoinStage registers. Leaving only clears wanted_; AdvanceAll drops the
 * entry after its pass, so a player that leaves and rejoins in between is not listed twice.
 */
#include "engine/animation/PosePlayer.h"

#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {
namespace {

struct AnimationStage {
    std::vector<Ref<PosePlayer>> players;
    bool running = false;
};

}  // namespace

void PosePlayer::JoinStage() {
    AnimationStage& stage = Immortal<AnimationStage>();
    if (!std::exchange(stage.running, true)) FrameLoop::AddSystem(Stage::Animation, &AdvanceAll);
    wanted_ = IsActiveAndEnabled();
    if (wanted_ && !std::exchange(listed_, true)) stage.players.emplace_back(this);
}

void PosePlayer::Deliver(const std::vector<ClipEvent>& events) {
    for (const ClipEvent& event : events) {
        if (!IsAlive() || !Owner().IsActiveInHierarchy()) return;
        if (!Owner().SendMessage(event.method, {&event.argument, event.argument.IsNil() ? 0u : 1u})) {
            Log::Warning(Format("The clip event '{0}' has no receiver on '{1}'", event.method, Name()));
        }
    }
}

void PosePlayer::AdvanceAll() {
    std::vector<Ref<PosePlayer>>& players = Immortal<AnimationStage>().players;
    // Advance may add players, so the count is fixed first and newcomers wait for the next pass;
    // indices survive the vector's growth.
    for (std::size_t i = 0, count = players.size(); i < count; ++i) {
        const Ref<PosePlayer> player = players[i];
        if (player && player->wanted_) Guarded([&] { player->Advance(); });
    }
    std::erase_if(players, [](const Ref<PosePlayer>& player) {
        if (player) player->listed_ = player->wanted_;
        return !player || !player->listed_;
    });
}

}  // namespace Vessa
