// The resume screen, shown when the app comes back from the background (through the
// advert policy). While it is up it pauses the running mini-game as its own pause
// requester; its bar fills in five seconds of real time, offers an app-open advert at
// 90 %, holds still while the connectivity gate shows, and then the screen hides itself.
#pragma once

#include "Engine/Core/Component.h"
#include "GameAsset/UI/LoadingBar/LoadingBar.h"

class PanelBack2Game : public engine::Component {
public:
    static constexpr float kDefaultLoadingTime = 5.0f;
    /// The share of the bar at which the app-open advert is offered.
    static constexpr float kOfferAOAAt = 0.9f;

    /// Editor fields: the filled bar, the icon on its leading edge (a child of the bar
    /// anchored at its left edge), and an optional percentage label.
    void Configure(engine::Image* loadingFill, engine::RectTransform* loadingIcon,
                   engine::Text* percentLabel = nullptr);
    void SetLoadingTime(float seconds) { _loadingTime = seconds; }

    /// Shows the screen from an empty bar, unless the first loading has not finished yet.
    /// Called again while visible, it starts over.
    void Show();

    bool IsShowing() const;
    float FillAmount() const;
    bool IsShowAOA() const { return _isShowAOA; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadFillWidth();

    LoadingBar _bar;
    float _loadingTime = kDefaultLoadingTime;
    float _loadingInterval = 0.0f;
    bool _isShowAOA = false;
    bool _fillWidthRead = false;
};
