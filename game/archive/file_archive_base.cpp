/*
 * Moves a record between memory and its file through the virtual _OnLoad and _OnSave. Saving to a
 * path builds the whole record in memory first, then copies the file already there to its backup,
 * and only then replaces that file, so a refused or failed serialization never touches the disk.
 * The overloads that take an open reader or writer skip these file steps and leave _lastSaveError
 * alone.
 */
#include "game/archive/file_archive_base.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "game/archive/archive_generations.h"
#include "game/archive/atomic_file.h"

namespace wb {

bool FileArchiveBase::Load(const std::filesystem::path& strPath) {
    _OnClear();
    std::error_code error;
    // The error_code overload turns a missing or unreachable path into false instead of an
    // exception.
    if (strPath.empty() || !std::filesystem::is_regular_file(strPath, error)) return false;
    std::ifstream file(strPath, std::ios::binary);
    if (!file) return false;
    ArchiveReader reader(file);
    return _OnLoad(reader) && !reader.Failed();
}

bool FileArchiveBase::Load(ArchiveReader& r) {
    if (_OnLoad(r) && !r.Failed()) return true;
    _OnClear();
    return false;
}

bool FileArchiveBase::Save(const std::filesystem::path& strPath) {
    _lastSaveError.clear();
    if (strPath.empty()) {
        _lastSaveError = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    std::ostringstream buffer(std::ios::binary);
    ArchiveWriter writer(buffer);
    if (!_OnSave(writer)) {
        _OnClear();
        _lastSaveError = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    if (!writer.Ok()) {
        _lastSaveError = std::make_error_code(std::errc::io_error);
        return false;
    }
    // The copy has to be made now, while the old bytes are still at strPath.
    _KeepPreviousGeneration(strPath);
    return ReplaceFileAtomically(strPath, buffer.view(), &_lastSaveError);
}

void FileArchiveBase::_KeepPreviousGeneration(const std::filesystem::path& strPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(strPath, error)) return;
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream previous(std::ios::binary);
    // Inserting a stream buffer that yields no characters sets failbit, so an empty or unopened
    // file returns here and the existing backup stays.
    if (!(previous << file.rdbuf())) return;
    // A previous file that is no whole record must not replace a good copy.
    if (!_IsWholeRecord(previous.view())) return;
    // Failing to keep the copy does not stop the save itself.
    ReplaceFileAtomically(BackupPathFor(strPath), previous.view());
}

bool FileArchiveBase::_IsWholeRecord(std::string_view bytes) {
    // The candidate is loaded into this same record, so its current fields are serialized first
    // and read back at the end, whether or not the candidate was whole.
    std::ostringstream current(std::ios::binary);
    ArchiveWriter keep(current);
    if (!_OnSave(keep) || !keep.Ok()) return false;
    std::istringstream candidate{std::string(bytes), std::ios::binary};
    ArchiveReader reader(candidate);
    const bool whole = _OnLoad(reader) && !reader.Failed();
    // Every field is written, so reading the record back restores it exactly.
    std::istringstream back{current.str(), std::ios::binary};
    ArchiveReader restore(back);
    _OnLoad(restore);
    return whole;
}

bool FileArchiveBase::Save(ArchiveWriter& w) {
    if (!_OnSave(w)) {
        _OnClear();
        return false;
    }
    return w.Ok();
}

bool FileArchiveBase::_ReadHeader(ArchiveReader& r, std::int32_t signature, std::int32_t version) {
    std::int32_t value = 0;
    // The short circuit stops at a wrong signature, before the version is read.
    if (!r.ReadInt32(value) || value != signature) return false;
    return r.ReadInt32(value) && value == version;
}

void FileArchiveBase::_WriteHeader(ArchiveWriter& w, std::int32_t signature, std::int32_t version) {
    w.WriteInt32(signature);
    w.WriteInt32(version);
}

}  // namespace wb
