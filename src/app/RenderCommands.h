#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/Doll.h"
#include "engine/core/Result.h"

namespace figurio {

// Doll pictures from the command line, drawn through the editor itself: the editor scene is
// built without a window, the record is loaded into it as the editor loads a saved doll, and
// the picture renderer draws the doll.
//   figurio render RECORD.JSON OUT.png [--size N]   one record
//   figurio export --all DIR [--size N]             every saved doll, DIR/<id>.png
// The picture is RGB, or RGBA when the doll's background is transparent, as the editor saves
// it. The size is 1080 unless given (16 to 4096). A record that cannot be read, or whose face
// names no shipped asset, is reported and skipped; the others still render.
class RenderCommands {
public:
    static constexpr int DEFAULT_SIZE = 1080;
    static constexpr int MIN_SIZE = 16;
    static constexpr int MAX_SIZE = 4096;
    // "from 16 to 4096", for the help and the refusal.
    static std::string SizeRange();

    // Runs the command named by pArguments[0]; none when it names no render command. Exit
    // status: 0 every picture written, 1 some record failed, 2 wrong usage.
    static std::optional<int> Run(const std::vector<std::string>& pArguments, std::ostream& pOut, std::ostream& pErr);

    static int Render(const std::string& pRecordPath, const std::string& pOutput, int pSize, std::ostream& pOut,
                      std::ostream& pErr);
    static int ExportAll(const std::string& pFolder, int pSize, std::ostream& pOut, std::ostream& pErr);

    // Draws one record through the editor scene and writes the PNG.
    static engine::Status RenderRecord(const Doll& pRecord, const std::string& pOutput, int pSize);
};

}  // namespace figurio
