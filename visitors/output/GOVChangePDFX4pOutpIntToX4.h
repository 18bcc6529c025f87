#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GBuffer;
class GCICCProfile;
class GODocument;
class GOOutputIntent;
class GOVisitorRegistration;
class GrRecordConfiguration;
template <typename T>
class GSharedObject;
template <typename T>
class GTable;

// Turns the document's PDF/X output intent that refers to its ICC profile externally
// (DestOutputProfileRef, as PDF/X-4p writes it) into one that embeds the profile: the profile is
// found among the installed colour profiles of the reference's colour space by the reference's
// MD5 checksum. Everything else of the intent and of the document stays.
class GOVChangePDFX4pOutpIntToX4 : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4414;

    GOVChangePDFX4pOutpIntToX4();
    GOVChangePDFX4pOutpIntToX4(const GOVChangePDFX4pOutpIntToX4& other);
    ~GOVChangePDFX4pOutpIntToX4() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    // The converted record is the own one; not found and not set follow.
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetNotFoundConfiguration() const { return mNotFound; }
    GrRecordConfiguration* GetNotSetConfiguration() const { return mNotSet; }

    // The document's only intent of subtype GTS_PDFX (borrowed); null when there is none or
    // more than one.
    static GOOutputIntent* FindSinglePDFXIntent(GODocument& document);
    // The installed profiles of the colour space the reference names ("CMYK", "RGB ", "GRAY"),
    // the default profile of that kind first; none for another or a missing space.
    static void CandidateProfiles(const GOOutputIntent& intent,
                                  GTable<GSharedObject<GCICCProfile>>& out);

private:
    // Owned by the report database.
    GrRecordConfiguration* mNotFound;
    GrRecordConfiguration* mNotSet;
};

void CreateChangePDFX4pOutpIntToX4(GOVisitorRegistration& registration);
