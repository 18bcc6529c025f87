#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the Veriform workflow information of the document through the process-wide
// Veriform-workflow service; without a service there is nothing to remove.
class GOVChangeRemoveVWInfo : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2101;

    GOVChangeRemoveVWInfo();
    GOVChangeRemoveVWInfo(const GOVChangeRemoveVWInfo& other);
    ~GOVChangeRemoveVWInfo() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The main record and the record of a removal that failed.
    void ConfigurationCreated() override;

private:
    // Owned by the report database.
    GrRecordConfiguration* mFailure;
};

void CreateChangeRemoveVWInfo(GOVisitorRegistration& registration);
