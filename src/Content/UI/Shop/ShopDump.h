// The "shop" section of the console's dump: whether the shop is open, the centred skin
// (id, name, price, locked|owned|equipped), the equipped skin, which buttons show and how
// many entries are filming. Scenario runs "expect" on it.
#pragma once

namespace content {

/// Adds the section once per run.
void RegisterShopDump();

}  // namespace content
