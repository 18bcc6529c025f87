#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOResource;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Takes the obsolete /Name out of form and image XObjects: each XObject that has one is
// replaced, for the rest of the run, by a copy without it, and each form or image element
// that draws a copy is reported once.
class GOVChangeRemoveNameFromForm : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4934;

    GOVChangeRemoveNameFromForm();
    GOVChangeRemoveNameFromForm(const GOVChangeRemoveNameFromForm& other);
    ~GOVChangeRemoveNameFromForm() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Releases the copies of the run.
    void FinishRun() override;
    void ConfigurationCreated() override;

    int32_t ChangeXObjectResource(GOXObjectResource* resource) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t EndOfForm(GOForm* form) override;

    // Null until the report configuration is made.
    GrRecordConfiguration* GetFormConfiguration() const { return mForms; }
    GrRecordConfiguration* GetImageConfiguration() const { return mImages; }

private:
    bool IsCopy(const GOResource* resource) const;

    std::vector<GSharedObject<GOResource>> mCopies;
    GrRecordConfiguration* mForms;
    GrRecordConfiguration* mImages;
};

void CreateChangeRemoveNameFromForm(GOVisitorRegistration& registration);
