/*
 * Declares a change that works on the document alone, with no hook for pages or annotations. It
 * adds no fields to the base class, so clones differ in nothing this class would have to copy.
 */
#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the /Enforce entry of the viewer preferences, whatever its type.
class GOVChangeRemoveEnforcedViewerPreferences : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4948;

    GOVChangeRemoveEnforcedViewerPreferences();
    GOVChangeRemoveEnforcedViewerPreferences(const GOVChangeRemoveEnforcedViewerPreferences& other);
    ~GOVChangeRemoveEnforcedViewerPreferences() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Returns 3 when the entry was there and has been removed, else 0.
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemoveEnforcedViewerPreferences(GOVisitorRegistration& registration);
