// A component that writes each lifecycle call it receives into a shared journal, so tests
// can compare the order of calls with the documented one.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(Journal* journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        ++FixedUpdates;
        if (JournalFixed) Note("FixedUpdate");
    }
    void Update() override {
        Note("Update");
        if (OnUpdate) OnUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> OnUpdate;
    bool JournalFixed = true;
    int FixedUpdates = 0;

private:
    void Note(const char* what) { _journal->push_back(_name + ":" + what); }
    Journal* _journal;
    std::string _name;
};

}  // namespace coretest
