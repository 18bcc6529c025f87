#pragma once

#include "pdf/objects/GADocParams.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Adds or removes the ProcSet entries of the resource dictionaries of pages, forms, Type 3
// fonts and their glyphs and tiling patterns, and gives the document's writer the same option,
// so that resources it writes later follow the same rule.
class GOVChangeProcSet : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4918;
    enum : int32_t { kOptionTag = 1 };

    explicit GOVChangeProcSet(GADocParams::WriteProcSet option);
    // The copy makes its own record configurations.
    GOVChangeProcSet(const GOVChangeProcSet& other);
    ~GOVChangeProcSet() override;

    GADocParams::WriteProcSet GetOption() const { return mOption; }
    // The records of additions and of removals; null before the run.
    GrRecordConfiguration* GetAdditionConfiguration() const { return mAdded; }
    GrRecordConfiguration* GetRemovalConfiguration() const { return mRemoved; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Gives the document the option and chooses the record its changes go to.
    void VisitDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeForm(GOForm* form) override;
    // Replaces a font or pattern whose resources the option changes by a changed copy.
    void EnterType3FontResource(GOType3FontResource* type3FontResource) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    // An element the walk switched to such a copy.
    int32_t ChangeElement(GOElement* element) override;

private:
    void Report();

    GADocParams::WriteProcSet mOption;
    GrRecordConfiguration* mAdded = nullptr;
    GrRecordConfiguration* mRemoved = nullptr;
    // The record of the current document's changes, or null.
    GrRecordConfiguration* mActive = nullptr;
};

// Registers the prototype: 0.
void CreateChangeProcSet(GOVisitorRegistration&);
