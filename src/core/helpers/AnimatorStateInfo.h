#pragma once

#include "engine/Vocabulary.h"
#include "engine/animation/Animator.h"

namespace LUMONOGC {

/// A plain copy of an animator's state, for scripts to keep.
struct AnimatorStateInfo : Vessa::AnimatorStateInfo {
    bool IsTag(std::string_view tag) const;

    static void Describe(Type<AnimatorStateInfo>& type);
};

}  // namespace LUMONOGC
