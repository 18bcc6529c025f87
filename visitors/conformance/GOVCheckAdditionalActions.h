#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the additional actions (/AA) of annotations, pages, the catalog and the form fields.
class GOVCheckAdditionalActions : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4607;

    GOVCheckAdditionalActions();
    GOVCheckAdditionalActions(const GOVCheckAdditionalActions& other);
    ~GOVCheckAdditionalActions() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckPage(GOPage* page) override;
    // The catalog, then the form fields as one place.
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckAdditionalActions(GOVisitorRegistration& registration);
