#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOHalftone;
class GOVisitorRegistration;
class GString;

// Selects content elements by device-dependent parameters of their graphics state: halftones
// that PDF/X and PDF/A workflows do not accept, transfer functions, or a halftone phase other
// than zero. The PDF/X halftone check and the removal of forbidden halftones ask it about one
// element at a time.
class GOVSelectExtGState : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2091;
    enum : int32_t { kTypeTag = 1 };
    // Type; any other value selects nothing.
    enum : int32_t { kHalftoneRule = 1, kTransferFunctions = 2, kHalftonePhase = 3 };

    explicit GOVSelectExtGState(int32_t type);
    GOVSelectExtGState(const GOVSelectExtGState& other);
    ~GOVSelectExtGState() override;

    int32_t GetType() const { return mType; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;

    // Whether a halftone breaks the PDF/X and PDF/A rules: a named halftone, a type other than
    // 1, or a type 5 halftone with a component that is not an unnamed type 1 halftone (under a
    // colorant key of its own, one with a transfer function).
    static bool IsForbiddenHalftone(const GOHalftone& halftone);

private:
    int32_t mType;
};

// Registers the prototype: type 0 (selects nothing).
void CreateSelectExtGState(GOVisitorRegistration&);
