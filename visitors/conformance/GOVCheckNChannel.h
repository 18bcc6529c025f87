#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Reports DeviceN spaces with a non-trivial process dictionary: a process space that is no
// device space, or components that are not the device's own in order ("None" in any place).
class GOVCheckNChannel : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4337;

    GOVCheckNChannel();
    GOVCheckNChannel(const GOVCheckNChannel& other);
    ~GOVCheckNChannel() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void ExamineColorSpace(GOColorSpaceResource* space);
};

void CreateCheckNChannel(GOVisitorRegistration&);
