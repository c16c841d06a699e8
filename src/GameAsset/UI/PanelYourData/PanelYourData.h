// "Your data", opened from the settings panel: a scrolling list, newest first, of everything
// the game's services have recorded on this machine (what it would send), each entry in
// plain words with its parameters; and a button that deletes those records and, once
// confirmed, the save store with them, so the player starts again from nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "MyLib/UI/UIPanelBase/UIPanelBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PanelYourData : public UIPanelBase {
public:
    /// Editor fields: the scroll view's content, the row template (a root with a Text below),
    /// the count line over the list, and the confirmation box.
    void SetContent(engine::RectTransform* content) { _content = content; }
    void SetRowPrefab(std::string templateName) { _rowPrefab = std::move(templateName); }
    void SetSummaryText(engine::Text* text) { _summaryText = text; }
    void SetConfirm(engine::GameObject* confirm) { _confirm = confirm; }
    /// Where the records are read; unset, the services' data folder.
    void SetDataDir(std::filesystem::path dataDir) { _dataDir = std::move(dataDir); }

    /// Reads the records again and rebuilds the list.
    void Refresh();
    /// The lines on show, newest first.
    const std::vector<std::string>& Lines() const { return _lines; }
    /// How many entries the records hold (the list shows at most kMaxRows of them).
    size_t EntryCount() const { return _entryCount; }

    /// Shows the page over every other panel of its canvas (it opens from the settings).
    void Show(Callback callback = {}) override;
    using UIPanelBase::Show;

    void OnClickDelete();
    void OnClickConfirmDelete();
    void OnClickCancelDelete();

    /// The least height of a row; longer entries get a line of kLineHeight per kCharsPerLine.
    static constexpr float kRowHeight = 120.0f;
    static constexpr float kLineHeight = 40.0f;
    static constexpr size_t kCharsPerLine = 44;
    static float RowHeight(const std::string& line);
    /// More rows than this would make the page slow to open; the rest stay in the files.
    static constexpr size_t kMaxRows = 400;

protected:
    void OnEnable() override;

private:
    std::filesystem::path DataDir() const;

    engine::Ref<engine::RectTransform> _content;
    std::string _rowPrefab;
    engine::Ref<engine::Text> _summaryText;
    engine::Ref<engine::GameObject> _confirm;
    std::filesystem::path _dataDir;
    std::vector<std::string> _lines;
    std::vector<engine::Ref<engine::GameObject>> _rows;
    size_t _entryCount = 0;
};
