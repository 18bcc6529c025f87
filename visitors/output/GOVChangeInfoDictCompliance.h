#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Chooses the policy the writer applies to the Info dictionary at every save (PDF 1.7, PDF 2.0,
// PDF/X-6, by the document's version, or unchanged) and applies it at once.
class GOVChangeInfoDictCompliance : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4917;
    enum : int32_t { kModeTag = 1 };

    explicit GOVChangeInfoDictCompliance(int32_t mode);
    GOVChangeInfoDictCompliance(const GOVChangeInfoDictCompliance& other);
    ~GOVChangeInfoDictCompliance() override;

    // Modes 0, 1, 2 and 4 stand; any other is resolved for the document: PDF/X-6 by its XMP
    // version text, else PDF 2.0 for a version 2 document, else PDF 1.7.
    static int32_t ResolveMode(GODocument& document, int32_t mode);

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

    int32_t GetMode() const { return mMode; }

private:
    int32_t mMode;
};

void CreateChangeInfoDictCompliance(GOVisitorRegistration& registration);
