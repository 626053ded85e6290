/*
 * Describes the math types to the reflection system, so that their fields, constants, methods and
 * operators can be reached by name. RegisterMathTypes hands over one describe function for each
 * type. Shared templates add what several types have in common: arithmetic for vectors and
 * colours, lengths and products for the two smaller vectors, channels for the two colour types.
 * They return the type they were given, so a caller can go on chaining.
 */
#include "engine/math/MathTypes.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Random.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

// For fields that hold a value's own data. Constants such as `zero` are registered without it, and
// so are the fields of Ray.
constexpr Access kOpen = Script | Stored;

/// What vectors and colours have in common.
template <class T>
Type<T>& DescribeArithmetic(Type<T>& type) {
    // `__mul` is given twice so that the number may stand on either side. Division multiplies by
    // the reciprocal, so its last digit can differ from that of the C++ operator. `__unm` takes a
    // second argument and ignores it.
    return type.Function("__add", [](T a, T b) { return a + b; })
        .Function("__sub", [](T a, T b) { return a - b; })
        .Function("__mul", [](T a, float s) { return a * s; })
        .Function("__mul", [](float s, T a) { return a * s; })
        .Function("__div", [](T a, float s) { return a * (1 / s); })
        .Function("__unm", [](T a, const Value&) { return a * -1; })
        .Function("Lerp", &Math::Lerp<T>);
}

template <class T>
Type<T>& DescribeDirection(Type<T>& type) {
    // T must have `zero`, `one`, a length and a normalized form. Vector4 has none of these, which
    // is why it goes straight to DescribeArithmetic. `Overload` picks the version for T, as the
    // bare names Dot and Distance each stand for two functions.
    return DescribeArithmetic(type)
        .Field("zero", &T::zero)
        .Field("one", &T::one)
        .Property("magnitude", &T::Magnitude)
        .Property("sqrMagnitude", &T::SqrMagnitude)
        .Property("normalized", &T::Normalized)
        .Function("Dot", Overload<T, T>(&Dot))
        .Function("Distance", Overload<T, T>(&Distance));
}

void DescribeVector2(Type<Vector2>& type) {
    type.Constructor<float, float>().Defaults(0, 0).Field("x", &Vector2::x, kOpen).Field("y", &Vector2::y, kOpen);
    DescribeDirection(type);
}

void DescribeVector3(Type<Vector3>& type) {
    type.Constructor<float, float, float>().Defaults(0, 0, 0);
    type.Field("x", &Vector3::x, kOpen).Field("y", &Vector3::y, kOpen).Field("z", &Vector3::z, kOpen);
    // Cross, Angle, SignedAngle and MoveTowards have one version each in this namespace, so their
    // plain addresses will do; the scalar MoveTowards is in Math.
    DescribeDirection(type)
        .Field("right", &Vector3::right)
        .Field("left", &Vector3::left)
        .Field("up", &Vector3::up)
        .Field("down", &Vector3::down)
        .Field("forward", &Vector3::forward)
        .Field("back", &Vector3::back)
        .Function("Cross", &Cross)
        .Function("Angle", &Angle)
        .Function("SignedAngle", &SignedAngle)
        .Function("MoveTowards", &MoveTowards);
}

void DescribeVector4(Type<Vector4>& type) {
    type.Constructor<float, float, float, float>().Defaults(0, 0, 0, 0);
    DescribeArithmetic(type)
        .Field("x", &Vector4::x, kOpen)
        .Field("y", &Vector4::y, kOpen)
        .Field("z", &Vector4::z, kOpen)
        .Field("w", &Vector4::w, kOpen);
}

