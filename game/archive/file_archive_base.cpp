#include "game/archive/file_archive_base.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "game/archive/atomic_file.h"

namespace wb {

bool FileArchiveBase::Load(const std::filesystem::path& strPath) {
    _OnClear();
    std::error_code error;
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
    if (strPath.empty()) return false;
    std::ostringstream buffer(std::ios::binary);
    ArchiveWriter writer(buffer);
    if (!_OnSave(writer)) {
        _OnClear();
        return false;
    }
    if (!writer.Ok()) return false;
    return ReplaceFileAtomically(strPath, buffer.view());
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
    if (!r.ReadInt32(value) || value != signature) return false;
    return r.ReadInt32(value) && value == version;
}

void FileArchiveBase::_WriteHeader(ArchiveWriter& w, std::int32_t signature, std::int32_t version) {
    w.WriteInt32(signature);
    w.WriteInt32(version);
}

}  // namespace wb
