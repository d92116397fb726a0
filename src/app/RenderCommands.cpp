/*
 * Turns doll records into PNG files by running the editor scene without a window and letting its
 * own capture code draw. Run parses the arguments and hands over to Render for one record or to
 * ExportAll for the stored ones; both load through FileManager and pass the doll to RenderRecord.
 * The record reaches the scene through the shared EditorHost, so RenderRecord sets that host up
 * and clears it again around each picture. Failures come back as engine::Status and end as a
 * message on the error stream and an exit status.
 */
#include "app/RenderCommands.h"

#include <charconv>

#include <filesystem>
#include <ostream>

#include "data/FeatureCatalog.h"
#include "data/FileManager.h"
#include "editor/DollCreatorManager.h"
#include "editor/EditorHost.h"
#include "app/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngEncoder.h"
#include "engine/resources/PreferenceStore.h"
#include "panels/DollColorsPanel.h"
#include "panels/DollEyebrowsStylePanel.h"
#include "panels/DollEyelashesPanel.h"
#include "panels/DollEyesPanel.h"
#include "panels/DollMouthPanel.h"
#include "panels/DollSkinPanel.h"
#include "picture/ScreenCapture.h"

namespace figurio {
namespace {

// The whole text must be the number: "512px" stops at the 'p', so end falls short and the result
// is none. Leading blanks and a '+' fail as well, since from_chars skips neither. The limits
// themselves are allowed: 16 and 4096 pass, 15 and 4097 do not.
std::optional<int> ParseSize(const std::string& pText) {
    int size = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), size);
    if (error != std::errc() || end != pText.data() + pText.size() || size < RenderCommands::MIN_SIZE ||
        size > RenderCommands::MAX_SIZE) {
        return std::nullopt;
    }
    return size;
}

// The face ids of a record that match no asset of the editor's lists.
std::vector<std::string> UnknownFaceIds(const Doll& pRecord, DollCreatorManager& pManager) {
    std::vector<std::string> unknown;
    // An empty id or an absent panel is passed over, so an entry means that a lookup ran and found
    // nothing. The const_cast is there because "const auto*" makes the panel pointer const, while
    // the lookup is called on a plain one.
    auto check = [&](const char* pWhat, const std::string& pId, const auto* pPanel) {
        if (!pId.empty() && pPanel && !const_cast<std::remove_const_t<std::remove_pointer_t<decltype(pPanel)>>*>(pPanel)
                                            ->GetFeatureFromID(pId)) {
            unknown.push_back(std::string(pWhat) + " " + pId);
        }
    };
    check("skin", pRecord.SkinID(), pManager.Panel<DollSkinPanel>());
    check("eyes", pRecord.EyesID(), pManager.Panel<DollEyesPanel>());
    check("eyelashes", pRecord.EyelashesID(), pManager.Panel<DollEyelashesPanel>());
    check("eyebrows", pRecord.EyebrowsStyleID(), pManager.Panel<DollEyebrowsStylePanel>());
    check("mouth", pRecord.MouthID(), pManager.Panel<DollMouthPanel>());
    return unknown;
}

}  // namespace

engine::Status RenderCommands::RenderRecord(const Doll& pRecord, const std::string& pOutput, int pSize) {
    // The editor writes its tutorial flags as it starts; a store in memory keeps the user's
    // preferences as they were, and needs no scratch folder that a missing or read-only
    // temporary folder would deny.
    engine::PreferenceStore::UseMemoryForShared();

    // The branches below store their outcome here instead of returning, so the host and the
    // preference store are reset whether the picture succeeded or not.
    engine::Status result;
    {
        // The engine lives for this block alone. It is gone before ResetShared runs, so the scene
        // never meets a preference store that was swapped under it.
        engine::HeadlessRunner engine;
        FeatureCatalog::RegisterTypes();
        EditorHost::Current() = EditorHost{};
        // The lambda holds its own copy of the record, so the host does not depend on the caller's
        // reference staying alive. The host must be filled before the scene loads, because that is
        // how the scene learns which doll to show.
        EditorHost::Current().selectedDoll = [pRecord] { return std::optional<Doll>(pRecord); };
        // A request for another scene made through the host does nothing here; the editor stays
        // loaded until the picture is taken.
        EditorHost::Current().loadScene = [](std::string_view) {};
        engine::SceneManager::RegisterScene("DollEdit", &EditorScene::BuildScene);
        engine::SceneManager::LoadSceneAsync("DollEdit");
        // Loading is asynchronous, so frames have to run before there is anything to draw. A
        // manager alone is not enough: the wait ends once it also has a current panel.
        const bool started = engine.RunUntil([] {
            DollCreatorManager* manager = DollCreatorManager::ExistingInstance();
            return manager && manager->CurrentPanel() != nullptr;
        }, 10);
        DollCreatorManager* manager = DollCreatorManager::ExistingInstance();
        auto* capture = engine::FindObjectOfType<ScreenCapture>(true);
        if (!started || !manager || !capture) {
            // An id without an asset is caught before drawing, so no output file is written for a
            // doll whose face would be incomplete.
            result = engine::MakeError("the editor scene could not be built (see the log)");
        } else if (auto unknown = UnknownFaceIds(pRecord, *manager); !unknown.empty()) {
            std::string list;
            // Joins the entries with commas: "eyes a" and "mouth b" become "eyes a, mouth b".
            for (const std::string& entry : unknown) {
                list += (list.empty() ? "" : ", ") + entry;
            }
            result = engine::MakeError("the record names no shipped asset for " + list);
        } else {
            const engine::Texture picture = capture->RenderPicture(false, pSize);
            result = engine::PngEncoder::EncodeFile(pOutput, picture, capture->PictureEncoding());
        }
        // Drops the callbacks, and with them the copy of the record, so the next picture starts
        // from an empty host.
        EditorHost::Current() = EditorHost{};
    }
    engine::PreferenceStore::ResetShared();
    return result;
}

