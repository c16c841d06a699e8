/*
 * Keeps two lists of skins: _skinsInfo as read from the catalog, and _available, which
 * ValidateSkins fills and the lookups read. Until ValidateSkins has run, GetSkin and GetRandomSkin
 * return null and GetAllSkin returns an empty list. Load and Parse log catalog errors and keep
 * what they can, while Check runs the same reader in strict mode and lets the first error through.
 * The unlock flag is read from the save store at each call.
 */
#include "GameAsset/SO/SkinInfoSO.h"

#include "Engine/Core/Catalog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/Skin/SkinPreview.h"

#include <fmt/format.h>

#include <set>

SkinInfo::SkinInfo(int id, std::string name, std::string skinPrefab, int price, bool defaultUnlock,
                   bool isAvailable)
    : _isAvailable(isAvailable),
      _id(id),
      _skinPrefab(std::move(skinPrefab)),
      _price(price),
      _defaultUnlock(defaultUnlock),
      _name(std::move(name)) {}

// The catalog's flag counts only while nothing is saved for this id; a saved false wins over a
// _defaultUnlock of true.
bool SkinInfo::IsUnlocked() const { return engine::SaveStore::GetBool(SaveKeys::SkinIsUnlock(_id), _defaultUnlock); }

engine::Sprite SkinInfo::PreviewSpr() const { return SkinPreview::Of(_skinPrefab); }

void SkinInfo::SetIsUnlocked(bool unlocked) const { engine::SaveStore::SetBool(SaveKeys::SkinIsUnlock(_id), unlocked); }

SkinInfoSO::SkinInfoSO(std::vector<SkinInfo> skinsInfo, std::string file)
    : _file(std::move(file)), _skinsInfo(std::move(skinsInfo)) {}

namespace {

// Strict, every problem throws (the start-up check); otherwise a bad entry costs that skin only.
std::shared_ptr<SkinInfoSO> FromReader(const engine::CatalogReader& reader, bool strict = false) {
    std::vector<SkinInfo> skins;
    std::vector<engine::CatalogEntry> entries;
    // The array has its own try because without it there are no entries to go through. The lenient
    // reader then returns a catalog with no skins that still knows its file name.
    try {
        entries = reader.Root().Array("_skinsInfo");
    } catch (const engine::CatalogError& e) {
        if (strict) throw;
        engine::Log::Error("Skin catalog unusable: {}", e.what());
        return std::make_shared<SkinInfoSO>(std::move(skins), reader.File());
    }
    std::set<int> ids;
    for (const engine::CatalogEntry& entry : entries) {
        try {
            const int id = entry.Int("_id");
            const engine::CatalogEntry named = entry.Named(fmt::format("id {}", id));
            // Only _id and _skinPrefab are read without a fallback. A missing price means 0, a
            // missing name is empty, and a skin is locked and available unless the entry says
            // otherwise.
            const int price = named.Int("_price", 0);
            if (price < 0) named.Fail("_price", fmt::format("must not be negative, found {}", price));
            skins.emplace_back(id, named.String("_name", ""), named.String("_skinPrefab"), price,
                               named.Bool("_defaultUnlock", false), named.Bool("_isAvailable", true));
            // Lenient reading lets duplicates into the list and leaves them to ValidateSkins,
            // which compares available skins only. Strict reading also rejects an id shared with
            // an unavailable skin.
            if (strict && !ids.insert(id).second) named.Fail("_id", fmt::format("duplicate id {}", id));
        } catch (const engine::CatalogError& e) {
            if (strict) throw;
            engine::Log::Error("Skin left out of the catalog: {}", e.what());
        }
    }
    return std::make_shared<SkinInfoSO>(std::move(skins), reader.File());
}

}  // namespace

