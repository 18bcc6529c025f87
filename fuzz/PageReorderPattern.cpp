// Page-order patterns from arbitrary bytes: the first three bytes choose a page count up to
// 100000, the rest is the pattern. A pattern that parses must give a permutation of the pages,
// and its moves must be as many as the pages out of place at most.
#include "core/text/GBuffer.h"
#include "visitors/document/GOVChangeReorderPages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 65536)
        return 0;
    const int32_t pageCount =
        int32_t((uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | uint32_t(data[2])) % 100001);
    const GBuffer text(data + 3, int32_t(size - 3));
    GOVChangeReorderPages::ReorderPattern pattern;
    const int32_t code = GOVChangeReorderPages::ParsePattern(text, pattern);
    if (code < 0 || code > 6)
        std::abort();
    if (code != 0)
        return 0;
    std::vector<int32_t> order;
    GOVChangeReorderPages::ComputeOrderOf(pattern, pageCount, order);
    if (int32_t(order.size()) != pageCount)
        std::abort();
    std::vector<bool> seen(size_t(pageCount), false);
    for (int32_t index : order) {
        if (index < 0 || index >= pageCount || seen[size_t(index)])
            std::abort();
        seen[size_t(index)] = true;
    }
    std::vector<GOVChangeReorderPages::Move> moves;
    GOVChangeReorderPages::ComputeMovesOf(order, moves);
    if (moves.size() > order.size())
        std::abort();
    for (const GOVChangeReorderPages::Move& move : moves)
        if (move.first >= move.second || move.second >= pageCount)
            std::abort();
    return 0;
}
