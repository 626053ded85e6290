#include "engine/physics/CapsuleWalk.h"

#include <algorithm>

namespace Vessa {
namespace {

constexpr int kMaxDeflections = 6;
/// Distances this close count as equal. Positions thousands of units from the origin are no finer.
constexpr float kSlack = 1e-3f;
/// A solid that the capsule would brush less deeply than this does not stop it: the seams of floors and walls.
constexpr float kSeamDepth = 2 * kSlack;
/// Ground this near is stood on.
constexpr float kGroundReach = 3 * kSlack;
/// How far behind an edge its top is examined.
constexpr float kLedgeProbe = 0.01f;

}  // namespace

CapsuleWalk::CapsuleWalk(const Capsule& capsule, std::span<const Solid> solids, float slopeLimit, float stepHeight)
    : capsule_(capsule),
      solids_(solids),
      gentleNormal_(std::cos(Math::Clamp(slopeLimit, 0.0f, 85.0f) * Math::kDegToRad) - kSlack),
      stepHeight_(stepHeight) {}

CapsuleWalk::Progress CapsuleWalk::Move(Vector3 motion) const {
    Progress progress;
    LeaveOverlaps(progress);
    if (motion.y > 0) Rise(progress, motion.y);
    if (motion.Flat().Magnitude() > kTinyLength) Walk(progress, motion.Flat(), motion.y <= 0);
    if (motion.y < 0) Fall(progress, -motion.y);
    return progress;
}

void CapsuleWalk::LeaveOverlaps(Progress& progress) const {
    for (int i = 0; i < kMaxDeflections; ++i) {
        Separation deepest;
        for (const Solid& solid : solids_) {
            const Separation separation = Separate(capsule_.Moved(progress.offset), solid);
            if (separation.gap < deepest.gap) deepest = separation;
        }
        if (deepest.gap > -kSlack) return;
        progress.offset += deepest.normal * -deepest.gap;
    }
}

void CapsuleWalk::Rise(Progress& progress, float height) const {
    Vector3 motion = Vector3::up * height;
    for (int i = 0; i < kMaxDeflections && motion.y > 0; ++i) {
        const auto contact = Advance(progress, motion);
        if (!contact) return;
        const bool isCeiling = IsGentle(-contact->impact.normal);
        progress.flags = progress.flags | (isCeiling ? CollisionFlags::Above : CollisionFlags::Sides);
        if (isCeiling) return;
        motion = ProjectOnPlane(motion, contact->impact.normal);
    }
}

void CapsuleWalk::Fall(Progress& progress, float depth) const {
    const CollisionFlags before = progress.flags;
    const float start = progress.offset.y;
    Vector3 motion = Vector3::down * depth;
    for (int i = 0; i < kMaxDeflections && motion.y < 0; ++i) {
        const auto contact = Advance(progress, motion);
        if (!contact) return;
        if (CanStandOn(contact->impact)) {
            progress.flags = progress.flags | CollisionFlags::Below;
            return;
        }
        progress.flags = progress.flags | CollisionFlags::Sides;
        motion = ProjectOnPlane(motion, contact->impact.normal);
    }
    // Wedged between steep faces, it stands as firmly as on a floor.
    if (start - progress.offset.y < kSlack) progress.flags = before | CollisionFlags::Below;
}

void CapsuleWalk::Walk(Progress& progress, Vector3 motion, bool keepToGround) const {
    const auto ground = keepToGround ? FindGround(progress.offset, kGroundReach) : std::nullopt;
    const Progress start = progress;
    const bool blocked = Slide(progress, motion);
    if (!ground) return;

    if (blocked) {
        const auto stepped = StepOver(start, motion, ground->impact.point.y);
        if (stepped && Dot(stepped->offset - progress.offset, motion.Normalized()) > kSlack / 10) {
            progress = *stepped;
            return;
        }
    }
    if (const auto below = FindGround(progress.offset, stepHeight_ + kGroundReach)) Land(progress, *below);
}

bool CapsuleWalk::Slide(Progress& progress, Vector3 motion) const {
    const Vector3 wanted = motion;
    std::optional<Vector3> lastWall;
    for (int i = 0; i < kMaxDeflections; ++i) {
        const auto contact = Advance(progress, motion);
        if (!contact) break;
        const Vector3 normal = contact->impact.normal;
        motion = motion.Flat();
        if (IsGentle(normal)) {
            // Up the slope, at the same pace and heading as seen from above.
            progress.flags = progress.flags | CollisionFlags::Below;
            motion.y = std::max(0.0f, -Dot(motion, normal) / normal.y);
            continue;
        }
        // Whatever is too steep acts as an upright wall, so that pushing against it gains no height.
        progress.flags = progress.flags | (IsGentle(-normal) ? CollisionFlags::Above : CollisionFlags::Sides);
        const Vector3 wall = normal.Flat().Normalized();
        motion -= wall * Dot(motion, wall);
        const bool isCornered = lastWall && Dot(motion.Normalized(), *lastWall) < -kSlack;
        lastWall = wall;
        if (isCornered || Dot(motion, wanted) <= 0) break;
    }
    return lastWall.has_value();
}

std::optional<CapsuleWalk::Progress> CapsuleWalk::StepOver(Progress progress, Vector3 motion,
                                                           float groundHeight) const {
    const float start = progress.offset.y;
    const auto ceiling = Cast(capsule_.Moved(progress.offset), Vector3::up, stepHeight_);
    progress.offset.y += ceiling ? ceiling->impact.distance : stepHeight_;
    Slide(progress, motion);

    const auto ground = FindGround(progress.offset, progress.offset.y - start + kGroundReach);
    if (!ground || ground->impact.point.y > groundHeight + stepHeight_ + kSlack) return std::nullopt;
    Land(progress, *ground);
    return progress;
}

std::optional<CapsuleWalk::Contact> CapsuleWalk::Advance(Progress& progress, Vector3& motion) const {
    const float length = motion.Magnitude();
    if (length <= kTinyLength) return std::nullopt;
    const Vector3 direction = motion / length;
    const auto contact = Cast(capsule_.Moved(progress.offset), direction, length);
    const Vector3 travelled = contact ? direction * contact->impact.distance : motion;
    progress.offset += travelled;
    motion -= travelled;
    if (contact) progress.contacts.push_back(*contact);
    return contact;
}

std::optional<CapsuleWalk::Contact> CapsuleWalk::Cast(const Capsule& capsule, Vector3 direction, float distance) const {
    const Capsule slim{capsule.from, capsule.to, std::max(0.0f, capsule.radius - kSeamDepth)};
    std::optional<Contact> first;
    float stop = distance;
    // Of those that are met together one decides. On the way down that is the most level one: the floor at the foot of
    // a slope. Otherwise it is the nearest: a wall's face, not the corner of its next piece.
    const auto rank = [&](const Contact& contact) {
        if (direction == Vector3::down) return -contact.impact.normal.y;
        return Separate(capsule.Moved(direction * stop), solids_[contact.solid]).gap;
    };
    for (std::size_t i = 0; i < solids_.size(); ++i) {
        const auto impact = Sweep(capsule, direction, std::min(distance, stop + kSlack), solids_[i]);
        if (!impact || !Sweep(slim, direction, INFINITY, solids_[i])) continue;
        const Contact contact{i, *impact};
        if (!first || impact->distance < stop - kSlack || rank(contact) < rank(*first)) first = contact;
        stop = std::min(stop, impact->distance);
    }
    if (first) first->impact.distance = stop;
    return first;
}

std::optional<CapsuleWalk::Contact> CapsuleWalk::FindGround(Vector3 offset, float depth) const {
    const auto contact = Cast(capsule_.Moved(offset), Vector3::down, depth);
    return contact && CanStandOn(contact->impact) ? contact : std::nullopt;
}

void CapsuleWalk::Land(Progress& progress, const Contact& ground) {
    progress.offset.y -= ground.impact.distance;
    progress.flags = progress.flags | CollisionFlags::Below;
    progress.contacts.push_back(ground);
}

bool CapsuleWalk::CanStandOn(const Impact& impact) const {
    if (IsGentle(impact.normal)) return true;
    // On the edge of a step the contact is steep although the tread is level: a small ball finds out which it is.
    const Vector3 above =
        impact.point - impact.normal.Flat().Normalized() * kLedgeProbe + Vector3::up * 3 * kLedgeProbe;
    const auto top = Cast({above, above, kLedgeProbe / 2}, Vector3::down, 5 * kLedgeProbe);
    return top && top->impact.distance > 0 && IsGentle(top->impact.normal);
}

}  // namespace Vessa
