#pragma once

#include "engine/math/Geometry.h"
#include "ui/tweens/ABSAnimationComponent.h"

namespace Vessa {
class Material;
class MaterialPropertyBlock;
}  // namespace Vessa

namespace UITween {

enum class KinesaAnimationType {
    None,
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Color,
    Fade,
    FillAmount,
    Dissolve,
    Shader
};
enum class TargetType {
    Unset,
    Camera,
    CanvasGroup,
    Image,
    RawImage,
    Light,
    RectTransform,
    Renderer,
    SpriteRenderer,
    Rigidbody,
    Rigidbody2D,
    Text,
    Transform,
    /// A 3D text; nothing animates it.
    Lyrent
};
enum class KinesaParamType { Vector3, Color, Float, Vector4 };
enum class OnEnableBehaviour { None, Play, Restart };
enum class OnDisableBehaviour { None, Pause, Kill, Rewind };

/// One animation of one target, described by stored values and built as a tween. An animation type and a target type
/// that do not go together do nothing; a target that is not of the stated type raises an `Error`.
class KinesaAnimation : public ABSAnimationComponent {
public:
    /// The animated object is this component's own; else `targetGO`.
    bool targetIsSelf = true;
    Ref<SceneObject> targetGO;
    /// The tween of another object is filed under that object, where this component's commands do not reach it.
    bool tweenTargetIsTargetGO = true;
    Ref<Component> target;
    TargetType targetType = TargetType::Unset;
    TargetType forcedTargetType = TargetType::Unset;

    KinesaAnimationType animationType = KinesaAnimationType::None;
    OnEnableBehaviour onEnableBehaviour = OnEnableBehaviour::Restart;
    OnDisableBehaviour onDisableBehaviour = OnDisableBehaviour::Pause;
    float delay = 0;
    float duration = 1;
    AnimationCurve easeCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    LoopType loopType = LoopType::Restart;
    int loops = 0;
    /// Its group in a `KinesaPlaying`, and the tween's id unless it is 0.
    int groupId = 0;
    bool autoPlay = true;
    bool autoKill = false;
    bool isIndependentUpdate = false;
    /// It builds its tween by itself only while both are set.
    bool isValid = false, isActive = true;
    /// A restart on being enabled writes the from-value first.
    bool isResetEnable = false;

    /// What a `Shader` animation changes.
    KinesaParamType ParamType = KinesaParamType::Color;
    std::string ParamName = "_TintColor";

    float fromValueFloat = 0, endValueFloat = 0;
    Vector4 fromValueV4, endValueV4;
    Vector3 fromValueV3, endValueV3;
    Color fromValueColor = Color::white, endValueColor = Color::white;
    /// A `Move` takes its two points from these transforms.
    bool useTargetAsV3 = false;
    Ref<Transform> fromValueTransform, endValueTransform;

    // Kept for the scripts; no animation reads them.
    bool ignoreTimeScale = false;
    Vector2 fromValueV2, endValueV2;
    std::string fromValueString, endValueString;
    Rect fromValueRect, endValueRect;
    int _playCount = -1;

    /// Empty until it is built, and again once it is killed.
    Ref<Tween> tween;
    bool _tweenCreated = false;
    Ref<MaterialPropertyBlock> materialPropertyBlock;
    int ShaderParam = 0;

    /// The shader properties "_N_mask" and "_Color".
    static int NMask();
    static int ColorParam();

    /// Writes the from-value onto the target.
    void ResetTweenFrom();
    void CreateTween();

    // These reach every tween that is filed under this component's own object.
    void DOPlay() override;
    void DOPlayBackwards() override;
    void DOPlayForward() override;
    void DOPause() override;
    void DORestart(bool fromHere) override;
    void DOComplete() override;
    void DOKill() override;
    /// Rewinds the tween of each such component on the object, the last one first.
    void DORewind() override;

    /// By the class's name, so a class derived from a graphic raises an `Error` and needs a stated type.
    static TargetType TypeToDOTargetType(const TypeInfo& type);

    static void Describe(Type<KinesaAnimation>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Configure(Tween& made);

    // KinesaAnimationTargets.cpp. Each `Make` gives null where there is nothing to animate.
    Tween* MakeTween(Transform& object);
    Tween* MakeMove();
    Tween* MakeRotate();
    Tween* MakeColor();
    Tween* MakeDissolve();
    Tween* MakeShader();
    /// `end` is "TO" or "FROM", for the warnings.
    void TakePoint(const Ref<Transform>& source, std::string_view end, Vector3& point) const;
    void ResetColor();
    void ResetShader();
    /// Takes up the target renderer's block, and gives what writes one value of it and applies it.
    template <class T>
    std::function<void(T)> BlockWriter(int property);
};

}  // namespace UITween
