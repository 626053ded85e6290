// What each animation type does to each type of target.

#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "ui/tweens/KinesaAnimation.h"
#include "world/materials/MaterialPropertyBlockUtility.h"

namespace UITween {
namespace {

// Gives the target as the class its stated type calls for. The writers and tweens below keep the
// reference, not the Ref.
template <class T>
T& As(const Ref<Component>& target) {
    return Convert<T>::From(target);
}

// The types whose colour is reached through Graphic, which lets the colour code treat them alike.
bool IsGraphic(TargetType type) {
    return type == TargetType::Image || type == TargetType::RawImage || type == TargetType::Text;
}

/// Null for a type of target that cannot dissolve.
std::function<void(float)> DissolveWriter(const Ref<Component>& target, TargetType type) {
    const PropertyId mask = KinesaAnimation::NMask();
    if (type == TargetType::Renderer) {
        // The material is asked for on each write and not captured, so a material exchanged during
        // the tween receives the later values.
        return [&renderer = As<Renderer>(target), mask](float value) { renderer.OwnMaterial()->SetFloat(mask, value); };
    }
    if (type != TargetType::Image && type != TargetType::RawImage) return nullptr;
    return [&graphic = As<Graphic>(target), mask](float value) { graphic.GetMaterial()->SetFloat(mask, value); };
}

/// The colour of a target that has it as a plain field.
template <class T>
Tween& TweenColorField(T& target, Color end, float duration) {
    // The field has no setter to pass, so a small function assigns it; the member pointer serves
    // for reading.
    return Tweens::Property(
        target, &T::color, [](T& owner, Color color) { owner.color = color; }, end, duration);
}

/// The anchored position that puts `rect` where `other` is.
Vector2 AnchoredPositionAt(const RectTransform& rect, const Transform& other) {
    // Brings the other position into the space of the rect's parent; without a parent, world and
    // local space are the same.
    const Vector3 local = rect.Parent() ? rect.Parent()->InverseTransformPoint(other.Position()) : other.Position();
    // Shifts the anchored position by the local difference. An anchored position of (10, 20), a
    // local one of (110, 70) and a goal at (150, 100) give (10 + 40, 20 + 30) = (50, 50).
    return rect.AnchoredPosition() + (local - rect.LocalPosition()).XY();
}

}  // namespace

int KinesaAnimation::NMask() {
    // Looked up on the first call and kept, so the tweens do not search by name again.
    static const int id = Shader::PropertyToID("_N_mask");
    return id;
}

int KinesaAnimation::ColorParam() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

// Defined in this source, so only code here can use it. T has to be float, Color or Vector4;
// another type would set nothing in the block.
template <class T>
std::function<void(T)> KinesaAnimation::BlockWriter(int property) {
    Renderer& renderer = As<Renderer>(target);
    // The block is found by the renderer's instance id, the key under which OnDestroy deletes it.
    materialPropertyBlock = MaterialPropertyBlockUtility::GetBlock(renderer.InstanceId());
    return [&renderer, block = materialPropertyBlock, property](T value) {
        if constexpr (std::same_as<T, float>) block->SetFloat(property, value);
        if constexpr (std::same_as<T, Color>) block->SetColor(property, value);
        if constexpr (std::same_as<T, Vector4>) block->SetVector(property, value);
        // Setting a value changes only the block; this hands it to the renderer, so it has to
        // follow each write.
        renderer.SetPropertyBlock(block);
    };
}

// Mirrors MakeTween: each animation type writes the kind of value that its tween will change.
// Without a target it does nothing.
void KinesaAnimation::ResetTweenFrom() {
    if (!target) return;
    switch (animationType) {
        case KinesaAnimationType::Move:
            // For a RectTransform the from-value is an anchored position, for the others a world
            // position, in line with what MakeMove animates.
            if (targetType != TargetType::RectTransform) return As<Transform>(target).SetPosition(fromValueV3);
            return As<RectTransform>(target).SetAnchoredPosition3D(fromValueV3);
        case KinesaAnimationType::LocalMove: return As<Transform>(target).SetLocalPosition(fromValueV3);
        case KinesaAnimationType::Rotate: return As<Transform>(target).SetEulerAngles(fromValueV3);
        case KinesaAnimationType::LocalRotate: return As<Transform>(target).SetLocalEulerAngles(fromValueV3);
        case KinesaAnimationType::Scale: return As<Transform>(target).SetLocalScale(fromValueV3);
        case KinesaAnimationType::Color: return ResetColor();
        case KinesaAnimationType::Fade:
            // Only a CanvasGroup can fade; for other types MakeTween gives null as well.
            if (targetType == TargetType::CanvasGroup) As<CanvasGroup>(target).SetAlpha(fromValueFloat);
            return;
        case KinesaAnimationType::FillAmount: return As<Image>(target).SetFillAmount(fromValueFloat);
        case KinesaAnimationType::Dissolve:
            if (const auto write = DissolveWriter(target, targetType)) write(fromValueFloat);
            return;
        case KinesaAnimationType::Shader: return ResetShader();
        default: return;
    }
}

// A target type without a colour matches none of the conditions and is left as it is.
void KinesaAnimation::ResetColor() {
    if (IsGraphic(targetType)) As<Graphic>(target).SetColor(fromValueColor);
    if (targetType == TargetType::Light) As<Light>(target).color = fromValueColor;
    if (targetType == TargetType::SpriteRenderer) As<SpriteRenderer>(target).color = fromValueColor;
    // The colour goes into the property block, so the renderer's material is not changed.
    if (targetType == TargetType::Renderer) BlockWriter<Color>(ColorParam())(fromValueColor);
}

// Also sets ShaderParam, on which MakeShader relies afterwards.
void KinesaAnimation::ResetShader() {
    ShaderParam = Shader::PropertyToID(ParamName);
    switch (ParamType) {
        // The block takes vectors of four parts, so (1, 2, 3) is written as (1, 2, 3, 0).
        case KinesaParamType::Vector3: return BlockWriter<Vector4>(ShaderParam)(Vector4::From(fromValueV3, 0));
        case KinesaParamType::Color: return BlockWriter<Color>(ShaderParam)(fromValueColor);
        case KinesaParamType::Float: return BlockWriter<float>(ShaderParam)(fromValueFloat);
        case KinesaParamType::Vector4: return BlockWriter<Vector4>(ShaderParam)(fromValueV4);
    }
}

// The local move, the local rotation and the scale act on the object's transform, whatever the
// target type. The other types act on the target component and give null where its type does not
// fit.
Tween* KinesaAnimation::MakeTween(Transform& object) {
    switch (animationType) {
        case KinesaAnimationType::Move: return MakeMove();
        case KinesaAnimationType::LocalMove: return &Tweens::LocalMove(object, endValueV3, duration);
        case KinesaAnimationType::Rotate: return MakeRotate();
        case KinesaAnimationType::LocalRotate: return &Tweens::LocalRotate(object, endValueV3, duration);
        case KinesaAnimationType::Scale: return &Tweens::Scale(object, endValueV3, duration);
        case KinesaAnimationType::Color: return MakeColor();
        case KinesaAnimationType::Fade:
            if (targetType != TargetType::CanvasGroup) return nullptr;
            return &Tweens::Property(As<CanvasGroup>(target), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha,
                                     endValueFloat, duration);
        case KinesaAnimationType::FillAmount:
            if (targetType != TargetType::Image) return nullptr;
            return &Tweens::Property(As<Image>(target), &Image::FillAmount, &Image::SetFillAmount, endValueFloat,
                                     duration);
        case KinesaAnimationType::Dissolve: return MakeDissolve();
        case KinesaAnimationType::Shader: return MakeShader();
        default: return nullptr;
    }
}

Tween* KinesaAnimation::MakeMove() {
    // Both points are read once, at building time, and overwrite the stored values; the tween does
    // not follow the transforms if they move later.
    if (useTargetAsV3) {
        TakePoint(endValueTransform, "TO", endValueV3);
        TakePoint(fromValueTransform, "FROM", fromValueV3);
    }
    switch (targetType) {
        case TargetType::RectTransform:
            return &Tweens::Property(As<RectTransform>(target), &RectTransform::AnchoredPosition3D,
                                     &RectTransform::SetAnchoredPosition3D, endValueV3, duration);
        // Bodies are moved through MovePosition and not through their transform; the 2D one drops
        // z.
        case TargetType::Rigidbody:
            return &Tweens::Property(As<RigidBody>(target), &RigidBody::Position, &RigidBody::MovePosition, endValueV3,
                                     duration);
        case TargetType::Rigidbody2D:
            return &Tweens::Property(As<RigidBody2D>(target), &RigidBody2D::Position, &RigidBody2D::MovePosition,
                                     endValueV3.XY(), duration);
        case TargetType::Transform: return &Tweens::Move(As<Transform>(target), endValueV3, duration);
        default: return nullptr;
    }
}

// Leaves in the point a world position, or an anchored one if the target is a RectTransform. A
// missing source, or one of the wrong kind, gives zero and a warning.
void KinesaAnimation::TakePoint(const Ref<Transform>& source, std::string_view end, Vector3& point) const {
    const auto warn = [&](std::string_view text) { Log::Warning(Format(text, Name(), end)); };
    if (!source) {
        warn("{0} :: This tween's {1} target is NULL, a Vector3 of (0,0,0) will be used instead");
        point = Vector3::zero;
    } else if (targetType != TargetType::RectTransform) {
        point = source->Position();
    } else if (!Cast<RectTransform>(source)) {
        warn("{0} :: This tween's {1} target should be a RectTransform, a Vector3 of (0,0,0) will be used instead");
        point = Vector3::zero;
    } else if (const Ref<RectTransform> rect = Cast<RectTransform>(target)) {
        // The source may hang under another parent with other anchors, so its own anchored
        // position would not do; it is converted to the target's terms.
        point = Vector3::From(AnchoredPositionAt(*rect, *source));
    } else {
        // The target is not the RectTransform that its stated type promises; the point keeps its
        // stored value.
        warn("{0} :: This tween's target and {1} target are not of the same type. Please reassign the values");
    }
}

Tween* KinesaAnimation::MakeRotate() {
    switch (targetType) {
        case TargetType::Rigidbody: {
            // The body holds a quaternion while the tween works on Euler angles, so both functions
            // convert. An end value of (0, 90, 0) is a turn to 90 degrees about y.
            RigidBody& body = As<RigidBody>(target);
            return &Tweens::Turn(
                body, [&body] { return body.Rotation().EulerAngles(); },
                [&body](Vector3 angles) { body.MoveRotation(Quaternion::Euler(angles)); }, endValueV3, duration);
        }
        // A 2D body has a single angle, so the end comes from endValueFloat and not from the
        // vector.
        case TargetType::Rigidbody2D:
            return &Tweens::Property(As<RigidBody2D>(target), &RigidBody2D::Rotation, &RigidBody2D::MoveRotation,
                                     endValueFloat, duration);
        case TargetType::Transform: return &Tweens::Rotate(As<Transform>(target), endValueV3, duration);
        default: return nullptr;
    }
}

Tween* KinesaAnimation::MakeColor() {
    if (IsGraphic(targetType)) {
        return &Tweens::Property(As<Graphic>(target), &Graphic::GetColor, &Graphic::SetColor, endValueColor, duration);
    }
    switch (targetType) {
        case TargetType::Light: return &TweenColorField(As<Light>(target), endValueColor, duration);
        case TargetType::SpriteRenderer: return &TweenColorField(As<SpriteRenderer>(target), endValueColor, duration);
        case TargetType::Renderer:
            // A block's colour is not read back here, so the tween gets both ends explicitly.
            // Writing the from-value now shows it before the tween's first step, for instance
            // during a delay.
            ResetColor();
            return &Tweens::FromTo(*target, BlockWriter<Color>(ColorParam()), fromValueColor, endValueColor, duration);
        default: return nullptr;
    }
}

Tween* KinesaAnimation::MakeDissolve() {
    const auto write = DissolveWriter(target, targetType);
    if (!write) return nullptr;
    // The start is written at once, so a delayed dissolve already shows its from-value.
    write(fromValueFloat);
    return &Tweens::FromTo(*target, write, fromValueFloat, endValueFloat, duration);
}

Tween* KinesaAnimation::MakeShader() {
    // Has to come first: it fills in ShaderParam, which the writers below take, and puts the
    // from-value on the renderer.
    ResetShader();
    // T follows from the two ends, which picks the matching setter in BlockWriter.
    const auto make = [this]<class T>(T from, T end) {
        return &Tweens::FromTo(*target, BlockWriter<T>(ShaderParam), from, end, duration);
    };
    switch (ParamType) {
        case KinesaParamType::Vector3: return make(Vector4::From(fromValueV3, 0), Vector4::From(endValueV3, 0));
        case KinesaParamType::Float: return make(fromValueFloat, endValueFloat);
        case KinesaParamType::Vector4: return make(fromValueV4, endValueV4);
        case KinesaParamType::Color:
            // Equal colours need no tween, as ResetShader has already written the colour.
            if (fromValueColor != endValueColor) return make(fromValueColor, endValueColor);
            // With no tween to restart, enabling the component again has to write the colour
            // itself; this flag makes OnEnable do so when its behaviour is Restart.
            isResetEnable = true;
    }
    return nullptr;
}

}  // namespace UITween
