// Reads the input, taken as UTF-16 units, as a calculation text. Reading never fails hard; a
// graph it builds always prints, the printed text reads back to an equal graph and prints the
// same again.
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fuzz/VariablesFuzzSupport.h"
#include "variables/GvCalculationText.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorSaveImpossible.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Plays the calculation text reader and printer against each other: SameGraph compares the graph
// read from the input with the one read from its printed text, and a second print must then match
// the first. A graph that cannot be printed must be a lone save-impossible operator, and the run
// ends there. The limit counts bytes, so 65536 allow 32768 units.
constexpr size_t kMaxInput = 1 << 16;

// Both operators must already be known to be constants, as the casts are unchecked; SameGraph
// compares the types first.
bool SameConstant(const GvOperator& a, const GvOperator& b) {
    const auto& x = static_cast<const GvOperatorConstant&>(a);
    const auto& y = static_cast<const GvOperatorConstant&>(b);
    if (x.GetValue().GetKind() != y.GetValue().GetKind())
        return false;
    if (x.GetValue().GetKind() == kGvReal) {
        const double u = x.GetValue().GetReal();
        const double v = y.GetValue().GetReal();
        // Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals one with
        // the same bits.
        return std::memcmp(&u, &v, sizeof(double)) == 0;
    }
    return x.GetValue().GetText() == y.GetValue().GetText() &&
           x.AllowsKeyboardInput() == y.AllowsKeyboardInput() &&
           x.AllowsPredefined() == y.AllowsPredefined();
}

// The two graphs have the same tree from their roots: operator types, constants, child lists.
bool SameGraph(const GvOperatorGraph& a, const GvOperatorGraph& b) {
    const GTable<GvNode> rootsA = a.GetRoots();
    const GTable<GvNode> rootsB = b.GetRoots();
    if (rootsA.GetCount() != 1 || rootsB.GetCount() != 1)
        return false;
    // An explicit stack replaces recursion, so deeply nested graphs do not use up the call stack
    // here.
    std::vector<std::pair<GvNode, GvNode>> pending = {{rootsA[0], rootsB[0]}};
    while (!pending.empty()) {
        const std::pair<GvNode, GvNode> nodes = pending.back();
        pending.pop_back();
        if (nodes.first->GetOperatorType() != nodes.second->GetOperatorType())
            return false;
        if (nodes.first->GetOperatorType() == GName(kGvConstantOperatorType) &&
            !SameConstant(*nodes.first, *nodes.second))
            return false;
        const GTable<GvNode>& childrenA = a.GetChildren(nodes.first);
        const GTable<GvNode>& childrenB = b.GetChildren(nodes.second);
        // Equal counts are needed before the loop below indexes both lists with one counter.
        if (childrenA.GetCount() != childrenB.GetCount())
            return false;
        for (int32_t i = 0; i < childrenA.GetCount(); ++i)
            pending.emplace_back(childrenA[i], childrenB[i]);
    }
    return true;
}

bool IsSaveImpossible(const GvOperatorGraph& graph) {
    const GTable<GvNode> roots = graph.GetRoots();
    return graph.GetEntryCount() == 1 && roots.GetCount() == 1 &&
           roots[0]->GetOperatorType() == GName(kGvSaveImpossibleOperatorType);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVariablesOnce();
    if (size > kMaxInput)
        return 0;
    // Clearing the lowest bit drops an odd last byte: 7 bytes are read as 6, which is 3 units.
    const GString text(data, int(size & ~size_t(1)), GUnicodeEncodingGet(), false);
    GvOperatorGraph first;
    SetCalculationText(first, text);
    int32_t kind = 0;
    int32_t position = 0;
    InspectCalculationText(text, kind, position);
    // A position is a unit index or -1: for 7 bytes, size / 2 is 3, so -1 to 2 pass; empty input
    // allows only -1.
    Check(kind >= 0 && kind <= 4 && position >= -1 && position < int32_t(size / 2));
    GString printed;
    if (!GetCalculationText(first, printed)) {
        Check(IsSaveImpossible(first));
        return 0;
    }
    GvOperatorGraph second;
    SetCalculationText(second, printed);
    Check(SameGraph(first, second));
    GString again;
    Check(GetCalculationText(second, again));
    Check(again == printed);
    return 0;
}
