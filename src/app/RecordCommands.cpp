/*
 * Prints saved dolls as tab-separated lines and reads a single record back as JSON. Run checks the
 * first argument and the argument count, then passes on to List or Check, which each open their
 * own FileManager. Results go to one stream and errors and usage lines to the other, so a script
 * can read the results alone.
 */
#include "app/RecordCommands.h"

#include <cstdio>
#include <ostream>

#include "data/FileManager.h"

namespace figurio {

std::string RecordCommands::EscapeField(const std::string& pText) {
    std::string out;
    out.reserve(pText.size());
    for (const char c : pText) {
        switch (c) {
            // The backslash is doubled so that a real tab, written as \t, differs from a backslash
            // followed by the letter t, written as \\t.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as
                // below 0x20; the cast makes it 195, so it passes unchanged. Byte 0x1B becomes
                // \x1B, four characters and a terminator, within the eight reserved.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

int RecordCommands::List(std::ostream& pOut) {
    FileManager files;
    for (const FileManager::StoredDoll& stored : files.LoadAllDolls()) {
        pOut << EscapeField(stored.doll.Id()) << '\t' << EscapeField(stored.doll.DollName()) << '\t'
             << EscapeField(stored.doll.Picture()) << '\n';
    }
    return 0;
}

int RecordCommands::Check(const std::string& pPath, std::ostream& pOut, std::ostream& pErr) {
    FileManager files;
    auto doll = files.LoadDoll(pPath);
    if (doll.IsError()) {
        pErr << "figurio: cannot read the doll record: " << doll.GetError().message << '\n';
        return 1;
    }
    pOut << doll->ToJson() << '\n';
    return 0;
}

std::optional<int> RecordCommands::Run(const std::vector<std::string>& pArguments, std::ostream& pOut,
                                       std::ostream& pErr) {
    if (pArguments.empty()) {
        return std::nullopt;
    }
    if (pArguments[0] == "list") {
        // The size includes the command word itself, so "list" alone is 1 and "check FILE" is 2.
        if (pArguments.size() != 1) {
            pErr << "usage: figurio list\n";
            return 2;
        }
        return List(pOut);
    }
    if (pArguments[0] == "check") {
        if (pArguments.size() != 2) {
            pErr << "usage: figurio check FILE\n";
            return 2;
        }
        return Check(pArguments[1], pOut, pErr);
    }
    return std::nullopt;
}

}  // namespace figurio
