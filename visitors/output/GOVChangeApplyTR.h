#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpec;
class GOElement;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Bakes the transfer functions of paths, texts and images into their colours and then drops
// them, so that a device that ignores transfer functions prints the same. Shadings lose their
// transfer functions without any colour change. Spot Separation colours are left alone (0),
// get their tints transformed (1) or get a new tint transform (2). An object whose colours
// cannot take the functions without a colour conversion stays as it is, on a record of its own.
class GOVChangeApplyTR : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3185;
    enum : int32_t { kPurposeTag = 1, kSpotcolorBehaviourTag = 5 };
    // Bits of the object-type mask.
    enum : int32_t { kPaths = 0x400, kText = 0x4000, kImages = 0x8000 };
    enum : int32_t { kSpotsUnchanged = 0, kSpotTints = 1, kSpotTintTransform = 2 };

    GOVChangeApplyTR(int32_t purpose, int32_t spotcolorBehaviour);
    GOVChangeApplyTR(const GOVChangeApplyTR& other);
    ~GOVChangeApplyTR() override;

    int32_t GetPurpose() const { return mPurpose; }
    int32_t GetSpotcolorBehaviour() const { return mSpotcolorBehaviour; }
    GrRecordConfiguration* GetAppliedRecord() const { return mAppliedRecord; }
    GrRecordConfiguration* GetNotAppliedRecord() const { return mNotAppliedRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeShading(GOShading* shading) override;

private:
    // The paint's transformed colours, or none; the transfer functions go when applied.
    template <class Painted>
    int32_t ApplyToPaint(Painted& element, bool strokeUsed, bool fillUsed);
    int32_t ApplyToStencil(GOImageInterface& image, GOElement& element);
    int32_t ApplyToSamples(GOImageInterface& image, GOElement& element);
    // 1 apply, 2 leave alone, 0 not without a colour conversion.
    int32_t Classify(const GOColorSpec& color) const;
    int32_t Applied();

    GrRecordConfiguration* mAppliedRecord;
    GrRecordConfiguration* mNotAppliedRecord;
    int32_t mPurpose;
    int32_t mSpotcolorBehaviour;
};

// Registers the prototype: paths, text and images, spot colours left alone.
void CreateChangeApplyTR(GOVisitorRegistration&);
