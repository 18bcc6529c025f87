#pragma once

#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Writes the PDF/A identification (pdfaid:part and pdfaid:conformance) of a version ("Version":
// 0 PDF/A-1a, 1 -1b, 2 -2a, 3 -2b, 4 -2u). In a group of conformance checks sharing its state it
// writes nothing itself: at the end of the run it removes the identification when the group
// found the document failing, or reports the change another member made.
class GOVChangePDFAVersionKey : public GOVDefaultChange,
                                public GOPDFXSupport::GOPartialPDFXCheck,
                                public GOPDFXVersionSupport::GOPartialPDFXVersionChange {
public:
    static constexpr int32_t kVisitorID = 4749;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVChangePDFAVersionKey(int32_t version);
    GOVChangePDFAVersionKey(const GOVChangePDFAVersionKey& other);
    ~GOVChangePDFAVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void PrepareRun() override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // The part ("1" or "2") and conformance ("A", "B" or "U") texts of a version.
    static void IdentificationOf(int32_t version, GString& part, GString& conformance);

    int32_t GetPDFAVersion() const { return mVersion; }
    GrRecordConfiguration* GetChangedConfiguration() const { return mChanged; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }

private:
    int32_t mVersion;
    // Owned by the report database.
    GrRecordConfiguration* mChanged;
    GrRecordConfiguration* mRemoved;
};

void CreateChangePDFAVersionKey(GOVisitorRegistration& registration);
