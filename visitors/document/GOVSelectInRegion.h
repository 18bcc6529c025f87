#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOElement;
class GOPage;
class GString;

// Selects the elements that lie completely outside a region of each page: one of the page's
// boxes, or a rectangle placed relative to the lower-left corner of the page's media box (its
// coordinates are offsets from that corner). Annotations and clipping objects are not handled:
// neither is ever selected.
class GOVSelectInRegion : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2004;
    // The hit type of elements lying completely outside the region.
    static constexpr int32_t kOutside = 2;

    // The box of the kind (1 media box to 5 bleed box) of each page, clipped to its media box.
    explicit GOVSelectInRegion(int32_t boxKind);
    explicit GOVSelectInRegion(const GRectBase<double>& rect);
    GOVSelectInRegion(const GOVSelectInRegion& other);
    ~GOVSelectInRegion() override;

    // The region of the page in the page's own coordinates.
    GRectBase<double> RegionOf(const GOPage& page) const;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // Stores nothing.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // Takes the page's region; the page itself is not selected.
    bool SelectPage(GOPage* page) override;
    bool SelectElement(GOElement* element) override;

private:
    // 0 for the rectangle.
    int32_t mBoxKind;
    GRectBase<double> mRect;
    // The current page's region as the walk's page space shows it; none while no page's region
    // could be read.
    bool mHasRegion;
    GRectBase<double> mRegion;
};

class GOVisitorRegistration;
// Registers the prototype: the elements outside each page's trim box.
void CreateSelectInRegion(GOVisitorRegistration& registration);
