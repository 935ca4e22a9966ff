/*
 * Reads the game's asset folder in small steps and then hands out the results by name.
 * Loading::Next does one piece per call: the meshes and JSON configs, the levels, the list of
 * sounds, then the clips one by one; Load simply runs it to the end. The order matters, since
 * skins look up materials and sprites, and the levels need the colour count of the ball skins. The
 * maps of unique_ptr own the assets, and configs and callers hold plain pointers into them. Clips
 * whose files were absent during the load are taken in later by TakeArrivedClip.
 */
#include "game/content/GameAssets.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "engine/audio/VorbisLoader.hpp"
#include "engine/audio/WavLoader.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JsonReader.hpp"
#include "game/content/GameArt.hpp"

namespace {

constexpr std::array<const char*, 5> kShaders = {"ball", "glass", "flaskBottom", "plane", "unlit"};
constexpr std::array<const char*, 3> kGlassFloats = {"_Glossiness", "_Reflection", "_Saturation"};
// In the order of VisualType, because the index found is cast to it: "Plane" is at 1,
// VisualType::Plane. The same index picks the slot in baseSkins_.
constexpr std::array<const char*, 3> kTypeNames = {"Ball", "Plane", "Background"};
// The shapes of sprites.json: the engine's gradient and panel, then the game's drawings in the
// order of GameArt::Shape.
constexpr size_t kEngineShapes = 2;
// An index below kEngineShapes is an engine shape; the rest, less 2, are cast to GameArt::Shape:
// "gift" is at 4, and 4 - 2 = 2 is Shape::Gift. A name inserted out of order would shift the
// pictures after it.
constexpr std::array<const char*, 20> kShapeNames = {
    "gradient", "panel", "coin",      "coinStack", "gift",  "star",   "rating",
    "rays",     "glow",  "close",     "play",      "video", "toggle", "badge",
    "restart",  "undo",  "flaskPlus", "bag",       "gear",  "bulb"};
// The index is cast to ActionType, so the order must follow that enum.
constexpr std::array<const char*, 4> kActionNames = {"PlacePuzzle", "CompletePuzzle",
                                                     "CompleteLevel", "RefusedDrop"};

std::string Quoted(const std::string& text) {
    return engine::QuoteInput(text);
}

template <size_t N>
std::string Listed(const std::array<const char*, N>& names) {
    std::string text;
    for (const char* name : names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

// The index of `name` among `names`, or nothing with a complaint on `field`.
template <size_t N>
std::optional<size_t> OneOf(const engine::JsonField& field, const std::array<const char*, N>& names,
                            const char* what) {
    // The comparison is exact, upper and lower case included. Callers get an index and not the
    // name, since they cast it to an enum or use it to look into a table.
    const std::string name = field.String();
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            return i;
        }
    }
    field.Fail("names no " + std::string(what) + " " + Quoted(name) + " (known: " + Listed(names) +
               ")");
    return std::nullopt;
}

// Remembers the names read so far and complains about the second use of one.
class NameSet {
public:
    void Add(const engine::JsonField& field, const std::string& name, const char* what) {
        // emplace leaves an existing entry alone, so on a repeat `first` still points at the
        // earlier use and the complaint can name both places.
        auto [first, added] = seen_.emplace(name, field.field());
        if (!added) {
            field.Fail("repeats " + std::string(what) + " " + Quoted(name) + " of " +
                       Quoted(first->second));
        }
    }

private:
    // From a name to the path of the field that used it first.
    std::map<std::string, std::string> seen_;
};

template <class T>
const T* Find(const std::map<std::string, std::unique_ptr<T>>& assets, const std::string& name) {
    // The map keeps ownership. The pointer stays good while the asset is in the map, even as
    // others are added; an unknown name gives null.
    auto found = assets.find(name);
    return found == assets.end() ? nullptr : found->second.get();
}

// A ball skin's names for its colours, one per variant, as a screen reader says them: two alike
// would tell two colours as one.
bool ReadColorNames(const engine::JsonField& field, VisualsConfig& skin) {
    constexpr size_t kLongestName = 40;
    std::vector<engine::JsonField> items = field.Items();
    // The skin's variants must have been read before this, as the count comes from them. The
    // numbers must match exactly because name i belongs to variant i.
    if (static_cast<int>(items.size()) != skin.VariantCount()) {
        field.Fail("names " + std::to_string(items.size()) + " colours of the skin's " +
                   std::to_string(skin.VariantCount()));
        return false;
    }
    for (const engine::JsonField& item : items) {
        std::string name = item.String();
        if (name.empty() || name.size() > kLongestName) {
            item.Fail("is not a colour's name (1 to " + std::to_string(kLongestName) +
                      " characters)");
            return false;
        }
        // Compares with the names accepted so far, whose position is the colour's number: "Red",
        // "Blue", "Red" fails on the third with colour 0. The names already added stay in the
        // skin, which the caller then drops.
        for (size_t i = 0; i < skin.colorNames.size(); ++i) {
            if (skin.colorNames[i] == name) {
                item.Fail("repeats " + Quoted(name) + ", the name of colour " + std::to_string(i));
                return false;
            }
        }
        skin.colorNames.push_back(std::move(name));
    }
    return true;
}

}  // namespace

