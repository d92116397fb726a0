#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Json.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ReferenceResolver.h"
#include "engine/resources/ReferenceWalker.h"

namespace engine {

// A decoded picture file as the store needs it: RGBA8 pixels and the text chunks
// (keyword, value).
struct DecodedImage {
    TexturePtr texture;
    std::vector<std::pair<std::string, std::string>> texts;
};

// The shipped art and data assets, read from <root>/ by resource path: "/"-separated, no
// extension, relative to the root ("Art/Skin/skin_001", "Skins/skin_001").
//
// - A sprite is <path>.png. A "figurio:frame" text chunk ("X Y W H") marks a trimmed sprite:
//   its pixels sit at (X, Y) inside an untrimmed W x H frame; the pivot is the frame's centre.
// - A prefab is <path>.prefab.json, an object tree (see Prefab).
// - A data asset is <path>.json, one object whose "type" member names a class registered with
//   DataAssetTypes; SpriteRef and AssetRef fields are resolved while it is read.
//
// Every object is loaded once and shared: the same path gives the same object, so references
// between assets may form cycles. Loaded objects stay until UnloadUnusedAssets, which releases
// every asset and sprite that nothing outside the store can reach (references held by other
// released assets do not count, so a cycle of unused assets is released too).
//
// Failures name the file: the Try... and LoadAll calls return them; Load and LoadSprite log
// them and return none.
class ResourceStore {
public:
    using ImageDecoder = std::function<Result<DecodedImage>(const std::filesystem::path&)>;

    static constexpr std::string_view FRAME_TEXT_KEY = "figurio:frame";

    explicit ResourceStore(std::filesystem::path pRoot);
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // The app's store over DataFolders::ResourcesRoot(), made on first use.
    static ResourceStore& Shared();
    static void ResetShared();

    const std::filesystem::path& Root() const { return _root; }
    // Replaces the PNG decoder (the engine's PngDecoder by default; a fake in tests).
    void SetImageDecoder(ImageDecoder pDecoder) { _decoder = std::move(pDecoder); }

    Result<SpritePtr> TryLoadSprite(std::string_view pPath);
    SpritePtr LoadSprite(std::string_view pPath);

    Result<std::shared_ptr<DataAsset>> TryLoadAsset(std::string_view pPath);
    // None (and a log line naming the path) when the file is missing or malformed or holds
    // another class.
    template <class T>
    std::shared_ptr<T> Load(std::string_view pPath);

    // Every data asset of class T (or a class derived from it) under the folder, searched
    // recursively, in path order. Files of other classes are skipped; a file that cannot be
    // read fails the whole call with its path.
    template <class T>
    Result<std::vector<std::shared_ptr<T>>> LoadAll(std::string_view pFolder);

    // The template tree of <path>.prefab.json ("Prefabs/Stage"); see Prefab for the format.
    Result<std::shared_ptr<const Prefab>> LoadPrefab(std::string_view pPath);

    // Releases what nothing outside the store refers to; returns how many objects went.
    size_t UnloadUnusedAssets();

    bool IsLoaded(std::string_view pPath) const;

    // A decoded PNG in the form MakeSprite takes.
    static DecodedImage FromPng(DecodedPng pPng);
    // A sprite from decoded pixels and text chunks, trimmed when a frame chunk says so.
    static Result<SpritePtr> MakeSprite(DecodedImage pImage, std::string_view pName);
    // Refuses empty, absolute, "..", "." or empty segments, backslashes and NUL bytes.
    static Status CheckPath(std::string_view pPath);

    // While a batch is open, a sprite that is not loaded yet is handed out at once (its file
    // must exist) and decoded with the others, on several threads, when the last batch closes.
    // Nothing may read such a sprite's pixels or sizes before then. Decoding is most of a cold
    // scene's start, and the pictures are independent of each other.
    class SpriteBatch {
    public:
        explicit SpriteBatch(ResourceStore& pStore);
        ~SpriteBatch();
        SpriteBatch(const SpriteBatch&) = delete;
        SpriteBatch& operator=(const SpriteBatch&) = delete;

    private:
        ResourceStore& _store;
    };
    // Threads a batch decodes with (0: one per core this process may run on).
    void SetDecodeThreads(int pThreadCount) { _decodeThreads = pThreadCount; }

private:
    class Resolver;
    using AssetList = std::vector<std::shared_ptr<DataAsset>>;

    Result<AssetList> LoadAllMatching(std::string_view pFolder,
                                      bool (*pAccepts)(const DataAsset&));
    struct AssetSlot {
        std::shared_ptr<DataAsset> asset;
        std::function<void(DataAsset&, ReferenceWalker&)> walk;
    };

    size_t ReleaseUnreachable();
    std::filesystem::path FileOf(std::string_view pPath, std::string_view pExtension) const;
    // Makes, caches and fills the asset of a parsed file; on failure nothing stays cached.
    Result<std::shared_ptr<DataAsset>> ReadAsset(const std::string& pPath,
                                                 const Json::Document& pDocument,
                                                 const std::filesystem::path& pFile);

    struct PendingSprite {
        std::string path;
        std::filesystem::path file;
        SpritePtr sprite;
    };
    // Decodes the sprites handed out during the batches and fills them in.
    void DecodePendingSprites();

    std::filesystem::path _root;
    ImageDecoder _decoder;
    int _batchDepth = 0;
    int _decodeThreads = 0;
    std::vector<PendingSprite> _pendingSprites;
    std::map<std::string, SpritePtr, std::less<>> _sprites;
    std::map<std::string, AssetSlot, std::less<>> _assets;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> _prefabs;
};

template <class T>
std::shared_ptr<T> ResourceStore::Load(std::string_view pPath) {
    Result<std::shared_ptr<DataAsset>> loaded = TryLoadAsset(pPath);
    if (loaded.IsError()) {
        LogError("Resource not loaded: " + loaded.GetError().message);
        return nullptr;
    }
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(loaded.Value());
    if (!typed) {
        LogError("Resource \"" + std::string(pPath) + "\" is a " + loaded.Value()->TypeName() +
                 ", not the class asked for");
    }
    return typed;
}

template <class T>
Result<std::vector<std::shared_ptr<T>>> ResourceStore::LoadAll(std::string_view pFolder) {
    FIGURIO_TRY_ASSIGN(matching, LoadAllMatching(pFolder, [](const DataAsset& pAsset) {
                           return dynamic_cast<const T*>(&pAsset) != nullptr;
                       }));
    std::vector<std::shared_ptr<T>> typed;
    typed.reserve(matching.size());
    for (auto& asset : matching) {
        typed.push_back(std::static_pointer_cast<T>(std::move(asset)));
    }
    return typed;
}

}  // namespace engine
