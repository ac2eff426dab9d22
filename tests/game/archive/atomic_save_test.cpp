/*
 * Checks that saving a record either replaces the file completely or reports failure and leaves
 * the old file as it was. The fixture saves one state, then changes the record in memory, so old
 * bytes and new values can be told apart. Each test then saves again, most of them with an
 * obstacle at the target, at the temporary name or in the write itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/archive/archive_items.h"
#include "game/archive/atomic_file.h"
#include "tests/game/archive/archive_bytes.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

class AtomicSaveTest : public testing::Test {
protected:
    void SetUp() override {
        _items.coins = 700;
        ASSERT_TRUE(_items.Save(_target));
        // Taken between the save and the changes below, so these bytes hold 700 coins while the
        // record holds 900.
        _oldBytes = test::ReadFileBytes(_target);
        _items.coins = 900;
        _items.chiselType = 4;
    }

    // The record is untouched by the failed save and the old file is intact.
    void ExpectNothingLost() const {
        EXPECT_EQ(_items.coins, 900);
        EXPECT_EQ(_items.chiselType, 4);
        EXPECT_EQ(test::ReadFileBytes(_target), _oldBytes);
    }

    test::TempDir _dir;
    std::filesystem::path _target = _dir.path() / "abdata2";
    ArchiveItems _items;
    std::string _oldBytes;
};

TEST_F(AtomicSaveTest, SuccessfulSaveReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(_items.Save(_target));
    ArchiveItems loaded;
    ASSERT_TRUE(loaded.Load(_target));
    EXPECT_EQ(loaded.coins, 900);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(_target)));
}

TEST_F(AtomicSaveTest, LeftoverTemporaryFromAnInterruptedSaveIsReplaced) {
    test::WriteFileBytes(TemporaryPathFor(_target), "half a record");
    ASSERT_TRUE(_items.Save(_target));
    // A whole items record is 8 header bytes, a flag, two ints and five more ints: 8 + 1 + 8 + 20
    // = 37.
    EXPECT_EQ(test::ReadFileBytes(_target).size(), 37u);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(_target)));
}

TEST_F(AtomicSaveTest, TemporaryThatCannotBeCreatedFailsAndKeepsTheOldFile) {
    // A folder with something in it can be neither opened for writing nor removed as a plain file.
    std::filesystem::create_directories(TemporaryPathFor(_target) / "blocker");
    EXPECT_FALSE(_items.Save(_target));
    ExpectNothingLost();
}

TEST_F(AtomicSaveTest, SymlinkAtTheTemporaryNameIsNotFollowed) {
    const auto elsewhere = _dir.path() / "elsewhere";
    test::WriteFileBytes(elsewhere, "untouched");
    std::filesystem::create_symlink(elsewhere, TemporaryPathFor(_target));
    ASSERT_TRUE(_items.Save(_target));
    EXPECT_EQ(test::ReadFileBytes(elsewhere), "untouched");
    EXPECT_EQ(test::ReadFileBytes(_target).size(), 37u);
}

TEST_F(AtomicSaveTest, TargetThatCannotBeReplacedFailsAndKeepsIt) {
    const auto folderTarget = _dir.path() / "taken";
    std::filesystem::create_directories(folderTarget / "content");
    // A file cannot be renamed over a folder that has content, so the save fails at its last step
    // and must still remove its temporary.
    EXPECT_FALSE(_items.Save(folderTarget));
    EXPECT_TRUE(std::filesystem::exists(folderTarget / "content"));
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(folderTarget)));
    ExpectNothingLost();
}

TEST_F(AtomicSaveTest, MissingFolderFails) {
    EXPECT_FALSE(_items.Save(_dir.path() / "missing" / "abdata2"));
    ExpectNothingLost();
}

// A write that fails half way (the file size limit stands in for a full disk)
// must not damage the old file. Run in a child so the limit stays there.
TEST_F(AtomicSaveTest, WriteErrorHalfWayFailsAndKeepsTheOldFile) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without this the signal would kill the child at the limit; ignored, the write returns an
        // error that Save can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code is 0 when the save fails, as it should. _exit skips destructors, so the
        // child does not clean up objects the parent still uses.
        _exit(_items.Save(_target) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save under a 10-byte file limit must report failure";
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(_target)));
    ExpectNothingLost();
}

}  // namespace
}  // namespace wb
