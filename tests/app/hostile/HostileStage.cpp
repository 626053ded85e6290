/*
 * Sets up a small running game and lets trials call its classes from Lua or show templates in it.
 * Use turns type descriptions into Lua sources, and Attempt runs one of them on a kept receiver
 * and then steps a frame. Samples are made on demand from recipes, from other members that return
 * the class, or by creating it, with a limit on how deep one may need another. Clear puts the
 * stage back between trials. It spares the components that were there when the constructor listed
 * them as fixtures, and builds the camera, prop and canvas anew.
 */
#include "app/hostile/HostileStage.h"

#include <fstream>

#include "app/Wiring.h"
#include "app/hostile/HostileValues.h"
#include "app/hostile/Sandbox.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/frame/Clock.h"
#include "engine/frame/FrameLoop.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/HierarchyBuilder.h"
#include "engine/scene/Scenes.h"
#include "packagefs/TestContent.h"
#include "streaming/resources/ResourceManager.h"
#include "support/MixMeter.h"
#include "support/Pixels.h"
#include "support/UiSupport.h"

namespace {

constexpr int kScreenSide = 16;
// Counts the members that one asset is tried on, not the classes.
constexpr int kMostExhibits = 4;
// Shares no factor with the five steps of the touch pattern in RunFrame, so over 35 frames the
// pictures meet each of them.
constexpr int kFramesPerPicture = 7;
/// Long enough for a fixed step in each frame, and for short timers to end.
constexpr float kStep = 0.03f;

// The Lua side of the stage. `attempt` compiles a source, calls it, puts its result to use and
// then runs what `doomed` has postponed. It returns false only if the call itself failed; an error
// while using the result still counts as success. `again` repeats the current source from within a
// callback, and clears `current` first so that this happens once. `anyGlobal` destroys `self` at
// each second call. `class`, `sample`, `bare` and `kin` come from OfferSamples.
constexpr std::string_view kPrelude = R"(
    Vessa = Vintora.Vessa
    cyclic = {}
    cyclic[1], cyclic.next = cyclic, cyclic
    sparse = {}
    for power = 40, 0, -1 do sparse[1 << power] = 1 end

    function ignore() end
    function raise() error(cyclic) end
    function map(key, value) return {[key] = value} end
    function answering(callback) return setmetatable({}, {__index = function() return callback end}) end

    local function ruin(victim)
        pcall(function() Vessa.Object.DestroyImmediate(victim.sceneObject) end)
        pcall(Vessa.Object.DestroyImmediate, victim)
        for _, ending in ipairs{'Dispose', 'Close', 'Release', 'Kill'} do
            pcall(function() victim[ending](victim) end)
        end
        return victim
    end
    function destroy() return ruin(self) end
    function destroyed(class) return ruin(bare(class)) end
    function doomed(class)
        local victim = sample(class)
        afterwards = function() ruin(victim) end
        return victim
    end
    local answers = 0
    function anyGlobal()
        answers = answers + 1
        if answers % 2 == 0 then destroy() end
    end
    function again()
        local call = current
        current = nil
        if call then call() end
    end

    function socketClient()
        local client = Vintora.WebSocketClient.Instance
        client:ReInit(sample('Vessa.Uri'))
        return client
    end
    function animationState()
        local animation = bare('Vessa.Animation')
        local clip = sample('Vessa.AnimationClip')
        animation:AddClip(clip)
        animation:Play(clip.name)
        return animation:GetState(clip.name)
    end

    -- Results are put to use, since some do their work only then.
    local function use(succeeded, result)
        if type(result) ~= 'userdata' then return succeeded end
        local class = getmetatable(result)
        tostring(result)
        if class == 'Vessa.SequenceRun' then
            bare('Vessa.Transform'):StartSequence(result)
        elseif class:find('^Vessa.Event') then
            result:Add(destroy)
            pcall(result.Raise, result)
            result:Remove(destroy)
            if self then result:Add(destroy) end
        elseif class:find('^Vessa.ViewOf') then
            for key in pairs(result) do result[key] = nil end
        end
        return succeeded
    end
    function attempt(source)
        current = assert(load(source))
        local _, succeeded = pcall(use, pcall(current))
        if afterwards then afterwards() end
        afterwards = nil
        return succeeded ~= false
    end
)";

