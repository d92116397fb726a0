/*
 * Loads sprites, data assets and prefabs by resource path and caches each under that path, so
 * repeated loads share one object. A load checks the path, then the cache, then the file;
 * references met while reading an asset or prefab come back into the store through Resolver. While
 * a SpriteBatch is open, sprites are handed out empty and decoded together when the outermost
 * batch ends. ReleaseUnreachable compares shared_ptr use counts with the references found inside
 * cached assets to decide what may go, so it relies on each asset's walk function meeting its
 * references.
 */
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <sched.h>

#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/RenderThreadPool.h"
#include "engine/resources/DataAssetTypes.h"

namespace engine {
namespace {

constexpr size_t MAX_ASSET_BYTES = Json::MAX_TEXT_BYTES;
constexpr std::string_view ASSET_EXTENSION = ".json";
// Also ends in ".json", so a listing of data assets has to exclude this longer ending explicitly.
constexpr std::string_view PREFAB_EXTENSION = ".prefab.json";

std::unique_ptr<ResourceStore>& SharedSlot() {
    static std::unique_ptr<ResourceStore> store;
    return store;
}

// "Art/Skin/skin_001" gives "skin_001"; a path without a slash is returned whole.
std::string StemOf(std::string_view pPath) {
    const size_t slash = pPath.rfind('/');
    return std::string(slash == std::string_view::npos ? pPath : pPath.substr(slash + 1));
}

// "X Y W H": four decimal integers separated by single spaces, nothing else.
bool ParseFrame(std::string_view pText, int (&pValues)[4]) {
    const char* cursor = pText.data();
    const char* end = pText.data() + pText.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (cursor == end || *cursor != ' ') {
                return false;
            }
            ++cursor;
        }
        // from_chars would accept a minus sign, so the first character must be a digit. That keeps
        // all four values at zero or above, which the bounds test in MakeSprite counts on. It also
        // rejects a second space between numbers.
        if (cursor == end || *cursor < '0' || *cursor > '9') {
            return false;
        }
        auto [next, error] = std::from_chars(cursor, end, pValues[i]);
        // A number too large for int ends here as out of range.
        if (error != std::errc()) {
            return false;
        }
        cursor = next;
    }
    return cursor == end;
}

Result<DecodedImage> DecodePngFile(const std::filesystem::path& pPath) {
    FIGURIO_TRY_ASSIGN(png, PngDecoder::DecodeFile(pPath));
    return ResourceStore::FromPng(std::move(png));
}

}  // namespace

// Sends references met by a reader back to the store, so they use the same caches and path checks
// as direct loads, and sprites join an open batch.
class ResourceStore::Resolver : public ReferenceResolver {
public:
    explicit Resolver(ResourceStore& pStore) : _store(pStore) {}
    Result<SpritePtr> ResolveSprite(std::string_view pPath) override { return _store.TryLoadSprite(pPath); }
    Result<std::shared_ptr<DataAsset>> ResolveAsset(std::string_view pPath) override {
        return _store.TryLoadAsset(pPath);
    }

private:
    ResourceStore& _store;
};

ResourceStore::ResourceStore(std::filesystem::path pRoot)
    : _root(std::move(pRoot)), _decoder(&DecodePngFile) {}

ResourceStore::~ResourceStore() {
    // Frees cycles of cached assets that nothing outside holds; no log line this late.
    ReleaseUnreachable();
}

// The store is made at the first call. The reference is good until ResetShared destroys the store.
ResourceStore& ResourceStore::Shared() {
    std::unique_ptr<ResourceStore>& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<ResourceStore>(DataFolders::ResourcesRoot());
    }
    return *slot;
}

void ResourceStore::ResetShared() { SharedSlot().reset(); }

DecodedImage ResourceStore::FromPng(DecodedPng pPng) {
    DecodedImage image;
    image.texture = std::make_shared<Texture>(std::move(pPng.texture));
    image.texts.reserve(pPng.texts.size());
    for (PngText& text : pPng.texts) {
        image.texts.emplace_back(std::move(text.keyword), std::move(text.text));
    }
    return image;
}

