/*
 * Blends clip samples into channels, one for each animated value, and writes the outcome to the
 * objects. Add sums weighted samples, EndLayer turns the sums into a value laid over the layers
 * before, and Apply writes the values; they have to run in that order. A clip's tracks are bound
 * to channels on its first Add, and bindings keep indices into channels_, so channels may be added
 * but not removed or reordered.
 */
#include "engine/animation/Pose.h"

#include <algorithm>
#include <bit>

#include "engine/math/Color.h"
#include "engine/reflect/Convert.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {
namespace {

// Switches are blended as 0 and 1 like other numbers, and from this value on the blend counts as
// on.
constexpr float kOnFrom = 0.5f;

Vector4 NumbersOf(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

/// How members of one type go to and from a track's numbers.
struct MemberForm {
    const std::type_info* type;
    Vector4 (*read)(const Value&);
    Value (*write)(Vector4);
};

const MemberForm kMemberForms[] = {
    {&typeid(float), [](const Value& v) { return Vector4{FromValue<float>(v)}; },
     [](Vector4 n) { return ToValue(n.x); }},
    {&typeid(int), [](const Value& v) { return Vector4{FromValue<float>(v)}; },
     [](Vector4 n) { return ToValue(Math::RoundToInt(n.x)); }},
    {&typeid(bool), [](const Value& v) { return Vector4{v.AsBool() ? 1.0f : 0.0f}; },
     [](Vector4 n) { return ToValue(n.x >= kOnFrom); }},
    {&typeid(Vector2), [](const Value& v) { return Vector4::From(Vector3::From(FromValue<Vector2>(v)), 0); },
     [](Vector4 n) { return ToValue(n.XYZ().XY()); }},
    {&typeid(Vector3), [](const Value& v) { return Vector4::From(FromValue<Vector3>(v), 0); },
     [](Vector4 n) { return ToValue(n.XYZ()); }},
    {&typeid(Vector4), [](const Value& v) { return FromValue<Vector4>(v); }, [](Vector4 n) { return ToValue(n); }},
    {&typeid(Color), [](const Value& v) { return std::bit_cast<Vector4>(FromValue<Color>(v)); },
     [](Vector4 n) { return ToValue(std::bit_cast<Color>(n)); }},
};

// Null for a member that cannot be animated. Bind turns such members away, which is why Read and
// Write use the result without a test.
const MemberForm* FormOf(const Member& member) {
    if (member.IsMethod() || !member.IsWritable() || !member.Allows(Stored)) return nullptr;
    for (const MemberForm& form : kMemberForms) {
        if (*form.type == *member.shape->cppType) return &form;
    }
    return nullptr;
}

}  // namespace

Vector4 Pose::Channel::Read() const {
    const Transform& transform = target->GetTransform();
    switch (kind) {
        case Kind::Position: return Vector4::From(transform.LocalPosition(), 0);
        case Kind::Rotation: return NumbersOf(transform.LocalRotation());
        case Kind::Scale: return Vector4::From(transform.LocalScale(), 0);
        case Kind::Active: return {target->Owner().IsActiveSelf() ? 1.0f : 0.0f};
        default: return FormOf(*member)->read(member->Get(*target));
    }
}

void Pose::Channel::Write(Vector4 numbers) const {
    // A value that stands still must not make canvases and colliders update.
    if (!target || numbers == Read()) return;
    Transform& transform = target->GetTransform();
    switch (kind) {
        case Kind::Position: return transform.SetLocalPosition(numbers.XYZ());
        case Kind::Rotation: return transform.SetLocalRotation(std::bit_cast<Quaternion>(numbers));
        case Kind::Scale: return transform.SetLocalScale(numbers.XYZ());
        case Kind::Active: return target->Owner().SetActive(numbers.x >= kOnFrom);
        default: return member->Set(*target, FormOf(*member)->write(numbers));
    }
}

// Without this, (0, 0, 0, 1) and (0, 0, 0, -1), which are the same rotation, would add up to
// nothing. An empty sum as reference gives a product of 0 and leaves the first sample as it is.
Vector4 Pose::Channel::Aligned(Vector4 numbers, Vector4 reference) const {
    const bool opposed = kind == Kind::Rotation && Dot(numbers.XYZ(), reference.XYZ()) + numbers.w * reference.w < 0;
    return opposed ? numbers * -1 : numbers;
}

Pose::Pose(Transform& root) : root_(root) {}

void Pose::Add(const Ref<AnimationClip>& clip, float time, float weight) {
    if (!clip || !(weight > 0)) return;
    const std::vector<int>& binding = Bind(clip);
    for (std::size_t i = 0; i < binding.size() && i < clip->tracks.size(); ++i) {
        if (binding[i] == kUnbound) continue;
        const ClipTrack& track = clip->tracks[i];
        Channel& channel = channels_[binding[i]];
        Vector4 sample = track.Sample(time);
        // A rotation track with fewer than four numbers holds Euler angles, which must become a
        // quaternion before they can be summed with others.
        if (channel.kind == Kind::Rotation && track.Width() < 4) sample = NumbersOf(Quaternion::Euler(sample.XYZ()));
        channel.sum = channel.sum + channel.Aligned(sample, channel.sum) * weight;
        channel.weight += weight;
    }
}

void Pose::EndLayer(float weight) {
    for (Channel& channel : channels_) {
        if (channel.weight == 0) continue;
        // Dividing by the summed weight gives the average of the clips, and the weight itself
        // decides how much of it shows. One clip with value 10 and weight 0.3 sums to 3, averages
        // to 10 and, over a rest value of 0, ends as 3.
        const Vector4 blend = channel.sum * (1 / channel.weight);
        const Vector4 below = channel.Aligned(channel.used ? channel.value : channel.rest, blend);
        const float share = Math::Clamp01(channel.weight) * Math::Clamp01(weight);
        channel.value = share == 1 ? blend : Math::LerpUnclamped(below, blend, share);
        // Averaging and interpolating quaternions number by number shortens them, so the length is
        // brought back to 1.
        if (channel.kind == Kind::Rotation) {
            channel.value = NumbersOf(std::bit_cast<Quaternion>(channel.value).Normalized());
        }
        channel.used = true;
        channel.sum = {};
        channel.weight = 0;
    }
}

void Pose::Apply(bool restUnused) {
    // Writing can run callbacks that play further clips, and so add channels.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        const bool used = std::exchange(channel.used, false);
        const bool wasUsed = std::exchange(channel.wasUsed, used);
        // The rest value is written once, in the first Apply after the channel drops out. After
        // that the channel is left alone, so other code can change the value without having it
        // overwritten in each frame.
        if (used || (wasUsed && restUnused)) channel.Write(used ? channel.value : channel.rest);
    }
}