std::unique_ptr<GameAssets> GameAssets::Load(const std::string& assetsDir, const Options& options,
                                             std::string& error) {
    // The same steps a caller could spread over several frames, run here in one go. A failure
    // returns null, and the half-filled assets go away with `loading`.
    Loading loading(assetsDir, options);
    while (!loading.done()) {
        if (!loading.Next(error)) {
            return nullptr;
        }
    }
    return loading.Take();
}

GameAssets::Loading::Loading(const std::string& assetsDir, const Options& options)
    : assets_(new GameAssets()), options_(options) {
    assets_->directory_ = assetsDir;
}

GameAssets::Loading::~Loading() = default;

std::unique_ptr<GameAssets> GameAssets::Loading::Take() {
    // Null until the last step is through, so half-read assets cannot get out. Ownership moves to
    // the caller, and Next must not be called after that, as it works on the object given away
    // here.
    return done() ? std::move(assets_) : nullptr;
}

// Returns true when the step went well, which does not yet mean that loading is done. `error` is
// written on failure alone, and a failure is final: the part becomes Failed, and further calls
// return false too.
bool GameAssets::Loading::Next(std::string& error) {
    GameAssets& assets = *assets_;
    std::string problem;
    bool ok = false;
    switch (part_) {
        case Part::Files:
            assets.BuildMeshes();
            // Skins come after materials and sprites because they refer to both by name. The chain
            // stops at the first reader that fails, so `problem` is that reader's.
            ok = assets.ReadMaterials(problem) && assets.ReadSprites(problem) &&
                 assets.ReadSkins(problem) && assets.ReadMoving(problem) &&
                 assets.ReadCoins(problem) && assets.ReadPools(problem);
            if (ok) {
                LevelCatalogue::Options levelOptions;
                // Needs the skins just read: the levels may not use more colours than the ball
                // skins can paint.
                levelOptions.maxColors = assets.maxBallColors();
                levelOptions.validatePuzzles = options_.validateLevels;
                levels_ =
                    std::make_unique<LevelCatalogue::Loading>(assets.directory_, levelOptions);
                part_ = Part::Levels;
            }
            break;
        case Part::Levels:
            ok = levels_->Next(problem);
            // The catalogue is itself read in steps, so this part stays current over several
            // calls, until the catalogue says it is done.
            if (ok && levels_->done()) {
                assets.levels_ = levels_->Take();
                levels_.reset();
                part_ = Part::Sounds;
            }
            break;
        case Part::Sounds:
            ok = assets.ReadSounds(options_.clipsMayArriveLater, problem);
            // Set even when the sounds failed; the check after the switch then replaces it with
            // Failed.
            part_ = Part::Clips;
            break;
        case Part::Clips:
            // Passes over clips whose files are not here yet and decodes one clip per call. With
            // three clips and the second absent, the calls decode the first, decode the third, and
            // then, finding no more, group the clips and finish.
            while (nextClip_ < assets.clipFiles_.size() && !assets.clipFiles_[nextClip_].here) {
                ++nextClip_;
            }
            if (nextClip_ < assets.clipFiles_.size()) {
                ok = assets.DecodeClip(nextClip_++, problem);
            } else {
                assets.GroupClips();
                ok = true;
                part_ = Part::Done;
            }
            break;
        case Part::Done:
            return true;
        case Part::Failed:
            break;
    }
    if (!ok) {
        part_ = Part::Failed;
        // A call after a failure arrives here with an empty `problem` and so gets the general
        // text.
        error = problem.empty() ? "the assets could not be read" : problem;
    }
    return ok;
}

