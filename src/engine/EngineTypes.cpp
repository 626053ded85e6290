/*
 * Registers the engine's types with the reflection system, once per process. The kernel group goes
 * first, with the primitives at its head, and the subsystems follow through their own registration
 * functions. A new subsystem needs its header here and a call in the list.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/frame/Time.h"
#include "engine/gestures/GestureTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/math/MathTypes.h"
#include "engine/models/ModelTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/net/NetTypes.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/object/TextAsset.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/pipeline/PipelineTypes.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/reflect/Type.h"
#include "engine/render/RenderTypes.h"
#include "engine/rig/RigTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/Scenes.h"
#include "engine/script/LuaState.h"
#include "engine/text/TextTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/ToolkitTypes.h"
#include "engine/ui/touch/TouchControlTypes.h"
#include "engine/video/VideoTypes.h"
#include "engine/window/WindowTypes.h"

namespace Vessa {
namespace {

void RegisterKernelTypes() {
    // The primitives come before the classes, whose described members can use them.
    TypeInfo::RegisterPrimitives();
    Register<Object, TextAsset, BuiltinAssets, EventBase, StoredListener, AsyncOperation, SequenceRun>();
    Register<Time, Application, LuaState>();
    RegisterMathTypes();
    RegisterSceneTypes();
}

}  // namespace

void RegisterEngineTypes() {
    static bool registered = false;
    // Sets the flag and reads its old value in one step, before any work is done, so a repeated or
    // nested call returns at once. A call that ended in an exception would not be repeated either.
    // The flag is a plain bool, so calls must not overlap on different threads.
    if (std::exchange(registered, true)) return;
    // Has the object, math and scene types in place before the subsystems register theirs.
    RegisterKernelTypes();
    RegisterPlatformTypes();
    RegisterNetTypes();
    RegisterWindowTypes();
    RegisterInputTypes();
    RegisterRenderTypes();
    RegisterPipelineTypes();
    RegisterTextTypes();
    RegisterToolkitTypes();
    RegisterTouchControlTypes();
    RegisterPhysicsTypes();
    RegisterGestureTypes();
    RegisterRigTypes();
    RegisterNavigationTypes();
    RegisterAudioTypes();
    RegisterVideoTypes();
    RegisterAnimationTypes();
    RegisterTweenTypes();
    RegisterModelTypes();
    RegisterParticleTypes();
}

}  // namespace Vessa
