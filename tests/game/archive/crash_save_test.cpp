#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "game/archive/archive_status.h"
#include "tests/game/archive/archive_bytes.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

// A status record whose size and contents follow from one generation number,
// so any mix of two generations in one file is detectable.
ArchiveStatus StatusOfGeneration(std::int32_t generation) {
    ArchiveStatus status;
    status.CurrentGiftPercentage = generation;
    for (std::int32_t level = 0; level <= generation % 16; ++level) {
        status.AddTutorialLevelShownCount(level, generation);
    }
    status.AddTutorialShowCountForCTAJob(generation, generation * 7, generation);
    status.reserved10 = generation;
    return status;
}

std::string BytesOfGeneration(std::int32_t generation) {
    ArchiveStatus status = StatusOfGeneration(generation);
    return test::SavedBytes(status);
}

// Saves generation after generation for ever, reporting each finished save.
[[noreturn]] void SaveForever(const std::filesystem::path& path, std::int32_t first, int reportFd) {
    for (std::int32_t generation = first;; ++generation) {
        ArchiveStatus status = StatusOfGeneration(generation);
        if (!status.Save(path)) _exit(2);
        const char done = 's';
        if (write(reportFd, &done, 1) != 1) _exit(3);
    }
}

// A saver killed at any moment leaves a file that loads, whole, as the
// generation before the kill or a later one.
TEST(CrashSaveTest, KilledSaverLeavesTheOldOrTheNewFile) {
    test::TempDir dir;
    const auto path = dir.path() / "abdata3";
    ArchiveStatus initial = StatusOfGeneration(0);
    ASSERT_TRUE(initial.Save(path));

    std::mt19937 random(20240611);
    std::int32_t lastSeen = 0;
    int killsDuringWork = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveForever(path, lastSeen + 1, report[1]);
        }
        close(report[1]);

        // Let a random number of saves finish, then strike at a random point of
        // the next one.
        const int savesToWait = static_cast<int>(random() % 3);
        int finished = 0;
        char done = 0;
        while (finished < savesToWait && read(report[0], &done, 1) == 1) ++finished;
        const std::uint32_t spin = random() % 20000;
        volatile std::uint32_t sink = 0;
        for (std::uint32_t i = 0; i < spin; ++i) sink = sink + i;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << status;
        if (finished > 0) ++killsDuringWork;

        ArchiveStatus loaded;
        ASSERT_TRUE(loaded.Load(path));
        const auto generation = static_cast<std::int32_t>(loaded.CurrentGiftPercentage);
        ASSERT_GE(generation, lastSeen);
        ASSERT_GE(generation, lastSeen + finished);
        ASSERT_EQ(test::ReadFileBytes(path), BytesOfGeneration(generation));
        lastSeen = generation;
    }
    EXPECT_GT(killsDuringWork, 100);
}

}  // namespace
}  // namespace wb