const engine::Material* GameAssets::material(const std::string& name) const {
    return Find(materials_, name);
}

const engine::Mesh* GameAssets::mesh(const std::string& name) const {
    return Find(meshes_, name);
}

const engine::Sprite* GameAssets::sprite(const std::string& name) const {
    return Find(sprites_, name);
}

const SpriteGradient* GameAssets::gradient(const std::string& spriteName) const {
    // Has an entry just for sprites written with a "gradient", so null can also mean a sprite that
    // exists without one.
    auto found = gradients_.find(spriteName);
    return found == gradients_.end() ? nullptr : &found->second;
}

const engine::AudioClip* GameAssets::clip(const std::string& name) const {
    return Find(clips_, name);
}

const PoolSettings* GameAssets::pool(const std::string& templateName) const {
    auto found = std::find_if(pools_.begin(), pools_.end(), [&](const PoolSettings& pool) {
        return pool.templateName == templateName;
    });
    return found == pools_.end() ? nullptr : &*found;
}

int GameAssets::maxBallColors() const {
    // The smallest count over the ball skins, so that a level can be painted with whichever of
    // them is chosen: skins of 12, 15 and 10 colours give 10. `any` marks the first one found, as
    // the starting 0 would otherwise win each std::min. Without a ball skin the result is 0, a
    // case ReadSkins refuses.
    int fewest = 0;
    bool any = false;
    for (const VisualsConfig* skin : skins_->Skins()) {
        if (skin->SkinType() == VisualType::Ball) {
            fewest = any ? std::min(fewest, skin->VariantCount()) : skin->VariantCount();
            any = true;
        }
    }
    return fewest;
}

// Sized for the flask's slots (one unit apart, the first half a unit up): balls just under a
// unit across, a tube with room for four of them.
void GameAssets::BuildMeshes() {
    // Returns the mesh as stored in the map, so that the sizes can be filled in after it has been
    // handed over.
    auto add = [this](const char* name, engine::Mesh::Shape shape) -> engine::Mesh& {
        auto mesh = std::make_unique<engine::Mesh>(name);
        mesh->shape = shape;
        return *(meshes_[name] = std::move(mesh));
    };
    // Balls 0.9 across in slots one unit apart leave a gap of 0.1 between neighbours, and the
    // tube's radius of 0.55 leaves 0.1 around them.
    add(kSphereMesh, engine::Mesh::Shape::Sphere).radius = 0.45f;
    engine::Mesh& tube = add(kTubeMesh, engine::Mesh::Shape::Tube);
    tube.radius = 0.55f;
    // The fourth slot's centre is at 3.5, so its ball reaches 3.95 and the glass stands 0.25 above
    // it.
    tube.height = 4.2f;
    add(kTubeBottomMesh, engine::Mesh::Shape::TubeBottom).radius = 0.55f;
    engine::Mesh& plane = add(kPlaneMesh, engine::Mesh::Shape::Plane);
    plane.width = 16.0f;
    plane.depth = 10.0f;
    add(kQuadMesh, engine::Mesh::Shape::Quad);
}

