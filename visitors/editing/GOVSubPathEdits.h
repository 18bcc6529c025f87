#pragma once

#include <cstdint>

class GOPathBase;
class GOVChange;

// The whole-path rule of the sub-path edits: a selected path with a selected sub-path is left to
// the visits of its selected sub-paths (0); otherwise the change's sub-path hook runs on every
// sub-path in index order and the masks are combined. A path without sub-paths gives 0.
int32_t GOVChangeEverySubPath(GOVChange& change, GOPathBase& path);
