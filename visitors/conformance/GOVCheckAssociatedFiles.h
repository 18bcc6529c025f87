#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;

// Reports each associated file, one finding each: the elements of the AF arrays of annotations,
// pages, the catalog, XObjects and their XMP metadata streams, marked content tagged AF, and at
// the end of the document the AF elements anywhere else in the file.
class GOVCheckAssociatedFiles : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4931;

    GOVCheckAssociatedFiles();
    GOVCheckAssociatedFiles(const GOVCheckAssociatedFiles& other);
    ~GOVCheckAssociatedFiles() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PrepareRun() override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckMarkable(GOMarkable* markable) override;
    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void CheckXObject(GOXObject* xObject) override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetFoundCount() const { return mFoundCount; }

private:
    void CheckDictionary(const GADict& dict, int32_t depth);
    void LogFinding();

    int32_t mFoundCount;
};

void CreateCheckAssociatedFiles(GOVisitorRegistration& registration);
