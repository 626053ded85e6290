/*
 * Exercises the life of scene objects: callbacks, activation, destruction, templates, references,
 * scene loads, messages and events. Probe writes each callback it gets into one shared string and
 * can be told to misbehave at a chosen one, so tests compare whole sequences of calls. Wired holds
 * members of many kinds and shows how templates fill them and how clones get them. The last test
 * raises an event on the main thread while other threads add and remove handlers.
 */
#include <atomic>
#include <map>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Scenes.h"
#include "support/TestSupport.h"

namespace {

/// Notes each callback, then does what the test has planned for it.
struct Probe : Component {
    static inline std::string calls;
    static inline std::map<std::string, std::function<void(Probe&)>> plans;

    // The plan leaves the map before it runs, so it is used once, and an empty map tells the test
    // that it ran. The local node keeps the function alive during the call. Nothing touches the
    // probe afterwards, because the plan may have destroyed it.
    void Note(const std::string& call) {
        calls += Name() + "." + call + " ";
        if (const auto plan = plans.extract(Name() + "." + call)) plan.mapped()(*this);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

enum class Mood { Calm, Wild = 4 };

struct Slot : Shared {
    Ref<Object> item;

    static void Describe(Type<Slot>& type) { type.Field("item", &Slot::item, Stored); }
};

struct Wired : Component {
    Mood mood = Mood::Calm;
    Color tint;
    Ref<Transform> target;
    Ref<Object> asset;
    std::vector<Ref<Slot>> slots;
    std::map<int, std::string> labels;
    Event<> onFire;
    std::string heard;
    // Keeps what target was when OnCreate ran, to show whether references were filled in by then.
    Ref<Transform> targetAtCreation;

    void OnCreate() override { targetAtCreation = target; }
    void Hear(const std::string& text) { heard += text; }

    // The members listed as Stored are those a template may set. Hear and Secret lead to the same
    // function, but just Hear carries the Message flag, which decides whether it can be reached by
    // name with SendMessageTo.
    static void Describe(Type<Wired>& type) {
        type.Field("mood", &Wired::mood, Stored)
            .Field("tint", &Wired::tint, Stored)
            .Field("target", &Wired::target, Stored)
            .Field("asset", &Wired::asset, Stored)
            .Field("slots", &Wired::slots, Stored)
            .Field("labels", &Wired::labels, Stored)
            .Field("onFire", &Wired::onFire, Stored)
            .Method("Hear", &Wired::Hear, Message)
            .Method("Fire", [](Wired& self) { self.onFire.Raise(); })
            .Method("Secret", &Wired::Hear);
    }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        // The templates in these tests name the types as text, so they have to be registered
        // before any is read.
        Register<Probe, Wired, Slot>();
        RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
    }

    static Ref<SceneObject> Make(std::string name, const Ref<SceneObject>& parent = nullptr) {
        auto object = SceneObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
        object->AddComponent<Probe>();
        return object;
    }
    static std::string Calls() { return std::exchange(Probe::calls, {}); }
};

TEST_F(SceneTest, CallbacksComeInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const auto a = Make("a");
    const auto b = Make("b", a);
    EXPECT_EQ(Calls(), "a.create a.enable b.create b.enable ");
    Probe::plans["a.frame"] = [](Probe& probe) { Destroy(probe.Owner()); };
    // A frame of 0.04 s holds two fixed steps, and each goes through both probes before the next
    // begins. Although a asks for its destruction in its frame callback, it still gets the late
    // one. Then both are disabled before either is destroyed, b going along with its parent.
    RunFrames(1, 0.04f);
    EXPECT_EQ(Calls(),
              "a.start b.start a.fixed b.fixed a.fixed b.fixed a.frame b.frame a.late b.late "
              "a.disable b.disable a.destroy b.destroy ");
    EXPECT_FALSE(a || b);
    EXPECT_THAT(ErrorOf([&] { b->Name(); }), HasSubstr("destroyed"));
}

TEST_F(SceneTest, AnInactiveObjectsComponentsWaitAndStartOnlyOnce) {
    const auto a = SceneObject::Create("a");
    a->SetActive(false);
    const auto b = Make("b", a);
    RunFrames(1, 0);
    EXPECT_EQ(Calls(), "");
    // Under an inactive parent not even create is called until the first activation. The second
    // activation brings enable again, but neither create nor start. A frame time of 0 keeps fixed
    // steps out of the list.
    for (const bool active : {true, false, true}) {
        a->SetActive(active);
        RunFrames(1, 0);
    }
    EXPECT_EQ(Calls(), "b.create b.enable b.start b.frame b.late b.disable b.enable b.frame b.late ");
}

TEST_F(SceneTest, AnyCallbackMayThrowOrPullTheHierarchyFromUnderItself) {
    // The plan is always given to b, which has a parent above and a child below it, so each
    // misdeed also affects objects that the same walk through the tree has passed or has yet to
    // reach. Eight callbacks with seven misdeeds make 56 runs.
    const std::function<void(Probe&)> misdeeds[] = {
        [](Probe&) { throw Error("thrown"); },
        [](Probe& probe) { DestroyImmediate(probe); },
        [](Probe& probe) { DestroyImmediate(probe.Owner()); },
        [](Probe& probe) { DestroyImmediate(probe.GetTransform().Root().Owner()); },
        [](Probe& probe) { probe.GetTransform().Root().Owner().SetActive(false); },
        [](Probe& probe) { probe.GetTransform().SetParent(nullptr); },
        [](Probe& probe) { Make("late", probe.Owner()); },
    };
    const auto original = ReadTemplate(Json::Parse(R"({"name": "a", "components": [{"type": "Probe"}], "children": [
        {"name": "b", "components": [{"type": "Probe"}], "children": [{"name": "c", "components": [{"type": "Probe"}]}]}]})"));
    for (const char* call : {"create", "enable", "start", "fixed", "frame", "late", "disable", "destroy"}) {
        for (const auto& misdeed : misdeeds) {
            Probe::plans[std::string("b.") + call] = misdeed;
            Instantiate(*original);
            RunFrames(2, 0.02f);
            // This brings about the disable and destroy callbacks where nothing has done so yet,
            // so it must come before the check that the plan was used up.
            Scenes::DestroyAll();
            EXPECT_THAT(Probe::plans, IsEmpty());
            EXPECT_THAT(Scenes::Roots(), IsEmpty());
            const std::string calls = Calls();
            const auto count = [&](std::string_view part) {
                int times = 0;
                for (std::size_t at = 0; (at = calls.find(part, at + 1)) != calls.npos;) ++times;
                return times;
            };
            EXPECT_EQ(count(".create"), count(".destroy")) << calls;
            EXPECT_EQ(count(".enable"), count(".disable")) << calls;
        }
    }
}

TEST_F(SceneTest, TransformsComposeAndRefuseWhatWouldBreakTheTree) {
    const auto root = Spawn(R"({"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
                                "children": [{"name": "arm", "position": [0, 0, 1]}]})");
    const Ref<Transform> arm = root->GetTransform().Find("arm");
    // The arm's offset (0, 0, 1) is doubled by the scale, turned onto +x by the 90 degrees and
    // added to the root's 1, which makes 3.
    EXPECT_THAT(arm->Position(), IsAt(3, 0, 0));
    root->GetTransform().Translate({0, 1, 0});
    EXPECT_THAT(arm->Position(), IsAt(3, 1, 0));

