#pragma once

#include <cstdint>

class GotColorManagementCategoryDatabase;

// The colour-management settings of a profile or an action list as the colour-management pane
// edits them: the settings for text and line art, those for images, and what they share. With
// all objects same, the text-and-line-art settings serve images too.
class GotColorManagementDatabase {
public:
    explicit GotColorManagementDatabase(bool allObjectsSame);
    virtual ~GotColorManagementDatabase();

    virtual GotColorManagementCategoryDatabase* GetGeneralData() = 0;
    virtual GotColorManagementCategoryDatabase* GetImagesData() = 0;
    virtual void CopyGeneralToImages() = 0;
    virtual void CopyImagesToGeneral() = 0;
    virtual void SetAllObjectsSame(bool same);
    virtual void SetEngineType(int32_t engineType);
    virtual void SetBlackPointCompensation(bool compensate);

    bool IsAllObjectsSame() const { return mAllObjectsSame; }
    int32_t GetEngineType() const { return mEngineType; }
    bool GetBlackPointCompensation() const { return mBlackPointCompensation; }

protected:
    bool mAllObjectsSame;
    int32_t mEngineType;
    bool mBlackPointCompensation;
};
