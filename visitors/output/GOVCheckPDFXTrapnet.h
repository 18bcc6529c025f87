#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Judges each trap network annotation against the trapping rules of a PDF/X version (a
// GOPDFXSupport::PDFXVersion code): the document must be trapped, font fauxing absent, and the
// appearance in use must state the process colour model of the version or of its output intent.
// PDF/X-6 and 6p allow no trap network annotation at all. Every finding marks the shared PDF/X
// state violated.
class GOVCheckPDFXTrapnet : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3170;
    // Tag 1 holds whether the code is PDF/X-3:2002 in records of version 2, tag 2 the code in
    // records of version 3.
    enum : int32_t { kPDFX3Tag = 1, kVersionTag = 2 };

    explicit GOVCheckPDFXTrapnet(int32_t version);
    // Shares the PDF/X state.
    GOVCheckPDFXTrapnet(const GOVCheckPDFXTrapnet& other);
    ~GOVCheckPDFXTrapnet() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    // The unrecognized record is the own one; missing, not conforming and not allowed follow.
    void ConfigurationCreated() override;

    int32_t GetPDFXVersion() const { return mVersion; }
    GrRecordConfiguration* GetMissingConfiguration() const { return mMissing; }
    GrRecordConfiguration* GetNotConformingConfiguration() const { return mNotConforming; }
    GrRecordConfiguration* GetNotAllowedConfiguration() const { return mNotAllowed; }

    // The appearance state's stream of the normal appearance has /PCM with the wanted name.
    static bool HasProcessColorModel(const GOAnnotation& annotation, const GBuffer& wanted);

private:
    // The record of the finding on the annotation of a document; null when it conforms.
    GrRecordConfiguration* Judge(GOAnnotation& annotation, GODocument* document);

    int32_t mVersion;
    // Owned by the report database.
    GrRecordConfiguration* mMissing;
    GrRecordConfiguration* mNotConforming;
    GrRecordConfiguration* mNotAllowed;
};

void CreateCheckPDFXTrapnet(GOVisitorRegistration& registration);
