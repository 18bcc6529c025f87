#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports text in composite TrueType fonts whose descendant has no CIDToGIDMap: only the name
// Identity or a stream counts as one.
class GOVCheckType2CIDToGIDMap : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4602;

    GOVCheckType2CIDToGIDMap();
    GOVCheckType2CIDToGIDMap(const GOVCheckType2CIDToGIDMap& other);
    ~GOVCheckType2CIDToGIDMap() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void CheckTextBase(GOTextBase* textBase) override;
};

void CreateCheckType2CIDToGIDMap(GOVisitorRegistration&);
