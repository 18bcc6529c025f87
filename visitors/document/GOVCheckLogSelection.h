#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Turns the current selection into findings: each selected object that reaches the check is an
// instance of a finding whose text the user wrote, in up to ten languages, or a message id.
// With "NothingFound" on it reports the opposite: one finding when nothing selected was met,
// per page when "ReportLoggedObjectType" is on, else once for the run.
class GOVCheckLogSelection : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 2079;
    static constexpr int32_t kLanguageCount = 10;
    enum : int32_t {
        kFirstTextTag = 0,
        kLoggedObjectTypeTag = 100,
        kStringIDTag = 101,
        kAnnotationTag = 102,
        kNothingFoundTag = 103,
    };

    // The registered prototype: no text.
    GOVCheckLogSelection();
    // What profile items and older profiles make: the English text.
    explicit GOVCheckLogSelection(const GString& englishText);
    // The texts, the id and the flags; the configurations are made again by the copy's own
    // reporting.
    GOVCheckLogSelection(const GOVCheckLogSelection& other);
    ~GOVCheckLogSelection() override;

    // The language code of each text index: "enUS", "frFR", ... "ptBR".
    static const char* LanguageCode(int32_t index);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t GetCategory() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void LeavePage(GOPage* page) override;
    void CheckOCGroup(GOOCGroup* group) override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void CheckElement(GOElement* element) override;
    void CheckClippingObject(GOClippingObject* clippingObject) override;

    const GTable<GString>& GetTexts() const { return mTexts; }
    bool HasFound() const { return mFound; }
    GrRecordConfiguration* GetObjectsConfiguration() const { return mObjects; }
    GrRecordConfiguration* GetPagesConfiguration() const { return mPages; }
    GrRecordConfiguration* GetDocumentConfiguration() const { return mDocument; }
    GrRecordConfiguration* GetNothingFoundConfiguration() const { return mNothingFoundRecord; }

private:
    // Exactly ten texts, missing ones empty, extra ones dropped.
    void SetTexts(const GTable<GString>& texts);
    // Gives the configuration the message id, or each non-empty text under its language with
    // the prefix message's text around it (0: the text alone).
    void ApplyTexts(GrRecordConfiguration* configuration, int32_t prefixMessage);
    // One instance, or in "NothingFound" mode only the found flag.
    void Log(GrRecordConfiguration* configuration);

    GTable<GString> mTexts;
    int32_t mStringID;
    bool mLoggedObjectType;
    bool mAnnotation;
    bool mNothingFoundMode;
    bool mFound;
    // Owned by the report database.
    GrRecordConfiguration* mObjects;
    GrRecordConfiguration* mPages;
    GrRecordConfiguration* mDocument;
    GrRecordConfiguration* mNothingFoundRecord;
};

void CreateCheckLogSelection(GOVisitorRegistration& registration);