    EXPECT_THROW(root->GetTransform().SetParent(arm), Error);
    EXPECT_THROW(arm->SetPosition({NAN, 0, 0}), Error);
    EXPECT_THROW(DestroyImmediate(arm), Error);
    arm->SetParent(nullptr);
    // Leaving the parent keeps the arm where it is in the world, so its local values take over
    // what were its world values.
    EXPECT_THAT(arm->LocalPosition(), IsAt(3, 1, 0));
    EXPECT_THAT(arm->LocalScale(), IsAt(2, 2, 2));
    EXPECT_THAT(arm->Forward(), IsAt(1, 0, 0));

    // The loop has no end of its own; it is the error about the depth limit that stops it.
    const auto nestForEver = [last = arm]() mutable {
        while (true) last = SceneObject::Create("link", last)->GetTransform();
    };
    EXPECT_THAT(ErrorOf(nestForEver), HasSubstr("too deep"));
}

TEST_F(SceneTest, FindSeesOnlyActiveObjectsOutsideTemplates) {
    Spawn(R"({"name": "Venue", "children": [{"name": "Door", "active": false}, {"name": "Hall", "children": [
                {"name": "Door", "tag": "frame"}]}]})");
    const auto door = SceneObject::FindWithTag("frame");
    EXPECT_EQ(door->GetTransform().Path(), "Venue/Hall/Door");
    // Venue/Door is inactive, so these paths must all lead to the Door under Hall. A leading slash
    // ties the path to a root object, which is why "/Door" finds nothing.
    for (const char* path : {"Door", "Hall/Door", "/Venue/Hall/Door"}) EXPECT_EQ(SceneObject::Find(path), door) << path;
    for (const char* path : {"/Door", "Venue/Door", ""}) EXPECT_FALSE(SceneObject::Find(path)) << path;
    EXPECT_THAT(SceneObject::FindAllWithTag("frame"), SizeIs(1));
}

