/*
 * Stretches an arrow from a start point to the player and reports when the player comes near that
 * start. SetLine stores the line and RefreshLine moves its end to the player; once a refresh has
 * found the player no nearer than ignoreDis, OnFrame repeats it in each frame. A static arrow
 * keeps its stored length and angle, yet arrival is still judged by the player's real distance.
 */
#include "world/scenery/MapRoadArrow.h"

#include "bridge/session/PlayerManager.h"
#include "core/logging/Logger.h"
#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"

namespace {

/// The texture's scroll in each frame.
constexpr Vector2 kMoveDir{0, 0.01f};
constexpr Vector2 kResetOffset{0, 100};
constexpr float kLeastMove = 0.03f;
constexpr float kScrollDistance = 6;

}  // namespace

void MapRoadArrow::SetLine(Vector3 pos, float dis, MapReachTarget reachPoint) {
    startPos = pos;
    ReachPoint = std::move(reachPoint);
    ignoreDis = dis;
    RefreshLine();
}

void MapRoadArrow::RefreshLine() {
    if (!heroObj) return Logger::Log("MapRoadArrow:heroObj is null!");
    const Vector3 hero = heroObj->GetTransform().Position();
    // endPos is where the player stood at the last laying. Moves below 0.03 skip the arrival test
    // as well.
    if (Distance(hero, endPos) < kLeastMove) return;
    endPos = hero;
    Lay();

    const float distance = Distance(startPos, endPos);
    if (distance < ignoreDis) return Arrive();
    // The texture scrolls only while this is false, that is, with the player nearer than 6.
    lockArrow = distance >= kScrollDistance;
    isMove = true;
}

float MapRoadArrow::CalLineLength() const {
    return staticArrow ? arrowLineLen : (endPos - startPos).Flat().Magnitude();
}

float MapRoadArrow::CalLineAngle() const {
    if (staticArrow) return static_cast<float>(arrowAngle);
    const Vector3 line = endPos - startPos;
    const float heading = std::atan2(line.x, line.z) * Math::kRadToDeg;
    // Only headings that are negative in both x and z are lifted: (-1, -1) turns from -135 into
    // 225, while (-1, 1) stays at -45.
    return heading < 0 && line.z < 0 ? heading + 360 : heading;
}

void MapRoadArrow::OnCreate() {
    material = GetComponent<Renderer>()->OwnMaterial();
    heroObj = SceneObject::FindWithTag("Player");
}

void MapRoadArrow::OnFrame() {
    if (!isMove) return;
    if (!lockArrow) {
        const Vector2 offset = material->MainTextureOffset();
        // Takes 0.01 from the second coordinate; an offset of (0, 100) starts over at zero.
        material->SetMainTextureOffset((offset == kResetOffset ? kMoveDir : offset) - kMoveDir);
    }
    RefreshLine();
}

void MapRoadArrow::Lay() {
    Transform& transform = GetTransform();
    const float width = transform.LocalScale().x, length = CalLineLength();
    // Width 2, length 10 and ratio 0.5 give 5, so the z scale becomes 10 and the texture repeats 5
    // times. The test avoids a division by zero.
    const float stretch = width != 0 ? 2 * length * ratio / width : 0;
    rotation.y = CalLineAngle();
    transform.SetLocalScale({width, width, width * stretch});
    transform.SetEulerAngles(rotation);
    // The angles must be set before this, because Forward follows from them.
    transform.SetPosition(startPos + Vector3::right + transform.Forward() * (length / 2));
    material->SetMainTextureScale({1, stretch});
}

void MapRoadArrow::Arrive() {
    const Ref<Transform> parent = GetTransform().Parent();
    const Ref<Transform> grandparent = parent ? parent->Parent() : nullptr;
    // An arrow outside the guides leads nowhere.
    const std::string guide = grandparent ? grandparent->Name() : std::string();
    const std::string size = PlayerManager::Instance().GetMaxVenueSize();
    // Guide "1" leads to venue 2 for sizes "m" and "l" only; guide "2" leads to venue 1 for any
    // size.
    const bool leadsOn = guide == "1" && (size == "m" || size == "l");
    if (!leadsOn && guide != "2") return;
    ReachPoint();
    PlayerManager::Instance().SetCurrentVenue(leadsOn ? 2 : 1);
}

void MapRoadArrow::Describe(Type<MapRoadArrow>& type) {
    type.Field("startPos", &MapRoadArrow::startPos, Stored)
        .Field("rotation", &MapRoadArrow::rotation, Stored)
        .Field("ignoreDis", &MapRoadArrow::ignoreDis, Stored)
        .Field("ratio", &MapRoadArrow::ratio, Stored)
        .Field("heroObj", &MapRoadArrow::heroObj, Stored | Script)
        .Field("_ReachPoint", &MapRoadArrow::ReachPoint)
        .Field("staticArrow", &MapRoadArrow::staticArrow, Stored | Script)
        .Field("arrowAngle", &MapRoadArrow::arrowAngle, Stored | Script)
        .Field("arrowLineLen", &MapRoadArrow::arrowLineLen, Stored | Script)
        .Method("SetLine", &MapRoadArrow::SetLine)
        .Method("RefreshLine", &MapRoadArrow::RefreshLine)
        .Method("CalLineLength", &MapRoadArrow::CalLineLength)
        .Method("CalLineAngle", &MapRoadArrow::CalLineAngle);
}
