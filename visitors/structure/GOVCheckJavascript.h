#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each annotation, page and the document that carries JavaScript, found by its select.
class GOVCheckJavascript : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3203;

    GOVCheckJavascript();
    GOVCheckJavascript(const GOVCheckJavascript& other);
    ~GOVCheckJavascript() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Neither the check nor its select has settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

private:
    void Found();
};

void CreateCheckJavascript(GOVisitorRegistration& registration);