bool GameAssets::ReadMaterials(std::string& error) {
    engine::JsonReader file(std::filesystem::path(directory_) / "materials" / "materials.json",
                            error);
    engine::JsonField root = file.root();
    root.Only({"materials"});
    NameSet names;
    // Keeps each entry by name so that the check of the glass floats below can complain about the
    // glass material's own entry.
    std::map<std::string, engine::JsonField> fields;
    for (const engine::JsonField& entry : root["materials"].Items(1)) {
        entry.Only({"name", "shader", "colors", "floats"});
        const std::string name = entry["name"].Name();
        names.Add(entry["name"], name, "material");
        auto material = std::make_unique<engine::Material>(name);
        if (auto shader = OneOf(entry["shader"], kShaders, "shader")) {
            material->shader = kShaders[*shader];
        }
        if (entry.Has("colors")) {
            for (const auto& [property, value] : entry["colors"].Members()) {
                material->SetColor(property, value.Color());
            }
        }
        if (entry.Has("floats")) {
            for (const auto& [property, value] : entry["floats"].Members()) {
                material->SetFloat(property, value.Float(-1000.0f, 1000.0f));
            }
        }
        fields.emplace(name, entry);
        materials_[name] = std::move(material);
    }
    for (const char* required : {kGlassMaterial, kFlaskBottomMaterial, kConfettiMaterial}) {
        // Looked at only while nothing has failed: after an earlier complaint a material may be
        // absent merely because reading went wrong.
        if (!file.failed() && !material(required)) {
            root["materials"].Fail("has no material " + Quoted(required) +
                                   "; the board is built with it");
        }
    }
    for (const char* property : kGlassFloats) {
        // The order of the two conditions matters. With no failure so far the loop above has
        // proved that the glass material exists, so the pointer is not null and fields.at finds
        // its entry.
        if (!file.failed() && !material(kGlassMaterial)->HasFloat(property)) {
            fields.at(kGlassMaterial)
                .Fail("has no float " + Quoted(property) + "; the flask glass needs " +
                      Listed(kGlassFloats));
        }
    }
    return !file.failed();
}

bool GameAssets::ReadSprites(std::string& error) {
    engine::JsonReader file(std::filesystem::path(directory_) / "skins" / "sprites.json", error);
    engine::JsonField root = file.root();
    root.Only({"sprites"});
    NameSet names;
    for (const engine::JsonField& entry : root["sprites"].Items(1)) {
        entry.Only({"name", "size", "shape", "gradient", "accent", "radius", "border", "count"});
        auto sprite = std::make_unique<engine::Sprite>();
        sprite->name = entry["name"].Name();
        names.Add(entry["name"], sprite->name, "sprite");
        sprite->size = entry["size"].Vec2(1.0f, 8192.0f);
        engine::Sprite::Art& art = sprite->art;
        if (entry.Has("gradient")) {
            engine::JsonField gradient = entry["gradient"];
            gradient.Only({"top", "bottom"});
            art.top = gradient["top"].Color();
            art.bottom = gradient["bottom"].Color();
            // A gradient alone makes a gradient sprite. A "shape" read below replaces this but
            // keeps the two colours, so a panel or a drawing takes its `top` and `bottom` from
            // here.
            art.shape = engine::Sprite::Shape::Gradient;
            gradients_[sprite->name] = {art.top, art.bottom};
        }
        std::optional<GameArt::Shape> drawn;
        if (entry.Has("shape")) {
            std::optional<size_t> shape = OneOf(entry["shape"], kShapeNames, "shape");
            if (shape && *shape < kEngineShapes) {
                // The engine's values for these two start at 1: "gradient", index 0, becomes 1 and
                // "panel" 2.
                art.shape = static_cast<engine::Sprite::Shape>(*shape + 1);
            } else if (shape) {
                drawn = static_cast<GameArt::Shape>(*shape - kEngineShapes);
            }
        }
        if (entry.Has("accent")) {
            art.accent = entry["accent"].Color();
        }
        if (entry.Has("radius")) {
            art.radius = entry["radius"].Float(0.0f, 4096.0f);
        }
        if (entry.Has("border")) {
            art.border = entry["border"].Float(0.0f, 4096.0f);
        }
        int count = 0;
        if (entry.Has("count")) {
            count = entry["count"].Int(0, 3);
        }
        // Left until the end because GameArt gets its colours and count once, in the constructor,
        // so the accent and the count must have been read. Radius and border are not passed on to
        // a drawing.
        if (drawn) {
            art.shape = engine::Sprite::Shape::Drawn;
            art.drawing = std::make_shared<GameArt>(*drawn, art.top, art.bottom, art.accent, count);
        }
        // std::move is just a cast here: the name is still readable as the key, and the sprite
        // changes hands in the assignment itself.
        sprites_[sprite->name] = std::move(sprite);
    }
    for (const char* required : kScreenSprites) {
        if (!file.failed() && !sprite(required)) {
            root["sprites"].Fail("has no sprite " + Quoted(required) + "; the screens draw it");
        }
    }
    return !file.failed();
}

