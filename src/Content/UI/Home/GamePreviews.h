// The game list's preview pictures. A game whose template is built is photographed once per
// run: a copy of its map (only its meshes; none of its behaviours wake) is put on a stage
// far below the world and filmed from above its start into a texture; a run that draws
// nothing builds the copy and lets it go unfilmed. A game without a template gets a
// generated card in its own colour (the entry's caption names it).
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Sprite.h"
#include "GameAsset/SO/MiniGameMode.h"

class MiniGameInfo;

namespace content {

/// Pixel size of a preview picture.
inline constexpr int kPreviewWidth = 512;
inline constexpr int kPreviewHeight = 288;

/// Lives for the whole run and keeps the pictures; shoots one map per frame.
class GamePreviewStudio : public engine::Component {
public:
    /// The studio of this run, created on first use and kept across scene loads.
    static GamePreviewStudio* Get();

    /// The picture for a game, starting its shot when needed; nullopt only when no
    /// picture can be made at all (logged).
    std::optional<engine::Sprite> PreviewOf(const MiniGameInfo& info);
    /// True when the game's picture is a shot of its map (false: a generated card).
    bool IsRendered(MiniGameMode mode) const;
    /// True once every requested shot has been taken.
    bool Idle() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class ShotState : int32_t { Staged = 0, Shooting = 1, Done = 2 };
    struct Shot {
        engine::Ref<engine::GameObject> Stage;
        engine::Ref<engine::Camera> Camera;
        ShotState State = ShotState::Staged;
    };
    struct Card {
        engine::TextureId Texture = 0;
    };

    bool StageShot(const MiniGameInfo& info, Shot& shot);
    void Frame(Shot& shot);
    engine::TextureId CardTexture(const MiniGameInfo& info);

    std::map<MiniGameMode, Shot> _shots;
    std::map<MiniGameMode, Card> _cards;
    bool _trimPending = false;
};

/// Hands the studio's pictures to the game list's entries.
void InstallGamePreviews();

/// Placed in the home scene: on its first frame asks for every catalog game's picture, so
/// the shots are taken while home is light and the list is ready when it opens.
class GamePreviewWarmup : public engine::Component {
protected:
    void Start() override;
};

}  // namespace content
