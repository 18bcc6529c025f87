#pragma once

#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class GOOCGroup;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports, as a document is left, every label of its default layer order and every layer it
// was given that the document lists: name, intents, places in the default order, default state,
// lock, usage states for viewing, exporting and printing, processing steps, and whether any page
// content refers to it.
class GOVInformLayers : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 4859;

    GOVInformLayers();
    // Copies the configurations and the layers given so far.
    GOVInformLayers(const GOVInformLayers& other);
    ~GOVInformLayers() override;

    void LeaveDocument(GODocument* document) override;
    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformOCGroup(GOOCGroup* group) override;
    void GetName(GString& out) const override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;
    int32_t NothingFoundMessageID() const override;

    GrRecordConfiguration* GetLabelConfiguration() const { return mLabelConfiguration; }
    GrRecordConfiguration* GetLayerConfiguration() const { return mLayerConfiguration; }
    // The layers given, in the order they came; never dereferenced unless the document being
    // left lists them.
    const std::vector<GOOCGroup*>& GetVisitedGroups() const { return mVisited; }

private:
    void ReportDocument(GODocument& document);

    // Not owned: the report database owns its configurations.
    GrRecordConfiguration* mLabelConfiguration;
    GrRecordConfiguration* mLayerConfiguration;
    std::vector<GOOCGroup*> mVisited;
    std::unordered_set<const GOOCGroup*> mVisitedSet;
};

void CreateInformLayers(GOVisitorRegistration& registration);
