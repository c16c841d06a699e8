// The skin catalog (assets/SkinInfoSO.json): every skin with its id, template, price and
// whether it is free from the start. Whether a skin is unlocked lives in the save store
// under "Skin_{id}_is_unlock". DataManager validates the catalog once at start-up; bad
// entries are logged with the file, the entry and the field, and left out.
#pragma once

#include "Engine/UI/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class SkinInfo {
public:
    SkinInfo() = default;
    SkinInfo(int id, std::string name, std::string skinPrefab, int price, bool defaultUnlock,
             bool isAvailable = true);

    bool IsAvailable() const { return _isAvailable; }
    int Id() const { return _id; }
    /// Name of the skin's template (its root carries the CharacterAnimController).
    const std::string& SkinPrefab() const { return _skinPrefab; }
    int Price() const { return _price; }
    /// The skin's picture for cards and lists, photographed from its template (SkinPreview);
    /// its texture fills in on the next frame the first time.
    engine::Sprite PreviewSpr() const;
    const std::string& Name() const { return _name; }
    bool DefaultUnlock() const { return _defaultUnlock; }

    /// Saved unlock flag, defaulting to the catalog's free-from-the-start flag.
    bool IsUnlocked() const;
    /// Saves the flag at once. Const because the flag lives in the save store, not here.
    void SetIsUnlocked(bool unlocked) const;

private:
    friend class SkinInfoSO;
    bool _isAvailable = true;
    int _id = 0;
    std::string _skinPrefab;
    int _price = 0;
    bool _defaultUnlock = false;
    std::string _name;
};

class SkinInfoSO {
public:
    explicit SkinInfoSO(std::vector<SkinInfo> skinsInfo = {}, std::string file = "SkinInfoSO.json");

    /// Reads the catalog file. Never throws: a missing or malformed file, or a malformed
    /// entry, is logged and what could be read is kept.
    static std::shared_ptr<SkinInfoSO> Load(const std::string& relativePath = "SkinInfoSO.json");
    /// The start-up check: throws engine::CatalogError naming the file, entry and field of the
    /// first problem, so that a broken catalog stops the game like the others do.
    static void Check(const std::string& relativePath = "SkinInfoSO.json");
    /// The same from text; the label stands for the file in messages.
    static std::shared_ptr<SkinInfoSO> Parse(const std::string& label, const std::string& text);

    /// Builds SkinsInfo from the available entries, leaving out (with an error) duplicate
    /// ids and skins whose template is not registered; when no skin is free from the start
    /// the first one is made so, so the player always owns a skin. Run before anything else.
    void ValidateSkins();

    /// The available skins in catalog order.
    const std::vector<SkinInfo>& SkinsInfo() const { return _available; }
    /// The full catalog as authored.
    const std::vector<SkinInfo>& AllEntries() const { return _skinsInfo; }
    const std::string& File() const { return _file; }

    /// The skin with the id, else the first available skin; null only for an empty catalog.
    const SkinInfo* GetSkin(int id) const;
    /// Any available skin, locked or not, drawn uniformly; null only for an empty catalog.
    const SkinInfo* GetRandomSkin() const;
    /// The available skins whose unlock flag equals isUnlocked, in catalog order.
    std::vector<const SkinInfo*> GetAllSkin(bool isUnlocked) const;

private:
    std::string _file;
    std::vector<SkinInfo> _skinsInfo;
    std::vector<SkinInfo> _available;
};
