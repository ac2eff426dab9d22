#include "game/archive/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace wb {

namespace {

// Owns a POSIX file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Closes now and reports whether the close succeeded (it can report a
    // delayed write error).
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return false;
    // Some file systems cannot sync a folder; the rename is then as durable as
    // that file system makes it.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return false;
    return dir.Close();
}

// Writes and flushes the temporary file; false on any error.
bool WriteTemporary(const std::filesystem::path& temporary, std::string_view bytes) {
    // A leftover from an interrupted save (or anything planted under that name)
    // is removed first; O_EXCL | O_NOFOLLOW then guarantee a fresh regular file.
    ::unlink(temporary.c_str());
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.valid()) return false;
    if (!WriteAll(file.get(), bytes)) return false;
    if (::fsync(file.get()) != 0) return false;
    return file.Close();
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           std::error_code* error) {
    const auto fail = [error](int code) {
        if (error) *error = std::error_code(code, std::generic_category());
        return false;
    };
    if (error) error->clear();
    if (target.empty() || !target.has_filename()) return fail(EINVAL);
    const std::filesystem::path temporary = TemporaryPathFor(target);
    if (!WriteTemporary(temporary, bytes) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno != 0 ? errno : EIO;
        ::unlink(temporary.c_str());
        return fail(code);
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (!SyncFolder(folder)) return fail(errno != 0 ? errno : EIO);
    return true;
}

}  // namespace wb
