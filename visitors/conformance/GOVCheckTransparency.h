#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVSelectTransparency;
class GOVisitorRegistration;
class GString;

// Reports every transparent object: elements, pages and forms that are transparency groups and
// transparent annotations, as the transparency selection it carries finds them. Its keyed
// settings and its record are those of that selection, so that its pane narrows the check to
// transparent objects with the chosen properties and the list keeps what was chosen.
class GOVCheckTransparency : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3004;

    GOVCheckTransparency();
    GOVCheckTransparency(const GOVCheckTransparency& other);
    ~GOVCheckTransparency() override;

    GOVisitorBase* Clone() const override;
    // The selection's.
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The selection's record.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // The selection's settings, under the selection's keys.
    void PublishDefaults() override;
    void PublishValues() override;
    // Hands the settings to the selection, which takes those of the right type.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckPage(GOPage* page) override;
    void CheckElement(GOElement* element) override;

private:
    GOVSelectTransparency& Selection() const;
    // Copies the selection's settings, declaring them or replacing the published ones.
    void MirrorSelection(bool declare);
    void Found();
};

void CreateCheckTransparency(GOVisitorRegistration&);
