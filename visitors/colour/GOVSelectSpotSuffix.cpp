/*
 * Decides by the trailing letters of colorant names whether a shading, image, text or path is
 * selected. The four Select methods pass the object's colour spaces to SelectSpace, which has
 * GetWrongColorants unwrap the space and test its names against the suffix table, then records the
 * hits on the top page. The state is one number, mSuffix, an index into that table or kNoSuffix.
 * It travels between the member, the published setting and the tagged record, where the version
 * written beside it carries part of its meaning.
 */
#include "visitors/colour/GOVSelectSpotSuffix.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAException.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

#include <cstring>

namespace {
namespace selectspotsuffix {

const int32_t kVersion = 3;
const int32_t kNameMessage = 492535;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 3;
const GBuffer kSuffixKey("Suffix");

// The position in this table is the value kept in settings and records, and StoredVersion tests
// positions 8 to 12, so reordering the entries would change what stored numbers mean. A new entry
// at position 13 would collide with kNoSuffix, which has that value.
const struct {
    const char* text;
    int32_t label;
} kSuffixes[GOVSelectSpotSuffix::kSuffixCount] = {
    {"CV", 492542}, {"CVC", 492543}, {"CVU", 492544}, {"CVS", 492545}, {"CVP", 492546},
    {"C", 492547},  {"U", 492548},   {"M", 492549},   {"EC", 475660},  {"PC", 475661},
    {"CP", 475662}, {"UP", 475663},  {"HC", 475664},
};
const int32_t kNoSuffixLabel = 492713;

// Digits count as separators, so a suffix set directly after a number is found, as in "Spot 185C".
bool IsSeparator(uint8_t byte) {
    return byte == ' ' || byte == '-' || byte == '_' || (byte >= '0' && byte <= '9');
}

} // namespace selectspotsuffix
} // namespace

GOVSelectSpotSuffix::GOVSelectSpotSuffix(int32_t suffix) : mSuffix(suffix) {
    SetID(kVisitorID);
    SetSubID(selectspotsuffix::kSubID);
    SetFlags(selectspotsuffix::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectSpotSuffix::GOVSelectSpotSuffix(const GOVSelectSpotSuffix& other) = default;

GOVSelectSpotSuffix::~GOVSelectSpotSuffix() = default;

const char* GOVSelectSpotSuffix::GetSuffixText(int32_t index) {
    return index >= 0 && index < kSuffixCount ? selectspotsuffix::kSuffixes[index].text : "";
}

int32_t GOVSelectSpotSuffix::GetSuffixLabel(int32_t index) {
    if (index == kNoSuffix)
        return selectspotsuffix::kNoSuffixLabel;
    return index >= 0 && index < kSuffixCount ? selectspotsuffix::kSuffixes[index].label : 0;
}

// No suffix contains a separator, so a name matches at most one entry: "Spot 185 EC" matches EC
// but not C, because the byte before the C is an E. Case matters, so "Spot 185 c" matches nothing.
bool GOVSelectSpotSuffix::EndsInSuffix(const GBuffer& name, int32_t index) {
    if (index < 0 || index >= kSuffixCount)
        return false;
    const char* suffix = selectspotsuffix::kSuffixes[index].text;
    const int32_t length = int32_t(std::strlen(suffix));
    const int32_t size = name.Length();
    // Refuses a name that is nothing but the suffix, which also keeps the index size - length - 1
    // below from going negative.
    if (size <= length)
        return false;
    const char* bytes = name.Data();
    if (std::memcmp(bytes + size - length, suffix, size_t(length)) != 0)
        return false;
    return selectspotsuffix::IsSeparator(uint8_t(bytes[size - length - 1]));
}

// With target 5 (C), "Spot 185 U" gives true, while "Spot 185 C" and the suffixless "Spot 185"
// give false. With kNoSuffix the first two both give true.
bool GOVSelectSpotSuffix::HasWrongSuffix(const GBuffer& name, int32_t target) {
    bool wrong = false;
    for (int32_t i = 0; i < kSuffixCount; ++i) {
        if (!EndsInSuffix(name, i))
            continue;
        if (target == kNoSuffix)
            return true;
        if (i == target)
            return false;
        wrong = true;
    }
    return wrong;
}

bool GOVSelectSpotSuffix::GetWrongColorants(GOColorSpaceResource* space,
                                            GTable<GBuffer>& names) const {
    auto* special =
        dynamic_cast<GOSpecialColorSpace*>(GOColorSpaceResource::ResolveBaseSpace(space));
    if (!special)
        return false;
    const int32_t type = special->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return false;
    GTable<GBuffer> colorants;
    special->GetColorantNames(colorants);
    // The list may arrive with entries in it, so the result compares counts instead of testing for
    // an empty list.
    const int32_t before = names.GetCount();
    for (int32_t i = 0; i < colorants.GetCount(); ++i)
        if (HasWrongSuffix(colorants[i], mSuffix))
            names.Append(colorants[i]);
    return names.GetCount() > before;
}

bool GOVSelectSpotSuffix::SelectSpace(GOColorSpaceResource* space) const {
    GTable<GBuffer> names;
    if (!GetWrongColorants(space, names))
        return false;
    // Without a page on the context stack the object is still selected; just the recording is
    // skipped.
    if (GOPage* page = GOContextStack::TopPage())
        for (int32_t i = 0; i < names.GetCount(); ++i)
            page->SetColorantList(names[i]);
    return true;
}

GOVisitorBase* GOVSelectSpotSuffix::Clone() const {
    return new GOVSelectSpotSuffix(*this);
}

int32_t GOVSelectSpotSuffix::GetVersion() const {
    return selectspotsuffix::kVersion;
}

void GOVSelectSpotSuffix::GetName(GString& out) const {
    LookupLocalizedString(selectspotsuffix::kNameMessage, out);
}

void GOVSelectSpotSuffix::GetDescription(GString& out) const {
    LookupLocalizedString(selectspotsuffix::kNameMessage, out);
}

void GOVSelectSpotSuffix::PublishDefaults() {
    DeclareSetting(selectspotsuffix::kSuffixKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSuffix)));
}

