/*
 * Finds the optional-content memberships that govern an object and tests them against a set of
 * layer states. Each kind of carrier (annotation, XObject, mark, marked-content property) has a
 * function that finds its dictionary and hands it to GetDictMembership, which looks it up in the
 * document's optional content. The collecting functions gather the results into a list, and
 * TestMemberships judges that list by a code. Collecting for an object reads the current document,
 * annotation and forms from GOContextStack, so it must run while the walk stands at that object.
 */
#include "visitors/services/GOOCMemberships.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/content/GOMarkable.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOXObject.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOOCProperties.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

// Mark kinds of the content reader: a point, and a sequence that held nothing.
constexpr int32_t kSequenceMark = 1;

bool IsOCTag(const GBuffer& tag) {
    return tag == GBuffer("OC");
}

void AppendMembership(GOOCGroupBase* membership, GOOCMemberships::List& out) {
    // Nulls are dropped here because the tests further down dereference list entries without
    // checking them.
    if (membership != nullptr)
        out.Append(membership);
}

} // namespace

GOOCGroupBase* GOOCMemberships::GetDictMembership(const GAObject& value, GODocument* document) {
    // A missing or malformed /OC value ends here as "no membership", so the callers can pass on
    // whatever their dictionary gives.
    if (document == nullptr || !value.IsValid() || value.GetType() != GAObjectImp::kDict)
        return nullptr;
    GOOCProperties* properties = document->LoadOptionalContent(false);
    return properties != nullptr ? properties->GetItem(value) : nullptr;
}

GOOCGroupBase* GOOCMemberships::GetAnnotationOCMembership(GOAnnotation* annotation,
                                                          GODocument* document) {
    if (annotation == nullptr || !annotation->GetDict().IsValid())
        return nullptr;
    return GetDictMembership(annotation->GetDict().Get("OC"), document);
}

GOOCGroupBase* GOOCMemberships::GetXObjectOCMembership(GOResource* xobject, GODocument* document) {
    if (xobject == nullptr)
        return nullptr;
    const GAObject& stream = xobject->GetPDFObject();
    // The type is tested before the object is wrapped as a GAStream to reach its dictionary.
    if (!stream.IsValid() || stream.GetType() != GAObjectImp::kStream)
        return nullptr;
    return GetDictMembership(GAStream(stream).GetDict().Get("OC"), document);
}

GOOCGroupBase* GOOCMemberships::GetMarkOCMembership(GOMark* mark, GODocument* document) {
    // The tag is tested before the properties are looked at: a mark with another tag gives
    // nothing, even if its property list is a known layer.
    if (mark == nullptr || !IsOCTag(mark->GetTag()))
        return nullptr;
    return GetDictMembership(mark->GetProperties(), document);
}

GOOCGroupBase* GOOCMemberships::GetPropertyOCMembership(const GOMarkedContentProperty& property,
                                                        GODocument* document) {
    if (!IsOCTag(property.GetTag()))
        return nullptr;
    return GetDictMembership(property.GetPropertyList(), document);
}

void GOOCMemberships::CollectObjectOCMemberships(GODocument* document, GOObject* object,
                                                 List& out) {
    if (object == nullptr)
        return;
    // An image inside two "OC" sequences that has an /OC entry of its own adds three entries: two
    // from here, then one from the XObject branch.
    if (const auto* markable = dynamic_cast<const GOMarkable*>(object)) {
        const GOMarkedContentLevels& levels = markable->GetMarkedContent();
        for (int32_t i = 0; i < levels.GetCount(); ++i) {
            if (!levels[i].IsNull())
                AppendMembership(GetPropertyOCMembership(*levels[i], document), out);
        }
    }
    if (auto* xobject = dynamic_cast<GOXObject*>(object))
        AppendMembership(GetXObjectOCMembership(xobject->GetResource(), document), out);
    else if (auto* mark = dynamic_cast<GOMark*>(object))
        AppendMembership(GetMarkOCMembership(mark, document), out);
}

