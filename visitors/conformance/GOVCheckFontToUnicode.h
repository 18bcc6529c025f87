#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOTextBase;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the texts whose font needs a ToUnicode map under the chosen PDF/A part and conformance
// level ("PDFAVersion" 0 PDF/A-1a, 1 PDF/A-1b, 2 PDF/A-2a, 3 PDF/A-2b, 4 PDF/A-2u) and has none,
// or whose map leaves a used code unmapped or maps it to U+0000, U+FEFF or U+FFFE. Each text
// reports each kind of problem at most once.
class GOVCheckFontToUnicode : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4748;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckFontToUnicode(int32_t pdfaVersion = 0);
    GOVCheckFontToUnicode(const GOVCheckFontToUnicode& other);
    ~GOVCheckFontToUnicode() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    int32_t GetPDFAVersion() const { return mPDFAVersion; }
    GrRecordConfiguration* GetNoMapConfiguration() const { return mNoMap; }
    GrRecordConfiguration* GetMissingEntryConfiguration() const { return mMissingEntry; }
    GrRecordConfiguration* GetForbiddenValuesConfiguration() const { return mForbiddenValues; }

    static bool IsToUnicodeRequired(GOTextBase& text, int32_t pdfaVersion);

private:
    void Report(GrRecordConfiguration* configuration, const GString& fontName,
                const char* forbiddenValues = nullptr);

    int32_t mPDFAVersion;
    // Owned by the report database.
    GrRecordConfiguration* mNoMap;
    GrRecordConfiguration* mMissingEntry;
    GrRecordConfiguration* mForbiddenValues;
};

void CreateCheckFontToUnicode(GOVisitorRegistration& registration);
