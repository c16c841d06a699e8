// One drop pattern of the ice floor: the cubes that shake and drop together.
#pragma once

#include <vector>

namespace MiniGame::BreakingIce {

class IceCube;

struct IceCubeList {
    std::vector<IceCube*> IcesCube;
};

}  // namespace MiniGame::BreakingIce
