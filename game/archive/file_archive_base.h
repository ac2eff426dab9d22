#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "game/archive/archive_reader.h"
#include "game/archive/archive_writer.h"

namespace wb {

// Base of every save record. A record file is a 32-bit signature, a 32-bit
// version and the record's fields in a fixed order, little-endian, with no
// padding, lengths or trailer; it is rewritten whole on each save.
//
// A concrete record supplies its defaults (_OnClear), and reads (_OnLoad) and
// writes (_OnSave) the signature, the version and its fields in order.
class FileArchiveBase {
public:
    virtual ~FileArchiveBase() = default;

    // Resets the record, then reads it from the file. True only when the file
    // exists and the whole record was read with the right signature and
    // version; extra bytes after the record are ignored. A failed load keeps
    // what _OnClear left plus the fields read before the failure.
    bool Load(const std::filesystem::path& strPath);
    // Reads the record from an open reader; on failure the record is reset
    // with _OnClear.
    bool Load(ArchiveReader& r);

    // Replaces the file at `strPath` with the record. A previous file that
    // still holds a whole record is first kept as "<name>.bak" (written the
    // same atomic way), so one damaged generation never costs the player
    // everything. The old file survives any I/O error or crash (see
    // ReplaceFileAtomically); the record in memory is never reset by an I/O
    // error. False for an empty path, on an I/O error (see LastSaveError), or
    // when _OnSave refuses (the record is then reset).
    bool Save(const std::filesystem::path& strPath);
    // Writes the record to an open writer. False on a stream error or when
    // _OnSave refuses (the record is then reset).
    bool Save(ArchiveWriter& w);

    // Why the last Save(strPath) failed; empty after a successful one.
    const std::error_code& LastSaveError() const { return _lastSaveError; }

    // Each of these resets the record to its defaults; nothing is written.
    void Cleanup() { _OnClear(); }
    void Initialize() { _OnClear(); }
    void Uninitialize() { _OnClear(); }

protected:
    FileArchiveBase() = default;
    FileArchiveBase(const FileArchiveBase&) = default;
    FileArchiveBase& operator=(const FileArchiveBase&) = default;

    // Resets the fields the record lists as cleared; the others keep their value.
    virtual void _OnClear() {}
    // Reads signature, version and fields; false on a mismatch or a failed read.
    virtual bool _OnLoad(ArchiveReader& r) = 0;
    // Writes signature, version and fields.
    virtual bool _OnSave(ArchiveWriter& w) const = 0;

    // Reads the signature and version and checks them against the record's own.
    static bool _ReadHeader(ArchiveReader& r, std::int32_t signature, std::int32_t version);
    static void _WriteHeader(ArchiveWriter& w, std::int32_t signature, std::int32_t version);

private:
    // Whether `bytes` hold a whole record of this kind; the record itself is
    // left as it was.
    bool _IsWholeRecord(std::string_view bytes);
    void _KeepPreviousGeneration(const std::filesystem::path& strPath);

    std::error_code _lastSaveError;
};

}  // namespace wb
