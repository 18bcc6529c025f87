#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>

class GCICCProfile;
class GOColorSpec;
class GOTaggedRecord;

namespace GOPDFXSupport {

// The facts of one ICC profile that the output-intent checks compare: a plain value, kept in
// settings and stored in tagged records. Every field but valid is zero or empty while valid is
// false.
struct ICCProfileInfo {
    bool valid = false;
    int32_t colorKind = 0;
    uint32_t deviceClass = 0;
    GBuffer profileID;
    uint32_t versionField = 0;
    int32_t versionMajor = 0;
    GString description;
    uint32_t headerHash = 0;
    GBuffer checkSum;
    bool hasA2B1 = false;

    // The number of consecutive tags the stored form takes from its base tag.
    static constexpr int32_t kTagCount = 10;

    void Clear();
    // The facts of the profile; an empty handle clears the record.
    void SetFromProfile(const GSharedObject<GCICCProfile>& profile);
    // The facts of the profile of the colour's ICCBased space; any other colour, and a profile
    // that cannot be read, clear the record.
    void SetFromColorSpec(const GOColorSpec& color);
    // 0 when the profile may be the output intent of the version, else the result code of the
    // output-intent sub-checks (10, 11 or 12).
    int32_t CheckForVersion(int32_t version) const;
    // The output-intent colour kind (1 unknown, 3 gray, 4 CMYK, 5 RGB).
    int32_t ColorKindCode() const;

    // Ten tags from base. Read clears the record first; absent or mistyped tags leave their
    // fields empty.
    void Read(const GOTaggedRecord& record, int32_t base);
    void Write(const GOTaggedRecord& record, int32_t base) const;

    // Records that are not valid are all equal, whatever they hold.
    bool operator==(const ICCProfileInfo& other) const;
    bool operator!=(const ICCProfileInfo& other) const { return !(*this == other); }
};

} // namespace GOPDFXSupport

// The facts of a profile as a settings value of the output-intent visitors.
QZV_VALUE_TYPE_CODE(1032, GOPDFXSupport::ICCProfileInfo);
