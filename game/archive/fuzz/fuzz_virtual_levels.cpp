// Drives the level order with arbitrary stored progress: whatever the two
// files hold, the level to play must be a template that exists.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/archive/level_template_count.h"
#include "game/archive/virtual_levels.h"
#include "game/frame/define.h"

namespace {

const std::filesystem::path& ScratchFolder() {
    // The initializer runs once per process, so later inputs reuse the same folder.
    static const std::filesystem::path folder = [] {
        // Every step saves with fsync; a memory file system keeps that cheap.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "wb_fuzz_levels_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchFolder(), error);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Five bytes choose the setup and the rest is split between the two files. An input of 25
    // bytes with data[4] = 8 gives 8 status bytes and 12 order bytes.
    if (size < 5) return 0;
    // The remainders keep a run small: 0 to 39 levels, 0 to 4 bonus levels and, as the loop
    // includes its upper bound, 1 to 64 rounds.
    const std::int32_t levelCount = data[0] % 40;
    const std::int32_t bonusCount = data[1] % 5;
    const bool useBonus = (data[2] & 1) != 0;
    const int rounds = data[3] % 64;
    // Capping at size - 5 keeps the order pointer and its size within the input.
    const std::size_t statusSize = std::min<std::size_t>(data[4], size - 5);
    const std::uint8_t* status = data + 5;
    const std::uint8_t* order = status + statusSize;
    const std::size_t orderSize = size - 5 - statusSize;

    const std::filesystem::path& folder = ScratchFolder();
    // Each input starts alone: no copies or damaged files left by the one before.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
    WriteFile(folder / std::string(wb::VirtualLevels::FILENAME_VIRTUAL_LEVEL_STATUS), status, statusSize);
    WriteFile(folder / std::string(wb::VirtualLevels::FILENAME_VIRTUAL_LEVEL_ORDER), order, orderSize);

    // Plays the part of the template library: only numbers from 1 up to the chosen counts exist.
    const auto exists = [&](const std::string& path) {
        for (std::int32_t n = 1; n <= levelCount; ++n) {
            if (path == wb::LevelResourcePath(wb::Define::FolderNameLevel, n)) return true;
        }
        for (std::int32_t n = 1; n <= bonusCount; ++n) {
            if (path == wb::LevelResourcePath(wb::Define::FolderNameBonusLevel, n)) return true;
        }
        return false;
    };
    wb::VirtualLevels::Settings settings;
    settings._UseBonusLevel = useBonus;
    // Seeding from the input makes a failing run repeatable; the lowest bit of the same byte also
    // sets useBonus.
    wb::RandomGenerator random(data[2]);
    wb::VirtualLevels levels(folder, exists, settings, random);
    levels.Initialize();

    for (int round = 0; round <= rounds; ++round) {
        const std::string path = levels.GetPathOfCurrentPlayingLevel();
        // An empty path passes this check, and the next one rejects it when there is at least one
        // ordinary level.
        if (!path.empty() && !exists(path)) std::abort();
        if (levelCount > 0 && path.empty()) std::abort();
        if (levels.GetRealLevelIndexForIndexInOrder(-1) != -1) std::abort();
        // The index stays between 4 and size - 1, and the divisor is at least 1 because size is at
        // least 5. With size 7 the rounds read bytes 4, 5, 6, 4 and so on.
        if ((data[(round % (size - 4)) + 4] & 1) != 0) levels.NotifyCurrentLevelCleared();
        // Moves on whether or not the level was cleared, so both paths are exercised.
        levels.MoveToNextVirtualLevel();
    }
    return 0;
}