/// Where the first instance that can be had would be too empty to be of use.
const std::map<std::string, std::string> kRecipes = {
    {"Vessa.Mesh", "Vessa.BuiltinAssets.Load('Cube')"},
    {"Vessa.Font", "Vessa.BuiltinAssets.Load('DefaultFont')"},
    {"Vessa.Shader", "Vessa.Shader.Find('UI/Default')"},
    {"Vessa.SceneAsset", "Vintora.Tessel.ResourceManager.LoadAsset('a b.scene', Vessa.SceneAsset)"},
    {"Vessa.ObjectTemplate", "Vintora.Tessel.ResourceManager.LoadAsset('a b.prefab', Vessa.SceneObject)"},
    {"Vessa.AudioClip", "Vintora.Tessel.ResourceManager.LoadAsset('a b.wav', Vessa.AudioClip)"},
    {"Vessa.AnimationState", "animationState()"},
    {"Vessa.Uri", "Vessa.Uri('ws://127.0.0.1:1/')"},
    {"Vessa.WebSocket", "socketClient().m_WebSocket"},
    {"Vessa.WebSocketRequest", "socketClient().HttpRequest"},
    {"AssetbundleUpdater", "Vintora.AssetbundleUpdater(sample('UIUpdater'))"},
    {"RuntimeType", "Vintora.LumoHelper.MakeGenericListType(Vessa.Int32)"},
    {"TypedArray", "Vintora.LumoHelper.CreateArrayInstance(Vessa.Any, 2)"},
    {"TypedList", "Vintora.LumoHelper.CreateListInstance(Vessa.Any)"},
    {"TypedDictionary", "Vintora.LumoHelper.CreateDictionaryInstance(Vessa.Any, Vessa.Any)"},
};

/// Something for cameras, lights, rays and colliders to meet, and for an asset to be shown on.
constexpr std::string_view kProp = R"({"position": [0.5, 0, 1], "components": [
    {"type": "Vessa.MeshFilter", "sharedMesh": "@builtin/Cube"},
    {"type": "Vessa.MeshRenderer", "sharedMaterial": {"shader": "@builtin/Lit"}},
    {"type": "Vessa.BoxCollider", "size": [2, 2, 2]}]})";

// The paths have to be set before the packages are mounted. The names with a blank are those that
// the recipes above load, so the two must be changed together.
void MountLittleContent() {
    Application::dataPath = Application::streamingAssetsPath = Sandbox::Folder() + "/app";
    Application::persistentDataPath = Sandbox::Folder() + "/data/files";
    Files::CreateFolder(Application::persistentDataPath);
    BuildContent(Sandbox::Folder(), {{std::string(kOrdinaryText), "text"},
                                     {"a b.prefab", "{}"},
                                     {"a b.wav", SoundFile(Tone(440, 0.1f))},
                                     {"a b.scene", R"({"objects": [{"name": "Venue"}]})"}});
    MountPackages();
    Tessel::ResourceManager::Initialize();
    Tessel::ResourceManager::SetLoadedCallBack();
}

// Goes through the `class` global, so a class is reached by its registered name, even one that
// could not be written as a Lua path.
std::string ClassInLua(const TypeInfo& type) {
    return "class('" + type.Name() + "')";
}

// Derived classes count as well. Nil has no type and gives false.
bool IsInstance(const Value& value, const TypeInfo& type) {
    return value.GetType() && value.GetType()->IsA(type);
}

}  // namespace

