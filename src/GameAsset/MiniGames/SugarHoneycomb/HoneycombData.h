// One candy shape of the honeycomb game: its number, candy template, preview picture and
// price. Its unlock and completion flags live in the save store under keys built from the
// number; a shape priced 0 or less counts as unlocked without ever being written.
#pragma once

#include <string>

#include "Engine/UI/Sprite.h"

namespace MiniGame::SugarHoneycomb {

class HoneycombData {
public:
    static constexpr int kDefaultCompleteCoinReward = 300;

    HoneycombData() = default;
    HoneycombData(int id, std::string honeycombPrefab, int unlockPrice, std::string previewSprName,
                  int completeCoinReward = kDefaultCompleteCoinReward)
        : _id(id),
          _honeycombPrefab(std::move(honeycombPrefab)),
          _unlockPrice(unlockPrice),
          _previewSprName(std::move(previewSprName)),
          _completeCoinReward(completeCoinReward) {}

    int Id() const { return _id; }
    /// The candy template's name.
    const std::string& HoneycombPrefab() const { return _honeycombPrefab; }
    int UnlockPrice() const { return _unlockPrice; }
    /// The picture's name in the catalog; the template resolves it into PreviewSpr.
    const std::string& PreviewSprName() const { return _previewSprName; }
    const engine::Sprite& PreviewSpr() const { return _previewSpr; }
    void SetPreviewSpr(const engine::Sprite& sprite) { _previewSpr = sprite; }
    int CompleteCoinReward() const { return _completeCoinReward; }

    /// Saved flag; when never written, true exactly when the price is 0 or less.
    bool IsUnlocked() const;
    void SetIsUnlocked(bool value) const;
    /// Saved flag; false when never written.
    bool IsCompleted() const;
    void SetIsCompleted(bool value) const;

private:
    int _id = 0;
    std::string _honeycombPrefab;
    int _unlockPrice = 0;
    std::string _previewSprName;
    engine::Sprite _previewSpr;
    int _completeCoinReward = kDefaultCompleteCoinReward;
};

}  // namespace MiniGame::SugarHoneycomb
