/*
 * Turns file trouble into single report lines and keeps the set of files whose last save failed,
 * so that repeated failures stay quiet. The folder check uses the same reporting channel but
 * leaves that set alone.
 */
#include "game/archive/archive_problems.h"

namespace wb {

void ArchiveProblems::Say(const std::string& line) const {
    if (_report) _report(line);
}

bool ArchiveProblems::SaveResult(const std::filesystem::path& file, bool saved, const std::error_code& why) {
    if (saved) {
        _failing.erase(file);
        return true;
    }
    // insert reports true just for a file not yet in the set. Fail, fail, success, fail therefore
    // gives two lines, for the first and the last failure.
    if (_failing.insert(file).second) {
        const std::string reason = why ? why.message() : std::string("unknown error");
        Say("cannot save " + file.string() + ": " + reason + "; progress since the last save is not stored");
    }
    return false;
}

bool CheckDataFolder(const std::filesystem::path& dataFolder, const ArchiveProblems& problems) {
    if (dataFolder.empty()) {
        problems.Say(
            "no data folder: none was given, and with XDG_DATA_HOME and HOME unset neither "
            "$XDG_DATA_HOME/workbench nor ~/.local/share/workbench can be found; nothing will be saved "
            "(give one with --data-dir or WORKBENCH_DATA_DIR)");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    // The folder is judged by what exists now, not by the result of create_directories, which also
    // returns false when the folder was already there.
    if (std::filesystem::is_directory(dataFolder, error)) return true;
    const std::string reason = std::filesystem::exists(dataFolder)
                                   ? std::string("it is not a folder")
                                   : (error ? error.message() : "it cannot be made");
    problems.Say("data folder " + dataFolder.string() + " cannot be used: " + reason +
                 "; nothing will be saved");
    return false;
}

}  // namespace wb
