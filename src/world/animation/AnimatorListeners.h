#pragma once

#include <unordered_map>

#include "engine/Vocabulary.h"
#include "engine/base/StringMap.h"

namespace Vessa {
class AnimationClip;
class Animator;
class AnimatorController;
}  // namespace Vessa

/// Passes the clip event "OnAnimatorEvent" on to the listeners of the text that it carries. Listeners that are added
/// or removed during a dispatch count from the next one.
class AnimatorEventListener : public Component {
public:
    using Listener = Callback<void(std::string_view)>;

    /// A listener that the key has already is logged and not added again.
    void AddListener(const std::string& key, const Listener& act);
    void RemoveListener(const std::string& key, const Listener& act);
    void RemoveAllListenerWithKey(const std::string& key) { listener.erase(key); }
    void RemoveAllListener() { listener.clear(); }
    void OnAnimatorEvent(const std::string& eventString);

    static void Describe(Type<AnimatorEventListener>& type);

private:
    void OnDestroy() override { RemoveAllListener(); }

    StringMap<std::vector<Listener>> listener;
};

/// Reports when the first layer of its object's animator enters another state. A state goes by its name only when one
/// of the controller's clips has that name, and by the empty text otherwise.
class AnimatorStateListener : public Component {
public:
    using AnimatorStateChangedEvent = Event<std::string, std::string>;

    /// With the previous name and the new one.
    AnimatorStateChangedEvent onStateChanged;

    void Init();
    std::string GetClipName(int nameHash);

    static void Describe(Type<AnimatorStateListener>& type);

private:
    void OnStart() override { Init(); }
    void OnFrame() override;
    void OnDestroy() override;

    Ref<Animator> m_Animator;
    std::string lastClipName;
    std::unordered_map<int, std::string> clips;
};

struct RuntimeAnimatorControllerExtend {
    /// The clips of the controller searched last; one empty slot before the first search.
    static inline std::vector<Ref<AnimationClip>> Clips{1};

    /// The first clip of exactly that name; empty when there is none.
    static Ref<AnimationClip> GetClipByName(const Ref<AnimatorController>& ctrl, std::string_view name);

    static void Describe(Type<RuntimeAnimatorControllerExtend>& type);
};
