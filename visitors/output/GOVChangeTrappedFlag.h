#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets the document's trapped state (1 unknown removes the entries, 2 true, 3 false) in the
// Info dictionary and the XMP metadata; with "OnlyIfUnknown" only documents whose effective
// state is unknown change.
class GOVChangeTrappedFlag : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2049;
    enum : int32_t { kOnlyIfUnknownTag = 1, kTrappedFlagTag = 2 };

    GOVChangeTrappedFlag(bool onlyIfUnknown, int32_t trappedFlag);
    GOVChangeTrappedFlag(const GOVChangeTrappedFlag& other);
    ~GOVChangeTrappedFlag() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    bool GetOnlyIfUnknown() const { return mOnlyIfUnknown; }
    int32_t GetTrappedFlag() const { return mTrappedFlag; }

private:
    bool mOnlyIfUnknown;
    int32_t mTrappedFlag;
};

void CreateChangeTrappedFlag(GOVisitorRegistration& registration);
