#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports page objects painted with a tiling pattern, chosen by how they are painted (fill,
// stroke, image mask) and by the pattern's kind (coloured, uncoloured). The finding is its
// select visitor's, rebuilt from the check's five flags.
class GOVCheckByTilingPatternSpace : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4904;
    enum : int32_t {
        kCheckFillTag = 1,
        kCheckStrokeTag = 2,
        kCheckImageTag = 3,
        kCheckByColoredTag = 4,
        kCheckByUncoloredTag = 5,
    };
    enum : int32_t { kFill, kStroke, kImage, kColored, kUncolored, kFlagCount };

    GOVCheckByTilingPatternSpace(bool fill, bool stroke, bool image, bool colored, bool uncolored);
    ~GOVCheckByTilingPatternSpace() override;

    bool GetFlag(int32_t index) const { return mFlags[index]; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    void InstallSelectVisitor();

    bool mFlags[kFlagCount];
};

// Registers the prototype: every flag on.
void CreateCheckByTilingPatternSpace(GOVisitorRegistration&);
