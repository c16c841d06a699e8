// Shows an object only to the players it is meant for: native advert areas to players
// whose install is not organic, the content standing in for them to organic ones.
// Checked each time the object is enabled.
#pragma once

#include "Engine/Core/Component.h"

class OnOffNative : public engine::Component {
public:
    /// Editor field: false on objects that hold native adverts, true on their stand-ins.
    void SetIsNotNative(bool value) { _isNotNative = value; }
    bool IsNotNative() const { return _isNotNative; }

protected:
    void OnEnable() override;

private:
    bool _isNotNative = false;
};
