#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;

// Removes the associated files that the check finds, one finding per file: AF entries of
// annotations, pages, the catalog, XObjects and their XMP metadata streams, marked content
// tagged AF, and at the end of the document every AF entry left in the file.
class GOVChangeRemoveAssociatedFiles : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4932;

    GOVChangeRemoveAssociatedFiles();
    GOVChangeRemoveAssociatedFiles(const GOVChangeRemoveAssociatedFiles& other);
    ~GOVChangeRemoveAssociatedFiles() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeMarkable(GOMarkable* markable) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangeXObject(GOXObject* xObject) override;
    int32_t EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

private:
    int32_t ChangeDictionary(const GADict& dict, int32_t depth);
    void LogFinding();
};

void CreateChangeRemoveAssociatedFiles(GOVisitorRegistration& registration);
