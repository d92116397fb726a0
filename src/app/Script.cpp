/*
 * Turns the text of a script into a list of ScriptCommand. Load reads a file and gives its text to
 * Parse, which takes one line at a time through SplitWords and then ParseCommand. ParseCommand
 * picks the form by the first word and checks the word count before it reads the words by index.
 * The small parsers answer none for bad input and leave the wording of the message to their
 * caller, while Parse adds the file name and line number. Only the form is checked here: whether a
 * target, file or scene exists shows when the command runs.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/platform/Files.h"

namespace figurio {
namespace {

// The limit Load hands to the file reader, one mebibyte.
constexpr size_t MAX_SCRIPT_BYTES = 1024 * 1024;

// The words of a line: bare words split at spaces, and quoted strings with \" \\ \n escapes.
struct Word {
    std::string text;
    // Kept because the quotes themselves are stripped from text. Without it a quoted "540,960",
    // which is a label's text, would look the same as the bare point 540,960.
    bool quoted = false;
};

// Blanks separate words but are not needed after a closing quote: "a"b gives the words a and b,
// whereas a quote that begins inside a bare word is an error. An empty pair of quotes still makes
// a word, with empty text. A '#' has no special meaning at this stage, so it cannot start a
// comment after a command.
engine::Result<std::vector<Word>> SplitWords(std::string_view pLine) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < pLine.size()) {
        const char c = pLine[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Word word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            // Tells the two ways out of the loop apart: a closing quote, or the end of the line.
            bool closed = false;
            while (i < pLine.size()) {
                const char d = pLine[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash as the last character has nothing to escape. Leaving the loop
                    // with closed still false reports it as an unclosed text.
                    if (i >= pLine.size()) {
                        break;
                    }
                    // The character after the backslash is consumed here, so an escaped quote
                    // never reaches the test that ends the text.
                    const char e = pLine[i++];
                    if (e == 'n') {
                        word.text += '\n';
                    } else if (e == '"' || e == '\\') {
                        word.text += e;
                    } else {
                        return engine::MakeError(std::string("unknown escape \\") + e);
                    }
                    continue;
                }
                word.text += d;
            }
            if (!closed) {
                return engine::MakeError("a quoted text is not closed");
            }
        } else {
            while (i < pLine.size() && pLine[i] != ' ' && pLine[i] != '\t') {
                if (pLine[i] == '"') {
                    return engine::MakeError("a quote inside a word");
                }
                word.text += pLine[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The whole text must be used up, so "3s" fails. The finite test is needed because from_chars also
// reads "inf" and "nan" as doubles, and a wait or a point cannot work with those.
std::optional<double> ParseNumber(std::string_view pText) {
    double value = 0;
    const char* end = pText.data() + pText.size();
    auto [stop, error] = std::from_chars(pText.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Zero is a valid count; callers that need at least one test for it themselves. "2.5" stops at the
// dot and is refused, and so is a number too large for an int.
std::optional<int> ParseCount(std::string_view pText) {
    int value = 0;
    const char* end = pText.data() + pText.size();
    auto [stop, error] = std::from_chars(pText.data(), end, value);
    if (error != std::errc() || stop != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first comma: "540,960" gives x 540 and y 960. In "1,2,3" the second part is "2,3",
// which is no number, so the result is none. Negative and fractional values pass, which a drag's
// offset needs.
std::optional<engine::Vector2> ParsePoint(std::string_view pText) {
    const size_t comma = pText.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto x = ParseNumber(pText.substr(0, comma));
    auto y = ParseNumber(pText.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return engine::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}

// Never fails, since a word that is neither quoted nor a point is taken as a path. The order of
// the tests decides: quotes win over the look of the text, and a bare pair of numbers is a point,
// so an object with such a name cannot be reached by path.
ScriptTarget TargetOf(const Word& pWord) {
    ScriptTarget target;
    if (pWord.quoted) {
        target.kind = ScriptTarget::Kind::Text;
        target.value = pWord.text;
    } else if (auto point = ParsePoint(pWord.text)) {
        target.kind = ScriptTarget::Kind::Point;
        target.value = pWord.text;
        target.point = *point;
    } else {
        target.kind = ScriptTarget::Kind::Path;
        target.value = pWord.text;
    }
    return target;
}

std::optional<engine::Key> KeyNamed(std::string_view pName) {
    // Tries each value from Escape to F3, so the lookup depends on the enum's order: a key placed
    // outside that span is unknown to scripts. The name must match exactly, upper and lower case
    // included.
    for (int value = static_cast<int>(engine::Key::Escape); value <= static_cast<int>(engine::Key::F3); ++value) {
        const auto key = static_cast<engine::Key>(value);
        if (engine::KeyName(key) == pName) {
            return key;
        }
    }
    return std::nullopt;
}

// Reads "timeout S" at pWords[pIndex] when present.
engine::Result<double> ParseTimeout(const std::vector<Word>& pWords, size_t pIndex) {
    // Ending right at pIndex means no timeout was written. Callers must make sure beforehand that
    // there are at least pIndex words.
    if (pWords.size() == pIndex) {
        return Script::DEFAULT_TIMEOUT_SECONDS;
    }
    // Exactly two more words may follow, so a missing number and a surplus word are both refused
    // here, before the number is read by index.
    if (pWords.size() != pIndex + 2 || pWords[pIndex].quoted || pWords[pIndex].text != "timeout") {
        return engine::MakeError("expected nothing more, or \"timeout SECONDS\"");
    }
    auto seconds = ParseNumber(pWords[pIndex + 1].text);
    // Zero is refused because it would leave the awaited thing no time to appear.
    if (!seconds || *seconds <= 0) {
        return engine::MakeError("the timeout must be a positive number of seconds");
    }
    return *seconds;
}

// The count includes the command word itself, so "tap TARGET" is 2. pForm is shown in the message
// only and takes no part in the test.
engine::Status ExpectWordCount(const std::vector<Word>& pWords, size_t pCount, std::string_view pForm) {
    if (pWords.size() != pCount) {
        return engine::MakeError("expected \"" + std::string(pForm) + "\"");
    }
    return {};
}

// "expect same A.png B.png [X,Y,W,H] [within N]".
engine::Status ParseSame(const std::vector<Word>& pWords, ScriptCommand& pCommand) {
    constexpr std::string_view FORM = "expected \"expect same A.png B.png [X,Y,W,H] [within N]\"";
    if (pWords.size() < 4) {
        return engine::MakeError(std::string(FORM));
    }
    pCommand.kind = ScriptCommand::Kind::ExpectSame;
    pCommand.text = pWords[2].text;
    pCommand.otherText = pWords[3].text;
    size_t next = 4;
    // Whatever stands after the two pictures and is not "within" has to be the region, so a
    // misspelt "within" is reported as a bad region.
    if (next < pWords.size() && pWords[next].text != "within") {
        int numbers[4] = {};
        // Holds what is still to be read. For "0,10,200,50" the first pass takes 0 and leaves
        // "10,200,50"; the fourth finds no comma, takes 50 whole and leaves nothing.
        std::string_view rest = pWords[next].text;
        for (int& number : numbers) {
            const size_t comma = rest.find(',');
            // With too few numbers rest is already empty here, and an empty text is no count, so
            // "1,2,3" fails on the fourth pass.
            auto value = ParseCount(rest.substr(0, comma));
            if (!value) {
                return engine::MakeError("\"" + pWords[next].text + "\" is not a region X,Y,W,H of whole pixels");
            }
            number = *value;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        // A fifth number leaves something in rest. A width or height of zero is refused because an
        // empty region stands for the whole picture in the comparison, the opposite of what such a
        // line says.
        if (!rest.empty() || numbers[2] == 0 || numbers[3] == 0) {
            return engine::MakeError("\"" + pWords[next].text + "\" is not a region X,Y,W,H of whole pixels");
        }
        pCommand.region = {numbers[0], numbers[1], numbers[2], numbers[3]};
        ++next;
    }
    if (next < pWords.size()) {
        // "within N" must be the last two words, which the size test makes sure of before N is
        // read.
        auto levels = next + 2 == pWords.size() && pWords[next].text == "within" ? ParseCount(pWords[next + 1].text)
                                                                                 : std::nullopt;
        // Colour channels differ by 255 at most, so a higher tolerance could not mean anything
        // more.
        if (!levels || *levels > 255) {
            return engine::MakeError(std::string(FORM));
        }
        pCommand.tolerance = *levels;
    }
    return {};
}

// Needs at least one word. Parse sees to that by skipping blank lines before it splits. Fields a
// command does not use keep their defaults.
engine::Result<ScriptCommand> ParseCommand(const std::vector<Word>& pWords) {
    using Kind = ScriptCommand::Kind;
    ScriptCommand command;
    const std::string& verb = pWords[0].text;
    if (pWords[0].quoted) {
        return engine::MakeError("a line starts with a command, not a quoted text");
    }
    if (verb == "tap") {
        FIGURIO_TRY(ExpectWordCount(pWords, 2, "tap TARGET"));
        command.kind = Kind::Tap;
        command.target = TargetOf(pWords[1]);
    } else if (verb == "drag") {
        // "drag FROM TO" or "drag FROM by DX,DY", either with "frames N".
        const bool by = pWords.size() >= 3 && !pWords[2].quoted && pWords[2].text == "by";
        // Number of words up to the drag's end, and so the index of "frames" if present: "drag A B
        // frames 5" has end 3 and 5 words, "drag A by 0,-300 frames 5" has end 4 and 6 words.
        const size_t end = by ? 4 : 3;
        if (pWords.size() != end && pWords.size() != end + 2) {
            return engine::MakeError("expected \"drag FROM TO [frames N]\" or \"drag FROM by DX,DY [frames N]\"");
        }
        command.kind = Kind::Drag;
        command.target = TargetOf(pWords[1]);
        if (by) {
            // Uses the point parser for a distance; it is added to the start when the drag runs,
            // so "0,-300" drags upwards.
            command.by = ParsePoint(pWords[3].text);
            if (!command.by || pWords[3].quoted) {
                return engine::MakeError("expected \"by DX,DY\" with a distance in pixels");
            }
        } else {
            command.to = TargetOf(pWords[2]);
        }
        command.frames = Script::DEFAULT_DRAG_FRAMES;
        if (pWords.size() == end + 2) {
            auto frames = ParseCount(pWords[end + 1].text);
            // At least one frame is needed because the driver divides by this number to place each
            // move.
            if (pWords[end].text != "frames" || !frames || *frames < 1) {
                return engine::MakeError("expected \"frames N\" with N at least 1 after the drag's end");
            }
            command.frames = *frames;
        }
    } else if (verb == "type") {
        FIGURIO_TRY(ExpectWordCount(pWords, 2, "type \"TEXT\""));
        if (!pWords[1].quoted) {
            return engine::MakeError("the typed text must be quoted");
        }
        command.kind = Kind::Type;
        command.text = pWords[1].text;
    } else if (verb == "key") {
        FIGURIO_TRY(ExpectWordCount(pWords, 2, "key NAME"));
        // Modifiers go before the key's name, joined by '+'.
        std::string_view name = pWords[1].text;
        // "Ctrl+Shift+Tab" loses Ctrl in the first pass and Shift in the second, which leaves Tab
        // for the lookup. A '+' at the very end is not taken as a separator: "Ctrl++" leaves the
        // name "+", and the loop stops there.
        for (size_t plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size();
             plus = name.find('+')) {
            const std::string_view modifier = name.substr(0, plus);
            if (modifier == "Ctrl") {
                command.modifiers.ctrl = true;
            } else if (modifier == "Shift") {
                command.modifiers.shift = true;
            } else if (modifier == "Alt") {
                command.modifiers.alt = true;
            } else {
                return engine::MakeError("unknown modifier \"" + std::string(modifier) + "\" (Ctrl, Shift or Alt)");
            }
            name.remove_prefix(plus + 1);
        }
        auto key = KeyNamed(name);
        if (!key) {
            return engine::MakeError("unknown key \"" + pWords[1].text + "\"");
        }
        command.kind = Kind::Key;
        command.key = *key;
    } else if (verb == "back") {
        FIGURIO_TRY(ExpectWordCount(pWords, 1, "back"));
        command.kind = Kind::Back;
    } else if (verb == "wait") {
        if (pWords.size() < 2) {
            return engine::MakeError("expected \"wait N frames\", \"wait S seconds\", \"wait active TARGET\" or \"wait scene NAME\"");
        }
        const std::string& what = pWords[1].text;
        // The second word chooses between two grammars: "active" and "scene" name a condition and
        // allow a timeout, and anything else has to be an amount followed by a unit.
        if (what == "active" || what == "scene") {
            if (pWords.size() < 3) {
                return engine::MakeError("expected \"wait " + what + " " + (what == "active" ? "TARGET" : "NAME") + "\"");
            }
            FIGURIO_TRY_ASSIGN(timeout, ParseTimeout(pWords, 3));
            command.kind = what == "active" ? Kind::WaitActive : Kind::WaitScene;
            // Both fields are filled for either kind. The driver resolves target for an active
            // wait and compares text for a scene wait.
            command.target = TargetOf(pWords[2]);
            command.text = pWords[2].text;
            command.seconds = timeout;
        } else {
            if (pWords.size() != 3) {
                return engine::MakeError("expected \"wait N frames\" or \"wait S seconds\"");
            }
            const std::string& unit = pWords[2].text;
            if (unit == "frame" || unit == "frames") {
                // "wait 0 frames" is accepted, and the driver then goes on at once.
                auto frames = ParseCount(what);
                if (!frames) {
                    return engine::MakeError("\"" + what + "\" is not a count of frames");
                }
                command.kind = Kind::WaitFrames;
                command.frames = *frames;
            } else if (unit == "s" || unit == "second" || unit == "seconds") {
                auto seconds = ParseNumber(what);
                // Zero is allowed here, unlike in a timeout, because this is a pause and not a
                // deadline.
                if (!seconds || *seconds < 0) {
                    return engine::MakeError("\"" + what + "\" is not a number of seconds");
                }
                command.kind = Kind::WaitSeconds;
                command.seconds = *seconds;
            } else {
                return engine::MakeError("unknown unit \"" + unit + "\" (frames or seconds)");
            }
        }
    } else if (verb == "screenshot") {
        FIGURIO_TRY(ExpectWordCount(pWords, 2, "screenshot FILE.png"));
        command.kind = Kind::Screenshot;
        command.text = pWords[1].text;
    } else if (verb == "dump") {
        if (pWords.size() > 2) {
            return engine::MakeError("expected \"dump\" or \"dump FILE\"");
        }
        command.kind = Kind::Dump;
        // An empty name sends the dump to standard output.
        command.text = pWords.size() == 2 ? pWords[1].text : std::string();
    } else if (verb == "expect") {
        if (pWords.size() < 2) {
            return engine::MakeError("expected \"expect active|inactive|visible|text|scene ...\"");
        }
        const std::string& what = pWords[1].text;
        if (what == "active" || what == "inactive" || what == "visible") {
            FIGURIO_TRY(ExpectWordCount(pWords, 3, "expect " + what + " TARGET"));
            command.kind = what == "active" ? Kind::ExpectActive
                                            : (what == "inactive" ? Kind::ExpectInactive : Kind::ExpectVisible);
            command.target = TargetOf(pWords[2]);
        } else if (what == "text") {
            FIGURIO_TRY(ExpectWordCount(pWords, 4, "expect text PATH \"TEXT\""));
            // Quotes mark which word is which: the object is written bare and the expected text
            // quoted, so swapping them is caught while parsing.
            if (pWords[2].quoted || !pWords[3].quoted) {
                return engine::MakeError("expected \"expect text PATH \\\"TEXT\\\"\" with the text quoted");
            }
            command.kind = Kind::ExpectText;
            command.target = TargetOf(pWords[2]);
            command.text = pWords[3].text;
        } else if (what == "scene") {
            FIGURIO_TRY(ExpectWordCount(pWords, 3, "expect scene NAME"));
            command.kind = Kind::ExpectScene;
            command.text = pWords[2].text;
        } else if (what == "same") {
            FIGURIO_TRY(ParseSame(pWords, command));
        } else {
            return engine::MakeError("unknown expectation \"" + what + "\" (active, inactive, visible, text, scene or same)");
        }
    } else {
        return engine::MakeError("unknown command \"" + verb + "\"");
    }
    return command;
}

}  // namespace

// Wording for failure messages, made to fit after phrases such as "cannot tap". Text and points
// say what they are, and a path stands as written.
std::string ScriptTarget::Describe() const {
    switch (kind) {
        case Kind::Text:
            return "the text \"" + value + "\"";
        case Kind::Point:
            return "the point " + value;
        case Kind::Path:
            return value;
        case Kind::None:
            break;
    }
    return "nothing";
}

engine::Result<Script> Script::Parse(std::string_view pText, std::string_view pFileName) {
    Script script;
    script._fileName = std::string(pFileName);
    int lineNumber = 0;
    size_t start = 0;
    // "<=" gives even an empty text one pass, as a single blank line. The loop ends by the breaks
    // on the line that reaches the end of the text.
    while (start <= pText.size()) {
        size_t end = pText.find('\n', start);
        if (end == std::string_view::npos) {
            end = pText.size();
        }
        std::string_view line = pText.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the one a text editor shows.
        ++lineNumber;
        // Drops the carriage return of Windows line ends, which would otherwise stick to the last
        // word.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            // The last line may be blank or a comment too, and then the loop has to stop here
            // instead of at the bottom.
            if (end == pText.size()) {
                break;
            }
            continue;
        }
        line = line.substr(first);
        // Captures line by reference and runs after the indentation is cut, so messages quote the
        // command without its leading blanks.
        const auto fail = [&](const std::string& pWhy) {
            return engine::MakeError(std::string(pFileName) + ":" + std::to_string(lineNumber) + ": " + pWhy + ": " +
                                     std::string(line));
        };
        auto words = SplitWords(line);
        if (words.IsError()) {
            return fail(words.GetError().message);
        }
        auto command = ParseCommand(*words);
        if (command.IsError()) {
            return fail(command.GetError().message);
        }
        // ParseCommand sees words only, so the position and the source text are added here for the
        // driver's log and failure messages.
        command->line = lineNumber;
        command->source = std::string(line);
        script._commands.push_back(std::move(command).Value());
        if (end == pText.size()) {
            break;
        }
    }
    return script;
}

engine::Result<Script> Script::Load(const std::filesystem::path& pFile) {
    // A read error names the full path, while errors from Parse carry just the file name.
    auto text = engine::Files::ReadAll(pFile, MAX_SCRIPT_BYTES);
    if (text.IsError()) {
        return engine::MakeError("script " + pFile.string() + " not read: " + text.GetError().message);
    }
    return Parse(*text, pFile.filename().string());
}

}  // namespace figurio
