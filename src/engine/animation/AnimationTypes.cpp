/*
 * Registers the animation enums and types for reflection, and ties the `.anim` and `.controller`
 * file extensions to the clip and the controller.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetImporters.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void RegisterAnimationTypes() {
    using Kind = AnimatorParameter::Kind;
    using Test = AnimatorCondition::Test;
    // Names are listed by hand, so a value added to one of these enums needs its pair here as
    // well.
    RegisterEnum<Interpolation>({{"Linear", Interpolation::Linear},
                                 {"Step", Interpolation::Step},
                                 {"Smooth", Interpolation::Smooth},
                                 {"Cubic", Interpolation::Cubic}});
    RegisterEnum<Kind>(
        {{"Integer", Kind::Integer}, {"Float", Kind::Float}, {"Bool", Kind::Bool}, {"Trigger", Kind::Trigger}});
    RegisterEnum<Test>({{"Set", Test::Set},
                        {"NotSet", Test::NotSet},
                        {"Equals", Test::Equals},
                        {"NotEquals", Test::NotEquals},
                        {"Greater", Test::Greater},
                        {"Less", Test::Less}});
    // A new animation type with a `Describe` needs a place in one of these two lists.
    Register<ClipTrack, ClipEvent, AnimationClip, AnimationState, Animation>();
    Register<AnimatorParameter, AnimatorCondition, AnimatorTransition, AnimatorState, AnimatorLayer, AnimatorController,
             AnimatorStateInfo, Animator>();
    AssetImporters::AddRecord(".anim", TypeOf<AnimationClip>());
    AssetImporters::AddRecord(".controller", TypeOf<AnimatorController>());
}

}  // namespace Vessa
