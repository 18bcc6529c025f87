#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOICCSpace;
class GOVisitorRegistration;

// "Select by tagged ICC profile": selects shadings, images, texts and paths whose colour is
// tagged with any ICC profile (check type 0), with the chosen profile (1), or not ICC-tagged
// (2); Indexed, shading-pattern and uncoloured tiling spaces count as their base, Separation and
// DeviceN spaces are never tagged. The check of the same settings owns one built inverted.
class GOVSelectICCTag : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4521;
    using Space = GSharedObject<GOICCSpace>;
    enum : int32_t { kAnyProfile = 0, kChosenProfile = 1, kNotTagged = 2 };
    enum : int32_t { kFillOnly = 0, kStrokeOnly = 1, kFillOrStroke = 2 };
    enum : int32_t {
        kCheckTypeTag = 1,
        kColorKindTag = 2,
        kDescriptionTag = 4,
        kFillStrokeTag = 5,
    };

    GOVSelectICCTag(int32_t checkType, int32_t fillStroke, int32_t colorKind, const Space& space,
                    const GString& description, bool invert);
    GOVSelectICCTag(const GOVSelectICCTag& other);
    ~GOVSelectICCTag() override;

    int32_t GetCheckType() const { return mCheckType; }
    int32_t GetFillStroke() const { return mFillStroke; }
    int32_t GetColorKind() const { return mColorKind; }
    const Space& GetSpace() const { return mSpace; }
    const GString& GetProfileDescription() const { return mDescription; }
    bool IsInverted() const { return mInvert; }

    // Whether painting in the space meets the test (inverted for a check's select).
    bool Matches(GOColorSpaceResource* space) const;
    // The record's tags and repository entry; the version as the caller's class writes it.
    void WriteTags(const GOTaggedRecord& record, bool asCheck) const;
    // The record as the caller's class reads it (the check reads tag 5 only from version 3).
    void ReadTags(const GOTaggedRecord& record, int32_t version, bool asCheck);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImage(GOImage* image) override;
    bool SelectInlineImage(GOInlineImage* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    bool MatchesAt(GOColorSpaceResource* space, int32_t depth) const;
    bool SelectPaints(bool filled, bool stroked, GOColorSpaceResource* fill,
                      GOColorSpaceResource* stroke) const;

    int32_t mCheckType;
    GString mDescription;
    Space mSpace;
    int32_t mColorKind;
    int32_t mFillStroke;
    bool mInvert;
};

void CreateSelectICCTag(GOVisitorRegistration&);