// Lists the clips without decoding them. It fills three things for the later steps: the groups in
// sounds_, still without clips, the clip names of each group in clipNames_, and one entry per
// distinct clip in clipFiles_. With `mayArriveLater` an absent file is noted rather than refused.
bool GameAssets::ReadSounds(bool mayArriveLater, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(directory_) / "sounds";
    engine::JsonReader file(folder / "sounds.json", error);
    engine::JsonField root = file.root();
    root.Only({"variants"});
    auto config = std::make_unique<SFXConfig>("SFXConfig");
    NameSet types;
    for (const engine::JsonField& entry : root["variants"].Items(1)) {
        entry.Only({"actionType", "clips"});
        SFXGroup group;
        if (auto type = OneOf(entry["actionType"], kActionNames, "action type")) {
            group.actionType = static_cast<ActionType>(*type);
            types.Add(entry["actionType"], kActionNames[*type], "action type");
        }
        // One set per group: a clip may serve several groups but may not stand twice in the same
        // one.
        NameSet clipNames;
        std::vector<std::string> names;
        for (const engine::JsonField& item : entry["clips"].Items(1)) {
            const std::string name = item.Name();
            clipNames.Add(item, name, "clip");
            // Stops before a refused name is made into a path and looked for on disk.
            if (file.failed()) {
                break;
            }
            names.push_back(name);
            // A clip another group has named already is listed for this group too, but its file is
            // entered, and so decoded, once.
            if (std::any_of(clipFiles_.begin(), clipFiles_.end(),
                            [&](const ClipFile& known) { return known.name == name; })) {
                continue;
            }
            // Clips ship as Ogg Vorbis; a WAV is taken too, as a sound editor writes it.
            const std::filesystem::path ogg = folder / (name + ".ogg");
            const std::filesystem::path wav = folder / (name + ".wav");
            // Anything there counts: the reader then says so if it is no file to read.
            std::error_code ignored;
            // The overload with an error code does not throw; a path that cannot be examined
            // counts as absent.
            const bool isOgg = std::filesystem::exists(ogg, ignored);
            const bool isWav = std::filesystem::exists(wav, ignored);
            if (!isOgg && !isWav && mayArriveLater) {
                // The last value marks the file as not here. The .ogg path is provisional: its
                // folder is what gets used later, when both endings are tried again.
                clipFiles_.push_back({name, ogg, true, false});
                continue;
            }
            if (!isOgg && !isWav) {
                item.Fail("names clip " + Quoted(name) + " but there is no file " +
                          Quoted(name + ".ogg") + " (or " + Quoted(name + ".wav") +
                          ") beside sounds.json");
                break;
            }
            if (isOgg && isWav) {
                item.Fail("names clip " + Quoted(name) + ", which is both " +
                          Quoted(name + ".ogg") + " and " + Quoted(name + ".wav") + "; keep one");
                break;
            }
            clipFiles_.push_back({name, isOgg ? ogg : wav, isOgg});
        }
        // These two lines belong together: clipNames_[i] must describe variants[i], because
        // GroupClips matches them by index.
        config->variants.push_back(std::move(group));
        clipNames_.push_back(std::move(names));
    }
    // Stops at the first action type without a group, as one complaint ends the load.
    for (size_t type = 0; type < kActionNames.size() && !file.failed(); ++type) {
        auto given = std::find_if(config->variants.begin(), config->variants.end(),
                                  [&](const SFXGroup& group) {
                                      return group.actionType == static_cast<ActionType>(type);
                                  });
        if (given == config->variants.end()) {
            root["variants"].Fail("has no group for " + Quoted(kActionNames[type]) +
                                  "; every action type plays a sound");
        }
    }
    sounds_ = std::move(config);
    return !file.failed();
}

