#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Selects the objects that paint in a DeviceN space (NChannel included) naming a colorant the
// space does not define: neither a key of its colorant definitions, nor a process colorant (the
// process dictionary's components, else those of the document's PDF/X output intent), nor
// "None". Every such colorant is added to the current page's colorant list. The DeviceN-colorants
// check builds one as the finder of what it reports.
class GOVSelectDeviceNColorants : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4372;

    GOVSelectDeviceNColorants();
    // The output-intent colour kind is the document's and is not copied.
    GOVSelectDeviceNColorants(const GOVSelectDeviceNColorants& other);
    ~GOVSelectDeviceNColorants() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    // Takes the colour kind of the document's PDF/X output intent (CMYK when there is no single
    // one); selects nothing itself.
    bool SelectDocument(GODocument* document) override;

    int32_t GetOutputIntentColorKind() const { return mOutputIntentColorKind; }
    // Whether the space, as an object paints in it, names an undefined colorant; each one is
    // recorded on the current page.
    bool HasUndefinedColorant(GOColorSpaceResource* space) const;

private:
    // Until a document is visited the objects are judged as in one without a single PDF/X
    // output intent.
    int32_t mOutputIntentColorKind;
};

void CreateSelectDeviceNColorants(GOVisitorRegistration&);
