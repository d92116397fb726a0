/*
 * Sends each message, under one mutex, to an optional file, to standard error and to the live
 * captures. Logging and settings share a single state object, which captures join on construction
 * and leave on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::vector<LogCapture*> captures;
};

// Built on the first call, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelPrefix(LogLevel pLevel) {
    switch (pLevel) {
        case LogLevel::Trace: return "";
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
    }
    return "";
}

}  // namespace

void LogAt(LogLevel pLevel, std::string_view pMessage) {
    LogState& state = State();
    // The mutex is not recursive, so nothing called while it is held may log.
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) {
        state.file << LevelPrefix(pLevel) << pMessage << '\n';
        // Flushing per line keeps the lines already written if the process crashes.
        state.file.flush();
    }
    if (pLevel != LogLevel::Trace && state.echo) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", LevelPrefix(pLevel), static_cast<int>(pMessage.size()),
                     pMessage.data());
    }
    // Captures get the text without its prefix, whatever the file and echo settings.
    for (LogCapture* capture : state.captures) {
        capture->_lines.push_back(LogLine{pLevel, std::string(pMessage)});
    }
}

void Log(std::string_view pMessage) { LogAt(LogLevel::Trace, pMessage); }
void LogWarning(std::string_view pMessage) { LogAt(LogLevel::Warning, pMessage); }
void LogError(std::string_view pMessage) { LogAt(LogLevel::Error, pMessage); }

namespace LogSettings {

bool SetFile(const std::filesystem::path& pPath) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    if (state.file.is_open()) {
        state.file.close();
    }
    if (pPath.empty()) {
        return true;
    }
    // A bare file name has an empty parent path; errors here are dropped because the open below
    // decides the result.
    std::error_code ignored;
    std::filesystem::create_directories(pPath.parent_path(), ignored);
    state.file.open(pPath, std::ios::app);
    return state.file.is_open();
}

void SetEchoToStandardError(bool pEcho) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = pEcho;
}

}  // namespace LogSettings

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

bool LogCapture::Contains(std::string_view pText, LogLevel pLevel) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.level == pLevel && line.message.find(pText) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view pText) const { return Count(pText) > 0; }

// Counts lines, not occurrences: "aa" counts once for "a". An empty text matches every line.
size_t LogCapture::Count(std::string_view pText) const {
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.message.find(pText) != std::string::npos;
    }));
}

}  // namespace engine
