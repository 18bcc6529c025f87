#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "visitors/colour/GOImageConversionKey.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// "Convert color": the fill and stroke colours of paths and text, images and shadings the walk
// reaches go into one target space: a device, calibrated or Lab space of the chosen type, or
// the space of a chosen repository colour (a spot colour, for one).
class GOVChangeConvertColor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2007;
    using Type = GOColorSpaceResource::ColorSpaceType;
    // Paint modes of the constructors.
    enum : int32_t { kFill = 1, kStroke = 2, kFillAndStroke = 3 };
    enum : int32_t { kTypeTag = 1, kModeTag = 2, kFillTag = 3, kStrokeTag = 4, kRepositoryTag = 5 };

    // Into the space itself (its colour value not taken), ToRepositoryColor on.
    GOVChangeConvertColor(GOColorSpaceResource* target, int32_t mode);
    // Into a space of the type, ToRepositoryColor off.
    GOVChangeConvertColor(Type type, int32_t mode);
    GOVChangeConvertColor(const GOVChangeConvertColor& other);
    ~GOVChangeConvertColor() override;

    Type GetConvertToType() const { return mType; }
    bool GetToRepositoryColor() const { return mToRepository; }
    const GOColorSpec& GetColorSpec() const { return mColor; }
    bool GetChangeFillColor() const { return mFill; }
    bool GetChangeStrokeColor() const { return mStroke; }
    void SetColorSpec(const GOColorSpec& color, bool toRepositoryColor);
    bool HasChanged() const { return mChanged; }
    // For a caller that runs the fix on one object after another and asks after each.
    void ClearChanged() { mChanged = false; }
    // The index of the stored target type; 0 for a type outside the table.
    static int32_t TypeIndex(Type type);
    // The type of a stored index; 0 (no type) outside the table.
    static Type TypeOfIndex(int32_t index);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;

    // Makes the target space in the processed document.
    void VisitDocument(GODocument* document) override;
    int32_t ChangeShadingResource(GOShadingResource* shading) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    void ApplyPaints();
    void MakeTarget(GODocument& document);
    int32_t ReportChange();
    template <typename Element>
    int32_t ChangeElement(Element& element);

    Type mType;
    bool mToRepository;
    GOColorSpec mColor;
    bool mFill;
    bool mStroke;
    bool mChanged;
    GSharedObject<GOColorSpaceResource> mTarget;
    GDict<GOImageConversionKey, GSharedObject<GOResource>> mImages;
};

void CreateChangeConvertColor(GOVisitorRegistration&);
