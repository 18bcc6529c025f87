/*
 * Gathers the printing orders of DeviceN spaces and output intents in one directed graph, where an
 * edge leads from a colorant to the one printed after it. RecordPrintingOrder takes in each order,
 * reports colorants it leaves out and passes it to EnterOrder while no contradiction is known. An
 * edge that would close a circle clears mConsistent, and EndOfDocument turns that into one
 * finding. Edges are plain pointers to nodes held in mOrderGraph, so that container must keep its
 * nodes at fixed addresses.
 */
#include "visitors/conformance/GOVCheckPrintingOrder.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GODeviceNMixingHints.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADict.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"


namespace {
namespace checkprintingorder {

const int32_t kNameMessage = 494451;
const int32_t kInconsistentMessage = 4310167;
const int32_t kIncompleteMessage = 4310168;
const uint32_t kWorkflowFlags = 0x1000;
// Real printing orders name a handful of colorants. A file whose orders make the searches of
// one run visit more nodes than this is taken as hostile, and the run ends with an exception.
const int64_t kSearchBudget = 20000000;
const int32_t kPrintingOrdersTooComplex = 1125000;

} // namespace checkprintingorder
} // namespace

GOVCheckPrintingOrder::GOVCheckPrintingOrder() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(checkprintingorder::kWorkflowFlags);
    SetSubID(0);
}

// Copies the base classes only. The edges of a copied graph would still point to the nodes of the
// other visitor, so a clone gathers its own graph.
GOVCheckPrintingOrder::GOVCheckPrintingOrder(const GOVCheckPrintingOrder& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other) {}

GOVCheckPrintingOrder::~GOVCheckPrintingOrder() = default;

GOVisitorBase* GOVCheckPrintingOrder::Clone() const {
    return new GOVCheckPrintingOrder(*this);
}

void GOVCheckPrintingOrder::GetName(GString& out) const {
    LookupLocalizedString(checkprintingorder::kNameMessage, out);
}

void GOVCheckPrintingOrder::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckPrintingOrder::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckPrintingOrder::ConfigurationCreated() {
    using namespace checkprintingorder;
    // The two kinds of finding need different messages, so each gets a record configuration of its
    // own.
    mInconsistent = CreateDefaultRecordConfiguration(GetSeverity());
    mIncomplete = CreateDefaultRecordConfiguration(GetSeverity());
    if (mInconsistent)
        SetRecordMessage(mInconsistent, kInconsistentMessage);
    if (mIncomplete)
        SetRecordMessage(mIncomplete, kIncompleteMessage);
}

// Tells whether a path of at least one edge leads to the name. With the edges A to B and B to C, A
// reaches C, but C does not reach A, and A does not reach itself.
bool GOVCheckPrintingOrder::Reaches(const Node& from, const GBuffer& name) {
    // Each search marks the nodes it met with a number of its own, so that no set is needed.
    const uint64_t search = ++mSearchCount;
    std::vector<const Node*> pending(from.successors.begin(), from.successors.end());
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        // A node can be pending twice: if C leads to D and E, and E also leads to D, D is pushed
        // again before its first visit.
        if (node->visitedBy == search)
            continue;
        node->visitedBy = search;
        // The steps add up over all searches of this visitor, so many small searches use up the
        // budget as surely as one large search.
        if (++mSearchSteps > checkprintingorder::kSearchBudget)
            throw GOSimpleException(checkprintingorder::kPrintingOrdersTooComplex);
        if (node->name == name)
            return true;
        for (const Node* next : node->successors)
            if (next->visitedBy != search)
                pending.push_back(next);
    }
    return false;
}

void GOVCheckPrintingOrder::RecordPrintingOrder(const GTable<GBuffer>& colorants,
                                                const GTable<GBuffer>& order) {
    // Works on a copy and takes out one entry per name of the order. Colorants Cyan and Spot with
    // the order Cyan, Magenta leave Spot, so the order is incomplete; Magenta is not among the
    // colorants and is passed over.
    GTable<GBuffer> remaining = colorants;
    for (int32_t i = 0; i < order.GetCount(); ++i) {
        const int32_t at = remaining.IndexOf(order[i]);
        if (at >= 0)
            remaining.RemoveAt(at);
    }
    // After the first contradiction the graph is no longer needed, but the test for left-out
    // colorants still applies to each order.
    if (mConsistent)
        EnterOrder(order);
    if (remaining.GetCount() > 0) {
        AddInstance(mIncomplete);
        SetViolated();
    }
}

