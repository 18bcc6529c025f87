#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
template <typename T>
class GTable;

// "Select by spot color suffix": objects painted with a Separation or DeviceN colorant whose
// name ends in a colour-book suffix other than the target one (or, with the target kNoSuffix,
// in any known suffix). Every such colorant goes to the page's colorant list. The suffix table
// and the tests on names are shared with the suffix check and fix.
class GOVSelectSpotSuffix : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4723;
    static constexpr int32_t kSuffixCount = 13;
    // The target that asks for names without a known suffix.
    static constexpr int32_t kNoSuffix = 13;
    enum : int32_t { kSuffixTag = 1 };

    explicit GOVSelectSpotSuffix(int32_t suffix);
    GOVSelectSpotSuffix(const GOVSelectSpotSuffix& other);
    ~GOVSelectSpotSuffix() override;

    // The suffix at the index (0 to 12); empty for any other index.
    static const char* GetSuffixText(int32_t index);
    // The message whose text labels the suffix at the index, kNoSuffix included; 0 otherwise.
    static int32_t GetSuffixLabel(int32_t index);
    // Whether the name is longer than the suffix, ends in it byte for byte and has a space,
    // hyphen, underscore or digit before it.
    static bool EndsInSuffix(const GBuffer& name, int32_t index);
    // Whether the name ends in a known suffix and none of the suffixes it ends in is the target.
    static bool HasWrongSuffix(const GBuffer& name, int32_t target);

    int32_t GetSuffix() const { return mSuffix; }
    // The colorants of the space (through Indexed and pattern spaces) with a wrong suffix, in
    // order, appended to the list; whether there are any.
    bool GetWrongColorants(GOColorSpaceResource* space, GTable<GBuffer>& names) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    // The version a record of the target is written with, by the select (select true) or by
    // the fix and the check, and the target the version and the stored value give.
    static int32_t StoredVersion(int32_t target, bool select);
    static int32_t ReadTarget(int32_t version, int32_t stored, bool select);

private:
    // Records the wrong colorants on the current page; whether there were any.
    bool SelectSpace(GOColorSpaceResource* space) const;

    int32_t mSuffix;
};

void CreateSelectSpotSuffix(GOVisitorRegistration&);
