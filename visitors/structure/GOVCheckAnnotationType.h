#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each annotation of the chosen kinds, with the display text of its subtype ("Custom"
// for subtypes outside the table).
class GOVCheckAnnotationType : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 2022;
    static constexpr int32_t kAllKinds = 0x4fffffff;
    enum : int32_t { kTypeTag = 1 };

    explicit GOVCheckAnnotationType(int32_t kinds);
    GOVCheckAnnotationType(const GOVCheckAnnotationType& other);
    ~GOVCheckAnnotationType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Stored and upgraded as the annotation select stores its set.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes "Type" only: the candidate selection keeps the set it was built with.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;

    int32_t GetKinds() const { return mKinds; }

private:
    int32_t mKinds;
};

void CreateCheckAnnotationType(GOVisitorRegistration& registration);
