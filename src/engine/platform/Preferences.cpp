/*
 * Keeps the preferences in one in-memory map and mirrors it to a JSON file. Getters go through
 * `Lookup`; setters go through `Set`, which only marks the store as changed. A system in the
 * Present stage later calls `Save`, which writes the whole map at once, and shutdown calls it a
 * last time. `Open` must come first for anything to reach the disk, since `Save` does nothing
 * without a path.
 */
#include "engine/platform/Preferences.h"

#include <map>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/data/Json.h"
#include "engine/frame/Clock.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// A dragged volume slider changes its value every frame; the disk need not follow each step.
constexpr double kSaveInterval = 1;

// Its construction, on first use, hooks saving into the frame loop. The hook keeps `this`, so the
// store must stay where it is.
struct Store {
    Store() {
        FrameLoop::AddSystem(Stage::Present, [this] {
            if (changed && Clock::Seconds() >= nextSave) Preferences::Save();
        });
        FrameLoop::AtShutdown(&Preferences::Save);
    }

    std::map<std::string, Json, std::less<>> values;
    std::string path;
    bool changed = false;
    /// The last write failed. It is tried again with the next change and at shutdown, not every second.
    bool unsaved = false;
    // The earliest clock time for the next automatic save. It starts at 0, so a first change at
    // 10.0 is written in that frame and sets this to 11.0; a change at 10.3 then waits for the
    // first frame at 11.0 or later.
    double nextSave = 0;
};

// A missing key gives a shared null, so callers need no separate check. The reference into the map
// is good only until that entry is erased.
const Json& Lookup(std::string_view key) {
    static const Json none;
    const auto& values = Immortal<Store>().values;
    const auto found = values.find(key);
    return found == values.end() ? none : found->second;
}

void Set(std::string_view key, Json value) {
    // Storing the same value again must not cause a write. The kind is compared too, so that a
    // change of kind counts as a change.
    if (Lookup(key).GetKind() == value.GetKind() && Lookup(key) == value) return;
    Store& store = Immortal<Store>();
    store.values[std::string(key)] = std::move(value);
    store.changed = true;
}

}  // namespace

void Preferences::Open(std::string path) {
    // Pending changes belong to the old file, so they are written before the path and the values
    // are replaced.
    Save();
    Store& store = Immortal<Store>();
    store.path = std::move(path);
    store.values.clear();
    // A failed write of the old file must not make the next `Save` write to the new one.
    store.unsaved = false;
    if (!Files::Exists(store.path)) return;
    try {
        // The text is parsed in full before any entry is stored, so a syntax error leaves the
        // store empty rather than half filled. The damaged file stays on disk until a later save
        // replaces it.
        const Json file = Json::Parse(Files::ReadText(store.path));
        for (const auto& [key, value] : file.Entries()) store.values[key] = value;
    } catch (const Error& error) {
        Log::Warning(Format("the preferences in {0} are lost: {1}", store.path, error.what()));
    }
}

void Preferences::Save() {
    Store& store = Immortal<Store>();
    // `exchange` clears the mark before the write. If the write fails, `unsaved` remembers it, and
    // the frame system, which looks at `changed` alone, does not retry in every interval.
    if (!(std::exchange(store.changed, false) || store.unsaved) || store.path.empty()) return;
    store.nextSave = Clock::Seconds() + kSaveInterval;
    std::vector<Json::Entry> entries;
    for (const auto& [key, value] : store.values) entries.push_back({key, value});
    store.unsaved = !Guarded([&] {
        Files::CreateFolderOf(store.path);
        Files::Replace(store.path, Json::Object(std::move(entries)).Dump(2));
    });
}

bool Preferences::HasKey(std::string_view key) {
    // A null in the file counts as no key at all.
    return !Lookup(key).IsNull();
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json& value = Lookup(key);
    return value.IsInteger() ? static_cast<int>(value.AsInteger()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json& value = Lookup(key);
    return value.GetKind() == Json::Kind::Number ? static_cast<float>(value.AsNumber()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json& value = Lookup(key);
    return value.IsText() ? value.AsText() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = Immortal<Store>();
    // Deleting an unknown key changes nothing and so causes no write.
    if (store.values.erase(std::string(key)) > 0) store.changed = true;
}

void Preferences::DeleteAll() {
    Store& store = Immortal<Store>();
    store.values.clear();
    store.changed = true;
}

void Preferences::Describe(Type<Preferences>& type) {
    // `Open` is not listed, so the choice of the file stays with the host. Each `Defaults` belongs
    // to the function just before it and repeats the default in the header.
    type.Function("HasKey", &HasKey)
        .Function("GetInt", &GetInt)
        .Defaults(0)
        .Function("GetFloat", &GetFloat)
        .Defaults(0.0f)
        .Function("GetString", &GetString)
        .Defaults("")
        .Function("SetInt", &SetInt)
        .Function("SetFloat", &SetFloat)
        .Function("SetString", &SetString)
        .Function("DeleteKey", &DeleteKey)
        .Function("DeleteAll", &DeleteAll)
        .Function("Save", &Save);
}

}  // namespace Vessa
