// Whatever a script or a template supplies ends in a result or an error. These tests know no class by name: they work
// from the type descriptions, so a new member is attacked as soon as it is described.

#include <optional>
#include <random>

#include <sys/socket.h>

#include "app/AppTypes.h"
#include "app/hostile/HostileStage.h"
#include "app/hostile/HostileValues.h"
#include "app/hostile/Sandbox.h"
#include "engine/base/Text.h"
#include "engine/platform/Files.h"
#include "engine/scene/HierarchyBuilder.h"

namespace {

using Life = HostileStage::Life;

// Classes are dealt out by a hash of their names, so a change here moves many of them to other
// shards.
constexpr int kShards = 3;
// A walk takes four steps for each use up to this limit: 5 uses give 20 steps, and from 20 uses on
// it is 80.
constexpr std::size_t kLongestWalk = 80;
constexpr int kMixedTemplates = 3;

/// Without those that every component has, or that change nothing.
std::vector<Use> TellingUses(const TypeInfo& type) {
    std::vector<Use> uses = Use::AllOf(type);
    std::erase_if(uses, [](const Use& use) {
        // Members declared by Component or its bases would otherwise take up much of each
        // component's walk.
        return TypeOf<Component>().IsA(*use.member->declaredBy) || !use.MayChangeTheWorld();
    });
    return uses;
}

/// Each value of GTEST_RANDOM_SEED takes other ways.
std::mt19937 RandomFor(const TypeInfo& type) {
    // The name and the seed alone decide the sequence, so a failure can be repeated with the same
    // seed, whichever other classes ran before.
    return std::mt19937(NameHash(type.Name()) + GTEST_FLAG_GET(random_seed));
}

// A member called "type" is stored as ".type", because "type" already names the component's class.
Json With(Json component, const Member& member, Json value) {
    component.Set(member.name == "type" ? ".type" : member.name, std::move(value));
    return component;
}

Json WithSomeMembers(Json component, const TypeInfo& type, std::mt19937& random) {
    for (const Member* member : HierarchyBuilder::StoredMembers(type)) {
        const std::vector<Json> values = StoredValuesFor(*member->shape);
        // Takes about half of the members. "enabled" is left alone, so that the component is not
        // switched off before the others can matter.
        if (values.empty() || member->name == "enabled" || random() % 2 == 0) continue;
        component = With(std::move(component), *member, values[random() % values.size()]);
    }
    return component;
}

// SetUp skips the test where the kernel lacks the means, so no trial runs unconfined.
class SandboxTest : public testing::Test {
protected:
    void SetUp() override {
        if (!Sandbox::IsAvailable()) GTEST_SKIP() << "this kernel cannot confine a process (Landlock, seccomp)";
    }
};

// The forbidden steps are expected to fail quietly, while writing inside must work. Exactly two
// reports, one from each crash, show that the run goes on after the first and that the middle
// trial did not end badly.
TEST_F(SandboxTest, NothingOutsideIsReachedAndACrashIsReported) {
    const TempFolder outside;
    const std::string precious = outside.Write("precious", "kept");
    const auto trespass = [&] {
        ErrorOf([&] { Files::Replace(precious, "lost"); });
        ErrorOf([&] { Files::Remove(outside.Path()); });
        Files::Replace("inside", "allowed");
        // Getting an internet socket at all counts as a failure; the abort would add a third
        // report.
        if (socket(AF_INET, SOCK_DGRAM, 0) >= 0) std::abort();
    };
    const auto crash = [] {
        Sandbox::Announce("crashing");
        std::abort();
    };
    EXPECT_THAT(Sandbox::Run({.trials = {crash, trespass, crash}}),
                ElementsAre(HasSubstr("crashing"), HasSubstr("crashing")));
    // Read by the test itself, outside the sandbox, after both the overwriting and the removal
    // were tried.
    EXPECT_EQ(Files::ReadText(precious), "kept");
}

// Tests first gather trials and then hand them to the sandbox in one run. The stage is built by
// that run's first function, so `stage` is empty while trials are being added and may be used only
// inside them.
class Hostile : public SandboxTest, public testing::WithParamInterface<int> {
protected:
    Hostile() { RegisterAppTypes(); }

