#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADoc;
class GOVisitorRegistration;
class GString;

// Resets the halftone phase of every element to (0, 0) and, at the end of the document, takes
// the HTP entry out of every graphics-state dictionary reachable from the page tree, used by a
// content stream or not. Objects inside soft-mask groups keep their phase.
class GOVChangeRemoveHTP : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3189;

    GOVChangeRemoveHTP();
    GOVChangeRemoveHTP(const GOVChangeRemoveHTP& other);
    ~GOVChangeRemoveHTP() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
    int32_t EndOfDocument(GODocument* document) override;

    // The walk of the end of the document: true when a dictionary lost its HTP entry.
    static bool RemovePhaseEntries(const GADoc& document);
};

void CreateChangeRemoveHTP(GOVisitorRegistration&);
