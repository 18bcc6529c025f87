#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GAObject;
class GOVisitorRegistration;

// Reports OPI of an unwanted version on image and form XObjects (their own OPI dictionary, else
// that of the innermost enclosing form): type 0 reports any OPI that holds a 1.3 or 2.0
// dictionary, 1 all but pure 1.3, 2 all but pure 2.0, 3 OPI that holds neither.
class GOVCheckOPIType : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 1190;
    enum : int32_t { kOPITypeTag = 1 };

    explicit GOVCheckOPIType(int32_t opiType);
    GOVCheckOPIType(const GOVCheckOPIType& other);
    ~GOVCheckOPIType() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckImage(GOImage* image) override;
    void CheckForm(GOForm* form) override;
    void ConfigurationCreated() override;

    int32_t GetOPIType() const { return mOPIType; }

    // The OPI version of a dictionary: bit 1 for a 1.3, bit 2 for a 2.0 dictionary.
    static int32_t OPIVersion(const GAObject& opi);
    // Whether a dictionary of the version is a finding for the type.
    static bool IsFinding(int32_t opiType, int32_t version);

private:
    // Whether a finding was made.
    bool CheckOPI(const GAObject& own);

    int32_t mOPIType;
};

void CreateCheckOPIType(GOVisitorRegistration& registration);
