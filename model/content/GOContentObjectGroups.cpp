// The group markers, marked content and placing of content objects that are copied into other
// contents.
#include "model/content/GOContentObject.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOGroupIdMap.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <cmath>

const char* const GOContentObject::kGroupTag = "TOLK:Group";

namespace {

// Forms inside forms deeper than this are taken for a loop.
const int32_t kGOContentObjectGroupsMaxDepth = 64;

// Concat changes its receiver, so the product is built in a copy and both arguments stay as they
// were.
GMatrix GOContentObjectGroupsTimes(const GMatrix& a, const GMatrix& b) {
    GMatrix product = a;
    product.Concat(b);
    return product;
}

// The clip, or its own copy when it is shared, with its matrices followed by m.
GOClippingObject* GOContentObjectGroupsMapClip(GOClippingObject* clip, const GMatrix& m,
                                               bool inPlace, int32_t depth) {
    // A null clip, or one nested past the limit, comes back unchanged, so the recursion ends even
    // when a group reaches itself.
    if (clip == nullptr || depth > kGOContentObjectGroupsMaxDepth)
        return clip;
    // In place is meant for an object that is itself the clip, where no holder could take a copy.
    // Otherwise a shared clip is copied, so that its other holders keep their matrices.
    GOClippingObject* own = inPlace ? clip : clip->MakeUnique();
    if (auto* group = dynamic_cast<GOClippingGroup*>(own)) {
        for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
            GOClippingObject* member = group->GetMember(i);
            // Members go through the copying path even below a group changed in place, since a
            // member can be shared on its own. The slot is rewritten when a copy came back.
            GOClippingObject* mapped = GOContentObjectGroupsMapClip(member, m, false, depth + 1);
            if (mapped != member)
                group->SetMember(i, mapped);
        }
    } else if (auto* path = dynamic_cast<GOClipPath*>(own)) {
        path->SetMatrix(GOContentObjectGroupsTimes(path->GetMatrix(), m));
    } else if (auto* text = dynamic_cast<GOClipText*>(own)) {
        text->SetMatrix(GOContentObjectGroupsTimes(text->GetMatrix(), m));
    }
    // The caller has to compare this with the clip it passed in and store it when the two differ.
    return own;
}

// The depth counts nested clipping groups and nested forms together.
void GOContentObjectGroupsRenew(GOContentObject& object, GOGroupIdMap& map, int32_t depth) {
    if (depth > kGOContentObjectGroupsMaxDepth)
        return;
    if (auto* group = dynamic_cast<GOClippingGroup*>(&object)) {
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
            GOContentObjectGroupsRenew(*group->GetMember(i), map, depth + 1);
        // The group's own levels are left as they are; the members carry the markers.
        return;
    }
    const GBuffer tag(GOContentObject::kGroupTag);
    // A working list: it goes back to the object after the loop, and only if a marker was
    // replaced, so an object without group markers is not modified.
    GOMarkedContentLevels levels = object.GetMarkedContent();
    bool changed = false;
    for (int32_t i = 0; i < levels.GetCount(); ++i) {
        if (levels[i].IsNull() || levels[i]->GetTag() != tag)
            continue;
        const GAObject list = levels[i]->GetPropertyList();
        if (!list.IsValid() || list.GetType() != GAObjectImp::kDict)
            continue;
        const GAObject id = GADict(list).Get(GName("GroupID"));
        if (id.GetType() != GAObjectImp::kName)
            continue;
        levels[i] = map.MarkerFor(GAName(id).GetValue(), list.GetDoc());
        changed = true;
    }
    if (changed)
        object.ModifyMarkedContent(levels);
    if (auto* form = dynamic_cast<GOForm*>(&object)) {
        GOContent* content = form->GetContent();
        // The same map goes down into the form, so an id used both outside and inside it becomes
        // one new id.
        for (int32_t i = 0; content != nullptr && i < content->GetCount(); ++i)
            if (GOContentObject* child = content->GetAt(i))
                GOContentObjectGroupsRenew(*child, map, depth + 1);
    }
}

} // namespace

GSharedObject<GOMarkedContentProperty> GOGroupIdMap::MarkerFor(const GBuffer& oldId,
                                                               const GADoc& doc) {
    // The key takes the full length of the old id, so ids that differ only after a zero byte stay
    // apart.
    const std::string key =
        oldId.IsEmpty() ? std::string() : std::string(oldId.Data(), size_t(oldId.Length()));
    // One old id gives one new marker for as long as the map is used: two objects marked A and one
    // marked B end up with two markers, not three.
    auto found = mMarkers.find(key);
    if (found != mMarkers.end())
        return found->second;
    // The identifier as hexadecimal digits: its raw bytes may hold a zero byte, which no PDF
    // name may carry.
    GBuffer id;
    mIds.Generate(id);
    GADict properties(doc, GAObjectImp::kCreateDirect);
    properties.Put(GName("GroupID"), GAName(doc, id, GAObjectImp::kCreateDirect));
    GSharedObject<GOMarkedContentProperty> marker(
        new GOMarkedContentProperty(GBuffer(GOContentObject::kGroupTag), properties));
    mMarkers.emplace(key, marker);
    return marker;
}

void GOContentObject::RenewGroupIDs(GOGroupIdMap& map) {
    GOContentObjectGroupsRenew(*this, map, 0);
}

void GOContentObject::StripMarkedContent() {
    if (dynamic_cast<GOClippingGroup*>(this) != nullptr)
        return;
    const GBuffer tag(kGroupTag);
    const GOMarkedContentLevels& levels = GetMarkedContent();
    GOMarkedContentLevels kept;
    for (int32_t i = 0; i < levels.GetCount(); ++i)
        if (!levels[i].IsNull() && levels[i]->GetTag() == tag)
            kept.Append(levels[i]);
    // Levels are only left out, never added, so equal counts mean that nothing was dropped and the
    // state need not be modified.
    if (kept.GetCount() != levels.GetCount())
        ModifyMarkedContent(kept);
}

void GOContentObject::MapIntoCurrentContext() {
    const GMatrix& current = GOContextStack::TopContentMatrix();
    const double det = current.mA * current.mD - current.mB * current.mC;
    // The negated comparison also turns away a NaN determinant. For the values 1, 2, 2, 4 the
    // determinant is 1 * 4 - 2 * 2 = 0, so the object stays as it is.
    if (!(std::fabs(det) >= 1e-30) || !std::isfinite(det) || current.IsNearlyEqual(GMatrix()))
        return;
    GMatrix inverse;
    current.Inverted(inverse);
    if (auto* element = dynamic_cast<GOElement*>(this)) {
        // With a content matrix that scales by 2, an object placed at x = 100 is moved to 50 and
        // halved; the content matrix then brings it back to 100 at full size.
        element->SetMatrix(GOContentObjectGroupsTimes(element->GetMatrix(), inverse));
        if (element->GetSoftMask() != nullptr)
            element->SetSoftMaskMatrix(
                GOContentObjectGroupsTimes(element->GetSoftMaskMatrix(), inverse));
        GOClippingObject* clip = element->GetClipState();
        GOClippingObject* mapped = GOContentObjectGroupsMapClip(clip, inverse, false, 0);
        if (mapped != clip)
            element->SetClipState(mapped);
    } else if (auto* clip = dynamic_cast<GOClippingObject*>(this)) {
        // The object is the clip itself, so the result needs no storing.
        GOContentObjectGroupsMapClip(clip, inverse, true, 0);
    }
}
