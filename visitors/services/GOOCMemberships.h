#pragma once

#include <cstdint>

class GADict;
class GAObject;
class GOAnnotation;
class GODocument;
class GOMark;
class GOMarkedContentProperty;
class GOObject;
class GOOCGroup;
class GOOCGroupBase;
class GOResource;
template <class K, class V>
class GDict;
template <typename T>
class GTable;

// The layers an object belongs to: the optional-content memberships (layers or membership
// dictionaries of the document's optional content) that an annotation's /OC entry, the /OC entry
// of the XObjects that draw the object and the marked-content sequences tagged "OC" around it
// give, at every level of nested forms. The lists point into the document's optional content,
// which owns the memberships; the same membership may appear more than once.
class GOOCMemberships {
public:
    using List = GTable<GOOCGroupBase*>;
    using VisibilityState = GDict<GOOCGroup*, bool>;

    // Test codes: 0 has some membership; 1 has none; 2 and 4 every membership visible (true
    // without any); 3 and 5 some membership not visible (false without any).
    enum : int32_t {
        kHasMembership = 0,
        kHasNone = 1,
        kAllVisible = 2,
        kSomeHidden = 3,
        kAllVisibleToo = 4,
        kSomeHiddenToo = 5,
    };

    // The membership of an /OC value: only a dictionary the document's optional content knows
    // as a layer or membership dictionary gives one; none without optional content.
    static GOOCGroupBase* GetDictMembership(const GAObject& value, GODocument* document);
    static GOOCGroupBase* GetAnnotationOCMembership(GOAnnotation* annotation, GODocument* document);
    // From the /OC entry of the XObject's stream dictionary.
    static GOOCGroupBase* GetXObjectOCMembership(GOResource* xobject, GODocument* document);
    // For a mark tagged exactly "OC", from its property list.
    static GOOCGroupBase* GetMarkOCMembership(GOMark* mark, GODocument* document);
    static GOOCGroupBase* GetPropertyOCMembership(const GOMarkedContentProperty& property,
                                                  GODocument* document);

    // Appends what the object itself carries: the "OC" sequences around it, outermost first,
    // then the /OC of its XObject, or for a mark its own membership.
    static void CollectObjectOCMemberships(GODocument* document, GOObject* object, List& out);
    // Appends every membership that applies to the object where the walk is (the context
    // stacks): the innermost annotation's, then each form's from the outermost to the innermost
    // (the object itself skipped), then the object's own. Nothing when the current document has
    // no optional content.
    static void CollectOCMemberships(GOObject* object, List& out);
    static void AppendAnnotationOCMembership(GOAnnotation* annotation, List& out);

    // The test of the code over the annotation's membership alone, or over every membership of
    // the object; any other code answers false.
    static bool TestAnnotationOCState(GOAnnotation* annotation, int32_t code,
                                      const VisibilityState& state);
    static bool TestObjectOCState(GOObject* object, int32_t code, const VisibilityState& state);
    static bool TestMemberships(const List& list, int32_t code, const VisibilityState& state);
    // Over every membership that applies to the element where the walk is: modes 3 and 5 some
    // membership off under the states, 0 some membership, 1 none, any other mode every
    // membership on (true without any).
    static bool IsHiddenByOptionalContent(GOObject* element, int32_t mode,
                                          const VisibilityState& state);

    static bool AnyMembershipRefers(const List& list, const GOOCGroup* group);
    // The mark begins a marked-content sequence ("BDC" ... "EMC") with a membership.
    static bool IsOCMarkBegin(GOMark* mark, GODocument* document);
};
