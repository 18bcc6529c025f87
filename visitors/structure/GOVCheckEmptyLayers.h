#pragma once

#include "core/containers/GSet.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOOCGroup;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the layers no content of the document uses, and the empty marked-content sequences
// that name a layer (fragments of a layer with nothing inside).
class GOVCheckEmptyLayers : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4823;

    GOVCheckEmptyLayers();
    GOVCheckEmptyLayers(const GOVCheckEmptyLayers& other);
    ~GOVCheckEmptyLayers() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // The fragment record, then the empty-layer record.
    void ConfigurationCreated() override;
    void FinishRun() override;

    void CheckOCGroup(GOOCGroup* group) override;
    void CheckMark(GOMark* mark) override;
    // Reports the remembered layers that no membership of the document's content refers to.
    void LeaveDocument(GODocument* document) override;

    GrRecordConfiguration* GetFragmentConfiguration() const { return mFragment; }
    GrRecordConfiguration* GetEmptyLayerConfiguration() const { return mEmptyLayer; }

private:
    GSet<GOOCGroup*> mRemembered;
    // Owned by the report database.
    GrRecordConfiguration* mFragment;
    GrRecordConfiguration* mEmptyLayer;
};

void CreateCheckEmptyLayers(GOVisitorRegistration& registration);