// Accepts only relative paths with plain segments, because FileOf joins them to the root: a ".."
// would climb out of it, and an absolute path would replace it altogether.
Status ResourceStore::CheckPath(std::string_view pPath) {
    const auto refuse = [&](const char* pWhy) {
        return MakeError("resource path \"" + std::string(pPath) + "\" " + pWhy);
    };
    if (pPath.empty()) {
        return refuse("is empty");
    }
    if (pPath.find('\0') != std::string_view::npos || pPath.find('\\') != std::string_view::npos) {
        return refuse("holds a NUL byte or a backslash");
    }
    if (pPath.front() == '/') {
        return refuse("is absolute");
    }
    size_t start = 0;
    // The test is "<=" so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the path, finds an empty segment and refuses it.
    while (start <= pPath.size()) {
        const size_t slash = std::min(pPath.find('/', start), pPath.size());
        const std::string_view segment = pPath.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return refuse("has an empty, \".\" or \"..\" segment");
        }
        start = slash + 1;
    }
    return {};
}

std::filesystem::path ResourceStore::FileOf(std::string_view pPath, std::string_view pExtension) const {
    // The extension is appended as text, so a dot in the name survives: "skin.v2" becomes
    // "skin.v2.png".
    return _root / (std::string(pPath) + std::string(pExtension));
}

// Also true for a sprite that is still waiting to be decoded in a batch, since it is cached as
// soon as it is handed out.
bool ResourceStore::IsLoaded(std::string_view pPath) const {
    return _assets.find(pPath) != _assets.end() || _sprites.find(pPath) != _sprites.end() ||
           _prefabs.find(pPath) != _prefabs.end();
}

// Builds a sprite from a decoded picture. If a text with the frame key is present, the picture is
// a trimmed part of a larger frame: X and Y place it there, W and H are the full size. Without
// such a text the sprite stays as FromTexture made it.
Result<SpritePtr> ResourceStore::MakeSprite(DecodedImage pImage, std::string_view pName) {
    if (!pImage.texture) {
        return MakeError(std::string(pName) + ": the decoder gave no picture");
    }
    // The size is taken before the texture is moved into the sprite; afterwards the pointer is
    // empty.
    const int width = pImage.texture->Width();
    const int height = pImage.texture->Height();
    SpritePtr sprite = Sprite::FromTexture(std::move(pImage.texture), StemOf(pName));
    for (const auto& [key, value] : pImage.texts) {
        if (key != FRAME_TEXT_KEY) {
            continue;
        }
        int frame[4];
        if (!ParseFrame(value, frame)) {
            return MakeError(std::string(pName) + ": frame text \"" + value +
                             "\" is not \"X Y W H\" in decimal integers");
        }
        const auto [x, y, frameWidth, frameHeight] = frame;
        // For a 30 x 40 picture, "10 5 64 64" passes because 10 <= 34 and 5 <= 24, while "40 5 64
        // 64" fails because 40 > 34. Subtracting avoids the overflow that x + width could have. A
        // frame smaller than the picture gives a negative limit, which no x or y meets.
        if (frameWidth <= 0 || frameHeight <= 0 || x > frameWidth - width || y > frameHeight - height) {
            return MakeError(std::string(pName) + ": frame \"" + value + "\" does not hold the " +
                             std::to_string(width) + " x " + std::to_string(height) + " picture");
        }
        sprite->fullSize = Vector2(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
        sprite->trimOffset = Vector2(static_cast<float>(x), static_cast<float>(y));
        // The first frame text decides; later ones are not looked at.
        break;
    }
    return sprite;
}

// Outside a batch, a sprite is cached only after it decoded, so a failed load is tried afresh next
// time. Inside a batch, a missing file is still reported at once, but a decoding error appears
// only in the log when the batch ends, and the empty sprite stays cached.
Result<SpritePtr> ResourceStore::TryLoadSprite(std::string_view pPath) {
    FIGURIO_TRY(CheckPath(pPath));
    if (auto found = _sprites.find(pPath); found != _sprites.end()) {
        return found->second;
    }
    const std::filesystem::path file = FileOf(pPath, ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return MakeError("no sprite \"" + std::string(pPath) + "\" (" + file.string() + ")");
    }
    if (_batchDepth > 0) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = StemOf(pPath);
        _pendingSprites.push_back({std::string(pPath), file, sprite});
        // Cached while still empty, so a second request in the same batch gets the same object and
        // the file is queued once.
        _sprites.emplace(std::string(pPath), sprite);
        return sprite;
    }
    Result<DecodedImage> decoded = _decoder(file);
    if (decoded.IsError()) {
        return MakeError("sprite \"" + std::string(pPath) + "\": " + decoded.GetError().message);
    }
    FIGURIO_TRY_ASSIGN(sprite, MakeSprite(std::move(decoded).Value(), pPath));
    _sprites.emplace(std::string(pPath), sprite);
    return sprite;
}

