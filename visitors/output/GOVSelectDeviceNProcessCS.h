#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Selects the objects that paint in a DeviceN space whose process colour space does not match
// the document's PDF/X output intent: a process space named other than the intent's device
// space, a process dictionary without a named space, or an NChannel space without a process
// dictionary. Nothing is selected in a document without a single PDF/X output intent.
class GOVSelectDeviceNProcessCS : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4373;

    GOVSelectDeviceNProcessCS();
    // The output-intent colour kind is the document's and is not copied.
    GOVSelectDeviceNProcessCS(const GOVSelectDeviceNProcessCS& other);
    ~GOVSelectDeviceNProcessCS() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    // Takes the colour kind of the document's PDF/X output intent; selects nothing itself.
    bool SelectDocument(GODocument* document) override;

    int32_t GetOutputIntentColorKind() const { return mOutputIntentColorKind; }
    bool HasMismatchedProcessSpace(GOColorSpaceResource* space) const;

private:
    // Until a document is visited nothing is selected, as in a document without a single PDF/X
    // output intent.
    int32_t mOutputIntentColorKind;
};

void CreateSelectDeviceNProcessCS(GOVisitorRegistration&);
