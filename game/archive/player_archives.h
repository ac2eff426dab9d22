#pragma once

#include <filesystem>

#include "game/archive/archive_items.h"
#include "game/archive/archive_option.h"
#include "game/archive/archive_problems.h"
#include "game/archive/archive_status.h"

namespace wb {

// The player's three save records and their files in the data folder: the
// logic of the archive service, free of any engine type.
//
// Initialize loads the three files once. A damaged file is restored from its
// previous copy ("<name>.bak") when that one is whole, else replaced by the
// record's defaults (a new balance is 100 coins); either way it is kept as
// "<name>.damaged" and reported once. Callers change a record through
// Items(), Option() or Status() and then call the matching save; a save that
// fails is reported once per file and tried again by the next save.
class PlayerArchives {
public:
    // `dataFolder` is the application's private data folder. An empty folder is
    // rejected: the records then live in memory only and every save does nothing.
    // `report` hears of damaged files and failed saves. `now` dates a new
    // settings record (its first installation).
    explicit PlayerArchives(std::filesystem::path dataFolder, ArchiveReport report = nullptr,
                            ArchiveDate now = ArchiveDate::UtcNow());

    // Builds the three paths, creates the data folder when missing, and loads
    // the records (writing defaults back for any that fails to load). Returns
    // false when the data folder was rejected.
    bool Initialize();

    // Each saves its record when Initialize has set the paths; false when not
    // saved (no path yet, or an I/O error, which leaves the old file).
    bool SaveArchiveItems();
    bool SaveArchiveOption();
    bool SaveArchiveStatus();

    ArchiveItems& Items() { return _archiveItems; }
    const ArchiveItems& Items() const { return _archiveItems; }
    ArchiveOption& Option() { return _archiveOption; }
    const ArchiveOption& Option() const { return _archiveOption; }
    ArchiveStatus& Status() { return _archiveStatus; }
    const ArchiveStatus& Status() const { return _archiveStatus; }

    const std::filesystem::path& PathArchiveItems() const { return _pathArchiveItems; }
    const std::filesystem::path& PathArchiveOption() const { return _pathArchiveOption; }
    const std::filesystem::path& PathArchiveStatus() const { return _pathArchiveStatus; }

private:
    bool _Save(FileArchiveBase& record, const std::filesystem::path& path);

    std::filesystem::path _dataFolder;
    ArchiveProblems _problems;
    std::filesystem::path _pathArchiveItems;
    std::filesystem::path _pathArchiveOption;
    std::filesystem::path _pathArchiveStatus;
    ArchiveItems _archiveItems;
    ArchiveOption _archiveOption;
    ArchiveStatus _archiveStatus;
};

}  // namespace wb