const std::vector<int>& Pose::Bind(const Ref<AnimationClip>& clip) {
    const auto [entry, isNew] = bindings_.try_emplace(clip);
    // The result is kept, misses included: a track whose object was absent at the first use stays
    // unbound even if the object appears later.
    if (isNew) {
        for (const ClipTrack& track : clip->tracks) entry->second.push_back(Bind(track));
    }
    return entry->second;
}

int Pose::Bind(const ClipTrack& track) {
    const Ref<Transform> node = track.path.empty() ? root_ : root_->Find(track.path);
    if (!node || track.Width() == 0) return kUnbound;

    Channel channel{node, Kind::Member};
    if (track.component.empty()) {
        static constexpr std::pair<std::string_view, Kind> kOwnValues[] = {{"position", Kind::Position},
                                                                           {"rotation", Kind::Rotation},
                                                                           {"scale", Kind::Scale},
                                                                           {"active", Kind::Active}};
        for (const auto& [name, kind] : kOwnValues) {
            if (name == track.property) channel.kind = kind;
        }
    } else if (const TypeInfo* type = TypeInfo::Find(track.component)) {
        channel.target = node->Owner().GetComponent(*type);
        if (!channel.target) return kUnbound;
        channel.member = channel.target->GetType().FindMember(track.property);
    }
    // An unknown property or component type ends up here with no member and is logged, while a
    // missing object or component was passed over silently above.
    if (channel.kind == Kind::Member && !(channel.member && FormOf(*channel.member))) {
        Log::Warning(Format("'{0}' of '{1}' cannot be animated", track.property, node->Path()));
        return kUnbound;
    }

    // Clips that animate the same value must share its channel, or they would overwrite each other
    // instead of blending.
    const auto known = std::ranges::find_if(channels_, [&](const Channel& other) {
        return other.target == channel.target && other.kind == channel.kind && other.member == channel.member;
    });
    if (known != channels_.end()) return static_cast<int>(known - channels_.begin());
    // Read only when the channel is new, before this pose has written to it; later the object
    // would show an animated value.
    channel.rest = channel.Read();
    channels_.push_back(std::move(channel));
    return static_cast<int>(channels_.size()) - 1;
}

}  // namespace Vessa
