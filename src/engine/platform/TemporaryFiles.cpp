/*
 * Names, creates and sweeps the temporary files of crash-safe writes. A writer calls NameFor and
 * then Create, and the name and the lock together tell a later sweep whether that writer may still
 * be at work. The sweep goes through RemoveAbandoned, which picks candidates by name with WriterOf
 * and leaves the decision on each to RemoveIfAbandoned. NameFor and ParseSuffix must agree on the
 * form of the name, or leftovers are no longer recognised.
 */
#include "engine/platform/TemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Guid.h"

namespace engine {
namespace {

constexpr std::string_view MARK = ".tmp-";
// Used both to make names and to recognise them; a new length would leave temporaries of the old
// length unswept.
constexpr size_t RANDOM_LENGTH = 8;

// What the part after the mark says about the writer: a process id, or none for the
// unmarked form of earlier versions.
struct Writer {
    std::optional<pid_t> pid;
};

bool IsLowerHex(std::string_view pText) {
    if (pText.size() != RANDOM_LENGTH) {
        return false;
    }
    for (const char c : pText) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// "1a2b3c4d" gives a writer without an id and "4711-1a2b3c4d" gives process 4711. "04711-1a2b3c4d"
// is refused, since std::to_string writes no leading zero.
std::optional<Writer> ParseSuffix(std::string_view pSuffix) {
    if (IsLowerHex(pSuffix)) {
        return Writer{};
    }
    const size_t dash = pSuffix.find('-');
    if (dash == std::string_view::npos || dash == 0 || !IsLowerHex(pSuffix.substr(dash + 1))) {
        return std::nullopt;
    }
    const std::string_view digits = pSuffix.substr(0, dash);
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Zero and negative ids address process groups, never one writer.
    if (error != std::errc{} || end != digits.data() + digits.size() || value <= 0 || digits.front() == '0') {
        return std::nullopt;
    }
    return Writer{static_cast<pid_t>(value)};
}

// The writer of a temporary named pName, when it is one.
std::optional<Writer> WriterOf(const std::string& pName, const std::filesystem::path* pTarget) {
    if (pTarget != nullptr) {
        const std::string prefix = pTarget->filename().string() + std::string(MARK);
        if (pName.size() <= prefix.size() || !pName.starts_with(prefix)) {
            return std::nullopt;
        }
        return ParseSuffix(std::string_view(pName).substr(prefix.size()));
    }
    // The last mark counts, because a target's own name may contain one: in
    // "a.tmp-b.tmp-4711-1a2b3c4d" the target is "a.tmp-b". A mark at the very start leaves no
    // target name and is refused.
    const size_t mark = pName.rfind(MARK);
    if (mark == std::string::npos || mark == 0) {
        return std::nullopt;
    }
    return ParseSuffix(std::string_view(pName).substr(mark + MARK.size()));
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM means that it exists
// but may not be signalled by this user, so it counts as running.
bool ProcessIsRunning(pid_t pPid) { return kill(pPid, 0) == 0 || errno == EPERM; }

// No running writer may own it: its process is gone (or, unmarked, it is old) and it is a
// plain file nobody holds locked. Removes it while holding the lock.
bool RemoveIfAbandoned(const std::filesystem::path& pPath, const Writer& pWriter) {
    struct stat info {};
    // lstat does not follow symbolic links, so a link with a matching name is left alone.
    if (lstat(pPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    if (pWriter.pid) {
        if (ProcessIsRunning(*pWriter.pid)) {
            return false;
        }
    } else {
        const auto modified = std::chrono::system_clock::time_point(
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec));
        if (std::chrono::system_clock::now() - modified < TemporaryFiles::UNMARKED_STALE_AGE) {
            return false;
        }
    }
    // The path may have changed since lstat: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the
    // open from hanging on a FIFO.
    const int fd = open(pPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool removed = false;
    // A lock held elsewhere makes this fail at once, and the file stays for a later sweep.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        removed = unlink(pPath.c_str()) == 0;
    }
    close(fd);
    return removed;
}

}  // namespace

std::filesystem::path TemporaryFiles::NameFor(const std::filesystem::path& pTarget) {
    std::filesystem::path temporary = pTarget;
    // For "save.dat" this gives a name like "save.dat.tmp-4711-1a2b3c4d". The sweep accepts only
    // lower-case hexadecimal digits at the end, so the start of the Guid text has to consist of
    // them.
    temporary += std::string(MARK) + std::to_string(getpid()) + "-" + Guid::NewGuid().substr(0, RANDOM_LENGTH);
    return temporary;
}

int TemporaryFiles::Create(const std::filesystem::path& pTemporary) {
    // O_EXCL makes the call fail when the name is already taken. The lock lasts only while the
    // descriptor is open, so the caller has to keep it open until the rename.
    const int fd = open(pTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // Never waits: only a sweep that found the writer gone takes this lock.
        (void)flock(fd, LOCK_EX | LOCK_NB);
    }
    return fd;
}

bool TemporaryFiles::IsTemporaryOf(const std::filesystem::path& pCandidate, const std::filesystem::path& pTarget) {
    return WriterOf(pCandidate.filename().string(), &pTarget).has_value();
}

bool TemporaryFiles::IsTemporary(const std::filesystem::path& pCandidate) {
    return WriterOf(pCandidate.filename().string(), nullptr).has_value();
}

size_t TemporaryFiles::RemoveAbandonedIn(const std::filesystem::path& pFolder) { return RemoveAbandoned(pFolder, nullptr); }

size_t TemporaryFiles::RemoveAbandonedOf(const std::filesystem::path& pTarget) {
    // A bare file name has an empty parent path, which cannot be listed as a folder.
    const std::filesystem::path folder = pTarget.has_parent_path() ? pTarget.parent_path() : std::filesystem::path(".");
    return RemoveAbandoned(folder, &pTarget);
}

size_t TemporaryFiles::RemoveAbandoned(const std::filesystem::path& pFolder, const std::filesystem::path* pTarget) {
    // Candidates are gathered before the first removal, since it is unspecified whether a
    // directory iterator notices changes made during the walk.
    std::vector<std::pair<std::filesystem::path, Writer>> candidates;
    std::error_code error;
    // An error ends the walk without being reported: a folder that cannot be opened gives 0, and
    // candidates found before a later error are still examined.
    for (std::filesystem::directory_iterator it(pFolder, error), end; !error && it != end; it.increment(error)) {
        if (std::optional<Writer> writer = WriterOf(it->path().filename().string(), pTarget)) {
            candidates.emplace_back(it->path(), *writer);
        }
    }
    size_t removed = 0;
    for (const auto& [path, writer] : candidates) {
        if (RemoveIfAbandoned(path, writer)) {
            Log("Removed a stale temporary file " + path.string());
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
