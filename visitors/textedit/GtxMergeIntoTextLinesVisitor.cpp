/*
 * Rebuilds each text line of a page from as few texts as possible. VisitPage gathers the page's
 * text items, lets the line builder group them into records and hands the records to MergeLine one
 * by one. MergeLine selects the line's objects, splits them into characters, gathers those, puts
 * them into line order in an editable text and runs the visitors that the text supplies for
 * joining. Each of these visitor runs covers the whole page and finishes before the next begins,
 * since later ones build on the results of earlier ones. ChangeTextBase stands apart from this
 * path and just adds to the report's count.
 */
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeSplitInCharacters.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t kMergePageKinds = 3;
constexpr int32_t kMergeClipKinds = 47;
constexpr int32_t kMergeContentKinds = 7;
constexpr uint32_t kMergeWorkflowFlags = 0x6000;
constexpr double kMergeDegreesPerRadian = 57.29577951308232;

// Each visitor in turn prepares its run, processes the whole page and finishes its run.
void RunOverPage(GOPage& page, const std::vector<GOVisitorBase*>& visitors) {
    // The visitors are not interleaved: a later one starts on a page that the earlier ones have
    // completely finished with.
    for (GOVisitorBase* visitor : visitors) {
        visitor->PrepareRun();
        page.Process(*visitor);
        visitor->FinishRun();
    }
}

// The line's pieces in line order, each split text replaced by its characters.
std::vector<GOTextBase*> OrderedPieces(const GtxTextLineRecord& line, GOVSplitMap& split) {
    std::vector<GOTextBase*> pieces;
    for (int32_t i = 0; i < line.mItems.GetCount(); ++i) {
        GOTextBase* text = line.mItems[i].mText;
        if (!text)
            continue;
        // A text found in the split map is represented by its characters, in the order of the
        // map's table; one that was not split stands for itself.
        const GTable<GOTextBase*>* characters = split.Find(GOVSplitTextKey{text});
        if (!characters) {
            pieces.push_back(text);
            continue;
        }
        for (int32_t c = 0; c < characters->GetCount(); ++c)
            pieces.push_back((*characters)[c]);
    }
    return pieces;
}

// Merges one line in two stages: split and gather first, then order and join. The split map and
// the gathered items carry the result of the first stage into the second.
void MergeLine(GOPage& page, const GtxTextLineRecord& line) {
    GTable<GOObject*> objects;
    for (int32_t i = 0; i < line.mItems.GetCount(); ++i) {
        // Items without a text, and texts without an object, cannot be selected and are passed
        // over.
        if (GOTextBase* text = line.mItems[i].mText)
            if (GOObject* object = text->GetObject())
                objects.Append(object);
    }
    GOVSplitMap split;
    GtxTextInfoReport characters(0);
    {
        GOVSelectObjects select(objects);
        GOVChangeSplitInCharacters splitter;
        splitter.SetSplitMap(&split);
        GtxGatherTextItemsVisitor gather(1, &characters);
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        // The splitter has to run before the gathering, so that the gathered items are single
        // characters and the split map is filled for OrderedPieces.
        RunOverPage(page, {&select, &splitter, &gather, &removeTop});
    }
    // The editable text keeps the pieces' order; a piece the gathering did not meet, or an item
    // of no piece, is left out, so that order and items always match.
    const std::vector<GOTextBase*> pieces = OrderedPieces(line, split);
    GtxTextInfoReport items(characters.GetMode());
    GTable<GOTextBase*> order;
    for (GOTextBase* piece : pieces) {
        for (int32_t i = 0; i < characters.GetCount(); ++i) {
            const GtxTextInfo& item = *characters.GetItem(i);
            // A piece takes the first gathered item that names it. One that is already in the
            // order is skipped, so a text listed twice in the line enters the editable text once.
            if (item.GetText() != piece || order.IndexOf(piece) >= 0)
                continue;
            // The item is copied, so the new report holds its own object and the gathered report
            // keeps its item.
            items.Append(new GtxTextInfo(item));
            order.Append(piece);
            break;
        }
    }
    if (items.GetCount() == 0)
        return;
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    // The line's angle is in radians and is passed in degrees: π/2 becomes 90. The leading 0 is
    // the one that the left line layout reports, where a paragraph layout has 1; the second number
    // is the line's own alignment.
    GtxEditText text(items, line.mAngle * kMergeDegreesPerRadian, pageMatrix,
                     GtxLayoutType{0, line.mAlignment}, &order);
    GTable<GOTextBase*> kept;
    GOVTable join;
    text.JoinGlyphs(kept, join, false);
    std::vector<GOVisitorBase*> visitors;
    // The pointers are taken from join in table order and run while join is still in scope.
    for (int32_t i = 0; i < join.Visitors().GetCount(); ++i)
        visitors.push_back(join.Visitors()[i]);
    RunOverPage(page, visitors);
}

} // namespace

GtxMergeIntoTextLinesVisitor::GtxMergeIntoTextLinesVisitor() {
    mStrategy.AddKinds(GOObjectKindSet(kMergePageKinds) | GOObjectKindSet(kMergeClipKinds) |
                       GOObjectKindSet(kMergeContentKinds));
    SetID(kVisitorID);
    SetFlags(kMergeWorkflowFlags);
}

GtxMergeIntoTextLinesVisitor::GtxMergeIntoTextLinesVisitor(
    const GtxMergeIntoTextLinesVisitor& other)
    : GOVDefaultChange(other) {
    SetID(kVisitorID);
}

GtxMergeIntoTextLinesVisitor::~GtxMergeIntoTextLinesVisitor() = default;

GOVisitorBase* GtxMergeIntoTextLinesVisitor::Clone() const {
    return new GtxMergeIntoTextLinesVisitor(*this);
}

void GtxMergeIntoTextLinesVisitor::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

// The description is the same message as the name.
void GtxMergeIntoTextLinesVisitor::GetDescription(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

// With no settings there is nothing to reject, so the reason stays untouched.
bool GtxMergeIntoTextLinesVisitor::Validate(GString&) const {
    return true;
}

int32_t GtxMergeIntoTextLinesVisitor::ModificationFlags() const {
    return 4;
}

void GtxMergeIntoTextLinesVisitor::WriteSettings(const GOTaggedRecord&) const {}

bool GtxMergeIntoTextLinesVisitor::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GtxMergeIntoTextLinesVisitor::ConfigurationCreated() {
    SetMessage(kReportMessage);
}

void GtxMergeIntoTextLinesVisitor::VisitPage(GOPage* page) {
    if (!page)
        return;
    const GProgressSection section(0.0);
    GtxTextInfoReport report(0);
    GtxGatherTextItemsVisitor gather(1, &report);
    page->Process(gather);
    GtxTextLineBuilder builder(&report, 0);
    builder.Run();
    GtxTextLineBuilder::RecordTable lines;
    builder.ExtractRecords(lines);
    // The records were all extracted before the first merge, so the grouping into lines does not
    // depend on what merging one line does to the page.
    for (int32_t i = 0; i < lines.GetCount(); ++i)
        MergeLine(*page, *lines[i]);
}

int32_t GtxMergeIntoTextLinesVisitor::ChangeTextBase(GOTextBase*) {
    AddOwnInstance();
    return 3;
}

void CreateMergeIntoTextLines(GOVisitorRegistration&) {
    Register(new GtxMergeIntoTextLinesVisitor());
}
