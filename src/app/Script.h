#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/platform/InputEvent.h"

namespace figurio {

// What a script command acts on: an object by its path from a scene root
// ("ListCanvas/NewDollButton"), the label showing a text ("New doll"), or a point of the
// frame in pixels from its top-left corner (540,960), as a screenshot shows it.
struct ScriptTarget {
    enum class Kind { None, Path, Text, Point };
    Kind kind = Kind::None;
    std::string value;
    engine::Vector2 point;

    std::string Describe() const;
};

// One line of a script. See docs/scripts.md for the language.
struct ScriptCommand {
    enum class Kind {
        Tap,
        Drag,
        Type,
        Key,
        Back,
        WaitFrames,
        WaitSeconds,
        WaitActive,
        WaitScene,
        Screenshot,
        Dump,
        ExpectActive,
        ExpectInactive,
        ExpectText,
        ExpectScene,
        ExpectVisible,
        ExpectSame,
    };

    Kind kind = Kind::Back;
    int line = 0;
    // The line as written, for messages.
    std::string source;
    ScriptTarget target;
    ScriptTarget to;
    // A drag "by DX,DY": the end is the start moved by this many frame pixels (y down).
    std::optional<engine::Vector2> by;
    // Typed text, expected text, a file name or a scene name.
    std::string text;
    // The second picture of a comparison, the part of both compared (all when empty) and the
    // levels a channel may differ by.
    std::string otherText;
    engine::RectInt region;
    int tolerance = 0;
    int frames = 0;
    double seconds = 0;
    engine::Key key = engine::Key::Other;
    // Held with the key: "key Ctrl+S", "key Shift+Tab".
    engine::KeyModifiers modifiers;
};

// A parsed script: commands in order. Blank lines and lines starting with '#' are skipped.
class Script {
public:
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10;
    static constexpr int DEFAULT_DRAG_FRAMES = 10;

    // The first bad line fails the whole script, with its number and text in the message
    // ("home.script:4: unknown command \"tapp\": tapp NewDoll").
    static engine::Result<Script> Parse(std::string_view pText, std::string_view pFileName);
    static engine::Result<Script> Load(const std::filesystem::path& pFile);

    const std::vector<ScriptCommand>& Commands() const { return _commands; }
    const std::string& FileName() const { return _fileName; }

private:
    std::string _fileName;
    std::vector<ScriptCommand> _commands;
};

}  // namespace figurio
