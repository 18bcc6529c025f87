#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// The placement checks report what their attached select of the same name selects: mirrored,
// sheared or rotated objects of every kind, clips included.
class GOVCheckPlacementBase : public GOVDefaultCheck {
public:
    void CheckElement(GOElement* element) override;
    void CheckClipText(GOClipText* clipText) override;
    void CheckClipPath(GOClipPath* clipPath) override;
    void ConfigurationCreated() override;
    void GetDescription(GString& out) const override;

protected:
    GOVCheckPlacementBase(int32_t id, int32_t nameMessage, int32_t recordMessage);
    GOVCheckPlacementBase(const GOVCheckPlacementBase& other);

private:
    int32_t mNameMessage;
    int32_t mRecordMessage;
};
