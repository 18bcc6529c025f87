#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <vector>

class GOFontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Replaces embedded fonts that are also installed by one shared copy each, embedded again in full
// or as a subset, so that a document that carries the same font many times carries it once.
class GOVChangeConsolidateFonts : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4919;
    enum EmbeddingType : int32_t { kResubset = 0, kReembed = 1 };
    enum : int32_t { kEmbeddingTypeTag = 1 };
    // The refusal records, in the order they are made.
    enum Refusal : int32_t {
        kUnusable,
        kNotFound,
        kNotAllowed,
        kCMapNotFound,
        kReasonUnknown,
        kRefusalCount
    };

    explicit GOVChangeConsolidateFonts(int32_t embeddingType = kResubset);
    // The setting copied; the table and records not.
    GOVChangeConsolidateFonts(const GOVChangeConsolidateFonts& other);
    ~GOVChangeConsolidateFonts() override;

    int32_t GetEmbeddingType() const { return mEmbeddingType; }
    GrRecordConfiguration* GetRefusal(int32_t refusal) const;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void ConfigurationCreated() override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;

private:
    void Refuse(int32_t refusal, GOFontResource& font);

    int32_t mEmbeddingType;
    // The fonts already used as consolidation targets, in the order they were met.
    std::vector<GSharedObject<GOFontResource>> mTargets;
    GrRecordConfiguration* mRefusals[kRefusalCount];
};

void CreateChangeConsolidateFonts(GOVisitorRegistration&);
