#pragma once

#include "core/text/GString.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

// An entry of an action list that only arranges the list for the user: it names a run of
// consecutive actions and shows them as one collapsible node. It does nothing to a document, but
// is created, configured, stored and cloned like any action.
class GOVCosmeticGroup : public GOVisitorBase {
public:
    static constexpr int32_t kVisitorID = 4724;
    enum : int32_t {
        kPositionTag = 0,
        kNameTag = 1,
        kCommentTag = 2,
        kMemberCountTag = 3,
        kExpandedTag = 4,
    };

    GOVCosmeticGroup();
    GOVCosmeticGroup(const GOVCosmeticGroup& other);
    ~GOVCosmeticGroup() override;

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    int32_t OperandCount() const override;
    int32_t ModificationFlags() const override;
    bool Validate(GString& why) const override;
    bool ModifiesDocument() const override;
    int32_t GetCategory() const override;
    GOProcessingStrategy& GetProcessingStrategy() override;
    void GetName(GString& out) const override;
    // The group's own name.
    void GetDescription(GString& out) const override;

    void PublishDefaults() override;
    void PublishValues() override;
    // A setting of another type is ignored; an empty name becomes the default name again.
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // A tag that does not read leaves its field as it was; an empty name gives the default.
    bool ReadSettings(const GOTaggedRecord& record) override;

    int32_t GetPosition() const { return mPosition; }
    void SetPosition(int32_t position) { mPosition = position; }
    int32_t GetMemberCount() const { return mMemberCount; }
    void SetMemberCount(int32_t count) { mMemberCount = count; }
    bool IsExpanded() const { return mExpanded; }
    void SetExpanded(bool expanded) { mExpanded = expanded; }
    const GString& GetGroupName() const { return mName; }
    const GString& GetComment() const { return mComment; }

private:
    GOProcessingStrategyDefault mStrategy;
    int32_t mPosition;
    int32_t mMemberCount;
    GString mName;
    GString mComment;
    bool mExpanded;
};

// Registers the prototype.
void CreateCosmeticGroup();