void GOVCheckPrintingOrder::EnterOrder(const GTable<GBuffer>& order) {
    std::vector<GBuffer> key;
    for (int32_t i = 0; i < order.GetCount(); ++i)
        key.push_back(order[i]);
    // Many elements can share one order. Remembering the whole list spares the searches for an
    // order that has been entered before.
    if (!mEnteredOrders.insert(key).second) {
        // Every edge of an order entered before is in the graph, which has no cycle but the
        // loops of names repeated in a row: met again, such a name reaches itself.
        for (size_t i = 1; i < key.size(); ++i)
            if (key[i] == key[i - 1]) {
                mConsistent = false;
                return;
            }
        return;
    }
    Node* previous = nullptr;
    for (int32_t i = 0; i < order.GetCount() && mConsistent; ++i) {
        const GBuffer& name = order[i];
        const auto found = mOrderGraph.find(name);
        if (found == mOrderGraph.end()) {
            // A new node has no edges leading out, so an edge to it cannot close a circle and no
            // search is needed.
            Node& node = mOrderGraph[name];
            node.name = name;
            if (previous)
                previous->successors.push_back(&node);
            previous = &node;
            continue;
        }
        Node& node = found->second;
        // The first name of an order has nothing before it, so it adds no edge.
        if (!previous) {
            previous = &node;
        } else if (Reaches(node, previous->name)) {
            // The new edge would run from previous to node while a path already leads back. After
            // the order Cyan, Magenta, the order Magenta, Cyan fails at its second name, because
            // Cyan reaches Magenta. The loop then stops.
            mConsistent = false;
        } else {
            std::vector<Node*>& next = previous->successors;
            // Scanning a long list of successors costs time too, so it counts towards the same
            // budget; the limit itself is tested in Reaches.
            mSearchSteps += int64_t(next.size());
            bool known = false;
            for (const Node* successor : next)
                known = known || successor == &node;
            // The orders A, B, C and A, B, D share the edge from A to B, which is stored once.
            if (!known)
                next.push_back(&node);
            previous = &node;
        }
    }
}

void GOVCheckPrintingOrder::ExamineColorSpace(GOColorSpaceResource* space) {
    // The cast also gives null for a null pointer, so a space without DeviceN and one of another
    // class both end here.
    auto* deviceN = dynamic_cast<GOSpecialColorSpace*>(FindDeviceNSpace(space));
    if (!deviceN)
        return;
    GTable<GBuffer> colorants;
    // Stays unset when the space has no mixing hints, and then nothing is recorded. An order that
    // is present but empty is recorded and leaves out every colorant.
    std::optional<GTable<GBuffer>> order;
    try {
        deviceN->GetColorantNames(colorants);
        GADict hints;
        if (deviceN->GetNChannelMixingHints(hints))
            order = GetPrintingOrder(hints);
    } catch (const GException&) {
        // A space whose colorants or mixing hints cannot be read is not examined.
        return;
    }
    // Done after the try block, so that the exception for a used-up search budget is not caught as
    // an unreadable space.
    if (order)
        RecordPrintingOrder(colorants, *order);
}

void GOVCheckPrintingOrder::CheckShading(GOShading* shading) {
    ExamineColorSpace(shading->GetColorSpace());
}

void GOVCheckPrintingOrder::CheckImageInterface(GOImageInterface* image) {
    ExamineColorSpace(ImageColorSpaceOf(*image));
}

void GOVCheckPrintingOrder::CheckText(GOText* text) {
    // Fill and stroke are examined separately and only when painted, so a text that has both can
    // add two findings.
    if (text->IsTextFilled())
        ExamineColorSpace(text->GetFillColor().GetColorSpace());
    if (text->IsTextStroked())
        ExamineColorSpace(text->GetStrokeColor().GetColorSpace());
}

void GOVCheckPrintingOrder::CheckPath(GOPath* path) {
    if (path->IsFilled())
        ExamineColorSpace(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        ExamineColorSpace(path->GetStrokeColor().GetColorSpace());
}

namespace {
namespace checkprintingorder {

// The printing orders of the output intents, in their order.
std::vector<GTable<GBuffer>> IntentPrintingOrders(const GTable<GOOutputIntent*>& intents) {
    std::vector<GTable<GBuffer>> orders;
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        std::optional<GADict> hints;
        // A null entry leaves the hints unset and is skipped like an intent without hints.
        if (intents[i])
            intents[i]->GetMixingHints(hints);
        if (!hints)
            continue;
        if (std::optional<GTable<GBuffer>> order = GetPrintingOrder(*hints))
            orders.push_back(*order);
    }
    return orders;
}

} // namespace checkprintingorder
} // namespace

void GOVCheckPrintingOrder::CheckPage(GOPage* page) {
    std::vector<GTable<GBuffer>> orders;
    try {
        GTable<GOOutputIntent*> intents;
        page->GetOutputIntents(intents);
        // Assigned only when all intents have been read: if one of them throws, none of this
        // page's orders is entered.
        orders = checkprintingorder::IntentPrintingOrders(intents);
    } catch (const GException&) {
        // Output intents that cannot be read add nothing to the graph.
        return;
    }
    // An output intent brings no colorant list to compare with. The empty table means that its
    // order can add to a contradiction but is never reported as incomplete.
    for (const GTable<GBuffer>& order : orders)
        RecordPrintingOrder(GTable<GBuffer>(), order);
}

void GOVCheckPrintingOrder::CheckDocument(GODocument* document) {
    std::vector<GTable<GBuffer>> orders;
    try {
        GTable<GOOutputIntent*> intents;
        document->GetOutputIntents(intents);
        orders = checkprintingorder::IntentPrintingOrders(intents);
    } catch (const GException&) {
        // Output intents that cannot be read add nothing to the graph.
        return;
    }
    // These orders go into the same graph as those of pages and elements, so an output intent can
    // contradict a colour space.
    for (const GTable<GBuffer>& order : orders)
        RecordPrintingOrder(GTable<GBuffer>(), order);
}

void GOVCheckPrintingOrder::EndOfDocument(GODocument*) {
    // The contradiction is reported once, however many orders clash, as the flag keeps no count.
    if (!mConsistent) {
        AddInstance(mInconsistent);
        SetViolated();
    }
}

void CreateCheckPrintingOrder(GOVisitorRegistration&) {
    Register(new GOVCheckPrintingOrder());
}
