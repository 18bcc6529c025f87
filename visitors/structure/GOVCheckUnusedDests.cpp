/*
 * Adds at most one instance for a document that defines a named destination nothing uses.
 * CheckDocument first runs GAVGetUsedDests over the catalog, then compares the keys of /Dests with
 * the used names and, if these are all used, the keys of the name tree with the used strings. Both
 * comparisons take matched keys out of a local set, so a key met again counts as unused.
 */
#include "visitors/structure/GOVCheckUnusedDests.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAString.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVGetUsedDests.h"

namespace {
namespace checkunuseddests {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 492454;
const int32_t kRecordMessage = 4308448;
const int32_t kMaxTreeDepth = 256;

// Walks depth first and ends the whole search at the first unused key. The root has depth 0, so
// nodes down to depth 256 are read. A node that is deeper or was seen before counts as having
// nothing unused, which ends loops and bounds the recursion.
bool HasUnusedBelow(const GADict& node, GSet<GBuffer>& used, GSet<GAObjectImp*>& seen,
                    int32_t depth) {
    static const GName kKids("Kids");
    static const GName kNames("Names");
    if (depth > kMaxTreeDepth || !seen.Add(node.GetImp()))
        return false;
    const GAObject kids = node.Get(kKids);
    // A node with a Kids array is treated as an inner node, and a Names array beside it is not
    // read.
    if (kids.GetType() == GAObjectImp::kArray) {
        const GAArray array(kids);
        for (int32_t k = 0; k < array.GetCount(); ++k) {
            const GAObject kid = array.Get(k);
            if (kid.GetType() == GAObjectImp::kDict &&
                HasUnusedBelow(GADict(kid), used, seen, depth + 1))
                return true;
        }
        return false;
    }
    const GAObject names = node.Get(kNames);
    if (names.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray pairs(names);
    // Names holds key and value in turn. The bound drops a last key without a value: with 5
    // entries the keys at 0 and 2 are read and the one at 4 is not. An empty array gives the bound
    // -1 and no pass.
    for (int32_t i = 0; i < pairs.GetCount() - 1; i += 2) {
        const GAObject key = pairs.Get(i);
        // The used set holds strings, so a key of another type can match none of them and counts
        // as unused.
        if (key.GetType() != GAObjectImp::kString)
            return true;
        const GBuffer bytes = GAString(key).GetBytes();
        if (!used.Contains(bytes))
            return true;
        used.Remove(bytes);
    }
    return false;
}

} // namespace checkunuseddests
} // namespace

GOVCheckUnusedDests::GOVCheckUnusedDests() {
    using namespace checkunuseddests;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckUnusedDests::GOVCheckUnusedDests(const GOVCheckUnusedDests& other) = default;

GOVCheckUnusedDests::~GOVCheckUnusedDests() = default;

GOVisitorBase* GOVCheckUnusedDests::Clone() const {
    return new GOVCheckUnusedDests(*this);
}

int32_t GOVCheckUnusedDests::GetVersion() const {
    return checkunuseddests::kVersion;
}

void GOVCheckUnusedDests::GetName(GString& out) const {
    LookupLocalizedString(checkunuseddests::kNameMessage, out);
}

void GOVCheckUnusedDests::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckUnusedDests::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Each call starts with its own set of seen nodes, while the matched keys are missing from the
// caller's set afterwards.
bool GOVCheckUnusedDests::HasUnusedDestName(const GADict& node, GSet<GBuffer>& used) {
    GSet<GAObjectImp*> seen;
    return checkunuseddests::HasUnusedBelow(node, used, seen, 0);
}

void GOVCheckUnusedDests::CheckDocument(GODocument* document) {
    static const GName kDests("Dests");
    static const GName kNames("Names");
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    // The collector has to finish its pass before either of its sets is asked for.
    GAVGetUsedDests uses;
    {
        GAPartialProcessingStrategy strategy(false, false);
        root.Process(uses, strategy);
    }
    const GAObject dests = root.Get(kDests);
    if (dests.GetType() == GAObjectImp::kDict) {
        // Keys of /Dests are PDF names and keys of the name tree are strings, so each is compared
        // with its own set.
        GSet<GName> names = uses.GetUsedNames();
        GADictIterator entries{GADict(dests)};
        GName key;
        while (entries.NextKey(key)) {
            if (!names.Contains(key)) {
                AddOwnInstance();
                // Leaving here keeps a document with unused keys in both places from being
                // reported twice.
                return;
            }
            names.Remove(key);
        }
    }
    const GAObject names = root.Get(kNames);
    if (names.GetType() != GAObjectImp::kDict)
        return;
    const GAObject tree = GADict(names).Get(kDests);
    if (tree.GetType() != GAObjectImp::kDict)
        return;
    GSet<GBuffer> strings = uses.GetUsedStrings();
    if (HasUnusedDestName(GADict(tree), strings))
        AddOwnInstance();
}

void GOVCheckUnusedDests::ConfigurationCreated() {
    SetMessage(checkunuseddests::kRecordMessage);
}

void CreateCheckUnusedDests(GOVisitorRegistration&) {
    Register(new GOVCheckUnusedDests);
}
