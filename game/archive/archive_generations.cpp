/*
 * Picks which copy of a save file fills a record. The main file is tried first, then the backup;
 * whether the main file is present and whether the backup loaded together decide the outcome. The
 * record is not saved here: that is left to the caller.
 */
#include "game/archive/archive_generations.h"

#include <system_error>

#include "game/archive/file_archive_base.h"

namespace wb {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    // += appends without a separator, so "abdata2" becomes "abdata2.bak"; /= would name a child
    // path instead.
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Moves the damaged file aside; the newest damaged one is the one kept.
// Returns the reason when it cannot.
std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    // Clears an older copy first, even a directory, which could block the rename. Its error is
    // dropped because the rename decides the result.
    std::filesystem::remove_all(aside, error);
    error.clear();
    std::filesystem::rename(file, aside, error);
    return error;
}

}  // namespace

std::filesystem::path BackupPathFor(const std::filesystem::path& file) {
    return WithSuffix(file, ".bak");
}

std::filesystem::path DamagedPathFor(const std::filesystem::path& file) {
    return WithSuffix(file, ".damaged");
}

ArchiveRecovery LoadWithRecovery(FileArchiveBase& record, const std::filesystem::path& file) {
    using Outcome = ArchiveRecovery::Outcome;
    if (file.empty()) return {Outcome::Missing, {}};
    if (record.Load(file)) return {Outcome::Loaded, {}};

    std::error_code error;
    // Links are not followed, so a dangling link, or a path whose status cannot be read, counts as
    // damaged rather than missing.
    const bool damaged =
        std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
    const std::filesystem::path backup = BackupPathFor(file);
    const bool restored = std::filesystem::exists(backup, error) && record.Load(backup);
    if (!restored && !damaged) {
        // A backup that exists but failed to load may have changed the record, so loading the
        // missing file again makes that failure decide its contents.
        record.Load(file);
        return {Outcome::Missing, {}};
    }

    std::string kept;
    if (damaged) {
        const std::filesystem::path aside = DamagedPathFor(file);
        if (const std::error_code moved = MoveAside(file, aside)) {
            kept = " (it could not be kept aside: " + moved.message() + ")";
        } else {
            kept = " (the damaged file is kept as " + aside.string() + ")";
        }
    }
    if (restored) {
        const std::string what = damaged ? "is damaged" : "is missing";
        return {Outcome::RestoredFromBackup, "save file " + file.string() + " " + what +
                                                 ": restored the previous copy " + backup.string() + kept};
    }
    // The failed load of the damaged file decides what the record holds, as
    // for any failed load; reread it from where it now lies.
    record.Load(std::filesystem::exists(DamagedPathFor(file), error) ? DamagedPathFor(file) : file);
    return {Outcome::Damaged, "save file " + file.string() +
                                  " is damaged and has no readable copy: it starts again "
                                  "from the defaults" +
                                  kept};
}

}  // namespace wb
