#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpec;
class GOVisitorRegistration;
class GString;

// Selects the objects that paint with a tiling pattern: by the paint (fill, stroke, the colour
// of an image mask) and by the pattern's kind (coloured or uncoloured). The tiling-pattern check
// builds one with its own five flags.
class GOVSelectByTilingPatternSpace : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4903;
    enum : int32_t {
        kSelectFillTag = 1,
        kSelectStrokeTag = 2,
        kSelectImageTag = 3,
        kSelectByColoredTag = 4,
        kSelectByUncoloredTag = 5,
    };

    GOVSelectByTilingPatternSpace(bool selectFill, bool selectStroke, bool selectImage,
                                  bool selectByColored, bool selectByUncolored);
    GOVSelectByTilingPatternSpace(const GOVSelectByTilingPatternSpace& other);
    ~GOVSelectByTilingPatternSpace() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
    bool SelectImageInterface(GOImageInterface* image) override;

    // Whether the colour paints with a tiling pattern of a kind chosen.
    bool QualifiesColor(const GOColorSpec& color) const;

private:
    enum : int32_t { kFill, kStroke, kImage, kColored, kUncolored, kFlagCount };
    bool mFlags[kFlagCount];
};

// Registers the prototype: every flag on.
void CreateSelectByTilingPatternSpace(GOVisitorRegistration&);