// Lists what a script can do with a class, as Lua patterns with {0} for the arguments: the
// constructor's and the members' overloads, then reading and, where allowed, writing of each
// field. The uses point into the type descriptions and copy nothing from them.
std::vector<Use> Use::AllOf(const TypeInfo& type) {
    std::vector<Use> uses;
    const auto addCalls = [&](const Member& member, const std::string& callee) {
        for (const Operation& overload : member.overloads) {
            Use& use = uses.emplace_back(Use{"return " + callee + "({0})", &type, &member, {}, overload.result});
            for (const Shape& parameter : overload.parameters) {
                // Scripts receive Out parameters as results, so they take no argument.
                if (parameter.kind != Shape::Kind::Out) use.parameters.push_back(&parameter);
            }
        }
    };
    if (type.Constructor()) addCalls(*type.Constructor(), ClassInLua(type));
    for (const Member* member : type.Members()) {
        if (!member->Allows(Script)) continue;
        // Names are written in brackets, since a member's name might be a Lua keyword.
        const std::string field = Format("{0}['{1}']", member->isStatic ? ClassInLua(type) : "self", member->name);
        addCalls(*member, member->isStatic ? field : "self:" + member->name);
        if (member->IsMethod()) continue;
        // Reading carries the field's shape as its result and writing has none, by which
        // MayChangeTheWorld tells them apart.
        uses.push_back({"return " + field, &type, member, {}, member->shape});
        if (member->IsWritable() && !member->Allows(ReadOnly))
            uses.push_back({field + " = {0}", &type, member, {member->shape}});
    }
    return uses;
}

// Judged from the description alone: reading a field and any use of a struct are taken as
// harmless, while a method counts as a change even if it just computes something.
bool Use::MayChangeTheWorld() const {
    const bool isReading = !member->IsMethod() && result;
    const bool isOnValue = type->GetShape() && type->GetShape()->kind == Shape::Kind::Struct;
    return !isReading && !isOnValue;
}

// Relies on ArgumentsFor putting the ordinary value first in each list.
std::vector<std::string> Use::OrdinaryArguments() const {
    std::vector<std::string> arguments;
    for (const Shape* parameter : parameters) arguments.push_back(ArgumentsFor(*parameter).front());
    return arguments;
}

std::string Use::With(std::span<const std::string> arguments) const {
    // Without arguments a call becomes "f()", but an assignment needs something on its right and
    // gets nil. In a reading pattern there is no {0}, so the text is not used.
    return Format(pattern, arguments.empty() && !pattern.ends_with(')') ? "nil" : Join(arguments, ", "));
}

// Replaces what would reach outside or vary between runs: links open nothing, the network counts
// as local, and random numbers start from one seed. Content is mounted before the samples, because
// some recipes load from it.
HostileStage::HostileStage() : lua_(New<LuaState>()) {
    Device::SetUrlOpener([](const std::string&) {});
    Device::SetReachability(NetworkReachability::LocalNetwork);
    Random::Seed(1);
    WireFloors();
    MountLittleContent();
    Clock::SetSecondsSource(&Time::PreciseUnscaledNow);
    OfferSamples();
    lua_->DoString(kPrelude);
    for (const TypeInfo* type : TypeInfo::Registered()) {
        for (Use& use : Use::AllOf(*type)) {
            const bool givesObject = use.result && use.result->kind == Shape::Kind::Object;
            // Kept just for the declaring class, so that an inherited member is not listed again
            // for each derived one.
            if (givesObject && use.member->declaredBy == type) producers_.push_back(std::move(use));
        }
    }
    // Static ones need no instance, so Produce tries them first. The order is otherwise kept,
    // which makes the choice of samples repeatable.
    std::stable_partition(producers_.begin(), producers_.end(), [](const Use& use) { return use.member->isStatic; });
    // Taken after the wiring and before the first Clear: what exists now is spared later, and what
    // Clear itself builds is replaced each time.
    fixtures_ = Scenes::FindComponents(TypeOf<Component>(), true);
    Clear();
}

HostileStage::~HostileStage() {
    // The scripts go first, while the engine that their values belong to is still there.
    lua_->Close();
    FrameLoop::Shutdown();
}

