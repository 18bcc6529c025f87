#pragma once

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMInlineVector.h"

#include <cstdint>

namespace GeoMapper::Input {

class TChainData;
struct TChain;
class TObject;
class TPathBuilder;

// An outline entering the planar map. Integer points only: every other coordinate form of the
// contour-engine calls ends in the three operations overridden here.
class TPath final : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;

    explicit TPath(TChainData* store);
    ~TPath() override;

    TPath(const TPath&) = delete;
    TPath& operator=(const TPath&) = delete;

    void SetSegmentTag(int32_t tag, bool flag) override;
    void MoveTo(const ADT::TIntPoint& point) override;
    void LineTo(const ADT::TIntPoint& point) override;

    void AddObject(TObject* object) { Objects.PushBack(object); }
    // Files what remains and gives the builder back; the path cannot be reopened.
    void Finish();
    bool IsFinished() const { return Builder == nullptr; }
    // The first chain filed for this path, or null.
    TChain* FirstChain() const { return FirstChain_; }

    int32_t FillRule = 10;
    int32_t Order = 0;
    TInlineVector<TObject*> Objects;
    TPathBuilder* Builder = nullptr;

private:
    TChainData* Store_;
    TChain* FirstChain_ = nullptr;
};

} // namespace GeoMapper::Input
