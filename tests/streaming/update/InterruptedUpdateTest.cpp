#include <filesystem>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "streaming/update/FailingDisk.h"
#include "streaming/update/UpdateFixture.h"

namespace {

using FailingDisk::Fault;

struct Interruption {
    std::string name;
    Fault fault;
    /// What the device has before the update to version 10, whose version file is longer than any before it.
    int installed;
    /// Another code than 1 wipes the earlier update.
    int code = 1;
};

/// Every launch is a process of its own, forked from a test that has launched nothing and runs no thread.
class InterruptedUpdateTest : public UpdateFixture, public testing::WithParamInterface<Interruption> {
protected:
    static constexpr int kNewest = 10;
    static constexpr int kNeverStruck = 87;

    /// Gives the child's exit status; 1 when one of its expectations failed.
    int InChild(const std::function<int()>& launch) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            dup2(open((folder / "child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
            const int status = launch();
            std::fflush(nullptr);
            _exit(HasFailure() ? 1 : status);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int InterruptedLaunch(int nth) {
        Boot();
        screen->patience = 2;
        FailingDisk::Arm(GetParam().fault, nth);
        const bool scriptsStart = Update();
        const bool struck = FailingDisk::Disarm();
        EXPECT_TRUE(scriptsStart ? VersionSeen() == kNewest : struck);
        return struck ? 0 : kNeverStruck;
    }

    int HealthyLaunch() {
        Boot();
        EXPECT_THAT(VersionSeen(), testing::AnyOf(1, GetParam().installed, kNewest));
        // Only a torn write or a failed clean-up may cost the earlier update.
        const bool mustKeepUpdate = GetParam().fault == Fault::Kill && GetParam().code == 1;
        EXPECT_GE(VersionSeen(), mustKeepUpdate ? GetParam().installed : 1);
        screen->patience = 0;
        EXPECT_TRUE(Update());
        EXPECT_EQ(VersionSeen(), kNewest);
        return 0;
    }
};

TEST_P(InterruptedUpdateTest, ScriptsNeverSeeAMixtureAndTheNextLaunchFinishes) {
    // Two updates, so that the device has free blocks to fill.
    for (const int version : {(GetParam().installed + 1) / 2, GetParam().installed}) {
        Publish(version);
        ASSERT_EQ(InChild([&] { return Launch() - version; }), 0);
    }
    Publish(kNewest, GetParam().code);
    std::filesystem::copy(folder / "data", folder / "before", std::filesystem::copy_options::recursive);

    int nth = 1;
    for (;; ++nth) {
        for (const char* stale : {"data", "child.log"}) Files::Remove(folder / stale);
        std::filesystem::copy(folder / "before", folder / "data", std::filesystem::copy_options::recursive);
        const int status = InChild([&] { return InterruptedLaunch(nth); });
        if (status == kNeverStruck) break;
        ASSERT_EQ(status, GetParam().fault == Fault::Kill ? FailingDisk::kKilled : 0) << nth << "\n" << Files::ReadText(folder / "child.log");
        ASSERT_EQ(InChild([&] { return HealthyLaunch(); }), 0) << nth << "\n" << Files::ReadText(folder / "child.log");
    }
    EXPECT_GT(nth, 40) << "the update's writes must pass through the failing disk";
}

INSTANTIATE_TEST_SUITE_P(AtEveryWrite, InterruptedUpdateTest,
                         testing::Values(Interruption{"FirstUpdateKilled", Fault::Kill, 1},
                                         Interruption{"FirstUpdateIoError", Fault::IoError, 1},
                                         Interruption{"LaterUpdateKilled", Fault::Kill, 3},
                                         Interruption{"LaterUpdateIoError", Fault::IoError, 3},
                                         Interruption{"LaterUpdateDiskFull", Fault::Full, 3},
                                         Interruption{"WipeKilled", Fault::Kill, 3, 2},
                                         Interruption{"WipeIoError", Fault::IoError, 3, 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
