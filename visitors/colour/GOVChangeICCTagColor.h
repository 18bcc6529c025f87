#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpaceResource;
class GOICCSpace;
class GOVisitorRegistration;

// "Tag object with an ICC profile": the untagged colour spaces of one colour kind (DeviceGray
// or CalGray, DeviceRGB or CalRGB, DeviceCMYK, Lab) that the chosen paints use are replaced by
// an ICCBased space of the chosen profile; on request also ICCBased spaces of the same shape
// tagged with another profile. Each element that took the new space is one finding.
class GOVChangeICCTagColor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2066;
    using Space = GSharedObject<GOICCSpace>;
    // The ColorSpace codes.
    enum : int32_t { kGray = 0, kRGB = 1, kCMYK = 2, kLab = 5 };
    // The State codes.
    enum : int32_t { kNeither = 0, kFillAndStroke = 1, kFillOnly = 2, kStrokeOnly = 3 };
    enum : int32_t { kColorSpaceTag = 1, kNameTag = 2, kReplaceTag = 3, kStateTag = 4 };

    GOVChangeICCTagColor(bool replaceAlreadyTagged, int32_t state);
    // Copies every setting and shares the chosen space; no working space.
    GOVChangeICCTagColor(const GOVChangeICCTagColor& other);
    ~GOVChangeICCTagColor() override;

    // Nothing unless the profile has a known colour kind; else the chosen space becomes the
    // profile's ICCBased space of the code's kind (none when the profile is of another kind),
    // ColorSpace the code and ICCName the profile's description.
    void SetProfile(const GSharedObject<GCICCProfile>& profile, int32_t code);
    // The same with a colour kind (2, 3, 4, 8); another kind leaves ColorSpace as it is.
    void SetProfileForKind(const GSharedObject<GCICCProfile>& profile, int32_t kind);

    const Space& GetChosenSpace() const { return mChosen; }
    int32_t GetColorSpaceCode() const { return mColorSpace; }
    const GString& GetICCName() const { return mICCName; }
    bool GetReplaceAlreadyTagged() const { return mReplaceTagged; }
    int32_t GetState() const { return mState; }
    int32_t StoredVersion() const;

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

    // Brings the chosen space into the processed document as the working space.
    void VisitDocument(GODocument* document) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    void ApplyState();
    bool Replaces(GOColorSpaceResource& space) const;
    int32_t ReportReplacement();

    Space mChosen;
    int32_t mColorSpace;
    GString mICCName;
    bool mReplaceTagged;
    int32_t mState;
    GSharedObject<GOColorSpaceResource> mWorking;
};

void CreateChangeICCTagColor(GOVisitorRegistration&);