// Batches may nest: the depth counts the open ones, and only the destructor that brings it back to
// zero decodes. Until then the sprites given out have a name but no picture.
ResourceStore::SpriteBatch::SpriteBatch(ResourceStore& pStore) : _store(pStore) { ++_store._batchDepth; }

ResourceStore::SpriteBatch::~SpriteBatch() {
    if (--_store._batchDepth == 0) {
        _store.DecodePendingSprites();
    }
}

namespace {
// Counts the cores this process may run on, not those of the machine, so a restricted process does
// not start more threads than it can use. If the query fails, the answer is one.
int CoresOfThisProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&set));
}
}  // namespace

// Decodes in parallel, then builds the sprites one after another on the calling thread. The
// decoder may therefore run on several threads at once, while sprites, caches and log are touched
// here only outside the pool.
void ResourceStore::DecodePendingSprites() {
    // The queue is moved out and cleared first, so a later batch starts with an empty one.
    std::vector<PendingSprite> pending = std::move(_pendingSprites);
    _pendingSprites.clear();
    if (pending.empty()) {
        return;
    }
    // Sized in advance with one slot per item: each decode writes only its own slot, so the
    // threads need no lock and the vector never reallocates under them.
    std::vector<Result<DecodedImage>> decoded(pending.size(), Result<DecodedImage>(MakeError("not decoded")));
    // With no configured count, 3 sprites on 12 cores use 3 threads, and 40 sprites use 8. A
    // configured count replaces the limit of 8 but is still held to the number of sprites.
    const int threads = std::min<int>(static_cast<int>(pending.size()),
                                      _decodeThreads > 0 ? _decodeThreads : std::min(CoresOfThisProcess(), 8));
    auto decodeOne = [&](int pItem, int) { decoded[pItem] = _decoder(pending[pItem].file); };
    if (threads <= 1) {
        for (int item = 0; item < static_cast<int>(pending.size()); ++item) decodeOne(item, 0);
    } else {
        RenderThreadPool pool(threads);
        pool.Run(static_cast<int>(pending.size()), decodeOne);
    }
    // The sprites were handed out already: each is filled in where it is, or left empty (drawn
    // as nothing) with the reason logged.
    for (size_t item = 0; item < pending.size(); ++item) {
        const PendingSprite& entry = pending[item];
        // MakeSprite names the new sprite from the same path, so moving it over the placeholder
        // keeps the name. Assigning into the existing object is what lets earlier holders see the
        // picture.
        Result<SpritePtr> made = decoded[item].IsError()
                                     ? Result<SpritePtr>(decoded[item].TakeError())
                                     : MakeSprite(std::move(decoded[item]).Value(), entry.path);
        if (made.IsError()) {
            LogError("Resource not loaded: sprite \"" + entry.path + "\": " + made.GetError().message);
            continue;
        }
        *entry.sprite = std::move(*made.Value());
    }
}

// For callers that can go on without the sprite: the error becomes a log line and the result is
// null.
SpritePtr ResourceStore::LoadSprite(std::string_view pPath) {
    Result<SpritePtr> sprite = TryLoadSprite(pPath);
    if (sprite.IsError()) {
        LogError("Resource not loaded: " + sprite.GetError().message);
        return nullptr;
    }
    return std::move(sprite).Value();
}

