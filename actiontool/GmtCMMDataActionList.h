#pragma once

#include "actiontool/GmtCMMCategoryDataActionList.h"
#include "visitors/services/GotColorManagementDatabase.h"

// An action list's colour-management settings as the colour-management pane edits them: the
// "General" set (all objects, or all but images) and the "Images" set, each with its targets
// following its sources at first.
class GmtCMMDataActionList : public GotColorManagementDatabase {
public:
    explicit GmtCMMDataActionList(bool allObjectsSame);
    ~GmtCMMDataActionList() override;

    GmtCMMCategoryDataActionList* GetGeneralData() override { return &mGeneral; }
    GmtCMMCategoryDataActionList* GetImagesData() override { return &mImages; }
    void CopyGeneralToImages() override;
    void CopyImagesToGeneral() override;

private:
    GmtCMMCategoryDataActionList mGeneral;
    GmtCMMCategoryDataActionList mImages;
};