void GOOCMemberships::CollectOCMemberships(GOObject* object, List& out) {
    GODocument* document = GOContextStack::CurrentDocument();
    // Without optional content no lookup could succeed, so the stacks are not walked at all.
    if (document == nullptr || document->LoadOptionalContent(false) == nullptr)
        return;
    AppendMembership(GetAnnotationOCMembership(GOContextStack::TopAnnotation(), document), out);
    const int32_t depth = GOContextStack::GetFormDepth();
    // Level 0 is left out: a depth of 1 visits no form, a depth of 3 visits levels 1 and 2.
    for (int32_t i = 1; i < depth; ++i) {
        GOForm* form = GOContextStack::FormAt(i);
        // The object may itself be a form on the stack. It is collected after the loop, so without
        // this test its memberships would be added twice. The cast makes both pointers GOObject
        // pointers before they are compared.
        if (form != nullptr && static_cast<GOObject*>(form) != object)
            CollectObjectOCMemberships(document, form, out);
    }
    CollectObjectOCMemberships(document, object, out);
}

void GOOCMemberships::AppendAnnotationOCMembership(GOAnnotation* annotation, List& out) {
    // Looks at the annotation alone, whatever forms the walk is in. A missing current document is
    // handled by GetDictMembership.
    AppendMembership(GetAnnotationOCMembership(annotation, GOContextStack::CurrentDocument()), out);
}

bool GOOCMemberships::TestMemberships(const List& list, int32_t code,
                                      const VisibilityState& state) {
    // For one visible and one hidden membership, code 2 gives false and code 3 true. The two are
    // exact opposites, also for an empty list, where they give true and false.
    switch (code) {
    case kHasMembership:
        return list.GetCount() > 0;
    case kHasNone:
        return list.GetCount() == 0;
    case kAllVisible:
    case kAllVisibleToo:
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            if (!list[i]->IsVisible(state))
                return false;
        }
        return true;
    case kSomeHidden:
    case kSomeHiddenToo:
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            if (!list[i]->IsVisible(state))
                return true;
        }
        return false;
    default:
        return false;
    }
}

bool GOOCMemberships::TestAnnotationOCState(GOAnnotation* annotation, int32_t code,
                                            const VisibilityState& state) {
    List list;
    AppendAnnotationOCMembership(annotation, list);
    return TestMemberships(list, code, state);
}

bool GOOCMemberships::TestObjectOCState(GOObject* object, int32_t code,
                                        const VisibilityState& state) {
    List list;
    // Depends on the context stacks, so the same object can give different answers when it is
    // reached through different forms.
    CollectOCMemberships(object, list);
    return TestMemberships(list, code, state);
}

bool GOOCMemberships::AnyMembershipRefers(const List& list, const GOOCGroup* group) {
    // Stops at the first match; an empty list refers to no group.
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i]->RefersTo(group))
            return true;
    }
    return false;
}

bool GOOCMemberships::IsOCMarkBegin(GOMark* mark, GODocument* document) {
    // The order matters: the membership is null for a null mark, so the mark type is read only
    // when there is a mark.
    return GetMarkOCMembership(mark, document) != nullptr && mark->GetMarkType() == kSequenceMark;
}

bool GOOCMemberships::IsHiddenByOptionalContent(GOObject* element, int32_t mode,
                                                const VisibilityState& state) {
    // True means that the mode's test holds, so with mode 2 a visible element answers true. Unlike
    // TestObjectOCState, which answers false for an unknown code, any mode not listed here is
    // tested as "every membership visible".
    switch (mode) {
    case kHasMembership:
    case kHasNone:
    case kSomeHidden:
    case kSomeHiddenToo:
        return TestObjectOCState(element, mode, state);
    default:
        return TestObjectOCState(element, kAllVisible, state);
    }
}