void GOVSelectSpotSuffix::PublishValues() {
    SetSetting(selectspotsuffix::kSuffixKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSuffix)));
}

void GOVSelectSpotSuffix::LoadSettings() {
    const int32_t* suffix = GetValueAs<int32_t>(GetSetting(selectspotsuffix::kSuffixKey).Get());
    // A null result falls back to index 0, which is the suffix CV, not to kNoSuffix.
    mSuffix = suffix ? *suffix : 0;
}

// The select writes 1 for targets 0 to 7, 3 for 8 to 12 and 2 for kNoSuffix; the fix and the check
// write 2, 4 and 3. ReadTarget must be changed together with these numbers.
int32_t GOVSelectSpotSuffix::StoredVersion(int32_t target, bool select) {
    const int32_t version = target == kNoSuffix ? 3 : target >= 8 && target <= 12 ? 4 : 2;
    return select ? version - 1 : version;
}

// The flag must match the writer, because version 2 means kNoSuffix for the select but a plain
// index for the others. For the select, version 3 with stored 9 gives 9, version 2 gives 13
// whatever is stored, and an unknown version such as 4 gives 0.
int32_t GOVSelectSpotSuffix::ReadTarget(int32_t version, int32_t stored, bool select) {
    const int32_t noSuffixVersion = select ? 2 : 3;
    if (version == noSuffixVersion)
        return kNoSuffix;
    const bool takesTag =
        select ? version == 1 || version == 3 : version == 1 || version == 2 || version == 4;
    return takesTag ? stored : 0;
}

void GOVSelectSpotSuffix::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSuffixTag, mSuffix);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{StoredVersion(mSuffix, true)});
}

bool GOVSelectSpotSuffix::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 0;
    record.ReadLong(kSuffixTag, stored);
    mSuffix = ReadTarget(ReadVersions(record), stored, true);
    // Publishes the decoded target so that the setting agrees with the member again.
    PublishValues();
    return true;
}

bool GOVSelectSpotSuffix::SelectShading(GOShading* shading) {
    return SelectSpace(shading->GetColorSpace());
}

bool GOVSelectSpotSuffix::SelectImageInterface(GOImageInterface* image) {
    return SelectSpace(ImageColorSpaceOf(*image));
}

bool GOVSelectSpotSuffix::SelectText(GOText* text) {
    bool selected = false;
    if (text->IsTextStroked())
        selected = SelectSpace(text->GetStrokeColor().GetColorSpace());
    // SelectSpace stands before the || so that it runs even when the stroke has already matched;
    // with the operands swapped, the fill's colorants would be missing from the page's list.
    // SelectPath relies on the same order.
    if (text->IsTextFilled())
        selected = SelectSpace(text->GetFillColor().GetColorSpace()) || selected;
    return selected;
}

bool GOVSelectSpotSuffix::SelectPath(GOPath* path) {
    bool selected = false;
    if (path->IsStroked())
        selected = SelectSpace(path->GetStrokeColor().GetColorSpace());
    if (path->IsFilled())
        selected = SelectSpace(path->GetFillColor().GetColorSpace()) || selected;
    return selected;
}

void CreateSelectSpotSuffix(GOVisitorRegistration&) {
    Register(new GOVSelectSpotSuffix(0));
}
