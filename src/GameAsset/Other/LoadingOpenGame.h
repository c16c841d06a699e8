// The progress bar of the start-up loading screen. It fakes a load: the bar fills at a
// speed that slows once and then speeds up once at random points, offers the first
// full-screen advert at the second change, and asks for the home scene once it is full.
// Its destruction (the loading scene going away) marks the first load as finished.
#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "GameAsset/UI/LoadingBar/LoadingBar.h"

class LoadingOpenGame : public engine::Component {
public:
    /// Draws a float from [min, max], both ends included.
    using RangeDraw = std::function<float(float min, float max)>;

    static constexpr float kStartFillSpeed = 0.2f;

    /// Editor fields: the filled bar, the icon on its leading edge (a child of the bar
    /// anchored at its left edge), and an optional label showing the percentage.
    void Configure(engine::Image* loadingFill, engine::RectTransform* loadingIcon,
                   engine::Text* percentLabel = nullptr);
    /// Where the four random draws come from (the engine's Random unless set); for tests.
    void SetRangeDraw(RangeDraw draw) { _range = std::move(draw); }

    float FillAmount() const { return _fillAmount; }
    float FillSpeed() const { return _fillSpeed; }
    float Stage1CheckPoint() const { return _stage1CheckPoint; }
    float Stage2CheckPoint() const { return _stage2CheckPoint; }
    bool Stage1Complete() const { return _stage1Complete; }
    bool Stage2Complete() const { return _stage2Complete; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float Draw(float min, float max) const;
    void ShowOpeningAd();
    void LoadHome();

    LoadingBar _bar;
    RangeDraw _range;
    float _fillAmount = 0.0f;
    float _fillSpeed = kStartFillSpeed;
    bool _stage1Complete = false;
    bool _stage2Complete = false;
    float _stage1CheckPoint = 0.0f;
    float _stage2CheckPoint = 0.0f;
};
