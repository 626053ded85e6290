/*
 * Keeps hold of the scene and UI cameras, renders either into a picture, clears up when the user
 * leaves, and turns taps on the world into actions. For taps, OnFrame sends a press to
 * HandlePress, which casts a ray from the main camera and acts on the name or tag of what it hits.
 * Buttons and the shooting aid act on the press itself, but an NPC is only remembered.
 * HandleRelease then opens that NPC's identity card if the pointer has hardly moved, so the press
 * position, flag and object carry over between the two.
 */
#include "world/camera/CameraManager.h"

#include "bridge/host/VessaToNative.h"
#include "bridge/session/PlayerManager.h"
#include "bridge/sockets/WebSocketClient.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/utility/GameUtility.h"
#include "engine/assets/AssetBundle.h"
#include "engine/base/ScopeExit.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/script/LuaState.h"
#include "world/camera/BubbleBtnCtrl.h"
#include "world/football/FootballTaps.h"
#include "world/walkers/EntityInteractManager.h"
#include "world/walkers/Robots.h"

namespace {

constexpr int kMainCameraId = 1;
/// So that near surfaces hide far ones in the picture, as they do on the screen.
constexpr int kDepthBits = 24;
// The length of the ray from the camera, in world units; anything farther away cannot be tapped.
constexpr float kTapReach = 20;
/// In pixels.
constexpr float kTapTolerance = 1;
/// The one UI object that taps pass through.
constexpr std::string_view kTouchPadName = "touchPad";
constexpr int kActivityInfoButton = 1, kGuideInfoButton = 2;
// Sent to the scripts in place of a robot id for a person without a RobotComponent.
constexpr int kNoRobot = -1;

// The ray meets only these layers, so objects on other layers neither take a tap nor block one.
int TappableLayers() {
    return Layers::MaskOf("Bubble") | Layers::MaskOf("Player") | Layers::MaskOf("SceneBoxCollider");
}

// Goes by the object's name, so renaming a button in the scene cuts it off from its action. Other
// names do nothing, which lets HandlePress call this for whatever it hits. An object with one of
// these names must carry the matching bubble component.
void PressButton(const SceneObject& object) {
    if (object.Name() == "Btn_ActivityInfo") {
        object.GetComponent<BubbleSensorsAnalytics>()->ClickNpcBtn(kActivityInfoButton);
        VessaToNative::Instance().showActivitydetails("");
    } else if (object.Name() == "Btn_GuideInfo") {
        object.GetComponent<BubbleSensorsAnalytics>()->ClickNpcBtn(kGuideInfoButton);
        VessaToNative::Instance().showGuide("");
    } else if (object.Name() == "BubbleBtn") {
        object.GetComponent<BubbleBtnCtrl>()->ClickBubble();
    }
}

// An object tagged as an NPC but without an EntityInteractManager has no user id to show, so it
// gets no card.
void ShowIdentityCard(const SceneObject& npc) {
    const auto person = npc.GetComponent<EntityInteractManager>();
    if (!person) return;
    const auto robot = npc.GetComponent<RobotComponent>();
    GameLogic::EntityTriggerManager::Instance().m_LuaOnClickEntityShowUIIdentityView.CallOrFail(
        person->UserUuid, robot ? robot->RobotConfigID : kNoRobot);
}

}  // namespace

void FaceAsMainCamera(Transform& transform) {
    if (const Ref<Camera> camera = CameraManager::Instance().Main())
        transform.SetRotation(camera->GetTransform().Rotation());
}

void CameraManager::Init() {
    Owner().KeepAcrossLoads();
    // May find nothing this early; Main searches again when it is asked.
    main = Camera::Main();
}

Ref<Camera> CameraManager::Main() {
    if (!main) main = Camera::Main();
    return main;
}

Ref<Camera> CameraManager::UICamera() {
    if (ui_camera) return ui_camera;
    if (const auto object = SceneObject::Find("UIRoot/UICamera")) ui_camera = object->GetComponent<Camera>();
    return ui_camera;
}

void CameraManager::SetMainEnabled(bool isEnable) {
    if (Main()) main->SetEnabled(isEnable);
}

