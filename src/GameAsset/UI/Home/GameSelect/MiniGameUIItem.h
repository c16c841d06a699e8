// One entry of the game list: the game's preview, name, and its win and loss counts as
// they were when the list was built. Tapping it starts the game behind an interstitial.
#pragma once

#include <functional>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"

class MiniGameInfo;

class MiniGameUIItem : public engine::Component {
public:
    /// Keeps the record and shows its preview, name and counts.
    void SetupUI(const MiniGameInfo* info);
    /// Bound to the entry: interstitial "Select_minigame", then the game starts.
    void OnClickMe();

    const MiniGameInfo* GameInfo() const { return _gameInfoSO; }

    // ---- Editor fields ----
    void SetGamePreview(engine::Image* image) { _gamePreview = image; }
    void SetGameNameTxt(engine::Text* text) { _gameNameTxt = text; }
    void SetWinCountTxt(engine::Text* text) { _winCountTxt = text; }
    void SetLoseCountTxt(engine::Text* text) { _loseCountTxt = text; }
    engine::Image* GamePreview() const { return _gamePreview.Get(); }
    engine::Text* GameNameTxt() const { return _gameNameTxt.Get(); }
    engine::Text* WinCountTxt() const { return _winCountTxt.Get(); }
    engine::Text* LoseCountTxt() const { return _loseCountTxt.Get(); }

    /// Turns a record's preview picture name into a picture; the content registers it
    /// (previews are rendered from each game's map). Without one, or with no picture for a
    /// name, the entry keeps the picture its template gave it.
    using PreviewProvider = std::function<std::optional<engine::Sprite>(const MiniGameInfo&)>;
    static void SetPreviewProvider(PreviewProvider provider) { _previewProvider = std::move(provider); }

private:
    const MiniGameInfo* _gameInfoSO = nullptr;
    engine::Ref<engine::Image> _gamePreview;
    engine::Ref<engine::Text> _gameNameTxt;
    engine::Ref<engine::Text> _winCountTxt;
    engine::Ref<engine::Text> _loseCountTxt;
    static inline PreviewProvider _previewProvider;
};
