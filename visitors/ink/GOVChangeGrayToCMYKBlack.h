#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Change Gray to CMYK Black": every gray colour becomes CMYK black. The action changes nothing
// itself; in the run list it stands for a colour-management level of its own (pushed, colour
// management off for objects and images, popped again) around a colour remap that converts
// every colour of the gray space to CMYK, so that the gray goes to the black channel alone.
class GOVChangeGrayToCMYKBlack : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4519;

    GOVChangeGrayToCMYKBlack();
    GOVChangeGrayToCMYKBlack(const GOVChangeGrayToCMYKBlack& other);
    ~GOVChangeGrayToCMYKBlack() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
};

void CreateChangeGrayToCMYKBlack(GOVisitorRegistration&);
