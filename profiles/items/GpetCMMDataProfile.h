#pragma once

#include "core/memory/GNonCopyable.h"
#include "profiles/items/GpetCMMCategoryDataProfile.h"
#include "visitors/services/GotColorManagementDatabase.h"

// A profile's colour-management settings as the colour-management pane edits them: the set for
// text and line art (all objects while all objects are alike) and the set for images, both with
// their targets linked to their sources at first.
class GpetCMMDataProfile : public GotColorManagementDatabase, private GNonCopyable {
public:
    explicit GpetCMMDataProfile(bool allObjectsSame);
    ~GpetCMMDataProfile() override;

    GpetCMMCategoryDataProfile* GetGeneralData() override { return &mGeneral; }
    GpetCMMCategoryDataProfile* GetImagesData() override { return &mImages; }
    void CopyGeneralToImages() override;
    void CopyImagesToGeneral() override;

private:
    GpetCMMCategoryDataProfile mGeneral;
    GpetCMMCategoryDataProfile mImages;
};
