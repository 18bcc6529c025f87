/*
 * Finds JavaScript in PDF objects and hands each find to a receiver, together with the dictionary
 * and key that hold it. The document, page and annotation entry points read a few known keys and
 * pass the values to shared helpers or to the outline walk. IsJavaScriptAction decides about each
 * action. Both it and the outline walk keep a visited set, so links that lead back end the walk.
 * The code here only reads; what becomes of a find is up to the receiver.
 */
#include "actiontool/GOJavascriptProcessor.h"

#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

const GName& JsKeyS() {
    static const GName key("S");
    return key;
}
const GName& JsKeyNext() {
    static const GName key("Next");
    return key;
}
const GName& JsKeyA() {
    static const GName key("A");
    return key;
}
const GName& JsKeyAA() {
    static const GName key("AA");
    return key;
}
const GName& JsKeyFirst() {
    static const GName key("First");
    return key;
}
const GName& JsKeyJavaScript() {
    static const GName key("JavaScript");
    return key;
}

// Callers wrap what passes here in a GADict, so an array, a name or an invalid object has to fail.
bool JsIsDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

// The objects a walk has met. An indirect object is known by its number, since fetching it
// twice may give two handles; a direct one by its storage, which the kept handle holds alive.
class JsVisitedSet {
public:
    // False when the object was met before.
    bool Enter(const GAObject& object) {
        const bool direct = object.IsDirect();
        // The flag is part of the entry because the two kinds of id may coincide: a direct object
        // stored at address 4096 is not indirect object number 4096.
        const uintptr_t id = direct ? reinterpret_cast<uintptr_t>(object.GetImp())
                                    : static_cast<uintptr_t>(object.GetObjNum());
        if (!mSeen.insert(std::make_pair(direct, id)).second)
            return false;
        mKept.push_back(object);
        return true;
    }

private:
    std::set<std::pair<bool, uintptr_t>> mSeen;
    // Without these handles a direct object's storage could be freed during the walk and its
    // address reused, and a new object would then count as met.
    std::vector<GAObject> mKept;
};

// The receiver gets the action under the key even when the JavaScript sits only further down its
// Next chain.
void JsReportIfAction(const GADict& container, const GName& key, GOJavascriptProcessor& receiver) {
    const GAObject value = container.Get(key);
    if (JsIsDict(value) && IsJavaScriptAction(value))
        receiver.FoundAction(container, key, GADict(value));
}

} // namespace

bool IsJavaScriptAction(const GAObject& object) {
    JsVisitedSet visited;
    std::vector<GAObject> pending;
    if (JsIsDict(object) && visited.Enter(object))
        pending.push_back(object);
    // Depth first: with a Next array of X and Y, X and what X leads to are tested before Y.
    while (!pending.empty()) {
        const GADict action(pending.back());
        pending.pop_back();
        const GAObject type = action.Get(JsKeyS());
        // The value has to be a name; a string object with the same characters does not match.
        if (type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("JavaScript"))
            return true;
        const GAObject next = action.Get(JsKeyNext());
        std::vector<GAObject> candidates;
        if (next.GetType() == GAObjectImp::kArray) {
            const GAArray array(next);
            const int32_t count = array.GetCount();
            for (int32_t index = 0; index < count; ++index)
                candidates.push_back(array.Get(index));
        } else {
            // A missing or wrongly typed Next lands here too and is dropped by the dictionary test
            // below.
            candidates.push_back(next);
        }
        // Reversed onto the stack, so that the elements are tested in their order.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
            // Entered when pushed, not when popped, so an action listed twice in one array is
            // stacked once.
            if (JsIsDict(*it) && visited.Enter(*it))
                pending.push_back(*it);
        }
    }
    return false;
}

void ProcessAdditionalActions(const GAObject& additionalActions, GOJavascriptProcessor& receiver) {
    if (!JsIsDict(additionalActions))
        return;
    const GADict actions(additionalActions);
    GADictIterator entries(actions);
    GName key;
    GAObject value;
    while (entries.Next(key, value)) {
        if (JsIsDict(value) && IsJavaScriptAction(value))
            receiver.FoundAction(actions, key, GADict(value));
    }
}

void ProcessAnnotationJavaScript(const GOAnnotation& annotation, GOJavascriptProcessor& receiver) {
    const GADict& dict = annotation.GetDict();
    if (!JsIsDict(dict))
        return;
    ProcessAdditionalActions(dict.Get(JsKeyAA()), receiver);
    JsReportIfAction(dict, JsKeyA(), receiver);
}

void ProcessPageJavaScript(const GOPage& page, GOJavascriptProcessor& receiver) {
    const GADict& dict = page.GetPageDict();
    if (!JsIsDict(dict))
        return;
    ProcessAdditionalActions(dict.Get(JsKeyAA()), receiver);
}

void ProcessDocumentJavaScript(const GODocument& document, GOJavascriptProcessor& receiver) {
    const GADict catalog = document.GetPDFDoc().GetRoot();
    if (!JsIsDict(catalog))
        return;
    static const GName namesKey("Names");
    const GAObject names = catalog.Get(namesKey);
    if (JsIsDict(names)) {
        const GADict namesDict(names);
        // The tree is reported as a whole; the scripts in it are not walked one by one.
        const GAObject tree = namesDict.Get(JsKeyJavaScript());
        if (JsIsDict(tree))
            receiver.FoundNameTree(namesDict, JsKeyJavaScript(), GADict(tree));
    }
    ProcessAdditionalActions(catalog.Get(JsKeyAA()), receiver);
    static const GName outlinesKey("Outlines");
    ProcessOutlineJavaScript(catalog.Get(outlinesKey), receiver);
    static const GName openActionKey("OpenAction");
    // An open action may also be a destination array, which fails the dictionary test and is not
    // reported.
    JsReportIfAction(catalog, openActionKey, receiver);
}

void ProcessOutlineJavaScript(const GAObject& item, GOJavascriptProcessor& receiver) {
    // Each frame is an item whose children are still to be walked (false) or have been (true).
    struct Frame {
        GADict item;
        bool childrenDone;
    };
    JsVisitedSet visited;
    std::vector<Frame> stack;
    if (JsIsDict(item) && visited.Enter(item))
        stack.push_back(Frame{GADict(item), false});
    // Example: the root's First is P, P's First is Q and P's Next is R. The stack grows to root,
    // P, Q; then Q, P, R and the root are tested in that order.
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.childrenDone) {
            // Set before the push below, which may move the frames and leave the reference
            // dangling.
            top.childrenDone = true;
            const GAObject first = top.item.Get(JsKeyFirst());
            if (JsIsDict(first) && visited.Enter(first))
                stack.push_back(Frame{GADict(first), false});
            continue;
        }
        // Copied out because pop_back destroys the frame that the reference names.
        const GADict current = top.item;
        stack.pop_back();
        JsReportIfAction(current, JsKeyA(), receiver);
        const GAObject next = current.Get(JsKeyNext());
        // The sibling takes the popped frame's place, so the stack grows with the depth of the
        // outline, not with the number of siblings.
        if (JsIsDict(next) && visited.Enter(next))
            stack.push_back(Frame{GADict(next), false});
    }
}
