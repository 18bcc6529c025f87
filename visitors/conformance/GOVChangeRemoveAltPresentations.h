/*
 * Declares a change that acts once per document and keeps no fields of its own. Clone therefore
 * needs nothing beyond the copy constructor.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the alternate presentations from the catalog's /Names.
class GOVChangeRemoveAltPresentations : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4966;

    GOVChangeRemoveAltPresentations();
    GOVChangeRemoveAltPresentations(const GOVChangeRemoveAltPresentations& other);
    ~GOVChangeRemoveAltPresentations() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Returns 3 after a removal, 0 when there was nothing to remove.
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveAltPresentations(GOVisitorRegistration& registration);
