#pragma once

#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>

class GtxTextInfoReport;

// Records one text item per text and clipping text of the walk into a report: baseline, size,
// extents, spacings and direction in page space. Made directly by the text-line builder; it has
// no visitor id and no creator.
class GtxGatherTextItemsVisitor : public GOVDefaultInform {
public:
    // selectedOnly 1 gathers only texts of selected objects. The report is borrowed.
    GtxGatherTextItemsVisitor(int32_t selectedOnly, GtxTextInfoReport* report);
    ~GtxGatherTextItemsVisitor() override;

    void VisitText(GOText* text) override;
    void VisitClipText(GOClipText* clipText) override;
    GOVisitorBase* Clone() const override;
    void InformTextBase(GOTextBase* textBase) override;
    // Never stored in an action list: no settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

private:
    GtxTextInfoReport* mReport;
    int32_t mSelectedOnly;
    int32_t mMode;
};
