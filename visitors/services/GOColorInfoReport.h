#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>
#include <memory>

class GOColorInfoReportColorIterator;
class GOColorInfoReportIterator;
class GOColorSpec;

// What one colour-information walk found: every colour space met, once, and with mode 1 the
// distinct colours met in each of them. Spaces are told apart by the hash of their PDF objects
// and counted as one when they are the same object or equivalent definitions compared with no
// numeric tolerance; the colours of a space are kept ordered by their number of components,
// then component by component, exactly. Made on the caller's stack for one walk.
class GOColorInfoReport : private GNonCopyable {
public:
    // The mode that keeps colours too; any other keeps spaces only.
    static constexpr int32_t kCollectValues = 1;

    explicit GOColorInfoReport(int32_t mode);
    virtual ~GOColorInfoReport();

    bool CollectsValues() const { return mCollectValues; }
    // Adds the colour spec's space (nothing without one) and, when colours are kept and the
    // spec has one, a copy of its colour unless an equal colour is already there.
    void AddColor(const GOColorSpec& color);
    int32_t GetColorSpaceCount() const;

    // Both raise the iteration count; the caller ends each iteration with EndIteration. Adding
    // while iterating is allowed, but the spaces may then come in another order.
    GOColorInfoReportIterator BeginColorSpaces();
    GOColorInfoReportColorIterator BeginColors();
    // Lowers the iteration count; never below 0.
    void EndIteration();
    int32_t GetIterationCount() const { return mIterationCount; }

    // The report's spaces and colour sets; defined for the iterators.
    struct Spaces;

private:
    friend class GOColorInfoReportColorIterator;
    friend class GOColorInfoReportIterator;

    std::unique_ptr<Spaces> mSpaces;
    int32_t mIterationCount;
    bool mCollectValues;
};
