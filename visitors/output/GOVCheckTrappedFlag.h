#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports a document whose Trapped state (1 unknown, 2 True, 3 False), read from the source
// asked for (0 the effective state, 1 XMP, 2 Info, 3 both and they must agree, 4 either), is
// the wanted one, and one whose Info and XMP states disagree when both are read.
class GOVCheckTrappedFlag : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3125;
    enum : int32_t { kStateTag = 2, kSourceTag = 3 };

    GOVCheckTrappedFlag(int32_t state, int32_t source);
    // Shares the PDF/X state.
    GOVCheckTrappedFlag(const GOVCheckTrappedFlag& other);
    ~GOVCheckTrappedFlag() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    // The flag record is the own one; the inconsistent record follows.
    void ConfigurationCreated() override;

    int32_t GetState() const { return mState; }
    int32_t GetSource() const { return mSource; }
    GrRecordConfiguration* GetInconsistentConfiguration() const { return mInconsistent; }

private:
    int32_t mState;
    int32_t mSource;
    // Owned by the report database.
    GrRecordConfiguration* mInconsistent;
};

void CreateCheckTrappedFlag(GOVisitorRegistration& registration);