void HostileStage::OfferSamples() {
    const auto offer = [this](std::string_view name, std::function<Value(const TypeInfo&)> give) {
        lua_->SetGlobal(name, ToValue(Callback<Value(std::string)>([give](const std::string& className) {
                            const TypeInfo* type = TypeInfo::Find(className);
                            // An unknown class name gives nil instead of an error.
                            return type ? give(*type) : Value();
                        })));
    };
    offer("class", [](const TypeInfo& type) { return ToValue(type); });
    offer("sample", [this](const TypeInfo& type) { return Sample(type); });
    offer("bare", [this](const TypeInfo& type) { return Sample(type, false); });
    // Unlike `sample`, this gives the kept instance that calls on the class are made on, so a
    // script can pass a receiver to itself or to its neighbours.
    offer("kin", [this](const TypeInfo& type) { return Receiver(type); });
}

void HostileStage::Clear() {
    // The last step's name stays in the report: what goes wrong here is still its doing.
    LetSecondsPass();
    // The map is emptied before the setters run, and each has its own guard, so one that fails
    // does not keep the others from being restored.
    for (const auto& [member, value] : std::exchange(settings_, {})) {
        ErrorOf([&member = member, &value = value] { member->Set({}, value); });
    }
    // Releases the scripts' hold on the last receiver before things are destroyed.
    lua_->SetGlobal("self", {});
    for (const auto& [type, receiver] : std::exchange(receivers_, {})) {
        // A container that holds itself is never freed.
        if (receiver.Find<Table>())
            ErrorOf([&, &list = *receiver.FindObject()] { CallByName(list, "Clear", {}, Script); });
    }
    const auto isFixture = [&](const Ref<Component>& part) { return std::ranges::count(fixtures_, part) > 0; };
    for (const Ref<SceneObject>& root : Scenes::Roots()) {
        // Destroying one root may have destroyed others in this list, hence the check for null.
        if (root && !isFixture(root->GetTransform())) DestroyImmediate(root);
    }
    // Catches components that a trial has added to the objects that stay.
    for (const Ref<Component>& part : Scenes::FindComponents(TypeOf<Component>(), true)) {
        if (part && !isFixture(part)) ErrorOf([&] { DestroyImmediate(part); });
    }
    auto& globals = GameLogic::EntityTriggerManager::Instance();
    const Value anyGlobal = lua_->GetGlobal("anyGlobal");
    for (const Member* field : globals.GetType().Members()) {
        // Each callback of the manager gets the function that destroys `self` at every second
        // call, so code that calls back must cope with losing its object.
        if (field->IsWritable() && field->shape->kind == Shape::Kind::Callback) field->Set(globals, anyGlobal);
    }
    // Written anew, as a trial may have changed or removed the file.
    std::ofstream(std::string(kOrdinaryText)) << "text";
    Screen::SetDisplaySize(kScreenSide, kScreenSide);
    AddFlatCamera();
    Spawn(kProp);
    // Replaced last, and used as the parent of new samples from here on.
    canvas_ = SceneObject::Create("Canvas")->AddComponent<Canvas>()->GetTransform();
}

Ref<SceneObject> HostileStage::NewObject() {
    return SceneObject::Create("Sample", canvas_);
}

// Gives a new instance, or nil if none can be had. `making_` holds the classes under construction:
// one that is needed again while it is being made gives nil, which ends cycles such as A needing B
// needing A, and a chain stops at four.
Value HostileStage::Sample(const TypeInfo& type, bool furnished) {
    constexpr std::size_t kLongestChain = 4;
    if (making_.size() == kLongestChain || std::ranges::count(making_, &type) > 0) return {};
    making_.push_back(&type);
    // Runs on each way out, so a failed attempt does not block its class later.
    const ScopeExit done([this] { making_.pop_back(); });

    Value sample;
    ErrorOf([&] {
        if (!type.IsA(TypeOf<Component>()) || !type.CanCreate()) {
            sample = Make(type);
            return;
        }
        // Only the outermost sample is furnished. Its parts stay bare, or each would bring parts
        // of its own.
        sample = AddTo(*NewObject(), type, furnished && making_.size() == 1);
    });
    return sample;
}

Value HostileStage::AddTo(SceneObject& object, const TypeInfo& type, bool furnished) {
    // Kept inactive until the fields are filled, so the component wakes up complete. The guard
    // activates the object even if furnishing raises an error.
    object.SetActive(false);
    const ScopeExit wake([&] { object.SetActive(true); });
    const Ref<Component> component = object.AddComponent(type);
    if (furnished) Furnish(*component);
    return component;
}