std::unique_ptr<engine::AudioClip> GameAssets::Decode(const ClipFile& file, std::string& error) {
    return file.isOgg ? engine::VorbisLoader::Load(file.path, file.name, error)
                      : engine::WavLoader::Load(file.path, file.name, error);
}

bool GameAssets::DecodeClip(size_t index, std::string& error) {
    const ClipFile& file = clipFiles_[index];
    auto decoded = Decode(file, error);
    if (!decoded) {
        return false;
    }
    clips_[file.name] = std::move(decoded);
    return true;
}

// Runs once, after the last clip is decoded, and turns the names of each group into pointers to
// clips that clips_ owns. The waiting list is built first, because the second loop adds to it.
// Afterwards the names and files have served their purpose and are cleared.
void GameAssets::GroupClips() {
    for (const ClipFile& file : clipFiles_) {
        if (!file.here) {
            awaited_.push_back({file.name, file.path.parent_path(), {}});
        }
    }
    for (size_t i = 0; i < sounds_->variants.size() && i < clipNames_.size(); ++i) {
        for (const std::string& name : clipNames_[i]) {
            if (const engine::AudioClip* decoded = clip(name)) {
                sounds_->variants[i].clips.push_back(decoded);
                continue;
            }
            // Not decoded, so it is awaited: remember which groups want it. A clip named by groups
            // 0 and 2 ends up with {0, 2} and joins both when it arrives.
            for (AwaitedClip& awaited : awaited_) {
                if (awaited.name == name) {
                    awaited.groups.push_back(i);
                }
            }
        }
    }
    clipNames_.clear();
    clipFiles_.clear();
}

// Handles at most one clip per call. True means that an awaited clip was dealt with, even if it
// could not be decoded, so a caller may go on until it gets false. A file is decoded as soon as it
// exists, so it should appear under its name complete.
bool GameAssets::TakeArrivedClip() {
    for (auto it = awaited_.begin(); it != awaited_.end(); ++it) {
        const std::filesystem::path ogg = it->folder / (it->name + ".ogg");
        const std::filesystem::path wav = it->folder / (it->name + ".wav");
        std::error_code ignored;
        const bool isOgg = std::filesystem::exists(ogg, ignored);
        if (!isOgg && !std::filesystem::exists(wav, ignored)) {
            continue;
        }
        std::string error;
        auto decoded = Decode({it->name, isOgg ? ogg : wav, isOgg}, error);
        // A bad clip is logged and not fatal, unlike during the load. It leaves the waiting list
        // as well, so it is not tried again.
        if (!decoded) {
            engine::Log::Error(error + "; the game plays without it");
        } else {
            // The groups take the plain pointer before the clip moves into clips_; moving a
            // unique_ptr does not move the clip, so the pointer stays right.
            for (size_t group : it->groups) {
                sounds_->variants[group].clips.push_back(decoded.get());
            }
            clips_[it->name] = std::move(decoded);
            ++sounds_->revision;
        }
        // Erasing invalidates `it`, which is why the loop is left at once.
        awaited_.erase(it);
        return true;
    }
    return false;
}

