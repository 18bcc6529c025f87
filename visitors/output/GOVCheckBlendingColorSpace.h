#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GOVSelectByBlendingColorSpace;
class GrRecordConfiguration;
class GString;

// Reports page groups, form groups and luminosity soft masks whose blending colour space is not
// one of the allowed kinds, or is missing where a space is required. The settings are the
// allowed kinds, for groups and for luminosity soft masks; they live, inverted over the eight
// blending kinds, in the select visitor that finds the candidates.
class GOVCheckBlendingColorSpace : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3144;
    enum : int32_t {
        kNotDefinedTag = 1,
        kGroupTypesTag = 2,
        kNotDefinedLuminosityTag = 3,
        kLuminosityTypesTag = 4,
    };
    // The record configurations besides the own one.
    enum Record : int32_t {
        kPagePresence,
        kPageKind,
        kFormPresence,
        kFormKind,
        kSoftMaskPresence,
        kSoftMaskKind,
        kRecordCount,
    };

    // Every group and luminosity soft mask must have a blending space of any kind.
    GOVCheckBlendingColorSpace();
    GOVCheckBlendingColorSpace(const GOVColorSpaceTypeSettings& allowedGroups,
                               const GOVColorSpaceTypeSettings& allowedLuminosity);
    GOVCheckBlendingColorSpace(const GOVCheckBlendingColorSpace& other);
    ~GOVCheckBlendingColorSpace() override;

    // The eight kinds a group can blend in: 0 to 5, 7 and 8.
    static GTable<int32_t> BlendingKinds();
    // The flag on and no kind; the flag off and all eight blending kinds.
    static bool OnlyNotDefined(const GOVColorSpaceTypeSettings& allowed);
    static bool AnyDefined(const GOVColorSpaceTypeSettings& allowed);
    // Between allowed kinds and the kinds a select finds: the other blending kinds, the flag
    // negated. Both ways.
    static GOVColorSpaceTypeSettings Invert(const GOVColorSpaceTypeSettings& settings);

    // The allowed sets, derived from the select visitor.
    GOVColorSpaceTypeSettings AllowedGroups() const;
    GOVColorSpaceTypeSettings AllowedLuminosity() const;
    // A new select visitor for the two allowed sets.
    void AttachSelector(const GOVColorSpaceTypeSettings& allowedGroups,
                        const GOVColorSpaceTypeSettings& allowedLuminosity);
    const GOVSelectByBlendingColorSpace* GetBlendingSelector() const;
    GrRecordConfiguration* GetConfiguration(Record record) const { return mRecords[record]; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;
    void CheckForm(GOForm* form) override;
    void CheckElement(GOElement* element) override;

private:
    void Publish(bool declare);
    // Makes the presence and kind records of one family with their messages and constants.
    void MakeRecords(const GOVColorSpaceTypeSettings& allowed, Record presence, Record kind,
                     int32_t hasMessage, int32_t hasNoMessage, int32_t oneKindMessage,
                     int32_t kindsMessage);
    void TestSpace(GOColorSpaceResource* space, const GOVColorSpaceTypeSettings& allowed,
                   Record presence, Record kind);
    void CheckSoftMaskOf(GOElement& element);

    // Owned by the report database.
    GrRecordConfiguration* mRecords[kRecordCount];
};

void CreateCheckBlendingColorSpace(GOVisitorRegistration&);