Result<std::shared_ptr<DataAsset>> ResourceStore::TryLoadAsset(std::string_view pPath) {
    FIGURIO_TRY(CheckPath(pPath));
    if (auto found = _assets.find(pPath); found != _assets.end()) {
        // This may be an asset whose fields are still being read, when it is reached through a
        // reference cycle.
        return found->second.asset;
    }
    const std::filesystem::path file = FileOf(pPath, ASSET_EXTENSION);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return MakeError("no data asset \"" + std::string(pPath) + "\" (" + file.string() + ")");
    }
    Result<std::string> text = Files::ReadAll(file, MAX_ASSET_BYTES);
    if (text.IsError()) {
        return text.TakeError();
    }
    Result<Json::Document> document = Json::Document::Parse(*text);
    if (document.IsError()) {
        return MakeError(file.string() + ": " + document.GetError().message);
    }
    return ReadAsset(std::string(pPath), *document, file);
}

// Creates the object of the class named by "type", then fills in its fields. Referenced assets are
// loaded during that read by recursion through the resolver, so this may run for several assets at
// once, one inside another.
Result<std::shared_ptr<DataAsset>> ResourceStore::ReadAsset(const std::string& pPath,
                                                            const Json::Document& pDocument,
                                                            const std::filesystem::path& pFile) {
    const Json::Node root = pDocument.Root();
    if (!root.IsObject()) {
        return MakeError(pFile.string() + ": the text is not a JSON object");
    }
    std::optional<Json::Node> type = root.Member("type");
    if (!type || type->GetType() != Json::Node::Type::String) {
        return MakeError(pFile.string() + ": no \"type\" member naming the asset's class");
    }
    const DataAssetTypes::Entry* entry = DataAssetTypes::Find(type->StringValue());
    if (entry == nullptr) {
        return MakeError(pFile.string() + ": unknown type \"" + std::string(type->StringValue()) + "\"");
    }
    std::shared_ptr<DataAsset> asset = entry->create();
    asset->_name = StemOf(pPath);
    asset->_resourcePath = pPath;
    asset->_typeName = entry->name;
    // Cached before its fields are read, so a reference back to it (a cycle) finds it.
    _assets.insert_or_assign(pPath, AssetSlot{asset, entry->walk});
    Resolver resolver(*this);
    // If A refers to B and B back to A, reading A loads B here, and B's reference finds A in the
    // cache instead of starting the file again without end.
    Json::Reader reader(&resolver);
    Status status = entry->read(reader, root, *asset);
    if (status.IsError()) {
        // A failed asset leaves the cache, so the next load reads its file again instead of
        // returning a half-filled object.
        _assets.erase(pPath);
        return MakeError(pFile.string() + ": " + status.GetError().message);
    }
    return asset;
}

Result<std::shared_ptr<const Prefab>> ResourceStore::LoadPrefab(std::string_view pPath) {
    FIGURIO_TRY(CheckPath(pPath));
    if (auto found = _prefabs.find(pPath); found != _prefabs.end()) {
        return found->second;
    }
    const std::filesystem::path file = FileOf(pPath, PREFAB_EXTENSION);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return MakeError("no prefab \"" + std::string(pPath) + "\" (" + file.string() + ")");
    }
    FIGURIO_TRY_ASSIGN(text, Files::ReadAll(file, MAX_ASSET_BYTES));
    Resolver resolver(*this);
    FIGURIO_TRY_ASSIGN(root, Prefab::ReadTree(text, file.string(), resolver));
    auto prefab = std::make_shared<const Prefab>(std::string(pPath), std::move(root));
    // Cached only once the whole tree was read; a failed prefab leaves no entry. Sprites loaded on
    // the way stay in the sprite cache.
    _prefabs.emplace(std::string(pPath), prefab);
    return prefab;
}

