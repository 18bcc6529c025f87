#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes a document's PDF/X claim: first the legacy pdfx and pdf XMP properties of older
// writers, then GTS_PDFXVersion, GTS_PDFXConformance and rev from /Info and XMP; each of the two
// steps that finds something reports once.
class GOVChangeRemovePDFXVersionKey : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4800;

    GOVChangeRemovePDFXVersionKey();
    GOVChangeRemovePDFXVersionKey(const GOVChangeRemovePDFXVersionKey& other);
    ~GOVChangeRemovePDFXVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemovePDFXVersionKey(GOVisitorRegistration& registration);
