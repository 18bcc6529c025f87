#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document in which no layer carries the processing step: the group name, and with
// "SelectType" the type name too. Its run entries put every layer of the document before it.
class GOVCheckProcessingSteps : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4857;
    enum : int32_t { kGroupTag = 0, kSelectTypeTag = 1, kTypeTag = 2 };

    GOVCheckProcessingSteps();
    // A copy has found nothing yet.
    GOVCheckProcessingSteps(const GOVCheckProcessingSteps& other);
    ~GOVCheckProcessingSteps() override;

    const GBuffer& GetGroup() const { return mGroup; }
    bool GetSelectType() const { return mSelectType; }
    const GBuffer& GetType() const { return mType; }
    bool HasFound() const { return mFound; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // A selection of every layer, the check, then the selection taken off again.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    void CheckOCGroup(GOOCGroup* group) override;
    void LeaveDocument(GODocument* document) override;

private:
    void Publish(bool declare);

    GBuffer mGroup;
    bool mSelectType;
    GBuffer mType;
    bool mFound;
};

void CreateCheckProcessingSteps(GOVisitorRegistration& registration);