Ref<Texture2D> CameraManager::Capture(int width, int height, int cameraId) {
    const Ref<Camera> camera = cameraId == kMainCameraId ? Main() : UICamera();
    // A camera that is switched off yields no picture, so callers must expect an empty result.
    if (!camera || !camera->IsEnabled()) return nullptr;

    const TemporaryTexture target({width, height, kDepthBits});
    // Declared after the target, so it runs before the target is destroyed on every way out. The
    // camera and the active slot thus let go of the temporary texture first, and the camera draws
    // to the screen again.
    const ScopeExit reset([&] {
        if (camera) camera->targetTexture = nullptr;
        RenderTexture::SetActive(nullptr);
    });
    camera->targetTexture = target.Get();
    camera->Render();
    // ReadPixels takes its pixels from the active target, so this must come before the picture is
    // filled.
    RenderTexture::SetActive(target.Get());

    auto picture = New<Texture2D>(width, height, TextureFormat::RGB24);
    picture->ReadPixels(Rect::MinMax({}, picture->Size()));
    // Keeps colours from the opposite edge from bleeding in when the picture is filtered at its
    // border.
    picture->SetWrapMode(TextureWrapMode::Clamp);
    return picture;
}

// The order matters: the socket is disconnected while its instance still exists, and scripts are
// collected before the bundles are unloaded so that objects they have dropped no longer hold
// assets. The second collection picks up what the unloading has set free.
void CameraManager::BackEvent() {
    WebSocketClient::Instance().DisConnect();
    WebSocketClient::ReleaseInstance();
    LuaState::CollectAll();
    AssetBundle::UnloadAll();
    AssetBundle::UnloadUnusedAssets();
    LuaState::CollectAll();
    // The UI camera sits under UIRoot and goes with it, so UICamera has to search anew afterwards.
    for (const auto* name : {"Reporter", "UIRoot"}) Destroy(SceneObject::Find(name));
}

void CameraManager::OnFrame() {
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    if (!(pressed || released) || PlayerManager::Instance().IsDriverCar) return;
    // A press and its release can fall in the same frame. The press goes first so that the release
    // sees its target, and a press that the UI has taken ends the frame's handling.
    if (pressed && !HandlePress()) return;
    if (released) HandleRelease();
}

bool CameraManager::HandlePress() {
    const Vector2 pointer = Input::MousePosition();
    const auto hit =
        Main() ? Physics::Raycast(main->ScreenPointToRay(pointer), kTapReach, TappableLayers()) : std::nullopt;
    // Hitting nothing in the world does not mean that the UI took the press, so the answer is
    // still true.
    if (!hit) return true;
    Ref<SceneObject> overUi;
    // Asked only after the ray has hit something. The touch pad lets presses through; any other UI
    // object under the pointer keeps the press from the world behind it.
    if (GameUtility::GetPointerOverGameObject(overUi) && overUi->Name() != kTouchPadName) return false;

    SceneObject& object = hit->collider->Owner();
    if (object.CompareTag("NPC")) {
        m_PressPos = pointer;
        m_IsNPC = true;
        m_NPCObj = object;
    }
    PressButton(object);
    if (object.CompareTag("ShootBall")) FootballTaps::AimAt(object);
    return true;
}

void CameraManager::HandleRelease() {
    // Tells a tap from a drag: moving 0.5 pixels still opens the card, while moving 3 across and 4
    // down is a distance of 5 and does not.
    if (!m_IsNPC || Distance(Input::MousePosition(), m_PressPos) >= kTapTolerance) return;
    m_IsNPC = false;
    // Taking the reference out leaves none behind for a later release. The NPC may have gone since
    // the press, and then no card opens.
    if (const Ref<SceneObject> npc = std::exchange(m_NPCObj, nullptr)) ShowIdentityCard(*npc);
}

void CameraManager::Describe(Type<CameraManager>& type) {
    DescribeSingleton(type)
        .Property("Main", &CameraManager::Main)
        .Property("UICamera", &CameraManager::UICamera)
        .Method("Init", &CameraManager::Init)
        .Method("SetMainEnabled", &CameraManager::SetMainEnabled)
        .Method("Capture", &CameraManager::Capture)
        .Method("BackEvent", &CameraManager::BackEvent);
}