// Loading and drawing fail with the same status 1, told apart by the message. On success the
// output path goes to pOut, so a caller can read there what was written.
int RenderCommands::Render(const std::string& pRecordPath, const std::string& pOutput, int pSize, std::ostream& pOut,
                           std::ostream& pErr) {
    FileManager files;
    auto record = files.LoadDoll(pRecordPath);
    if (record.IsError()) {
        pErr << "figurio: cannot read the doll record " << pRecordPath << ": " << record.GetError().message << '\n';
        return 1;
    }
    engine::Status rendered = RenderRecord(record.Value(), pOutput, pSize);
    if (rendered.IsError()) {
        pErr << "figurio: " << pRecordPath << ": " << rendered.GetError().message << '\n';
        return 1;
    }
    pOut << pOutput << '\n';
    return 0;
}

int RenderCommands::ExportAll(const std::string& pFolder, int pSize, std::ostream& pOut, std::ostream& pErr) {
    std::error_code error;
    // A folder that already exists is no error here, so an export can be repeated into the same
    // place.
    std::filesystem::create_directories(pFolder, error);
    if (error) {
        pErr << "figurio: cannot make the folder " << pFolder << ": " << error.message() << '\n';
        return 1;
    }
    FileManager files;
    // Once set to 1 this stays 1: later successes do not clear it, and the loop goes on to the
    // remaining records.
    int status = 0;
    for (const std::string& path : files.GetFilePaths()) {
        auto record = files.LoadDoll(path);
        if (record.IsError()) {
            pErr << "figurio: skipping " << path << ": " << record.GetError().message << '\n';
            status = 1;
            continue;
        }
        // A record without an id borrows its file's name: "dolls/anna.json" gives "anna", written
        // as anna.png.
        const std::string name = record->Id().empty() ? std::filesystem::path(path).stem().string() : record->Id();
        // The name becomes part of a path, so it has to be a plain file name; otherwise an id with
        // folders in it could place the picture outside pFolder.
        if (!FileManager::IsPlainId(name) || name.empty()) {
            pErr << "figurio: skipping " << path << ": its id is not a plain file name\n";
            status = 1;
            continue;
        }
        const std::string output = (std::filesystem::path(pFolder) / (name + ".png")).string();
        // Each record gets an engine and scene of its own, so nothing of one doll carries over, at
        // the price of a scene build per picture.
        engine::Status rendered = RenderRecord(record.Value(), output, pSize);
        if (rendered.IsError()) {
            pErr << "figurio: skipping " << path << ": " << rendered.GetError().message << '\n';
            status = 1;
            continue;
        }
        pOut << output << '\n';
    }
    return status;
}

std::string RenderCommands::SizeRange() {
    return "from " + std::to_string(MIN_SIZE) + " to " + std::to_string(MAX_SIZE);
}

std::optional<int> RenderCommands::Run(const std::vector<std::string>& pArguments, std::ostream& pOut,
                                       std::ostream& pErr) {
    // None tells the caller that the arguments are not for these commands. Nothing has been
    // printed at this point.
    if (pArguments.empty() || (pArguments[0] != "render" && pArguments[0] != "export")) {
        return std::nullopt;
    }
    std::vector<std::string> positional;
    int size = DEFAULT_SIZE;
    bool all = false;
    for (size_t i = 1; i < pArguments.size(); ++i) {
        if (pArguments[i] == "--size") {
            // When "--size" is the last argument there is no value to read, and it is refused like
            // a bad number.
            std::optional<int> parsed = i + 1 < pArguments.size() ? ParseSize(pArguments[i + 1]) : std::nullopt;
            if (!parsed) {
                pErr << "figurio: --size needs a whole number " << SizeRange() << '\n';
                return 2;
            }
            size = *parsed;
            // Steps over the value, which would otherwise be counted as a positional argument.
            ++i;
        } else if (pArguments[i] == "--all") {
            all = true;
        } else {
            // A word that is no known option lands here too, so a mistyped option adds to the
            // count checked below.
            positional.push_back(pArguments[i]);
        }
    }
    if (pArguments[0] == "render") {
        if (positional.size() != 2 || all) {
            pErr << "usage: figurio render RECORD.JSON OUT.png [--size N]\n";
            return 2;
        }
        return Render(positional[0], positional[1], size, pOut, pErr);
    }
    // Export demands "--all" as well as exactly one folder; render refuses the same flag.
    if (positional.size() != 1 || !all) {
        pErr << "usage: figurio export --all DIR [--size N]\n";
        return 2;
    }
    return ExportAll(positional[0], size, pOut, pErr);
}

}  // namespace figurio
