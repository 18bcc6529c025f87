#pragma once

#include "core/containers/GSubjectT.h"
#include "core/geometry/GRectBase.h"
#include "model/GOPage.h"

class GMatrix;

// What a host's document view tells the grab widgets: the area the user selected on the shown
// page and that page's boxes. The host notifies its observers when either changes. Any operation
// may throw GException.
class GAreaSelectionProvider : public GSubjectT<> {
public:
    ~GAreaSelectionProvider() override;

    // False when no area is selected.
    virtual bool GetArea(GRectBase<double>& area) = 0;
    // The shown page's rotation and scaling.
    virtual void GetMatrix(GMatrix& matrix) = 0;
    // False when the page has no such box.
    virtual bool GetPageBox(GOPage::PageBoxType type, GRectBase<double>& box) = 0;
    // The area with the page's own transformation applied.
    virtual void GetAreaWithPageTransform(GRectBase<double>& area) = 0;
};
