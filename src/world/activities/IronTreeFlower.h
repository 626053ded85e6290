#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Animator;
}

/// The flower show: three groups of animators come in one after another, and the scripts hear when it is over.
class IronTreeFlower : public Component {
public:
    using Group = std::vector<Ref<Animator>>;

    Group m_animators, m_animators1, m_animators2;

    /// Also runs when the component starts.
    void PlayAllAnimator();
    /// Ends every show that is on, without telling the scripts.
    void CloseAllAnimation();

    static void Describe(Type<IronTreeFlower>& type);

private:
    void OnStart() override { PlayAllAnimator(); }
    void After(float seconds, std::function<void()> action);
};
