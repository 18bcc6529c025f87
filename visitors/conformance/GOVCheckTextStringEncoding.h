#pragma once

#include "pdf/objects/GADocParams.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GADoc;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Counts the text strings reachable from the catalog and the Info dictionary that do not have the
// form of the setting (PDF 1.7, PDF 2.0 or by the document's version) and reports them once.
class GOVCheckTextStringEncoding : public GOVDefaultCheck,
                                   public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4933;
    enum : int32_t { kStringEncodingTag = 1 };

    explicit GOVCheckTextStringEncoding(GADocParams::StringEncoding encoding);
    GOVCheckTextStringEncoding(const GOVCheckTextStringEncoding& other);
    ~GOVCheckTextStringEncoding() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void CheckDocument(GODocument* document) override;

    GADocParams::StringEncoding GetStringEncoding() const { return mEncoding; }
    GrRecordConfiguration* GetStringsConfiguration() const { return mStrings; }

    // The strings of the catalog's walk and of an Info dictionary that walk did not reach.
    static int32_t CountIncompatibleStrings(const GADoc& doc, int32_t mode);

private:
    GADocParams::StringEncoding mEncoding;
    // Owned by the report database.
    GrRecordConfiguration* mStrings;
};

void CreateCheckTextStringEncoding(GOVisitorRegistration& registration);