void DescribeQuaternion(Type<Quaternion>& type) {
    // The same values as the struct's own initialisers: with w at 1 they make the identity, while
    // four zeros would be no rotation.
    type.Constructor<float, float, float, float>().Defaults(0, 0, 0, 1);
    // A function pointer does not carry default arguments, so the `up` that LookRotation declares
    // is repeated in the last call of this chain. That call has to stay right behind LookRotation.
    // Euler has two versions in C++, and both are registered under one name.
    type.Field("x", &Quaternion::x, kOpen)
        .Field("y", &Quaternion::y, kOpen)
        .Field("z", &Quaternion::z, kOpen)
        .Field("w", &Quaternion::w, kOpen)
        .Field("identity", &Quaternion::identity)
        .Property("eulerAngles", &Quaternion::EulerAngles)
        .Property("inverse", &Quaternion::Inverse)
        .Function("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Function("__mul", [](Quaternion a, Vector3 v) { return a * v; })
        .Function("Euler", Overload<float, float, float>(&Quaternion::Euler))
        .Function("Euler", Overload<Vector3>(&Quaternion::Euler))
        .Function("AngleAxis", &Quaternion::AngleAxis)
        .Function("Slerp", &Quaternion::Slerp)
        .Function("Angle", &Quaternion::Angle)
        .Function("LookRotation", &Quaternion::LookRotation)
        .Defaults(Vector3::up);
}

Color ParseColor(std::string_view text) {
    const std::optional<Color> color = Color::TryParse(text);
    // Turns the empty result into an error that quotes the text, so callers get a colour or an
    // exception.
    if (!color) throw Error(Format("{0} is not a colour", text));
    return *color;
}

template <class T>
Type<T>& DescribeChannels(Type<T>& type) {
    // Color and Color32 name their channels alike, so one template serves both, although one is
    // built from floats and the other from bytes.
    return type.Field("r", &T::r, kOpen).Field("g", &T::g, kOpen).Field("b", &T::b, kOpen).Field("a", &T::a, kOpen);
}

void DescribeColor(Type<Color>& type) {
    type.Constructor<float, float, float, float>().Defaults(1);
    DescribeArithmetic(DescribeChannels(type))
        .Field("white", &Color::white)
        .Field("black", &Color::black)
        .Field("gray", &Color::gray)
        .Field("clear", &Color::clear)
        .Field("red", &Color::red)
        .Field("green", &Color::green)
        .Field("blue", &Color::blue)
        .Field("yellow", &Color::yellow)
        .Function("Parse", &ParseColor);
}

void DescribeColor32(Type<Color32>& type) {
    // 255 is the byte counterpart of the 1 that DescribeColor passes.
    type.Constructor<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>().Defaults(255);
    // Going through ParseColor gives both colour types the same accepted text and the same error.
    DescribeChannels(type).Function("Parse", [](std::string_view text) { return Color32::From(ParseColor(text)); });
}

void DescribeRect(Type<Rect>& type) {
    // `size` and `center` are computed from the four fields at each call, so they cannot fall out
    // of step with them.
    type.Constructor<float, float, float, float>()
        .Field("x", &Rect::x, kOpen)
        .Field("y", &Rect::y, kOpen)
        .Field("width", &Rect::width, kOpen)
        .Field("height", &Rect::height, kOpen)
        .Property("size", &Rect::Size)
        .Property("center", &Rect::Center)
        .Method("Contains", &Rect::Contains);
}

void DescribeBounds(Type<Bounds>& type) {
    // The two vectors are centre and size, not two corners: (0, 0, 0) with (2, 2, 2) reaches from
    // -1 to 1 on each axis.
    type.Constructor<Vector3, Vector3>()
        .Field("center", &Bounds::center, kOpen)
        .Field("size", &Bounds::size, kOpen)
        .Property("min", &Bounds::Min)
        .Property("max", &Bounds::Max)
        .Method("Contains", &Bounds::Contains)
        .Method("Intersects", &Bounds::Intersects);
}

void DescribeRay(Type<Ray>& type) {
    // Normalizing keeps the rule that a ray's direction has unit length, so the distance given to
    // GetPoint is a true length: (0, 0, 5) is stored as (0, 0, 1).
    type.Constructor([](Vector3 origin, Vector3 direction) {
            return Ray{origin, direction.Normalized()};
        })
        .Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Method("GetPoint", &Ray::GetPoint);
}

void DescribeKeyframe(Type<Keyframe>& type) {
    type.Constructor<float, float, float, float>()
        .Defaults(0, 0)
        .Field("time", &Keyframe::time, kOpen)
        .Field("value", &Keyframe::value, kOpen)
        .Field("inTangent", &Keyframe::inTangent, kOpen)
        .Field("outTangent", &Keyframe::outTangent, kOpen);
}

void DescribeCurve(Type<AnimationCurve>& type) {
    // Takes a whole list of keyframes, so Keyframe has a description of its own.
    type.Constructor<std::vector<Keyframe>>()
        .Field("keys", &AnimationCurve::keys, kOpen)
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Function("Linear", &AnimationCurve::Linear)
        .Function("EaseInOut", &AnimationCurve::EaseInOut)
        .Function("Constant", &AnimationCurve::Constant);
}

void DescribeRandom(Type<Random>& type) {
    // The two versions of Range differ in more than type: from 1 to 3 the int one draws 1 or 2,
    // the float one also the fractions between.
    type.Property("value", &Random::Value)
        .Function("Range", Overload<int, int>(&Random::Range))
        .Function("Range", Overload<float, float>(&Random::Range));
}

}  // namespace

// Register is given nothing but the function, whose parameter says which type it describes. A new
// type needs a describe function above and a line here.
void RegisterMathTypes() {
    Register(&DescribeVector2);
    Register(&DescribeVector3);
    Register(&DescribeVector4);
    Register(&DescribeQuaternion);
    Register(&DescribeColor);
    Register(&DescribeColor32);
    Register(&DescribeRect);
    Register(&DescribeBounds);
    Register(&DescribeRay);
    Register(&DescribeKeyframe);
    Register(&DescribeCurve);
    Register(&DescribeRandom);
}

}  // namespace Vessa
