#pragma once

#include "core/containers/GSubjectT.h"
#include "core/geometry/GRectBase.h"
#include "model/GOPage.h"

// The boxes of the page a host's document view shows; the host notifies its observers when the
// page or its boxes change. May throw GException.
class GPageBoxProvider : public GSubjectT<> {
public:
    ~GPageBoxProvider() override;

    // False when the page has no such box. The meaning of the first flag is the host's (the grab
    // widget always passes true); pageTransform asks for the box with the page's transformation
    // applied.
    virtual bool GetPageBox(GOPage::PageBoxType type, bool flag, bool pageTransform,
                            GRectBase<double>& box) = 0;
};
