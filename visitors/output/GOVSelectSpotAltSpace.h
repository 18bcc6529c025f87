#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Selects the objects painted with a spot colour (a Separation or DeviceN space) whose
// alternate space is of one of the chosen colour-space types, and records the matched colorant
// names on the page, so that colorant-aware actions later in the list know which separations
// were meant. By default every type but DeviceCMYK and DeviceGray. The spot alternate-space
// check builds one with the complement of its required types.
class GOVSelectSpotAltSpace : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4221;
    static constexpr int32_t kTypesTag = 1;

    GOVSelectSpotAltSpace();
    explicit GOVSelectSpotAltSpace(const GTable<int32_t>& types);
    GOVSelectSpotAltSpace(const GOVSelectSpotAltSpace& other);
    ~GOVSelectSpotAltSpace() override;

    // The default table: 2, 8, 7, 9, 3, 4, 5, 6.
    static GTable<int32_t> DefaultTypes();

    const GTable<int32_t>& ColorSpaceTypes() const { return mTypes; }
    void SetColorSpaceTypes(const GTable<int32_t>& types);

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

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    // Whether the space, followed through Indexed and pattern spaces, is a spot colour whose
    // alternate (or, for DeviceN, one of whose colorants' alternates) is of a chosen type; the
    // matched colorant names are recorded on the page being processed.
    bool SelectByAlternateSpace(GOColorSpaceResource* space);

private:
    GTable<int32_t> mTypes;
};

// Registers the prototype with the default table.
void CreateSelectSpotAltSpace(GOVisitorRegistration&);
