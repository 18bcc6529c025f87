#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the document's page labels (the catalog's /PageLabels).
class GOVChangeRemovePageLabels : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4890;

    GOVChangeRemovePageLabels();
    GOVChangeRemovePageLabels(const GOVChangeRemovePageLabels& other);
    ~GOVChangeRemovePageLabels() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemovePageLabels(GOVisitorRegistration& registration);
