/*
 * Lists the recorded service data and deletes it on request. Refresh runs at each opening and
 * after a deletion: it reads the records, turns them into text lines, then builds a row per line
 * and stacks the rows by estimated height. Deleting takes two steps, as OnClickDelete only opens
 * the confirmation box and OnClickConfirmDelete does the work. Reading and deleting both go
 * through DataDir, so they act on the same folder.
 */
#include "GameAsset/UI/PanelYourData/PanelYourData.h"

#include <fmt/format.h>

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "Korvo3rd/Bootstrapper3rd/Bootstrapper3rd.h"
#include "MyLib/Util/UIHelper.h"
#include "Platform/Settings/RecordedData.h"
#include "Platform/Settings/ServiceHub.h"

float PanelYourData::RowHeight(const std::string& line) {
    // Rounds up to whole lines, with one as the least for an empty string: 44 characters give 1
    // line and 88, raised to 120; 45 give 2 lines and 128.
    const size_t lines = std::max<size_t>(1, (line.size() + kCharsPerLine - 1) / kCharsPerLine);
    return std::max(kRowHeight, 48.0f + kLineHeight * static_cast<float>(lines));
}

void PanelYourData::Show(Callback callback) {
    // Later siblings are drawn over earlier ones, so the page has to be last.
    GetTransform().SetAsLastSibling();
    UIPanelBase::Show(std::move(callback));
}

void PanelYourData::OnEnable() {
    UIPanelBase::OnEnable();
    // A box left open at the last closing would otherwise show again.
    if (engine::GameObject* confirm = _confirm.Get()) confirm->SetActive(false);
    Refresh();
}

std::filesystem::path PanelYourData::DataDir() const {
    return _dataDir.empty() ? platform::ServiceHub::DataDir() : _dataDir;
}

void PanelYourData::Refresh() {
    for (auto& row : _rows) {
        if (engine::GameObject* object = row.Get()) engine::GameObject::Destroy(object);
    }
    _rows.clear();
    _lines.clear();
    const auto entries = platform::RecordedData::Read(DataDir(), Bootstrapper3rd::Settings());
    _entryCount = entries.size();
    // The lines are filled even when there is no content object to hold rows.
    for (size_t i = 0; i < entries.size() && i < kMaxRows; ++i)
        _lines.push_back(platform::RecordedData::Describe(entries[i]));

    if (engine::Text* summary = _summaryText.Get()) {
        if (entries.empty()) {
            summary->SetText("Nothing is recorded on this device.");
        } else if (entries.size() > kMaxRows) {
            summary->SetText(
                fmt::format("{} records, newest first; the newest {} are shown.", entries.size(), kMaxRows));
        } else {
            summary->SetText(
                fmt::format("{} record{}, newest first.", entries.size(), entries.size() == 1 ? "" : "s"));
        }
    }
    engine::RectTransform* content = _content.Get();
    if (!content) return;
    float top = 0.0f;
    for (size_t i = 0; i < _lines.size(); ++i) {
        engine::GameObject* row = engine::Templates::Instantiate(_rowPrefab, content->GetGameObject());
        engine::Text* text = row ? row->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (!text) {
            engine::Log::Error("PanelYourData: the row template '{}' has no Text; the list stays empty",
                               _rowPrefab);
            if (row) engine::GameObject::Destroy(row);
            break;
        }
        text->SetText(_lines[i]);
        auto* rect = engine::RectTransform::Of(row);
        // The row hangs from the top edge and spans the full width, so a width delta of 0 matches
        // the content. Its offset is the negative sum of the heights above: after rows of 120 and
        // 128 the third sits at -248.
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        const float height = RowHeight(_lines[i]);
        rect->SetSizeDelta({0.0f, height});
        rect->SetAnchoredPosition({0.0f, -top});
        top += height;
        _rows.emplace_back(row);
    }
    // The content has to be as tall as its rows together for scrolling to reach the last one; the
    // list then returns to its top.
    content->SetSizeDelta({content->SizeDelta().x, top});
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
}

void PanelYourData::OnClickDelete() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (engine::GameObject* confirm = _confirm.Get()) confirm->SetActive(true);
    });
}

void PanelYourData::OnClickCancelDelete() {
    UIHelper::SingleInteractUIWithEffect([this] {
        if (engine::GameObject* confirm = _confirm.Get()) confirm->SetActive(false);
    });
}

void PanelYourData::OnClickConfirmDelete() {
    UIHelper::SingleInteractUIWithEffect([this] {
        platform::RecordedData::Delete(DataDir(), Bootstrapper3rd::Settings());
        // A failure here is only logged; the reload and the new list still follow.
        if (!engine::SaveStore::DeleteAll())
            engine::Log::Error("PanelYourData: the save store could not be emptied");
        // The records in memory would write the old progress back at their next change.
        if (DataManager* data = DataManager::Instance()) data->ReloadCustomData();
        engine::Log::Info("PanelYourData: the service records and the save store were deleted");
        if (engine::GameObject* confirm = _confirm.Get()) confirm->SetActive(false);
        Refresh();
    });
}
