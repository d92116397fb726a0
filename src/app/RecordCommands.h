#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace figurio {

// The command-line face of the saved dolls, for users and scripts:
//   figurio list         saved dolls newest first, one a line: id, name, picture path
//   figurio check FILE   the record read back in canonical form, or why it cannot be read
class RecordCommands {
public:
    // Runs the command named by pArguments[0]; none when it names no record command.
    // Returns the exit status: 0 done, 1 the record cannot be read, 2 wrong usage.
    static std::optional<int> Run(const std::vector<std::string>& pArguments, std::ostream& pOut,
                                  std::ostream& pErr);

    static int List(std::ostream& pOut);
    static int Check(const std::string& pPath, std::ostream& pOut, std::ostream& pErr);

    // A field for a tab-separated line: tabs, line breaks, other control characters and
    // backslashes written as escapes, so that every doll stays on its own line.
    static std::string EscapeField(const std::string& pText);
};

}  // namespace figurio
