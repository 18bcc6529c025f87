#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GADict;
class GAXRefOriginal;
class GOVisitorRegistration;
class GrRecordConfiguration;
template <typename T>
class GTable;

// Checks the low-level structure of the file behind a document against the file-structure
// rules of an archival or exchange standard: the line end after each "xref" keyword, the
// spacing of subsection headers, the identifiers of a linearized file's two trailers, the
// number of indirect objects, the byte syntax of each object and the syntax problems the
// content reader met. Which rules apply depends on the standard-version code.
class GOVCheckPDFAFileStructure : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4728;
    enum : int32_t { kVersionTag = 1 };
    // Standard-version codes of the rules.
    enum : int32_t { kPDFA1 = 6, kPDFA2 = 7, kPDFX6 = 8, kPDFX6p = 9 };
    // The most indirect objects a file may hold.
    static constexpr int32_t kMaxIndirectObjects = 8388607;
    // Content problem codes with a record of their own: 0 to this.
    static constexpr int32_t kLastContentProblem = 10;

    explicit GOVCheckPDFAFileStructure(int32_t versionCode);
    GOVCheckPDFAFileStructure(const GOVCheckPDFAFileStructure& other);
    ~GOVCheckPDFAFileStructure() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Codes 8 and 9 as themselves with version 2; 6 and 7 as the conformance values 1 and 3
    // with version 1; other codes without tag 1, with version 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void CheckContent(GOContent* content) override;
    void ConfigurationCreated() override;

    // Whether two trailers carry the same two file identifiers; false when either lacks them.
    static bool HaveSameIDs(const GADict& first, const GADict& second);
    // Whether the bytes after an "xref" keyword are a single end-of-line marker.
    static bool IsSingleEOL(const GBuffer& bytes);

    int32_t GetVersionCode() const { return mVersionCode; }
    GrRecordConfiguration* GetXRefEOLConfiguration() const { return mXRefEOL; }
    GrRecordConfiguration* GetSubsectionSpacingConfiguration() const { return mSpacing; }
    GrRecordConfiguration* GetTrailerIDsConfiguration() const { return mTrailerIDs; }
    GrRecordConfiguration* GetObjectCountConfiguration() const { return mObjectCount; }
    GrRecordConfiguration* GetObjectFormatConfiguration() const { return mObjectFormat; }
    // Null outside 0 to kLastContentProblem.
    GrRecordConfiguration* GetContentProblemConfiguration(int32_t code) const;

private:
    bool IsExchangeVersion() const { return mVersionCode == kPDFX6 || mVersionCode == kPDFX6p; }
    void Report(GrRecordConfiguration* configuration);
    void CheckCrossReferences(const GTable<GAXRefOriginal*>& structures);
    void CheckObjects(GODocument& document, GAXRefOriginal& structure);

    int32_t mVersionCode;
    // Owned by the report database.
    GrRecordConfiguration* mXRefEOL;
    GrRecordConfiguration* mSpacing;
    GrRecordConfiguration* mTrailerIDs;
    GrRecordConfiguration* mObjectCount;
    GrRecordConfiguration* mObjectFormat;
    GrRecordConfiguration* mContentProblems[kLastContentProblem + 1];
};

void CreateCheckPDFAFileStructure(GOVisitorRegistration& registration);
