#pragma once

#include "core/containers/GSet.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultRemoveBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOContentObject;
class GOOCGroup;
class GOOCProperties;
class GOVisitorRegistration;
class GrRecordConfiguration;
template <typename T>
class GTable;

// Deletes the empty marked-content sequences of the layers it works on and then removes the
// layers no content uses any more: all layers, or those whose name matches, and with
// "OnlySelectedLayers" only the layers selected in the run. "RestrictToName" and "MatchCase"
// are kept and stored inverted (as the all-layers and ignore-case flags).
class GOVRemoveEmptyLayers : public GOVDefaultRemoveBase {
public:
    static constexpr int32_t kVisitorID = 4793;
    enum : int32_t {
        kAllLayersTag = 1,
        kNameTag = 2,
        kIgnoreCaseTag = 3,
        kSubstringTag = 4,
        kNegationTag = 5,
        kRegexTag = 6,
        kOnlySelectedTag = 7,
    };

    GOVRemoveEmptyLayers();
    // The defaults with "OnlySelectedLayers" given.
    explicit GOVRemoveEmptyLayers(bool onlySelectedLayers);
    GOVRemoveEmptyLayers(const GOVRemoveEmptyLayers& other);
    ~GOVRemoveEmptyLayers() override;

    bool GetAllLayers() const { return mAllLayers; }
    const GString& GetPattern() const { return mPattern; }
    bool GetIgnoreCase() const { return mIgnoreCase; }
    bool GetSubstring() const { return mSubstring; }
    bool GetNegation() const { return mNegation; }
    bool GetRegex() const { return mRegex; }
    bool GetOnlySelectedLayers() const { return mOnlySelected; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The fragment record, then the removed-layer record.
    void ConfigurationCreated() override;
    void FinishRun() override;

    // Remembers a selected layer; removes nothing.
    int32_t RemoveOCGroup(GOOCGroup* group) override;
    // Every mark is offered, selected or not.
    void VisitMark(GOMark* mark) override;
    int32_t RemoveMark(GOMark* mark) override;
    // Removes the candidate layers no content uses.
    void LeaveDocument(GODocument* document) override;

    GrRecordConfiguration* GetFragmentConfiguration() const { return mFragment; }
    GrRecordConfiguration* GetRemovedLayerConfiguration() const { return mRemovedLayer; }

private:
    void Init();
    void Publish(bool declare);
    void CandidateLayers(GOOCProperties& properties, GTable<GOOCGroup*>& out) const;

    bool mAllLayers;
    GString mPattern;
    bool mIgnoreCase;
    bool mSubstring;
    bool mNegation;
    bool mRegex;
    bool mOnlySelected;
    GSet<GOOCGroup*> mRemembered;
    // The marks taken out of the contents during the walk, kept until the run ends.
    std::vector<std::unique_ptr<GOContentObject>> mRemovedMarks;
    // Owned by the report database.
    GrRecordConfiguration* mFragment;
    GrRecordConfiguration* mRemovedLayer;
};

void CreateRemoveEmptyLayers(GOVisitorRegistration& registration);
