#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Warning, Error };

// The debug log. Trace lines go to the log file only; warnings and errors also go to standard
// error. Standard output is never written, so the app's trace stays out of a user's terminal.
void Log(std::string_view pMessage);
void LogWarning(std::string_view pMessage);
void LogError(std::string_view pMessage);
void LogAt(LogLevel pLevel, std::string_view pMessage);

struct LogLine {
    LogLevel level;
    std::string message;
};

namespace LogSettings {
// Opens (appends to) the log file; an empty path closes it. Creates the parent folder.
bool SetFile(const std::filesystem::path& pPath);
// Whether warnings and errors are echoed to standard error (on by default).
void SetEchoToStandardError(bool pEcho);
}  // namespace LogSettings

// Records every line written while it lives, for tests. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // True when some line of the given level contains the text.
    bool Contains(std::string_view pText, LogLevel pLevel) const;
    bool Contains(std::string_view pText) const;
    size_t Count(std::string_view pText) const;
    void Clear() { _lines.clear(); }

private:
    friend void LogAt(LogLevel, std::string_view);
    std::vector<LogLine> _lines;
};

}  // namespace engine