// Returns the instance that calls on this class share within a trial, so that each meets what
// earlier ones left behind. One that is no longer an instance of the class is made anew.
Value HostileStage::Receiver(const TypeInfo& type) {
    Value& receiver = receivers_[&type];
    if (IsInstance(receiver, type)) return receiver;
    ErrorOf([&] {
        // Components share one host and so meet each other there. A host that has been destroyed
        // is replaced.
        if (!host_) host_ = NewObject();
        if (&type == &TypeOf<SceneObject>()) receiver = host_;
        if (type.IsA(TypeOf<Component>())) receiver = AddTo(*host_, type, true);
    });
    if (IsInstance(receiver, type)) return receiver;
    // The fallback for classes that are no components, and for components that the host would not
    // take.
    receiver = Sample(type);
    // An asset does little by itself, so it is put on display for the frames that follow.
    if (receiver.Find<Object>() && !receiver.Find<Component>()) Exhibit(receiver);
    return receiver;
}

// Puts the asset into fitting object members of the engine's own components, each on a new copy of
// the prop.
void HostileStage::Exhibit(const Value& asset) {
    int exhibits = 0;
    for (const TypeInfo* type : TypeInfo::Registered()) {
        if (!type->IsA(TypeOf<Component>()) || !type->CanCreate() || !type->Name().starts_with("Vessa.")) continue;
        for (const Member* member : HierarchyBuilder::StoredMembers(*type)) {
            if (member->shape->kind != Shape::Kind::Object || !member->shape->Fit(asset)) continue;
            ErrorOf([&] {
                const Ref<SceneObject> holder = Spawn(kProp);
                holder->GetTransform().SetParent(canvas_);
                member->Set(*holder->GetOrAddComponent(*type), asset);
            });
            // Outside the guard, so a member that refused the asset counts too and the number of
            // props stays bounded.
            if (++exhibits == kMostExhibits) return;
        }
    }
}

// From the most specific way to the least: a plain object, a recipe, a member that returns the
// class, its own creation, and last any derived class. Nil means that all have failed.
Value HostileStage::Make(const TypeInfo& type) {
    if (&type == &TypeOf<SceneObject>() || &type == &TypeOf<Object>() || &type == &TypeOf<Shared>()) return NewObject();
    if (const auto recipe = kRecipes.find(type.Name()); recipe != kRecipes.end()) {
        return lua_->DoString("return " + recipe->second);
    }
    if (Value produced = Produce(type); !produced.IsNil()) return produced;
    if (type.CanCreate()) return type.Create();
    for (const TypeInfo* derived : TypeInfo::Registered()) {
        // The class itself is among these, but it is in `making_` by now, so Sample returns nil
        // for it at once.
        if (Value sample = derived->IsA(type) ? Sample(*derived) : Value(); !sample.IsNil()) return sample;
    }
    return {};
}

Value HostileStage::Produce(const TypeInfo& type) {
    for (const Use& use : producers_) {
        // Only members declared to return exactly this class are tried. The product is checked
        // again below, since the call may still have given nil.
        if (&use.result->GetType() != &type) continue;
        // May need an instance of yet another class, which is where the limit on the chain takes
        // effect.
        const Value self = use.member->isStatic ? Value() : Sample(*use.type);
        Value product;
        ErrorOf([&] {
            // `self` is a parameter here, so the global one that the current attempt works on is
            // not disturbed.
            const Value function =
                lua_->DoString("return function(self) " + use.With(use.OrdinaryArguments()) + " end");
            product = function.Find<Callable>()->Call({&self, 1});
        });
        if (IsInstance(product, type)) return product;
    }
    return {};
}