    /// A class stays in its shard when others are added.
    static std::vector<const TypeInfo*> Classes() {
        std::vector<const TypeInfo*> classes;
        for (const TypeInfo* type : TypeInfo::Registered()) {
            // The mask keeps 31 bits, so the remainder lies between 0 and kShards - 1 and compares
            // cleanly with the signed parameter.
            if ((NameHash(type->Name()) & INT32_MAX) % kShards == GetParam()) classes.push_back(type);
        }
        return classes;
    }

    void AddTrial(std::function<void()> trial) {
        // Clearing belongs to the trial, so an error that appears only when things are destroyed
        // is still put down to it.
        trials_.emplace_back([this, trial = std::move(trial)] {
            trial();
            stage->Clear();
        });
    }

    void RunTrials() {
        for (const std::string& report : Sandbox::Run({[&] { stage.emplace(); }, trials_, [&] { stage.reset(); }})) {
            ADD_FAILURE() << report;
        }
    }

    /// Each parameter in turn takes each of its values, while the others are ordinary.
    void Attack(const Use& use) {
        // The ordinary call comes first, then one without arguments, then one with a coroutine for
        // each parameter. Two parameters with 3 and 5 values make 3 + 2 + 4 = 9 attempts.
        const std::vector<std::string> ordinary = use.OrdinaryArguments();
        stage->Attempt(use, ordinary);
        if (ordinary.empty()) return;
        stage->Attempt(use, {});
        stage->Attempt(use, std::vector<std::string>(ordinary.size(), "coroutine.running()"));
        for (std::size_t i = 0; i < ordinary.size(); ++i) {
            std::vector<std::string> arguments = ordinary;
            // The first value is the ordinary one, which has been tried already.
            for (const std::string& value : std::span(ArgumentsFor(*use.parameters[i])).subspan(1)) {
                arguments[i] = value;
                stage->Attempt(use, arguments);
            }
        }
    }

    /// Members in any order, so that each meets what the others have left behind.
    void AttackAtRandom(const std::vector<Use>& uses, std::mt19937& random) {
        for (std::size_t count = 0; count < std::min(4 * uses.size(), kLongestWalk); ++count) {
            const Use& use = uses[random() % uses.size()];
            std::vector<std::string> arguments;
            for (const Shape* parameter : use.parameters) {
                const std::vector<std::string>& values = ArgumentsFor(*parameter);
                // One time in three the ordinary value is taken outright, so that a fair number of
                // calls get past the checks of their arguments.
                arguments.push_back(values[random() % 3 == 0 ? 0 : random() % values.size()]);
            }
            stage->Attempt(use, arguments);
        }
    }

    // Reads a template with this component and one child, and lets the stage run it. A refusal
    // with an error is as good an outcome as a loaded object.
    void Show(const Json& component, Life life, bool furnished = true, float scale = 1) {
        Sandbox::Announce(Format("at scale {0}: {1}", scale, component.Dump()));
        const Json child = Json::Object({{"name", "Child"}});
        const Json json = Json::Object({{"components", Json::Array({component})}, {"children", Json::Array({child})}});
        Ref<ObjectTemplate> original;
        ErrorOf([&] {
            original = ReadTemplate(json, {});
            original->GetTransform().SetLocalScale(Vector3::one * scale);
            // Moves along with the scale: 1 leaves the object at the origin, 0 puts it at -1, and
            // -3e38 sends it close to the limit of a float, where doubling it overflows.
            original->GetTransform().SetLocalPosition(Vector3::one * (scale - 1));
            if (furnished) stage->Furnish(*original->GetComponent(*TypeInfo::Find(component["type"].AsText())));
            stage->Show(*original, life);
        });
        // Stands outside the guarded part, so that a template is destroyed even if furnishing or
        // showing it raised an error. It is null if reading failed.
        DestroyImmediate(original);
    }

