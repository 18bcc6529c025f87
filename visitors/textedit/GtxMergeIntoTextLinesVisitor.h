#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;

// The fix "Merge into text lines": on every page, each text line that holds selected text is cut
// into single characters, held as an editable text with a line layout along the line's own
// direction, and written back joined, so that the line becomes as few texts as its styles allow.
// Lines are merged one after the other, each on its own. No settings.
class GtxMergeIntoTextLinesVisitor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4768;
    static constexpr int32_t kNameMessage = 400067;
    static constexpr int32_t kReportMessage = 4309592;

    GtxMergeIntoTextLinesVisitor();
    GtxMergeIntoTextLinesVisitor(const GtxMergeIntoTextLinesVisitor& other);
    ~GtxMergeIntoTextLinesVisitor() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void VisitPage(GOPage* page) override;
    // Each text the change walk reaches counts once in the report.
    int32_t ChangeTextBase(GOTextBase* textBase) override;
};

// Registers the prototype.
void CreateMergeIntoTextLines(GOVisitorRegistration& registration);
