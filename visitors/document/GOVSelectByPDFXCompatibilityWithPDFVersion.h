#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// Selects a document whose PDF version cannot serve a PDF/X or PDF/A level (by its version
// code): the PDF/X-6 levels need major version 2, PDF/A-2 needs 1; the header's major version
// and a catalog Version entry must both be that. The other levels select nothing.
class GOVSelectByPDFXCompatibilityWithPDFVersion : public GOVDocumentSelect {
public:
    enum : int32_t { kPDFXID = 4957, kPDFAID = 4960 };

    explicit GOVSelectByPDFXCompatibilityWithPDFVersion(int32_t versionCode);
    GOVSelectByPDFXCompatibilityWithPDFVersion(
        const GOVSelectByPDFXCompatibilityWithPDFVersion& other);
    ~GOVSelectByPDFXCompatibilityWithPDFVersion() override;

    // The major version the level needs; 0 when it needs none.
    static int32_t RequiredMajorVersion(int32_t versionCode);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool DecideDocument(GODocument* document) override;

    int32_t GetVersionCode() const { return mVersionCode; }

private:
    int32_t mVersionCode;
};
