/*
 * Turns what an animator does into callbacks. Clip events carry a text and go to the listeners
 * kept under that text. State changes are found by polling: in each frame the hash of the current
 * state is looked up in a table of clip names, and the result is compared with the last one. A
 * separate static search finds a clip by name in a given controller.
 */
#include "world/animation/AnimatorListeners.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "engine/animation/Animator.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

void AnimatorEventListener::AddListener(const std::string& key, const Listener& act) {
    // This comes before the lookup below, which would create an entry for the key.
    if (!act || key.empty()) return;
    std::vector<Listener>& listeners = listener[key];
    if (std::ranges::count(listeners, act) > 0) return Logger::Log("the name " + key + " have a same listener!");
    listeners.push_back(act);
}

void AnimatorEventListener::RemoveListener(const std::string& key, const Listener& act) {
    if (const auto found = listener.find(key); found != listener.end()) std::erase(found->second, act);
}

void AnimatorEventListener::OnAnimatorEvent(const std::string& eventString) {
    const auto found = listener.find(eventString);
    if (found == listener.end()) return;
    // A listener may change this list or erase its key while the loop runs; the copy keeps the
    // iteration valid.
    for (const Listener& act : std::vector(found->second)) act(eventString);
}

void AnimatorEventListener::Describe(Type<AnimatorEventListener>& type) {
    type.Method("AddListener", &AnimatorEventListener::AddListener)
        .Method("RemoveListener", &AnimatorEventListener::RemoveListener)
        .Method("RemoveAllListenerWithKey", &AnimatorEventListener::RemoveAllListenerWithKey)
        .Method("RemoveAllListener", &AnimatorEventListener::RemoveAllListener)
        .Method("OnAnimatorEvent", &AnimatorEventListener::OnAnimatorEvent, Script | Message);
}

void AnimatorStateListener::Init() {
    m_Animator = GetComponent<Animator>();
    // Leaving before the table is cleared keeps the names that an earlier call collected.
    if (!m_Animator || !m_Animator->Controller()) return;
    clips.clear();
    for (const Ref<AnimationClip>& clip : m_Animator->Controller()->Clips()) {
        clips.try_emplace(NameHash(clip->Name()), clip->Name());
    }
}

std::string AnimatorStateListener::GetClipName(int nameHash) {
    // An empty table is built on demand, so a lookup also works before the component has started.
    if (clips.empty()) Init();
    const auto found = clips.find(nameHash);
    return found == clips.end() ? std::string() : found->second;
}

void AnimatorStateListener::OnFrame() {
    // Without a current clip the last name is kept, so coming back to the same state afterwards
    // raises nothing.
    if (!m_Animator || !m_Animator->CurrentClip()) return;
    // The last name starts out empty, so the first state with a known name is reported with an
    // empty previous name. Moving between two states that both lack a clip of their name raises
    // nothing, as both give the empty text.
    std::string name = GetClipName(m_Animator->CurrentStateInfo().shortNameHash);
    // Stored first, so that a listener that fails is not called again in every frame.
    if (name != lastClipName) onStateChanged.Raise(std::exchange(lastClipName, name), name);
}

void AnimatorStateListener::OnDestroy() {
    onStateChanged.Clear();
    clips.clear();
}

void AnimatorStateListener::Describe(Type<AnimatorStateListener>& type) {
    type.Field("onStateChanged", &AnimatorStateListener::onStateChanged, Stored | Script)
        .Method("Init", &AnimatorStateListener::Init)
        .Method("GetClipName", &AnimatorStateListener::GetClipName);
}

Ref<AnimationClip> RuntimeAnimatorControllerExtend::GetClipByName(const Ref<AnimatorController>& ctrl,
                                                                  std::string_view name) {
    if (!ctrl || name.empty()) return nullptr;
    // The shared list is replaced even when the name is not found; a missing controller or an
    // empty name leaves it alone.
    Clips = ctrl->Clips();
    for (const Ref<AnimationClip>& clip : Clips) {
        if (clip->Name() == name) return clip;
    }
    return nullptr;
}

void RuntimeAnimatorControllerExtend::Describe(Type<RuntimeAnimatorControllerExtend>& type) {
    type.Field("Clips", &Clips).Function("GetClipByName", &GetClipByName);
}
