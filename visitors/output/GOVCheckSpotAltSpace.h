#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GOVSelectSpotAltSpace;
class GString;

// Reports spot colours whose alternate space is not one of the required colour-space types
// (a spot colour with an RGB alternate in a CMYK workflow). The finding is its select visitor's,
// which holds the complement of the required types; the check's settings are the required list.
class GOVCheckSpotAltSpace : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3157;
    static constexpr int32_t kRequiredTag = 1;

    // The default required list: DeviceCMYK, DeviceGray.
    GOVCheckSpotAltSpace();
    explicit GOVCheckSpotAltSpace(const GTable<int32_t>& required);
    GOVCheckSpotAltSpace(const GOVCheckSpotAltSpace& other);
    ~GOVCheckSpotAltSpace() override;

    static GTable<int32_t> DefaultRequired();
    // The required types: the complement of the select visitor's table, in the order 0, 1, 2,
    // 7, 8, 9, 3, 4, 5, 6.
    GTable<int32_t> RequiredTypes() const;
    // A new select visitor for the complement of the required list, replacing the one before.
    void AttachSelector(const GTable<int32_t>& required);
    const GOVSelectSpotAltSpace* GetSpotSelector() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void ReportFinding();
};

// Registers the prototype with the default required list.
void CreateCheckSpotAltSpace(GOVisitorRegistration&);
