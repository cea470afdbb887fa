#pragma once
// Mesa's software rasteriser (llvmpipe) starts one thread a core the process may run on. The
// game's own thread shares those cores: while it holds one, a rasteriser thread waits for it,
// and at the end of each frame the others wait for that one. One rasteriser thread more than
// the cores keeps every core busy. Other GL drivers ignore the setting.
#include <string>

namespace qv {

// Sets LP_NUM_THREADS for the cores this process may run on, unless the player set it
// already; to be called before the first GL context is made. Returns the value in force.
std::string shareCoresWithSoftwareRasteriser();

}  // namespace qv
