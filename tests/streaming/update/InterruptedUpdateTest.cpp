#include <filesystem>
#include <random>

#include "streaming/update/FailingDisk.h"
#include "streaming/update/UpdateFixture.h"

namespace {

using FailingDisk::Fault;

struct Occasion {
    std::string name;
    /// The versions that the device has fetched. The second of two leaves free blocks for the update to fill.
    std::vector<int> earlier;
    /// Another code than 1 wipes them.
    int code = 1;
    /// Packages so small that each update spills into another.
    bool spills = false;
};

class DeviceFixture : public UpdateFixture {
protected:
    void Copy(const std::string& from, const std::string& to) const {
        Files::Remove(folder / to);
        std::filesystem::copy(folder / from, folder / to, std::filesystem::copy_options::recursive);
    }
};

class InterruptedUpdateTest : public DeviceFixture, public testing::WithParamInterface<Occasion> {
protected:
    /// Cut to the length of an earlier one, its version file would lose part of the file map's name.
    static constexpr int kNewest = 1'000'000'000;
    /// Fewer would mean that the update's writes get past the failing disk.
    static constexpr int kLeastChanges = 40;

    void SetUp() override {
        if (GetParam().spills) Tessel::TesselFileHelper::filesPerPackage = 5;
        for (const int version : GetParam().earlier) {
            Publish(installed = version);
            ASSERT_EQ(Launch(), version);
        }
        Publish(kNewest, GetParam().code);
        Boot();
        Copy("data", "before");
    }

    void ExpectNextLaunchToFinish(int oldestAllowed) {
        Boot();
        EXPECT_THAT(VersionSeen(), testing::AnyOf(oldestAllowed, installed, kNewest));
        screen->patience = 0;
        EXPECT_TRUE(Update());
        EXPECT_EQ(VersionSeen(), kNewest);
    }

    void FailEachChangeInTurn(Fault fault) {
        int nth = 1;
        for (; !HasFailure(); ++nth) {
            SCOPED_TRACE(nth);
            Copy("before", "data");
            Boot();
            screen->patience = 1;
            FailingDisk::Arm(fault, nth);
            const bool scriptsStart = Update();
            if (!FailingDisk::Disarm()) break;
            EXPECT_TRUE(!scriptsStart || VersionSeen() == kNewest);
            // A failed clean-up or a torn write may cost the earlier updates, but never more.
            ExpectNextLaunchToFinish(1);
        }
        EXPECT_GT(nth, kLeastChanges);
    }

    int installed = 1;
};

TEST_P(InterruptedUpdateTest, AKillAtAnyWriteLeavesOneWholeVersion) {
    int kills = 0;
    FailingDisk::Observe([&] { Copy("data", Format("killed{0}", ++kills)); });
    ASSERT_TRUE(Update());
    FailingDisk::Disarm();
    EXPECT_GT(kills, kLeastChanges);

    for (int nth = 1; nth <= kills && !HasFailure(); ++nth) {
        SCOPED_TRACE(nth);
        Copy(Format("killed{0}", nth), "data");
        ExpectNextLaunchToFinish(GetParam().code == 1 ? installed : 1);
    }
}

TEST_P(InterruptedUpdateTest, AnErrorAtAnyWriteLeavesOneWholeVersion) {
    FailEachChangeInTurn(Fault::IoError);
}

TEST_P(InterruptedUpdateTest, ADiskThatFillsAtAnyWriteLeavesOneWholeVersion) {
    FailEachChangeInTurn(Fault::Full);
}

INSTANTIATE_TEST_SUITE_P(Device, InterruptedUpdateTest,
                         testing::Values(Occasion{"FirstUpdate", {}}, Occasion{"LaterUpdate", {2, 3}},
                                         Occasion{"Wipe", {2}, 2}, Occasion{"Spill", {2, 3}, 1, true}),
                         [](const auto& info) { return info.param.name; });

using RepeatedKillsTest = DeviceFixture;

TEST_F(RepeatedKillsTest, WhatOneKilledUpdateLeavesNeverSpoilsALaterOne) {
    // Most kills fall among the last writes, where the version changes.
    constexpr int kLastChanges = 24;
    std::mt19937 random(1);
    int seen = 1;
    for (int version = 2; version < 16 && !HasFailure(); ++version) {
        SCOPED_TRACE(version);
        Tessel::TesselFileHelper::filesPerPackage = 3 + random() % 12;
        Publish(version);
        Boot();
        int changes = 0;
        FailingDisk::Observe([&] { Copy("data", Format("killed{0}", changes++ % kLastChanges)); });
        ASSERT_TRUE(Update());
        FailingDisk::Disarm();
        ASSERT_GE(changes, kLastChanges);

        Copy(Format("killed{0}", random() % kLastChanges), "data");
        Boot();
        EXPECT_THAT(VersionSeen(), AllOf(testing::Ge(seen), testing::Le(version)));
        seen = VersionSeen();
    }
}

}  // namespace
