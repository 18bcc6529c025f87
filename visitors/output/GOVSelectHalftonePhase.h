#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GADoc;

// Selects the elements whose graphics state sets a halftone phase other than (0, 0), by object
// kind; with every kind it also selects the document when any graphics-state dictionary
// reachable from its pages holds an HTP entry. The candidate finder of the halftone-phase check;
// it keeps the framework's default id.
class GOVSelectHalftonePhase : public GOVDefaultSelect {
public:
    enum : int32_t { kPurposeTag = 1 };
    // Purpose: kind bits.
    enum : int32_t {
        kPaths = 2048,
        kText = 0x4000,
        kImages = 0x8000,
        kEverything = 0x4FFC00,
    };

    explicit GOVSelectHalftonePhase(int32_t purpose);
    GOVSelectHalftonePhase(const GOVSelectHalftonePhase& other);
    ~GOVSelectHalftonePhase() override;

    int32_t GetPurpose() const { return mPurpose; }

    GOVisitorBase* Clone() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;
    // A run list ANDs the answers of the document's visit and of its leave: both are whether
    // the page tree holds HTP.
    bool SelectDocument(GODocument* document) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    // Whether any graphics-state dictionary reachable from the page tree holds HTP.
    static bool HasPhaseInPageTree(const GADoc& document);

private:
    int32_t mPurpose;
};
