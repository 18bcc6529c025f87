#pragma once

// What a caller tells a map computation, and the observer it may attach.

#include <cstdint>

namespace ADT {
struct TIntPoint;
}

namespace GeoMapper {

class TProgress;
struct TExactPoint;

// Observer of a map computation.
class TMapListener {
public:
    virtual ~TMapListener() = default;
    // Just before each sweep.
    virtual void BeginSweep() = 0;
    // For each point of the first sweep where more than two segments meet, followed by the
    // point in one of its two forms (null when it has neither).
    virtual void BeginVertex(int32_t count) = 0;
    virtual void ExactVertex(const TExactPoint* point) = 0;
    virtual void GridVertex(const ADT::TIntPoint* point) = 0;
    virtual void Unused() {}
    // Just after each sweep.
    virtual void EndSweep() = 0;
};

struct TMapOptions {
    TProgress* Progress = nullptr;
    TMapListener* Listener = nullptr;
    // 1: a region is re-filled only when every piece of it is small or thin, and every bundle
    // makes an edge; anything else decides piece by piece.
    int32_t Mode = 0;
    // Width bound of the small-region removal; 0 or below switches it off.
    double Distance = 0;

    TMapOptions& Clear() {
        *this = TMapOptions();
        return *this;
    }
};

} // namespace GeoMapper