// Loads the data assets under a folder, subfolders included, whose class pAccepts approves. An
// unreadable or badly formed file fails the whole call, even if its class was not wanted; assets
// read before it remain cached.
Result<ResourceStore::AssetList> ResourceStore::LoadAllMatching(std::string_view pFolder,
                                                                bool (*pAccepts)(const DataAsset&)) {
    std::string folder(pFolder);
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    if (!folder.empty()) {
        FIGURIO_TRY(CheckPath(folder));
    }
    const std::filesystem::path directory = folder.empty() ? _root : _root / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        return MakeError("no resource folder \"" + folder + "\" (" + directory.string() + ")");
    }
    std::vector<std::string> relativePaths;
    for (std::filesystem::recursive_directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        // For folder "Levels", the file Levels/a/b.json gives "a/b.json" here, is listed as "a/b",
        // and becomes the resource path "Levels/a/b" below.
        const std::string relative = it->path().lexically_relative(directory).generic_string();
        if (relative.ends_with(ASSET_EXTENSION) && !relative.ends_with(PREFAB_EXTENSION)) {
            relativePaths.push_back(relative.substr(0, relative.size() - ASSET_EXTENSION.size()));
        }
    }
    if (error) {
        return MakeError("cannot list " + directory.string() + ": " + error.message());
    }
    // Directory iteration has no defined order; sorting gives callers the same sequence on each
    // run.
    std::sort(relativePaths.begin(), relativePaths.end());

    AssetList found;
    for (const std::string& relative : relativePaths) {
        const std::string path = folder.empty() ? relative : folder + "/" + relative;
        if (CheckPath(path).IsError()) {
            continue;  // a file name no resource path can name, such as ".json"
        }
        // Looked up file by file, not once beforehand, because reading an earlier asset may have
        // loaded this one through a reference.
        if (auto cached = _assets.find(path); cached != _assets.end()) {
            if (pAccepts(*cached->second.asset)) {
                found.push_back(cached->second.asset);
            }
            continue;
        }
        const std::filesystem::path file = FileOf(path, ASSET_EXTENSION);
        FIGURIO_TRY_ASSIGN(text, Files::ReadAll(file, MAX_ASSET_BYTES));
        Result<Json::Document> document = Json::Document::Parse(text);
        if (document.IsError()) {
            return MakeError(file.string() + ": " + document.GetError().message);
        }
        // Only files of the class asked for are read in full; the class is known from "type".
        std::optional<Json::Node> type = document->Root().Member("type");
        if (type && type->GetType() == Json::Node::Type::String) {
            const DataAssetTypes::Entry* entry = DataAssetTypes::Find(type->StringValue());
            // pAccepts needs an object to judge, so a blank one is created and thrown away. A
            // missing or unknown type is not skipped: it goes on to ReadAsset, which reports the
            // error.
            if (entry != nullptr && !pAccepts(*entry->create())) {
                continue;
            }
        }
        FIGURIO_TRY_ASSIGN(asset, ReadAsset(path, *document, file));
        found.push_back(std::move(asset));
    }
    return found;
}

size_t ResourceStore::UnloadUnusedAssets() {
    const size_t released = ReleaseUnreachable();
    if (released > 0) {
        Log("Resource store released " + std::to_string(released) + " unused objects");
    }
    return released;
}

