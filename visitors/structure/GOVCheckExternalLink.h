#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each link annotation whose action leaves the document, of the chosen action kinds,
// found by an attached external-link select.
class GOVCheckExternalLink : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3182;
    enum : int32_t { kTypesTag = 1 };

    explicit GOVCheckExternalLink(int32_t kinds);
    GOVCheckExternalLink(const GOVCheckExternalLink& other);
    ~GOVCheckExternalLink() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes "Types" only: the select keeps the set it was built with.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;

    int32_t GetKinds() const { return mKinds; }

private:
    int32_t mKinds;
};

void CreateCheckExternalLink(GOVisitorRegistration& registration);