TEST_F(SceneTest, ASceneLoadReplacesAllButTheKeptObjects) {
    Make("old");
    Make("kept")->KeepAcrossLoads();
    Calls();
    const auto scene = ReadScene(Json::Parse(R"({"name": "Street", "objects": [
        {"name": "first", "components": [{"type": "Probe"}]}, {"name": "second"}]})"));
    // Every object of the scene exists before the first create callback runs, so first can already
    // find second. The loaded event comes after create and enable.
    Probe::plans["first.create"] = [](Probe&) { EXPECT_TRUE(SceneObject::Find("second")); };
    const Subscription loaded = Scenes::OnLoaded.Subscribe([](std::string name) { Probe::calls += name; });
    Scenes::Load(*scene);
    EXPECT_EQ(Calls(), "old.disable old.destroy first.create first.enable Street");
    // These are the kept object and the two new ones.
    EXPECT_THAT(Scenes::Roots(), SizeIs(3));
}

TEST_F(SceneTest, ReferencesInsideATemplateFollowEachClone) {
    auto asset = New<Object>();
    const auto original =
        ReadTemplate(Json::Parse(R"({"components": [{"type": "Wired", "mood": "Wild", "tint": "#ff0000",
        "target": "#knob", "asset": "@thing", "slots": [{"item": "#/Arm"}, {"item": "#:Wired"}], "labels": {"7": "seven"},
        "onFire": [{"target": "#:Wired", "method": "Hear", "argument": "bang"}]}],
        "children": [{"name": "Arm", "id": "knob"}]})"),
                     [&](std::string_view, const TypeInfo&) { return asset; });
    const auto first = Instantiate(*original);
    // The second clone is made from the first, not from the template. In both, "#knob" (an id),
    // "#/Arm" (a path) and "#:Wired" (a component) must lead to the clone's own objects, while the
    // asset from outside stays shared.
    for (const auto& clone : {first, Instantiate(*first)}) {
        Wired& wired = *clone->GetComponent<Wired>();
        Transform& arm = clone->GetTransform().GetChild(0);
        EXPECT_EQ(wired.mood, Mood::Wild);
        EXPECT_EQ(wired.tint, Color::red);
        EXPECT_EQ(wired.labels.at(7), "seven");
        EXPECT_EQ(wired.asset, asset);
        EXPECT_EQ(wired.targetAtCreation, &arm);
        EXPECT_EQ(wired.slots.at(0)->item, &arm.Owner());
        EXPECT_EQ(wired.slots.at(1)->item, &wired);
        wired.onFire.Raise();
        EXPECT_EQ(wired.heard, "bang");
    }
    // OnCreate does not run on the template itself, so nothing was noted there.
    EXPECT_FALSE(original->GetComponent<Wired>()->targetAtCreation);
}

