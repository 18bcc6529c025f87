#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, with their number, the file specifications reachable from the catalog of one kind
// ("FileSpecTypes": 0 file specifications, 1 URL specifications) and embedding state
// ("EmbeddedState": 0 embedded, 1 not embedded, 2 either).
class GOVCheckFileSpecs : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4403;
    enum : int32_t { kTypeTag = 1, kStateTag = 2 };

    GOVCheckFileSpecs(int32_t fileSpecType = 0, int32_t embeddedState = 0);
    GOVCheckFileSpecs(const GOVCheckFileSpecs& other);
    ~GOVCheckFileSpecs() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // (0, 0), (0, 1) and (1, 2) in the one-number form of version 1, the others as two tags.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetFileSpecType() const { return mFileSpecType; }
    int32_t GetEmbeddedState() const { return mEmbeddedState; }

private:
    int32_t mFileSpecType;
    int32_t mEmbeddedState;
};

void CreateCheckFileSpecs(GOVisitorRegistration& registration);
