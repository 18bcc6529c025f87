/*
 * Turns the chain of owners around an object into contexts entered on GOContextStack.
 * CreateLocationStack hands a new stack to AddLocations, which first recurses to the owner and
 * enters its own context on the way back, so the outermost is entered first. The recursion ends at
 * a null owner, at a document, or at a form, content, page or annotation that is already the
 * current one of its sort. Each token is kept in the stack, and the destructor pops them in
 * reverse.
 */
#include "model/elements/GOLocationStack.h"

#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOAppearanceContent.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"

namespace {

constexpr int32_t kNoPropertyContent = 1122500;
constexpr int32_t kGOLocationStackFormKind = 28;
constexpr int32_t kContentObjectKind = 12;
constexpr int32_t kContentKind = 5;
constexpr int32_t kPageKind = 3;
constexpr int32_t kDocumentKind = 2;
constexpr int32_t kAnnotationKind = 50;
// Each step goes one owner out; forms nest at most GOContainer::kMaxFormNesting deep, each
// taking a form and its content. Beyond this the owners must run in a circle.
constexpr int32_t kMaxLocationDepth = 4 * GOContainer::kMaxFormNesting + 16;

// Intersects with a one-kind set, so this asks whether that kind is among the object's kinds.
bool LocationHasKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// The kind set chose the branch, but the pointer still has to cast to T; an object whose kinds and
// class disagree raises the exception.
template <class T>
T* LocationAs(GOObject* object) {
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
        throw GOSimpleException(kNoPropertyContent);
    return typed;
}

// The object standing for a content's owner in the walk: its form, its page, or the annotation
// of its appearance.
GOObject* LocationContentOwner(GOContent& content) {
    GOContainer* container = content.GetContainer();
    if (LocationHasKind(content, GOAppearanceContent::kKind)) {
        // An appearance content is settled in this branch alone: without an annotation it goes to
        // the throw below, even when its container is a form or a page.
        auto* appearance = dynamic_cast<GOAnnotationAppearance*>(container);
        if (appearance != nullptr && appearance->GetAnnotation() != nullptr)
            return appearance->GetAnnotation();
    } else if (auto* form = dynamic_cast<GOForm*>(container)) {
        return form;
    } else if (auto* page = dynamic_cast<GOPage*>(container)) {
        return page;
    }
    throw GOSimpleException(kNoPropertyContent);
}

// An object can have several kinds, so the order of the tests decides: one with both 28 and 12 is
// entered as a form, not as a plain content object.
void AddLocations(GOLocationStack& stack, GOObject* object, int32_t depth) {
    if (object == nullptr)
        return;
    // Depth counts owners from the starting object at 0: for a mark in a page's content, the
    // content is 1, the page 2 and the document 3.
    if (depth > kMaxLocationDepth)
        throw GOSimpleException(kNoPropertyContent);
    if (LocationHasKind(*object, kGOLocationStackFormKind)) {
        auto* form = LocationAs<GOForm>(object);
        // A form already on top is taken to have its surroundings entered as well, so its owners
        // are not walked. The checks in the branches below work alike.
        if (GOContextStack::TopForm() == form)
            return;
        AddLocations(stack, form->GetOwnerContent(), depth + 1);
        stack.Append(GOContextStack::PushForm(form));
    } else if (LocationHasKind(*object, kContentObjectKind)) {
        auto* element = LocationAs<GOContentObject>(object);
        AddLocations(stack, element->GetOwnerContent(), depth + 1);
        stack.Append(GOContextStack::PushObject(element, 0));
    } else if (LocationHasKind(*object, kContentKind)) {
        auto* content = LocationAs<GOContent>(object);
        if (GOContextStack::TopContent() == content)
            return;
        AddLocations(stack, LocationContentOwner(*content), depth + 1);
        stack.Append(GOContextStack::PushContent(content));
    } else if (LocationHasKind(*object, kPageKind)) {
        auto* page = LocationAs<GOPage>(object);
        if (GOContextStack::TopPage() == page)
            return;
        AddLocations(stack, page->GetDocument(), depth + 1);
        stack.Append(GOContextStack::PushPage(page));
    } else if (LocationHasKind(*object, kDocumentKind)) {
        auto* document = LocationAs<GODocument>(object);
        if (GOContextStack::CurrentDocument() == document)
            return;
        // The document has no owner to walk to, so it is the outermost entry.
        stack.Append(GOContextStack::SetCurrentDocument(document));
    } else if (LocationHasKind(*object, kAnnotationKind)) {
        auto* annotation = LocationAs<GOAnnotation>(object);
        if (GOContextStack::TopAnnotation() == annotation)
            return;
        AddLocations(stack, annotation->GetPage(), depth + 1);
        stack.Append(GOContextStack::PushAnnotation(annotation));
    } else {
        throw GOSimpleException(kNoPropertyContent);
    }
}

} // namespace

GOLocationStack::~GOLocationStack() {
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
        GOContextStack::Pop(*it);
}

GSharedObject<GOLocationStack> CreateLocationStack(GOObject* object) {
    // The handle holds the stack before the first context is entered, so that an exception in
    // AddLocations destroys it and pops what was pushed so far.
    GSharedObject<GOLocationStack> stack(new GOLocationStack);
    AddLocations(*stack, object, 0);
    return stack;
}