// Needs the materials and sprites read before it, since skins store pointers to them. A skin is
// kept only when its whole entry was read without complaint; the first problem ends the loop.
bool GameAssets::ReadSkins(std::string& error) {
    engine::JsonReader file(std::filesystem::path(directory_) / "skins" / "skins.json", error);
    engine::JsonField root = file.root();
    root.Only({"skins"});
    skins_ = std::make_unique<GameSkinsConfig>("GameSkinsConfig");
    baseSkins_.assign(kTypeNames.size(), nullptr);
    NameSet ids;
    for (const engine::JsonField& entry : root["skins"].Items(1)) {
        const std::string id = entry["name"].Name();
        ids.Add(entry["name"], id, "skin id");
        auto skin = std::make_unique<VisualsConfig>(id);
        const std::optional<size_t> type = OneOf(entry["skinType"], kTypeNames, "skin type");
        // Without a type there is no telling which members the entry may have.
        if (!type) {
            break;
        }
        skin->skinType = static_cast<VisualType>(*type);
        skin->useMaterials = entry.Has("useMaterials") && entry["useMaterials"].Bool();
        // Complains and returns null for an unknown name. The null goes into the skin for a
        // moment, but the file has then failed and the skin is dropped below.
        auto materialAt = [&](const engine::JsonField& field) -> const engine::Material* {
            const std::string name = field.String();
            const engine::Material* found = material(name);
            if (!found) {
                field.Fail("names no material " + Quoted(name) + " of materials.json");
            }
            return found;
        };
        switch (skin->skinType) {
            case VisualType::Ball:
                if (skin->useMaterials) {
                    entry.Only(
                        {"name", "skinType", "colorNames", "useMaterials", "materialVariants"});
                } else {
                    entry.Only({"name", "skinType", "colorNames", "useMaterials", "mainMaterial",
                                "colorVariants"});
                }
                break;
            case VisualType::Plane:
                if (skin->useMaterials) {
                    entry.Only(
                        {"name", "skinType", "useMaterials", "mainMaterial", "materialVariants"});
                } else {
                    entry.Only({"name", "skinType", "useMaterials", "mainMaterial"});
                }
                skin->mainMaterial = materialAt(entry["mainMaterial"]);
                break;
            case VisualType::Background:
                entry.Only({"name", "skinType", "sprite"});
                if (std::string name = entry["sprite"].String(); !file.failed()) {
                    skin->sprite = sprite(name);
                    if (!skin->sprite) {
                        entry["sprite"].Fail("names no sprite " + Quoted(name) +
                                             " of sprites.json");
                    }
                }
                break;
        }
        // Balls and planes share the form with material variants. Of those without, a ball has one
        // main material and a pair of colours per variant, while a plane has its main material and
        // nothing more to read.
        if (skin->skinType != VisualType::Background && skin->useMaterials) {
            for (const engine::JsonField& variant : entry["materialVariants"].Items(1)) {
                variant.Only({"material", "color"});
                skin->materialVariants.push_back(
                    {materialAt(variant["material"]), variant["color"].Color()});
            }
        } else if (skin->skinType == VisualType::Ball) {
            skin->mainMaterial = materialAt(entry["mainMaterial"]);
            for (const engine::JsonField& variant : entry["colorVariants"].Items(1)) {
                variant.Only({"ballColor", "flaskColor"});
                skin->colorVariants.push_back(
                    {variant["ballColor"].Color(), variant["flaskColor"].Color()});
            }
        }
        // Must come before the skin is registered, as from there on others hold pointers to it.
        if (file.failed()) {
            break;
        }
        if (skin->skinType == VisualType::Ball) {
            const char* variants = skin->useMaterials ? "materialVariants" : "colorVariants";
            if (skin->VariantCount() < kMinBallColors) {
                entry[variants].Fail("has " + std::to_string(skin->VariantCount()) +
                                     " colours; a ball skin needs at least " +
                                     std::to_string(kMinBallColors));
                break;
            }
            if (entry.Has("colorNames") && !ReadColorNames(entry["colorNames"], *skin)) {
                break;
            }
        }
        // The first skin of a type in the file becomes its base skin, so reordering skins.json can
        // change which one that is.
        if (!baseSkins_[*type]) {
            baseSkins_[*type] = skin.get();
        }
        // skins_ gets the plain pointer and skinAssets_ the ownership. The pointer has to be taken
        // first, as `skin` is empty after the move.
        skins_->skins.push_back(skin.get());
        skinAssets_.push_back(std::move(skin));
    }
    for (size_t type = 0; type < kTypeNames.size() && !file.failed(); ++type) {
        if (!baseSkins_[type]) {
            root["skins"].Fail("has no " + std::string(kTypeNames[type]) +
                               " skin; every type needs one, the first of its type being its "
                               "base skin");
        }
    }
    return !file.failed();
}