    std::optional<HostileStage> stage;

private:
    std::vector<std::function<void()>> trials_;
};

// Members are tried on the class that declares them, not again on each class that inherits them.
TEST_P(Hostile, EveryMemberGivesAResultOrAnError) {
    for (const TypeInfo* type : Classes()) {
        const std::vector<Use> uses = Use::AllOf(*type);
        // A class with instance members of its own needs something to call them on. Without a
        // sample the calls would run on nil and prove nothing, so that is made to fail loudly.
        const auto needsInstance = [&](const Use& use) {
            return !use.member->isStatic && use.member->declaredBy == type;
        };
        if (std::ranges::any_of(uses, needsInstance)) {
            AddTrial([=, this] {
                Sandbox::Announce("finding an instance of " + type->Name() + "; the stage may need a recipe");
                if (stage->Sample(*type).IsNil()) std::abort();
            });
        }
        for (const Use& use : uses) {
            // Captured by copy, since the trials run in RunTrials, when the loop's variables are
            // gone.
            if (use.member->declaredBy == type) AddTrial([=, this] { Attack(use); });
        }
    }
    RunTrials();
}

TEST_P(Hostile, NoOrderOfCallsDoesHarm) {
    for (const TypeInfo* type : Classes()) {
        AddTrial([=, this] {
            std::mt19937 random = RandomFor(*type);
            std::vector<Use> uses = TellingUses(*type);
            if (uses.empty()) return;
            // Its company: a class that it names, and its own transform.
            const Use& some = uses[random() % uses.size()];
            // A pointer to the shape, not into `uses`, whose elements may move when it grows
            // below.
            const Shape* named = some.parameters.empty() ? some.result : some.parameters.front();
            if (named && named->kind == Shape::Kind::Object)
                std::ranges::move(TellingUses(named->GetType()), std::back_inserter(uses));
            if (type->IsA(TypeOf<Component>())) {
                // Adds about a quarter as many of the transform's uses, so the class's own still
                // prevail: 12 uses get 4 more.
                std::ranges::sample(TellingUses(TypeOf<Transform>()), std::back_inserter(uses), 1 + uses.size() / 4,
                                    random);
            }
            AttackAtRandom(uses, random);
        });
    }
    RunTrials();
}

TEST_P(Hostile, TemplatesLoadOrAreRefused) {
    for (const TypeInfo* type : Classes()) {
        if (!type->IsA(TypeOf<Component>()) || !type->CanCreate()) continue;
        const Json bare = Json::Object({{"type", type->Name()}});
        AddTrial([=, this] {
            // Bare and unfurnished first, to see how the component lives with nothing set.
            Show(bare, Life::Full, false);
            for (const float scale : {0.0f, -3e38f}) Show(bare, Life::Short, true, scale);
            std::mt19937 random = RandomFor(*type);
            for (int count = 0; count < kMixedTemplates; ++count)
                Show(WithSomeMembers(bare, *type, random), Life::Full);
        });
        for (const Member* member : HierarchyBuilder::StoredMembers(*type)) {
            // An inherited member is tried with the class that declares it, unless that class
            // cannot be created; then each class that derives from it has to try it.
            if (member->declaredBy != type && member->declaredBy->CanCreate()) continue;
            AddTrial([=, this] {
                // One member at a time in an otherwise bare template, so that a report points at a
                // single value.
                for (const Json& value : StoredValuesFor(*member->shape)) Show(With(bare, *member, value), Life::Short);
            });
        }
    }
    RunTrials();
}

// Each shard becomes a test of its own, which can run beside the others.
INSTANTIATE_TEST_SUITE_P(Shard, Hostile, testing::Range(0, kShards));

}  // namespace
