#pragma once

#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/services/GOICCProfileInfo.h"

#include <cstdint>

class GOTaggedRecord;
class GOVisitorBase;

// The settings that the PDF/X output-intent check and select share: the version whose
// output-intent judgement applies, the reference characterization (a row of the
// output-condition table or custom texts) and the reference profile (its colour and summary),
// whether registration and profile are judged, and whether the record stores the profile itself.
//
// Both keep them under the same setting keys and the same record tags (registration 5, profile
// 6, version 7, the choice's texts 8 to 12, the profile summary 13; the registry index 4 in
// records before version 3) and store the same record versions.
class GOVOutputIntentSettings {
public:
    // customIndex: the row that stands for custom texts.
    GOVOutputIntentSettings(int32_t version, bool checkRegistration, bool checkProfile,
                            const GString& identifier, const GString& registryName,
                            const GString& colorSpace, const GOColorSpec& iccColor,
                            int32_t customIndex);

    // The order in which the settings are declared: the registry index before the two flags, or
    // the profile flag first and the registry index after the registration flag.
    enum class KeyOrder { kIndexFirst, kProfileFirst };
    // Declares (or sets) every setting of the visitor.
    void Publish(GOVisitorBase& visitor, KeyOrder order, bool declare) const;
    // Takes every setting of the expected type from the visitor; a target version of another
    // type becomes 0.
    void Load(const GOVisitorBase& visitor);

    // The stored profile's colour, into the object repository of the record's file under the
    // visitor's id (an empty colour when the profile is not stored).
    void WriteProfile(const GOTaggedRecord& record, int32_t visitorID) const;
    // From the registration flag on, then the record version: storedVersion while the profile
    // itself is stored for a target before PDF/X-4, else 6, 7 for PDF/X-4 and -5 targets and 8
    // from PDF/X-6 on. The profile's summary goes in whenever the profile itself does not, and
    // for a record of no file, so that nothing but the profile's bytes is lost.
    void Write(const GOTaggedRecord& record, int32_t storedVersion) const;
    // Before the record's versions are read: the flags off, the stored profile on, no target
    // version and no summary, which is what a record of an unknown version leaves.
    void ResetForRead();
    // The stored profile's colour from the record's file, then versions 1 to 8 (any other leaves
    // the rest alone); a record of those versions without a stored colour gives its summary. The
    // registry index of records before version 3 comes from tag 4; with keepIndexWhenAbsent a
    // record without a number there keeps the index as it is, else the index is what the record's
    // reader leaves.
    void Read(const GOTaggedRecord& record, int32_t stored, int32_t customIndex,
              bool keepIndexWhenAbsent);

    int32_t mTargetVersion;
    int32_t mRegistryIndex;
    bool mCheckRegistration;
    bool mCheckProfile;
    bool mStoreICCProfile;
    GString mCustomIdentifier;
    GString mCustomCondition;
    GString mCustomInfo;
    GString mCustomRegistryName;
    GString mCustomColorSpace;
    GOColorSpec mICCColor;
    GOPDFXSupport::ICCProfileInfo mProfileInfo;
};
