#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// Selects the document when its PDF/X or PDF/A identification keys do not claim the version
// (a GOPDFXSupport::PDFXVersion code); the decision holds for everything under the document.
// Made and owned by the version-key check, never registered on its own.
class GOVSelectPDFXVersionKey : public GOVDocumentSelect {
public:
    enum : int32_t { kVersionTag = 1 };

    explicit GOVSelectPDFXVersionKey(int32_t version);
    GOVSelectPDFXVersionKey(const GOVSelectPDFXVersionKey& other);
    ~GOVSelectPDFXVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // The code and, as the versions a reader needs, 2 for PDF/X-4 and 4p, 3 for PDF/X-6 and 6p,
    // 1 for every other code.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // A setting that does not hold a long gives code 0.
    void LoadSettings() override;
    bool DecideDocument(GODocument* document) override;
    bool SelectObject(GOObject* object) override;

    int32_t GetPDFXVersion() const { return mVersion; }

    // The record version that a code needs (see WriteSettings).
    static int32_t RecordVersionOfCode(int32_t version);

private:
    int32_t mVersion;
    bool mSelected;
};
