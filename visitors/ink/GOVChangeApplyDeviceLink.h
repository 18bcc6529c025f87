#pragma once

#include "graphics/colour/GCDeviceLinkMapping.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Apply DeviceLink": colours are converted through device-link profiles chosen per pair of
// source and target colour kind. In the run list the action stands for a colour-management
// level of its own that holds the links (engine type 3), around a colour remap with one
// converting rule per link; the level is popped again after it.
class GOVChangeApplyDeviceLink : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4520;
    enum : int32_t { kLinksTag = 1, kConvertTag = 2 };
    // Which colours are converted ("ConvertFillStroke").
    enum : int32_t { kConvertFill = 0, kConvertStroke = 1, kConvertBoth = 2 };

    GOVChangeApplyDeviceLink();
    GOVChangeApplyDeviceLink(const GOVChangeApplyDeviceLink& other);
    ~GOVChangeApplyDeviceLink() override;

    const GCDeviceLinkMapping& GetDeviceLinks() const { return mLinks; }
    void SetDeviceLinks(const GCDeviceLinkMapping& links) { mLinks = links; }
    int32_t GetConvertFillStroke() const { return mConvert; }
    void SetConvertFillStroke(int32_t mode) { mConvert = mode; }

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

private:
    GCDeviceLinkMapping mLinks;
    int32_t mConvert;
};

void CreateChangeApplyDeviceLink(GOVisitorRegistration&);
