#include "graphics/planarmap/GMEdgeSource.h"

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"

namespace GeoMapper {

TSourceValue InputValue(const TEdge& edge, int32_t k, bool walking) {
    const Input::TChain* chain = edge.Chain;
    if (!chain)
        return {};
    int64_t index = edge.NoRun() ? int64_t(edge.First) - k - 1 : int64_t(edge.First) + k - 1;
    bool flag = walking;
    // Each crossing consumes at least one segment, so the walk ends within |index| + 1 chains
    // even on a ring.
    for (;;) {
        const int64_t segments = int64_t(chain->Count) - 1;
        if (segments <= 0)
            return {};
        if (index >= 0 && index < segments)
            break;
        const bool up = index >= segments;
        const int64_t beyond = up ? index - segments : -index - 1;
        // Consecutive chains share their end point: leaving upwards in stored order follows the
        // contour for a chain stored as given, and goes back along it for a reversed one.
        const Input::TChain* next =
            up == chain->Forward() ? chain->NextInContour : chain->PrevInContour;
        if (!next)
            return {};
        const int64_t nextSegments = int64_t(next->Count) - 1;
        const bool sameDirection = next->Forward() == chain->Forward();
        if (up)
            index = sameDirection ? beyond : nextSegments - 1 - beyond;
        else
            index = sameDirection ? nextSegments - 1 - beyond : beyond;
        if (!sameDirection)
            flag = !flag;
        chain = next;
    }
    if (!chain->Values)
        return {};
    if (chain->Forward() != chain->HasValueFlag())
        flag = !flag;
    if (edge.NoRun())
        flag = !flag;
    return {chain->Values[index], uint8_t(flag ? 1 : 0)};
}

} // namespace GeoMapper
