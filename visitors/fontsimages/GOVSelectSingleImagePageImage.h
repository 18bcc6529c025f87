#pragma once

#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOElement;
class GOVisitorRegistration;
class GString;

// Selects the image of a page made of one image covering the TrimBox (a scanned page, say):
// the only image among the objects that touch the TrimBox, with no other painted object there,
// whose clipped box holds the TrimBox. The page itself is never selected.
class GOVSelectSingleImagePageImage : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4782;

    GOVSelectSingleImagePageImage();
    // No page image; comparators of its own.
    GOVSelectSingleImagePageImage(const GOVSelectSingleImagePageImage& other);
    ~GOVSelectSingleImagePageImage() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    bool SelectImageInterface(GOImageInterface* image) override;

private:
    GOElement* mPageImage = nullptr;
    GOVComparator mAtMost;
    GOVComparator mAtLeast;
};

void CreateSelectSingleImagePageImage(GOVisitorRegistration&);