// Mark and sweep over the caches: count the references assets hold, take what has further holders
// as roots, mark what the roots reach, then drop the rest. Returns the number of cache entries
// removed, with prefabs, assets and sprites together.
size_t ResourceStore::ReleaseUnreachable() {
    size_t released = 0;
    // Prefabs first: the sprites their templates hold count as held until they go.
    for (auto it = _prefabs.begin(); it != _prefabs.end();) {
        // A count of one means that only the cache holds the prefab.
        if (it->second.use_count() == 1) {
            it = _prefabs.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    // References held by cached assets, per target.
    std::map<const DataAsset*, long> assetsHeld;
    std::map<const Sprite*, long> spritesHeld;
    // Counts every reference by itself, so an asset that names one sprite twice adds 2, matching
    // its two shares in the use count.
    struct Counter : ReferenceWalker {
        std::map<const DataAsset*, long>& assets;
        std::map<const Sprite*, long>& sprites;
        Counter(std::map<const DataAsset*, long>& pAssets, std::map<const Sprite*, long>& pSprites)
            : assets(pAssets), sprites(pSprites) {}
        void OnSprite(SpriteRef& pReference) override {
            if (pReference.Get()) ++sprites[pReference.Get().get()];
        }
        void OnAsset(AssetRefBase& pReference) override {
            if (pReference.Base()) ++assets[pReference.Base().get()];
        }
    } counter(assetsHeld, spritesHeld);
    for (auto& [path, slot] : _assets) {
        slot.walk(*slot.asset, counter);
    }

    // Roots: objects that someone other than the store and its assets holds.
    std::set<const DataAsset*> markedAssets;
    std::set<const Sprite*> markedSprites;
    std::vector<AssetSlot*> pending;
    for (auto& [path, slot] : _assets) {
        // The 1 is the cache's own share. An asset referred to by one other asset has a count of
        // 2, which is not above 1 + 1, so it is no root; a holder outside the store raises it to 3
        // and makes it one.
        if (slot.asset.use_count() > 1 + assetsHeld[slot.asset.get()]) {
            markedAssets.insert(slot.asset.get());
            pending.push_back(&slot);
        }
    }
    for (auto& [path, sprite] : _sprites) {
        // Sprites held by a remaining prefab template or by the queue of an open batch pass this
        // test too, as those shares are not in the counted references.
        if (sprite.use_count() > 1 + spritesHeld[sprite.get()]) {
            markedSprites.insert(sprite.get());
        }
    }
    // Leads from a referenced asset back to its cache slot, where the function that walks its
    // fields is kept.
    std::map<const DataAsset*, AssetSlot*> slotOf;
    for (auto& [path, slot] : _assets) {
        slotOf[slot.asset.get()] = &slot;
    }
    struct Marker : ReferenceWalker {
        std::set<const DataAsset*>& assets;
        std::set<const Sprite*>& sprites;
        std::map<const DataAsset*, AssetSlot*>& slots;
        std::vector<AssetSlot*>& pending;
        Marker(std::set<const DataAsset*>& pAssets, std::set<const Sprite*>& pSprites,
               std::map<const DataAsset*, AssetSlot*>& pSlots, std::vector<AssetSlot*>& pPending)
            : assets(pAssets), sprites(pSprites), slots(pSlots), pending(pPending) {}
        void OnSprite(SpriteRef& pReference) override {
            if (pReference.Get()) sprites.insert(pReference.Get().get());
        }
        void OnAsset(AssetRefBase& pReference) override {
            const DataAsset* target = pReference.Base().get();
            auto slot = slots.find(target);
            // insert reports true only the first time, so each asset is queued once and the
            // marking ends even when references form a cycle. Null references and assets outside
            // the cache are passed over.
            if (target != nullptr && slot != slots.end() && assets.insert(target).second) {
                pending.push_back(slot->second);
            }
        }
    } marker(markedAssets, markedSprites, slotOf, pending);
    // Each asset taken off the list may add the ones it refers to, so the loop runs until
    // everything reachable from the roots is marked. Sprites refer to nothing further and are only
    // marked.
    while (!pending.empty()) {
        AssetSlot* slot = pending.back();
        pending.pop_back();
        slot->walk(*slot->asset, marker);
    }

    struct Releaser : ReferenceWalker {
        void OnSprite(SpriteRef& pReference) override { pReference.Release(); }
        void OnAsset(AssetRefBase& pReference) override { pReference.Release(); }
    } releaser;
    // Every asset that refers to an unmarked one is unmarked itself, so no kept asset loses a
    // target. Those not yet visited stay alive through their own slot, even after the assets that
    // referred to them are gone.
    for (auto it = _assets.begin(); it != _assets.end();) {
        if (markedAssets.contains(it->second.asset.get())) {
            ++it;
            continue;
        }
        // Nothing outside can reach it, so clearing its references breaks any cycle.
        it->second.walk(*it->second.asset, releaser);
        it = _assets.erase(it);
        ++released;
    }
    // Runs after the assets so that the references of the dropped ones are already cleared, and
    // erasing the cache entry gives up the last share of the sprite.
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        if (markedSprites.contains(it->second.get())) {
            ++it;
            continue;
        }
        it = _sprites.erase(it);
        ++released;
    }
    return released;
}

}  // namespace engine