TEST_F(SceneTest, ATemplateBuildsOnAnotherAndGoesWhenNothingUsesIt) {
    // The asset "#" points back at the template's own root. Such a circle must not keep the
    // template alive once the last reference from outside is gone.
    auto base = ReadTemplate(Json::Parse(R"({"components": [{"type": "Wired", "asset": "#", "mood": 4}],
                                             "children": [{"name": "Arm", "position": [1, 0, 0]}]})"));
    const auto object = Spawn(R"({"from": "@base", "components": [{"type": "Wired", "target": "#Arm"}],
                                  "children": [{"name": "Arm", "tag": "changed"}]})",
                              [&](std::string_view, const TypeInfo&) { return base; });
    // What the second description says is merged into the base: its Wired settings go to the
    // component already there, and the Arm gets a new tag but keeps the position it had.
    ASSERT_THAT(object->GetComponents<Wired>(), SizeIs(1));
    const Wired& wired = *object->GetComponent<Wired>();
    EXPECT_EQ(wired.mood, Mood::Wild);
    EXPECT_EQ(wired.target->Owner().Tag(), "changed");
    EXPECT_THAT(wired.target->Position(), IsAt(1, 0, 0));

    const Weak<ObjectTemplate> watched = base;
    ObjectTemplate::DestroyUnused();
    EXPECT_FALSE(watched.HasExpired());
    base = nullptr;
    ObjectTemplate::DestroyUnused();
    EXPECT_TRUE(watched.HasExpired());
}

TEST_F(SceneTest, AMistakeInATemplateIsNamedByItsPlace) {
    const std::pair<std::string, std::string_view> cases[] = {
        {R"("positon": [])", "a: b: positon: an object has no such key"},
        {R"("layer": "Nowhere")", "there is no layer"},
        {R"("components": [{"type": "Nothing"}])", "there is no type Nothing"},
        {R"("components": [{"type": "Vessa.Vector3"}])", "is not a component"},
        {R"("components": [{"type": "Wired", "moood": 1}])", "a/b: Wired: Wired has no stored member moood"},
        {R"("components": [{"type": "Wired", ".type": 1}])", "Wired has no stored member .type"},
        {R"("components": [{"type": "Wired", "mood": "Sad"}])", "mood: Mood has no value Sad"},
        {R"("components": [{"type": "Wired", "tint": [1, "x"]}])", "tint: g: expected a number"},
        {R"("components": [{"type": "Wired", "target": {}}])", "target: expected a reference"},
        {R"("components": [{"type": "Wired", "slots": [{"item": "#x"}]}])", "slots: [0]: item: there is no object #x"},
    };
    for (const auto& [settings, message] : cases) {
        const std::string json = R"({"name": "a", "children": [{"name": "b", )" + settings + "}]}";
        EXPECT_THAT(ErrorOf([&] { Spawn(json); }), HasSubstr(message));
    }
    // A description that fails halfway must leave no partly built objects behind.
    EXPECT_THAT(Scenes::Roots(), IsEmpty());
}

TEST_F(SceneTest, AMessageByNameReachesOnlyMessageMethods) {
    const auto wired = SceneObject::Create("Receiver")->AddComponent<Wired>();
    EXPECT_TRUE(SceneObject::SendMessageTo("Receiver", "Hear", "hello"));
    EXPECT_FALSE(SceneObject::SendMessageTo("Receiver", "Secret", "psst"));
    EXPECT_FALSE(SceneObject::SendMessageTo("Nobody", "Hear", "hello"));
    // A number does not fit the text parameter of Hear, so the method is not run, heard stays
    // "hello" and the third error is logged.
    SceneObject::SendMessageTo("Receiver", "Hear", 5);
    EXPECT_EQ(wired->heard, "hello");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("no such method"), HasSubstr("no object"), HasSubstr("Wired.Hear")));
}

