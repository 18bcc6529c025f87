#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the PDF 2.0 keys EP, AFRelationship and Thumb from every file specification reachable
// from the catalog and reports the removed keys in one finding.
class GOVChangeRemoveFilespecKeys : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4953;

    GOVChangeRemoveFilespecKeys();
    GOVChangeRemoveFilespecKeys(const GOVChangeRemoveFilespecKeys& other);
    ~GOVChangeRemoveFilespecKeys() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveFilespecKeys(GOVisitorRegistration& registration);