// FromReader deals with errors in the entries itself. This catch covers those thrown while the
// reader is being built, so the caller gets an empty catalog instead of an exception.
std::shared_ptr<SkinInfoSO> SkinInfoSO::Load(const std::string& relativePath) {
    try {
        return FromReader(engine::CatalogReader(relativePath));
    } catch (const engine::CatalogError& e) {
        engine::Log::Error("Skin catalog unusable: {}", e.what());
        return std::make_shared<SkinInfoSO>(std::vector<SkinInfo>{}, relativePath);
    }
}

void SkinInfoSO::Check(const std::string& relativePath) {
    const engine::CatalogReader reader(relativePath);
    // The parsed catalog is dropped, as only the errors matter here. AllEntries is the unfiltered
    // list, so a catalog holding nothing but unavailable skins passes.
    if (FromReader(reader, true)->AllEntries().empty()) {
        throw engine::CatalogError(relativePath + ": field '_skinsInfo': no skin at all");
    }
}

std::shared_ptr<SkinInfoSO> SkinInfoSO::Parse(const std::string& label, const std::string& text) {
    try {
        return FromReader(engine::CatalogReader(label, text));
    } catch (const engine::CatalogError& e) {
        engine::Log::Error("Skin catalog unusable: {}", e.what());
        return std::make_shared<SkinInfoSO>(std::vector<SkinInfo>{}, label);
    }
}

void SkinInfoSO::ValidateSkins() {
    // Starting from an empty list lets this run again without doubling skins, but pointers handed
    // out earlier by the lookups become invalid.
    _available.clear();
    std::set<int> ids;
    for (size_t i = 0; i < _skinsInfo.size(); ++i) {
        const SkinInfo& skin = _skinsInfo[i];
        if (!skin.IsAvailable()) continue;
        const std::string where = fmt::format("{}: _skinsInfo entry {} (id {})", _file, i, skin.Id());
        if (!ids.insert(skin.Id()).second) {
            engine::Log::Error("{}: field '_id': duplicate id {}, the skin is left out", where, skin.Id());
            continue;
        }
        if (skin.SkinPrefab().empty() || !engine::Templates::Exists(skin.SkinPrefab())) {
            engine::Log::Error("{}: field '_skinPrefab': no template named '{}', the skin is left out", where,
                               skin.SkinPrefab());
            // Gives the id back, so a later entry can still use it. If two available entries have
            // id 3 and only the second has a registered template, the second is kept.
            ids.erase(skin.Id());
            continue;
        }
        _available.push_back(skin);
    }
    if (_available.empty()) {
        engine::Log::Error("{}: field '_skinsInfo': no available skin, characters cannot be dressed", _file);
        return;
    }
    bool anyDefault = false;
    for (const SkinInfo& skin : _available) anyDefault = anyDefault || skin._defaultUnlock;
    if (!anyDefault) {
        SkinInfo& first = _available.front();
        engine::Log::Error("{}: field '_defaultUnlock': no available skin is unlocked from the start; "
                           "skin id {} ('{}') is made free so the player owns one",
                           _file, first.Id(), first.Name());
        // Changes the copy in _available; the entry in _skinsInfo keeps the flag as authored.
        first._defaultUnlock = true;
    }
}

const SkinInfo* SkinInfoSO::GetSkin(int id) const {
    for (const SkinInfo& skin : _available) {
        if (skin.Id() == id) return &skin;
    }
    // An unknown id also gives a skin, so a caller that needs exactly this id must compare Id() on
    // the result.
    return _available.empty() ? nullptr : &_available.front();
}

const SkinInfo* SkinInfoSO::GetRandomSkin() const {
    if (_available.empty()) return nullptr;
    return &_available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_available.size())))];
}

// Asks the save store about each available skin on every call, so the result is a snapshot that
// later unlocks do not change.
std::vector<const SkinInfo*> SkinInfoSO::GetAllSkin(bool isUnlocked) const {
    std::vector<const SkinInfo*> out;
    for (const SkinInfo& skin : _available) {
        if (skin.IsUnlocked() == isUnlocked) out.push_back(&skin);
    }
    return out;
}
