// A component that counts the contact and trigger callbacks its object receives.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"

#include <string>
#include <vector>

namespace feathertest {

// Counters and Log only grow, so a test that needs the events of one phase takes the difference
// from an earlier reading. Stays are counted but not logged, which keeps Log a short list of
// beginnings and endings that can be compared whole.
struct ContactRecorder final : engine::Component {
    int Enters = 0, Stays = 0, Exits = 0;
    int TriggerEnters = 0, TriggerExits = 0;
    std::vector<std::string> Log;  // "enter Ground", "trigger-exit Zone", ...
    engine::Collision Last;

    // The other object may have been destroyed by the time an exit arrives, so a null pointer gets
    // a fixed text.
    static std::string NameOf(engine::GameObject* o) { return o ? o->Name() : "<gone>"; }
    void OnCollisionEnter(const engine::Collision& c) override {
        ++Enters;
        Last = c;
        Log.push_back("enter " + NameOf(c.Other));
    }
    void OnCollisionStay(const engine::Collision& c) override {
        ++Stays;
        Last = c;
    }
    // Last is left alone here and keeps the data of the latest enter or stay.
    void OnCollisionExit(const engine::Collision& c) override {
        ++Exits;
        Log.push_back("exit " + NameOf(c.Other));
    }
    void OnTriggerEnter(engine::Collider* other) override {
        ++TriggerEnters;
        Log.push_back("trigger-enter " + (other ? other->GetGameObject()->Name() : std::string("<gone>")));
    }
    void OnTriggerExit(engine::Collider* other) override {
        ++TriggerExits;
        Log.push_back("trigger-exit " + (other ? other->GetGameObject()->Name() : std::string("<gone>")));
    }
};

}  // namespace feathertest
