#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Animator;
}

/// Plays a stored sequence of triggers and pauses on a model and on its first animated child.
class ModeAnimatorController : public Component {
public:
    enum class ActionLoopType { Circle };
    enum class ActionType { Delay, Animate };

    struct ActionData {
        /// Templates depend on the spelling.
        ActionType aciton = ActionType::Delay;
        float delayValue = 0;
        /// A delay is up to this much shorter or longer.
        float random = 0;
        /// The trigger.
        std::string stringValue;

        static void Describe(Type<ActionData>& type);
    };

    struct ControllerData : Shared {
        ActionLoopType loopType = ActionLoopType::Circle;
        /// Passes through `actions`; below 0 they never end.
        int times = 0;
        float startDelay = 0;
        std::vector<ActionData> actions;
        std::vector<ActionData> startActions;
        std::vector<ActionData> endActions;

        static void Describe(Type<ControllerData>& type);
    };

    Ref<ControllerData> controller = New<ControllerData>();

    /// Each takes the place of the sequence that is running, and ignores an empty handle. The first two play another
    /// model's sequence on this one.
    void RunController(const Ref<ModeAnimatorController>& ctrl);
    void RunController(const Ref<Transform>& tf);
    void RunController(const Ref<ControllerData>& data);
    void PlayAnimByName(std::string_view name);

    Ref<Animator> animator();
    Ref<Animator> GetChildAnimator() const;

    static void Describe(Type<ModeAnimatorController>& type);

private:
    Sequence RunControllerInternal(ControllerData data);
    Sequence RunActions(std::vector<ActionData> actions, Ref<Animator> child);

    Ref<Animator> m_Animator;
    Ref<SequenceRun> run_;
};
