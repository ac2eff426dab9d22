#pragma once

#include <filesystem>
#include <string>

namespace wb {

class FileArchiveBase;

// "<name>.bak": the previous generation of a save file, kept by every save.
std::filesystem::path BackupPathFor(const std::filesystem::path& file);
// "<name>.damaged": a damaged save file moved aside before it is replaced.
std::filesystem::path DamagedPathFor(const std::filesystem::path& file);

// What LoadWithRecovery found.
struct ArchiveRecovery {
    enum class Outcome {
        Loaded,              // the file held a whole record
        Missing,             // no file and no copy: a new player
        RestoredFromBackup,  // the file was damaged or missing; "<name>.bak" was loaded
        Damaged,             // the file was damaged and no copy could be read
    };
    Outcome outcome = Outcome::Missing;
    // One line for the player and the log when something was damaged or
    // restored; empty otherwise.
    std::string message;

    // Whether the record now in memory must be saved over the file.
    bool needsSave() const { return outcome != Outcome::Loaded; }
};

// Loads `record` from `file`; when that fails, from its backup. A damaged
// file (one that exists but holds no whole record) is moved aside as
// "<name>.damaged", replacing an older one, so the caller's save that
// follows cannot destroy the only evidence. Without a readable copy the
// record holds what the failed load of `file` left, as after any failed
// load, and the caller applies its own defaults.
ArchiveRecovery LoadWithRecovery(FileArchiveBase& record, const std::filesystem::path& file);

}  // namespace wb
