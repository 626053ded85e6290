/*
 * Registers the tween classes and their enums with the reflection system, all from one function.
 * Five enums are given text names for their values, and then five classes are registered in a
 * single call. No state is kept here, so the lists below are the whole record of what this part of
 * the UI contributes.
 */
#include "ui/tweens/UiTweenTypes.h"

#include "engine/reflect/Type.h"
#include "ui/tweens/ABSAnimationComponent.h"
#include "ui/tweens/KinesaAnimation.h"
#include "ui/tweens/KinesaPlaying.h"

// The using-directive lets the lists name KinesaGroup and KinesaPlaying, which live in UITween,
// beside RectTransformExtend, which is declared outside it.
void RegisterUiTweenTypes() {
    using namespace UITween;
    using Kind = KinesaAnimationType;
    // Each pair ties a text to one enumerator. The compiler does not check the list against the
    // enum, so an enumerator that is added later has no text until it gets a pair here.
    RegisterEnum<Kind>({{"None", Kind::None},
                        {"Move", Kind::Move},
                        {"LocalMove", Kind::LocalMove},
                        {"Rotate", Kind::Rotate},
                        {"LocalRotate", Kind::LocalRotate},
                        {"Scale", Kind::Scale},
                        {"Color", Kind::Color},
                        {"Fade", Kind::Fade},
                        {"FillAmount", Kind::FillAmount},
                        {"Dissolve", Kind::Dissolve},
                        {"Shader", Kind::Shader}});
    RegisterEnum<TargetType>({{"Unset", TargetType::Unset},
                              {"Camera", TargetType::Camera},
                              {"CanvasGroup", TargetType::CanvasGroup},
                              {"Image", TargetType::Image},
                              {"RawImage", TargetType::RawImage},
                              {"Light", TargetType::Light},
                              {"RectTransform", TargetType::RectTransform},
                              {"Renderer", TargetType::Renderer},
                              {"SpriteRenderer", TargetType::SpriteRenderer},
                              {"Rigidbody", TargetType::Rigidbody},
                              {"Rigidbody2D", TargetType::Rigidbody2D},
                              {"Text", TargetType::Text},
                              {"Transform", TargetType::Transform},
                              {"Lyrent", TargetType::Lyrent}});
    RegisterEnum<KinesaParamType>({{"Vector3", KinesaParamType::Vector3},
                                   {"Color", KinesaParamType::Color},
                                   {"Float", KinesaParamType::Float},
                                   {"Vector4", KinesaParamType::Vector4}});
    // "None" occurs in several of these enums without a clash, because each call is made for its
    // own enum type.
    RegisterEnum<OnEnableBehaviour>({{"None", OnEnableBehaviour::None},
                                     {"Play", OnEnableBehaviour::Play},
                                     {"Restart", OnEnableBehaviour::Restart}});
    RegisterEnum<OnDisableBehaviour>({{"None", OnDisableBehaviour::None},
                                      {"Pause", OnDisableBehaviour::Pause},
                                      {"Kill", OnDisableBehaviour::Kill},
                                      {"Rewind", OnDisableBehaviour::Rewind}});
    // A new tween class has to join this list as well as include its header above.
    Register<ABSAnimationComponent, KinesaAnimation, KinesaGroup, KinesaPlaying, RectTransformExtend>();
}