TEST_F(SceneTest, AListenerThatRaisesItsOwnEventIsAnErrorNotACrash) {
    // The event's listener calls Fire, which raises the same event again, so only a limit on
    // nesting ends the recursion.
    const auto object =
        Spawn(R"({"components": [{"type": "Wired", "onFire": [{"target": "#:Wired", "method": "Fire"}]}]})");
    EXPECT_THAT(ErrorOf([&] { object->GetComponent<Wired>()->onFire.Raise(); }), HasSubstr("nested too deeply"));
}

TEST_F(SceneTest, ACopyThatCannotBePlacedIsNotLeftInTheScene) {
    const auto parent = Make("parent");
    const auto child = Make("child", parent);
    // Each scale is finite and therefore accepted, but the child's world scale is their product,
    // 1e60, beyond the float maximum of about 3.4e38. A copy outside the parent would need that
    // value as its own scale.
    for (const auto& object : {parent, child}) object->GetTransform().SetLocalScale(Vector3::one * 1e30f);
    EXPECT_THAT(ErrorOf([&] { Instantiate(*child, nullptr, true); }), HasSubstr("must be finite"));
    EXPECT_THAT(Scenes::Roots(), SizeIs(1));
}

TEST_F(SceneTest, AnEventSurvivesHandlersThatChangeOrDestroyIt) {
    auto event = New<Event<int>>();
    std::string calls;
    Subscription second;
    const auto owner = New<Object>();
    event->Add([&](int) {
        calls += "1";
        second.Cancel();
        DestroyImmediate(owner);
        event->Add([&](int) { calls += "4", event = nullptr; });
    });
    second = event->Subscribe([&](int) { calls += "2"; });
    event->Add({owner.Get(), [&](int) { calls += "3"; }});
    event->Raise(0);
    event->Raise(0);
    // In the first round handler 1 runs, cancels 2 and destroys the owner of 3, so neither is
    // called; the handler it adds waits for the next round. In the second round 1 runs again, then
    // 4, which drops the last reference to the event while it is being raised. The other 4, added
    // in that round, is not called.
    EXPECT_EQ(calls, "114");
}

class EventThreads : public EngineTest {};

TEST_F(EventThreads, HandlersAddedAndRemovedElsewhereAreNeitherLostNorRunTwice) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    Event<> event;
    std::atomic<int> calls = 0;
    std::atomic<int> stray = 0;
    std::atomic<int> running = kThreads;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&] {
            event.Add([&] { ++calls; });
            for (int round = 0; round < kRounds; ++round) {
                // Adding the same handler twice takes two removals to undo, so each round ends
                // with nothing of it left.
                Event<>::Handler twice([&] { ++stray; });
                event.Add(twice);
                event.Add(twice);
                event.Remove(twice);
                event.Remove(std::move(twice));
            }
            --running;
        });
    }
    while (running > 0) {
        event.Raise();
        MainThread::RunPosted();
    }
    // Clearing the vector joins the threads. Work they posted to the main thread may still be
    // waiting, so it has to be run once more before counting.
    threads.clear();
    MainThread::RunPosted();
    // While the threads were at work a short-lived handler could rightly be called, so both
    // counters start afresh. One raise must then reach each thread's lasting handler exactly once
    // and no other.
    calls = stray = 0;
    event.Raise();
    EXPECT_EQ(calls, kThreads);
    EXPECT_EQ(stray, 0);
}

}  // namespace
