/*
 * Fills and reads the panel registry. Collect keys each panel by its runtime type through KeyOf,
 * and Find looks up the key that the header's templates derive from T in the same way, so the two
 * always agree.
 */
#include "MyLib/UI/UIManager/UIManager.h"

#include "Engine/Core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

std::string PanelRegistry::KeyOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // __cxa_demangle returns a malloc'd buffer, so it is freed here once copied; free accepts the
    // null of a failed call.
    std::free(demangled);
    std::string key;
    key.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Turns "A::B" into "A.B"; a single colon is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            key += '.';
            ++i;
        } else {
            key += name[i];
        }
    }
    return key;
}

void PanelRegistry::Collect(engine::GameObject* root) {
    _panels.clear();
    _mapper.clear();
    for (UIPanelBase* panel : root->GetComponentsInChildren<UIPanelBase>(true)) {
        _panels.emplace_back(panel);
        // Dereferencing gives the most derived type, so a panel is not found under its base class.
        std::string key = KeyOf(typeid(*panel));
        if (_mapper.contains(key)) {
            engine::Log::Warning("{}has been register !", key);
            continue;
        }
        _mapper.emplace(std::move(key), panel);
    }
}

UIPanelBase* PanelRegistry::Find(const std::string& key, const std::string& warning) const {
    auto it = _mapper.find(key);
    UIPanelBase* panel = it == _mapper.end() ? nullptr : it->second.Get();
    if (!panel) engine::Log::Warning("{}{}", key, warning);
    return panel;
}
