#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>

namespace wb {

// Where the save services tell the player and the log what went wrong with
// their files: one line each.
using ArchiveReport = std::function<void(const std::string& line)>;

// Tells of damaged files and failed saves without repeating itself: a save
// that keeps failing is reported once per file, and again only after a save
// of that file has worked in between. Every save is still tried.
class ArchiveProblems {
public:
    explicit ArchiveProblems(ArchiveReport report = nullptr) : _report(std::move(report)) {}

    // Passes one line on (nothing without a report).
    void Say(const std::string& line) const;
    // Records the result of saving `file`; returns `saved`.
    bool SaveResult(const std::filesystem::path& file, bool saved, const std::error_code& why);
    // Whether the last save of `file` failed.
    bool IsFailing(const std::filesystem::path& file) const { return _failing.count(file) != 0; }

private:
    ArchiveReport _report;
    std::set<std::filesystem::path> _failing;
};

// Checks that the data folder can hold the save files, creating it when
// missing; otherwise says why not, naming the folder, and returns false.
// An empty folder means none could be found.
bool CheckDataFolder(const std::filesystem::path& dataFolder, const ArchiveProblems& problems);

}  // namespace wb
