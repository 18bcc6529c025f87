/*
 * Walks a page tree and runs one visitor over the resources of its leaves and the appearances of
 * two kinds of annotation. ProcessPageTree builds a walker for a single call; the walker recurses
 * through Kids and, at a node whose Type is not Pages, handles Resources first and Annots second.
 * The visitor and strategy are held by reference, so both must outlive the call. The record of
 * entered nodes is shared by the whole recursion, which gives a node at most one visit.
 */
#include "visitors/output/GOVPageTreeWalk.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

namespace {
namespace pagetreewalk {

// Page trees deeper than this are taken as damaged; real ones stay far below it.
const int32_t kMaxPageTreeDepth = 256;

class PageTreeWalk {
public:
    PageTreeWalk(GAVisitor& visitor, GAProcessingStrategy& strategy)
        : mVisitor(visitor), mStrategy(strategy) {}

    // The root comes in at depth 0, so levels 0 to 256 are walked and a node at 257 is turned
    // away. The depth test runs first: a node refused for its depth is not recorded as entered and
    // can still be walked if a shorter path reaches it.
    void ProcessPageTreeResources(const GADict& node, int32_t depth) {
        static const GName kType("Type");
        static const GName kKids("Kids");
        static const GName kResources("Resources");
        static const GName kAnnots("Annots");
        // A node met again or a tree too deep ends the walk of that branch: its dictionaries
        // were or will be seen, and the recursion stays bound.
        if (depth > kMaxPageTreeDepth || !mEntered.Add(node.GetImp()))
            return;
        // Held, so that no node entered is freed and its address given to another.
        mHeld.Append(node);
        const GAObject type = node.Get(kType);
        // A node whose Type is missing or is not a name falls through and is handled as a page.
        if (type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("Pages")) {
            // Entries that are no dictionaries (nulls, numbers) are skipped, as a reader does.
            const GAObject kidsObject = node.Get(kKids);
            if (kidsObject.GetType() != GAObjectImp::kArray)
                return;
            const GAArray kids(kidsObject);
            const int32_t count = kids.GetCount();
            // With 4 kids each gets a section of 0.25; a count of 0 skips the loop, so the
            // division never meets it.
            for (int32_t i = 0; i < count; ++i) {
                GProgressSection section(1.0 / count);
                const GAObject kid = kids.Get(i);
                if (kid.GetType() == GAObjectImp::kDict)
                    ProcessPageTreeResources(GADict(kid), depth + 1);
            }
            return;
        }
        {
            // The block ends this half before the section for the annotations opens; without it
            // the second section would nest in the first.
            GProgressSection section(0.5);
            const GAObject resources = node.Get(kResources);
            if (resources.GetType() == GAObjectImp::kDict) {
                // Process is called on the value alone, so the key has to be announced just before
                // it.
                mVisitor.VisitDictKey(kResources);
                resources.Process(mVisitor, mStrategy);
            }
        }
        GProgressSection section(0.5);
        const GAObject annotations = node.Get(kAnnots);
        if (annotations.GetType() == GAObjectImp::kArray)
            ProcessMarkAnnotationAppearances(GAArray(annotations));
    }

private:
    void ProcessMarkAnnotationAppearances(const GAArray& annotations) {
        static const GName kSubtype("Subtype");
        static const GName kAP("AP");
        const int32_t count = annotations.GetCount();
        for (int32_t i = 0; i < count; ++i) {
            GProgressSection section(1.0 / count);
            const GAObject entry = annotations.Get(i);
            if (entry.GetType() != GAObjectImp::kDict)
                continue;
            const GADict annotation(entry);
            const GAObject subtype = annotation.Get(kSubtype);
            if (subtype.GetType() != GAObjectImp::kName)
                continue;
            const GAName name(subtype);
            if (!name.EqualsChars("TrapNet") && !name.EqualsChars("PrinterMark"))
                continue;
            const GAObject appearance = annotation.Get(kAP);
            if (appearance.GetType() == GAObjectImp::kDict)
                appearance.Process(mVisitor, mStrategy);
        }
    }

    GAVisitor& mVisitor;
    GAProcessingStrategy& mStrategy;
    // Keyed by implementation address, so two dictionaries with equal content count as two nodes.
    GSet<GAObjectImp*> mEntered;
    GTable<GAObject> mHeld;
};

} // namespace pagetreewalk
} // namespace

void ProcessPageTree(const GADict& pages, GAVisitor& visitor, GAProcessingStrategy& strategy) {
    pagetreewalk::PageTreeWalk walk(visitor, strategy);
    walk.ProcessPageTreeResources(pages, 0);
}

bool IsNameDefault(const GAObject& object) {
    return object.GetType() == GAObjectImp::kName && GAName(object).EqualsChars("Default");
}
