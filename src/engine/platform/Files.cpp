#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/platform/FileCreationTime.h"
#include "engine/platform/TemporaryFiles.h"

namespace engine {
namespace {

Error SystemError(std::string_view pWhat, const std::filesystem::path& pPath, int pErrno) {
    return MakeError(std::string(pWhat) + " " + pPath.string() + ": " + std::strerror(pErrno));
}

// Writes every byte, retrying short writes and interruptions.
bool WriteAllBytes(int pFd, std::string_view pBytes) {
    size_t done = 0;
    while (done < pBytes.size()) {
        const ssize_t wrote = write(pFd, pBytes.data() + done, pBytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

Status Files::WriteAtomically(const std::filesystem::path& pPath, std::string_view pBytes, AtomicWriteOptions pOptions) {
    const std::filesystem::path folder =
        pPath.has_parent_path() ? pPath.parent_path() : std::filesystem::path(".");
    const std::filesystem::path temporary = TemporaryFiles::NameFor(pPath);

    const int fd = TemporaryFiles::Create(temporary);
    if (fd < 0) {
        return SystemError("Cannot create", temporary, errno);
    }
    if (pOptions.keepCreationTime) {
        // A first write needs no stamp: its own birth is its creation. Without attributes the
        // file times stand in, and a re-written file counts as new.
        if (const std::optional<int64_t> created = FileCreationTime::Read(pPath)) {
            (void)FileCreationTime::Write(fd, *created);
        }
    }
    if (!WriteAllBytes(fd, pBytes) || fsync(fd) != 0) {
        const int saved = errno;
        close(fd);
        unlink(temporary.c_str());
        return SystemError("Cannot write", temporary, saved);
    }
    // The temporary's lock must outlive the close, whose error is checked, up to the rename;
    // a second descriptor of the same open file keeps it.
    const int lockFd = dup(fd);
    const auto release = [lockFd] {
        if (lockFd >= 0) {
            close(lockFd);
        }
    };
    if (close(fd) != 0) {
        const int saved = errno;
        unlink(temporary.c_str());
        release();
        return SystemError("Cannot write", temporary, saved);
    }
    if (rename(temporary.c_str(), pPath.c_str()) != 0) {
        const int saved = errno;
        unlink(temporary.c_str());
        release();
        return SystemError("Cannot replace", pPath, saved);
    }
    release();
    // The rename is durable only once the folder entry itself reaches the disk.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return {};
}

Result<std::string> Files::ReadAll(const std::filesystem::path& pPath, size_t pMaxBytes) {
    // Opening a FIFO blocks until a writer comes, and opening a device can have effects of its
    // own (a modem line, a tape), so the type is checked before the file is opened at all.
    struct stat named {};
    if (stat(pPath.c_str(), &named) != 0) {
        return SystemError("Cannot open", pPath, errno);
    }
    if (!S_ISREG(named.st_mode)) {
        return MakeError("Not a file: " + pPath.string());
    }
    // The name may be pointed at a FIFO between the check and the open; without blocking, that
    // open returns at once and the second check below refuses what it opened.
    const int fd = open(pPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return SystemError("Cannot open", pPath, errno);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int saved = errno;
        close(fd);
        return SystemError("Cannot read", pPath, saved);
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return MakeError("Not a file: " + pPath.string());
    }
    if (static_cast<uint64_t>(info.st_size) > pMaxBytes) {
        close(fd);
        return MakeError("File " + pPath.string() + " is larger than " + std::to_string(pMaxBytes) +
                         " bytes");
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // The file may grow while it is read; anything past the size seen first is not read.
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int saved = errno;
            close(fd);
            return SystemError("Cannot read", pPath, saved);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace engine
