#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every element that sets a halftone phase other than (0, 0) and, once, the document
// when a graphics-state dictionary reachable from its pages holds HTP. Objects inside
// soft-mask groups are not looked at. The kinds of object looked at ("Purpose") are the select
// visitor's setting: the check publishes, reads and writes it through that visitor.
class GOVCheckHalftonePhase : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3162;

    GOVCheckHalftonePhase();
    GOVCheckHalftonePhase(const GOVCheckHalftonePhase& other);
    ~GOVCheckHalftonePhase() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;
    void EndOfDocument(GODocument* document) override;
};

void CreateCheckHalftonePhase(GOVisitorRegistration&);
