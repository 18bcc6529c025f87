#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

class GOColorSpec;
class GString;
template <typename T>
class GTable;

// "Output Intent": judges a document's PDF/X output intent for one PDF/X version: whether its
// output condition is a given registered characterization and whether it carries a given ICC
// output profile. Its fix writes the output condition, the profile and profile reference URLs.
class GpetOutputIntent : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 7;
    enum : int32_t {
        // A PDF/X version choice 0 to 7; 6 and 7 are PDF/X-6 and PDF/X-6p.
        kVersionKey = 30056,
        kCheckProfileKey = 30048,
        // 0 the profile of the ICC setting; any other value no particular profile.
        kProfileChoiceKey = 30049,
        // ICC profile setting.
        kProfileKey = 30052,
        kCheckRegistrationKey = 30050,
        // 0 the characterization of the three texts below; any other value no particular one.
        kCharacterizationChoiceKey = 30051,
        kIdentifierKey = 30045,
        kRegistryNameKey = 30046,
        kColorTextKey = 30047,
        kFixRegistrationKey = 30002,
        kFixIdentifierKey = 30005,
        kFixRegistryNameKey = 30006,
        kFixColorTextKey = 30007,
        kFixProfileKey = 30004,
        // One URL a line.
        kURLsKey = 30057,
    };

    GpetOutputIntent();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // Nothing for PDF/X-6 and PDF/X-6p, nor with both fix switches off.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // The settings, then the colour engine's default CMYK profile where none is stored.
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    // Another item that does not check both the profile and the registration is covered.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    // The settings, then the record's version: 2 for the PDF/X-6 choices.
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The summary piece that names a version choice (PDF/X-1a:2001 for an unknown one).
    static int32_t VersionTextID(int32_t choice);

    // The PDF/X version code of the choice, what is checked, and whether a particular
    // characterization and profile are asked for.
    void GetVisitorOptions(int32_t& version, bool& checkRegistration, bool& checkProfile,
                           bool& useCharacterization, bool& useProfile) const;
    // The texts the check requires (checkTriple), or those the fix writes while the registration
    // is not checked; a setting that holds no text gives an empty text.
    void GetCharacterization(bool checkTriple, GString& identifier, GString& registryName,
                             GString& colorText) const;
    // The ICCBased space of the stored profile; empty without a profile.
    GOColorSpec GetProfileColorSpace() const;
    // Appends the change of the output intent. A fix of the registration alone also makes it
    // handle the profile part, with no profile and no URLs; a fix of the profile alone the
    // registration part, with empty texts.
    static void AppendFixVisitor(GOVisitorList& out, int32_t version, bool fixRegistration,
                                 bool doRegistration, bool fixProfile, bool doProfile,
                                 bool onlyIfMissing, GString identifier, GString registryName,
                                 GString colorText, GOColorSpec space, GTable<GString> urls,
                                 bool report);
};