// Fills the stored object members that are still nil, and gives empty lists of objects two
// elements. What is already set is left alone, and a member that raises an error does not stop the
// rest.
void HostileStage::Furnish(Shared& object) {
    for (const Member* member : HierarchyBuilder::StoredMembers(object.GetType())) {
        const Shape& wanted = member->shape->kind == Shape::Kind::List ? *member->shape->element : *member->shape;
        if (wanted.kind != Shape::Kind::Object || !member->IsWritable()) continue;
        ErrorOf([&] {
            const Value present = member->Get(object);
            if (present.IsNil()) return member->Set(object, Sample(wanted.GetType()));
            const Ref<Table> list = present.Find<Table>();
            if (!list || list->Length() > 0) return;
            member->Set(object, ToValue(std::vector{Sample(wanted.GetType()), Sample(wanted.GetType())}));
        });
    }
}

void HostileStage::RunFrame(bool mustDraw) {
    // Set again in each frame, because a trial may have changed it.
    Screen::SetDisplaySize(kScreenSide, kScreenSide);
    const Vector2 middle = Screen::Size() / 2;
    // A cycle of five frames: press, move, release, press, release, which makes a drag and then a
    // tap. The middle is at 8, so the move ends at 32, outside the screen of 16.
    switch (Time::FrameCount() % 5) {
        case 0:
        case 3: Input::PressTouch(middle); break;
        case 1: Input::MoveTouch(middle * 4); break;
        default: Input::ReleaseTouch();
    }
    FrameLoop::Step(kStep);
    // Most frames go without a picture, unless the caller wants one.
    if (mustDraw || Time::FrameCount() % kFramesPerPicture == 0) Guarded(Graphics::DrawFrame);
}

// Lets timers run out without stepping through them. The scale of 2.5 / 0.03, about 83, turns each
// step into 2.5 seconds, so the two make five.
void HostileStage::LetSecondsPass() {
    constexpr float kLeap = 2.5f;
    const float scale = Time::Scale();
    const float fixedDelta = Time::FixedDelta();
    Time::SetScale(kLeap / kStep);
    // As long as the leap itself, or each leap would be cut into many fixed steps.
    Time::SetFixedDelta(kLeap);
    for (int leap = 0; leap < 2; ++leap) RunFrame(false);
    // Goes back to the values found on entry, which may be ones that a trial has set.
    Time::SetScale(scale);
    Time::SetFixedDelta(fixedDelta);
}

void HostileStage::Attempt(const Use& use, std::span<const std::string> arguments) {
    const TypeInfo& type = *use.type;
    const Member& member = *use.member;
    const Value source = use.With(arguments);
    // Said before anything is done, so that a crash in any line below is reported with this
    // source.
    Sandbox::Announce(type.Name() + ": " + source.AsText());
    if (!member.isStatic) {
        lua_->SetGlobal("self", Receiver(type));
    } else if (member.IsWritable() && !member.shape->element) {
        // A static field outlives the trial, so its value is noted for Clear. try_emplace keeps
        // the first one, from before the trial's own changes.
        ErrorOf([&] { settings_.try_emplace(&member, member.Get({})); });
    }
    const bool succeeded = lua_->Get<Ref<Callable>>("attempt")->Call({&source, 1}).AsBool();
    // A refused call or a mere reading needs no frame. Uses of the engine's classes are also
    // drawn, since their effect may show up only there.
    if (succeeded && use.MayChangeTheWorld()) RunFrame(type.Name().starts_with("Vessa."));
}

// The short life is a single drawn frame. The full one also clones the living object, switches its
// components off and on, and lets seconds pass before both are destroyed.
void HostileStage::Show(SceneObject& original, Life life) {
    const Ref<SceneObject> object = Instantiate(original, canvas_);
    RunFrame(true);
    if (life == Life::Short || !object) return DestroyImmediate(object);
    const Ref<SceneObject> clone = Instantiate(*object, canvas_);
    for (const bool enabled : {false, true}) {
        // Goes through a copy, because switching a component may add or remove others; the check
        // for null skips those that are gone.
        for (const Ref<Component>& component : std::vector(object->Components())) {
            if (component) component->SetEnabled(enabled);
        }
    }
    LetSecondsPass();
    RunFrame(true);
    DestroyImmediate(object);
    DestroyImmediate(clone);
}
