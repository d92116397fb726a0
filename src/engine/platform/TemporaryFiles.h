#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace engine {

// The temporary files that crash-safe writes make beside their targets, and the sweep that
// removes those a killed writer left behind.
//
// A temporary is named "<target file name>.tmp-<writer's process id>-<8 hex digits>" and its
// writer holds an exclusive lock on it until the rename. The sweep removes one only when the
// process it names is gone and nobody holds its lock: the first test needs no open and covers
// every instance on this machine, the lock covers a writer whose process id is counted in
// another namespace (a sandbox sharing the folder). A reused process id only keeps a
// temporary until a later sweep.
//
// Temporaries of earlier versions carry no process id ("<name>.tmp-<8 hex digits>"); no write
// takes minutes, so those go once they are UNMARKED_STALE_AGE old.
class TemporaryFiles {
public:
    static constexpr std::chrono::minutes UNMARKED_STALE_AGE{10};

    // A fresh temporary name for pTarget, in its folder.
    static std::filesystem::path NameFor(const std::filesystem::path& pTarget);
    // Creates the temporary (never an existing file) and locks it; the descriptor, or -1 with
    // errno set.
    static int Create(const std::filesystem::path& pTemporary);

    // Whether the name is one of the forms above, for pTarget or for any target.
    static bool IsTemporaryOf(const std::filesystem::path& pCandidate, const std::filesystem::path& pTarget);
    static bool IsTemporary(const std::filesystem::path& pCandidate);

    // Removes the abandoned temporaries of every target in pFolder (not its sub-folders), or of
    // pTarget only; returns how many went. Each removal is logged.
    static size_t RemoveAbandonedIn(const std::filesystem::path& pFolder);
    static size_t RemoveAbandonedOf(const std::filesystem::path& pTarget);

private:
    static size_t RemoveAbandoned(const std::filesystem::path& pFolder, const std::filesystem::path* pTarget);
};

}  // namespace engine