bool GameAssets::ReadMoving(std::string& error) {
    engine::JsonReader file(std::filesystem::path(directory_) / "config" / "moving.json", error);
    engine::JsonField root = file.root();
    // A new setting must be added to this list as well as read below, or a file that has it is
    // refused.
    root.Only({"moveTime", "moveYPos", "parallel", "popEase", "pushEase", "valueScale", "ease",
               "animationTime", "bounceTimeMult", "delayFromMoveTime", "vibro", "elasticity"});
    auto config = std::make_unique<BallMovingConfig>("BallMovingConfig");
    // The lower bound keeps the time above zero, as it does for bounceTimeMult; animationTime and
    // the delay may be 0.
    config->moveTime = root["moveTime"].Float(0.01f, 5.0f);
    config->moveYPos = root["moveYPos"].Float(-100.0f, 100.0f);
    config->parallel = root["parallel"].Bool();
    config->popEase = root["popEase"].Ease();
    config->pushEase = root["pushEase"].Ease();
    config->valueScale = root["valueScale"].Vec3(-2.0f, 2.0f);
    config->ease = root["ease"].Ease();
    config->animationTime = root["animationTime"].Float(0.0f, 5.0f);
    config->bounceTimeMult = root["bounceTimeMult"].Float(0.01f, 10.0f);
    config->delayFromMoveTime = root["delayFromMoveTime"].Float(0.0f, 10.0f);
    config->vibro = root["vibro"].Int(0, 100);
    config->elasticity = root["elasticity"].Float(0.0f, 1.0f);
    moving_ = std::move(config);
    return !file.failed();
}

bool GameAssets::ReadCoins(std::string& error) {
    engine::JsonReader file(std::filesystem::path(directory_) / "config" / "coins.json", error);
    engine::JsonField root = file.root();
    root.Only({"minmaxCurrency"});
    engine::JsonField range = root["minmaxCurrency"];
    range.Only({"x", "y"});
    auto config = std::make_unique<SoftCurrencyConfig>("SoftCurrencyConfig");
    config->minmaxCurrency = {range["x"].Int(0, 1000000), range["y"].Int(0, 1000000)};
    // Compared after both numbers were read without complaint. As y is left out, x 20 and y 21
    // always grant 20 coins, while 20 and 20 would leave nothing to draw.
    if (!file.failed() && config->minmaxCurrency.y <= config->minmaxCurrency.x) {
        range.Fail(
            "is empty: coins are drawn from x up to y with y left out, so y must be "
            "greater than x");
    }
    coins_ = std::move(config);
    return !file.failed();
}

bool GameAssets::ReadPools(std::string& error) {
    engine::JsonReader file(std::filesystem::path(directory_) / "config" / "pools.json", error);
    engine::JsonField root = file.root();
    root.Only({"defaultCapacity", "pools"});
    defaultPoolCapacity_ = root["defaultCapacity"].Int(1, 4096);
    NameSet templates;
    for (const engine::JsonField& entry : root["pools"].Items(1)) {
        entry.Only({"template", "capacity", "poolTime", "dontDestroy"});
        PoolSettings pool;
        pool.templateName = entry["template"].Name();
        templates.Add(entry["template"], pool.templateName, "template");
        // A pool of its own may have a capacity of 0, whereas the default must be at least 1.
        pool.capacity = entry["capacity"].Int(0, 4096);
        // Optional, as is dontDestroy: left out, they are 0 and false.
        pool.poolTime = entry.Has("poolTime") ? entry["poolTime"].Float(0.0f, 3600.0f) : 0.0f;
        pool.dontDestroy = entry.Has("dontDestroy") && entry["dontDestroy"].Bool();
        pools_.push_back(std::move(pool));
    }
    for (const char* required : {kFlaskPool, kBallPool, kConfettiPool}) {
        if (!file.failed() && !pool(required)) {
            root["pools"].Fail("has no pool for template " + Quoted(required) +
                               "; the game takes its copies from one");
        }
    }
    return !file.failed();
}
