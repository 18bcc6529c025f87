/*
 * Renames spot colorants by a mapping of names, taken literally or as regular expressions, in
 * Separation spaces, DeviceN spaces and type 5 halftones. Shared objects are not edited: a copy or
 * a new dictionary gets the new names, and the old object is exchanged for it. Colour spaces are
 * handled as resources, where a DeviceN space may be refused; the methods for painted elements
 * later report such refusals and call Finish, which swaps the halftone and records the change. The
 * maps linking these steps are keyed by object address and last until FinishRun.
 */
#include "visitors/ink/GOVChangeRenameSpot.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace changerenamespot {

const int32_t kVersion = 2;
const int32_t kNameMessage = 492570;
const int32_t kRenamedMessage = 4308493;
const int32_t kAllMessage = 4309800;
const int32_t kNoneMessage = 4309801;
const int32_t kDuplicateMessage = 4309802;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kChanged = 3;
const int32_t kMappingSize = 5;
// A stored count beyond this is no mapping anyone wrote.
const int32_t kMaxStoredEntries = 100000;
const GBuffer kNameMappingKey("NameMapping");
const GBuffer kRegularExpressionKey("RegularExpression");
// Keys of a type 5 halftone dictionary that do not name a colorant. They must neither be renamed
// nor become the target of a renaming, or the dictionary would lose its structure.
const char* const kHalftoneKeys[] = {"Type", "HalftoneType", "HalftoneName", "Default"};

bool IsHalftoneKey(const GBuffer& key) {
    for (const char* name : kHalftoneKeys)
        if (key == GBuffer(name))
            return true;
    return false;
}

} // namespace changerenamespot
} // namespace

GOVChangeRenameSpot::GOVChangeRenameSpot() : mNameMapping(changerenamespot::kMappingSize) {
    // Colour space resources are added to the contents because the colorant names are changed in
    // ChangeColorSpaceResource, not on the elements.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changerenamespot::kWorkflowFlags);
}

// Only the settings are taken over; the maps of a run start empty in the clone.
GOVChangeRenameSpot::GOVChangeRenameSpot(const GOVChangeRenameSpot& other)
    : GOVDefaultChange(other), mNameMapping(other.mNameMapping),
      mRegularExpression(other.mRegularExpression) {}

GOVChangeRenameSpot::~GOVChangeRenameSpot() = default;

void GOVChangeRenameSpot::SetNameMapping(const NameMapping& mapping, bool regularExpression) {
    mNameMapping = mapping;
    mRegularExpression = regularExpression;
    // Keeps the published settings in step with the members, so LoadSettings does not restore the
    // former mapping.
    PublishValues();
}

// The first matching entry in slot order wins, and an entry with an empty key serves as the
// catch-all. With Gold to Silver and an empty key to Spot, Gold becomes Silver and Red becomes
// Spot. False means that no entry applies; a true result may still equal the old name, so callers
// compare the two.
bool GOVChangeRenameSpot::MapName(const GBuffer& name, GBuffer& out) const {
    const GBuffer* catchAll = nullptr;
    for (int32_t slot = mNameMapping.Next(0); slot >= 0; slot = mNameMapping.Next(slot + 1)) {
        const GBuffer& from = mNameMapping.KeyAt(slot);
        const GBuffer& to = mNameMapping.ValueAt(slot);
        // Only remembered here, since a specific entry may follow in a later slot and has to take
        // precedence.
        if (from.Length() == 0) {
            catchAll = &to;
            continue;
        }
        if (!mRegularExpression) {
            if (GBuffer::MatchInAnyEncoding(from, name, false, false)) {
                out = to;
                return true;
            }
        } else if (GBuffer::RegexReplaceInAnyEncoding(name, from, to, out)) {
            return true;
        }
    }
    if (!catchAll)
        return false;
    out = *catchAll;
    return true;
}

GOVisitorBase* GOVChangeRenameSpot::Clone() const {
    return new GOVChangeRenameSpot(*this);
}

int32_t GOVChangeRenameSpot::GetVersion() const {
    return changerenamespot::kVersion;
}

void GOVChangeRenameSpot::GetName(GString& out) const {
    LookupLocalizedString(changerenamespot::kNameMessage, out);
}

void GOVChangeRenameSpot::GetDescription(GString& out) const {
    LookupLocalizedString(changerenamespot::kNameMessage, out);
}

void GOVChangeRenameSpot::PublishDefaults() {
    DeclareSetting(changerenamespot::kNameMappingKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<NameMapping>(mNameMapping)));
    DeclareSetting(changerenamespot::kRegularExpressionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegularExpression)));
}

void GOVChangeRenameSpot::PublishValues() {
    SetSetting(changerenamespot::kNameMappingKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<NameMapping>(mNameMapping)));
    SetSetting(changerenamespot::kRegularExpressionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegularExpression)));
}

void GOVChangeRenameSpot::LoadSettings() {
    if (const NameMapping* mapping =
            GetValueAs<NameMapping>(GetSetting(changerenamespot::kNameMappingKey).Get()))
        mNameMapping = *mapping;
    if (const bool* on =
            GetValueAs<bool>(GetSetting(changerenamespot::kRegularExpressionKey).Get()))
        mRegularExpression = *on;
}

void GOVChangeRenameSpot::WriteSettings(const GOTaggedRecord& record) const {
    // Entry k uses the tags kFirstEntryTag + 2k for the old name and the one after it for the new
    // name, so the second entry has offsets 2 and 3. The counter k runs over entries, not slots,
    // which keeps the tags free of gaps; the reader stops at the first gap.
    record.WriteLong(kCountTag, mNameMapping.Count());
    int32_t k = 0;
    for (int32_t slot = mNameMapping.Next(0); slot >= 0; slot = mNameMapping.Next(slot + 1), ++k) {
        record.WriteString(kFirstEntryTag + 2 * k, mNameMapping.KeyAt(slot), false);
        record.WriteString(kFirstEntryTag + 2 * k + 1, mNameMapping.ValueAt(slot), false);
    }
    if (mRegularExpression)
        record.WriteBool(kRegularExpressionTag, true);
    // The version rises to 2 only together with the regular expression flag; a literal mapping is
    // stored as version 1, for which the reader does not look for the flag.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mRegularExpression ? 2 : 1});
}

bool GOVChangeRenameSpot::ReadSettings(const GOTaggedRecord& record) {
    // Both members are reset first, so that entries of an earlier mapping do not mix with those of
    // the record.
    mNameMapping = NameMapping(changerenamespot::kMappingSize);
    mRegularExpression = false;
    if (ReadVersions(record) != 1)
        record.ReadBool(kRegularExpressionTag, mRegularExpression);
    int32_t count = 0;
    record.ReadLong(kCountTag, count);
    // Entries are read while their tags are there, however large the stored count.
    for (int32_t k = 0; k < count && k < changerenamespot::kMaxStoredEntries; ++k) {
        GBuffer from;
        GBuffer to;
        // An entry counts only when both of its names are there. The first incomplete one ends the
        // loop, and the entries before it are kept.
        if (!record.ReadString(kFirstEntryTag + 2 * k, from) ||
            !record.ReadString(kFirstEntryTag + 2 * k + 1, to))
            break;
        mNameMapping.Set(from, to);
    }
    PublishValues();
    return true;
}

void GOVChangeRenameSpot::ConfigurationCreated() {
    using namespace changerenamespot;
    SetMessage(kRenamedMessage);
    // Each reason for refusing a DeviceN space has a configuration of its own, apart from the one
    // for successful renaming.
    const std::pair<GrRecordConfiguration**, int32_t> records[] = {
        {&mAllRecord, kAllMessage},
        {&mNoneRecord, kNoneMessage},
        {&mDuplicateRecord, kDuplicateMessage}};
    for (const auto& record : records) {
        *record.first = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
        if (*record.first)
            SetRecordMessage(*record.first, record.second);
    }
}

// The maps hold the old objects as well as their replacements, so an address used as a key stays
// taken during the run. Clearing them releases both and keeps results from reaching the next run.
void GOVChangeRenameSpot::FinishRun() {
    mRenamedSeparations.clear();
    mHalftones.clear();
    mAllRefused.clear();
    mNoneRefused.clear();
    mDuplicates.clear();
    GOVDefaultChange::FinishRun();
}

int32_t GOVChangeRenameSpot::RenameSeparation(GOColorSpaceResource& space) {
    if (GOContextStack::TopDeviceNSpace()) {
        // A colorant of a DeviceN space: a use of its own is to visit it again.
        mStrategy.AddReplacement(&space);
        // The name counts as one of the DeviceN space's colorants here, and those are the business
        // of RenameDeviceN.
        return 0;
    }
    // A space met again gets the copy made the first time, so one old space does not turn into
    // several new ones.
    const auto known = mRenamedSeparations.find(&space);
    if (known != mRenamedSeparations.end()) {
        GetProcessingStrategy().TranslateObject(&space, known->second.second.Get(), true);
        return changerenamespot::kChanged;
    }
    GBuffer name;
    space.GetSeparationName(name);
    GBuffer renamed;
    // A name that maps to itself needs no copy and counts as unchanged.
    if (!MapName(name, renamed) || renamed == name)
        return 0;
    // The copy is made in the space's own document; the original keeps its name.
    GOCloneStrategyDeepRes strategy(space.GetPDFObject().GetDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(&space));
    auto* copied = dynamic_cast<GOSpecialColorSpace*>(copy.Get());
    if (!copied)
        return 0;
    GDict<GBuffer, GBuffer> renames;
    renames.Set(name, renamed);
    copied->RenameColorants(renames);
    // Remembered with the copy, which would otherwise lose the reference held by the local
    // variable on return.
    mRenamedSeparations[&space] = {HeldSpace(&space), HeldSpace(copied)};
    GetProcessingStrategy().TranslateObject(&space, copied, true);
    return changerenamespot::kChanged;
}

// Works on all colorants or none: the new names are gathered and checked first, and a single
// refused name leaves the whole space as it was. The refusal is only noted here, because the
// elements painting with the space report it.
int32_t GOVChangeRenameSpot::RenameDeviceN(GOColorSpaceResource& space) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!special)
        return 0;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    GTable<GBuffer> results;
    GDict<GBuffer, GBuffer> renames;
    const bool nchannel = IsNChannelColorSpace(space);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GBuffer result;
        // An unmapped colorant keeps its name but still takes part in the checks below, as a
        // renamed one may collide with it.
        if (!MapName(names[i], result))
            result = names[i];
        // All has a special meaning in Separation spaces and is not allowed as a DeviceN colorant.
        // Only a renaming that introduces it is refused; a space that already has the name is not
        // blamed for it.
        if (result == GBuffer("All") && result != names[i]) {
            mAllRefused[&space] = HeldSpace(&space);
            return 0;
        }
        // None is refused as a new name only for NChannel spaces; in other DeviceN spaces a
        // colorant may be renamed to it.
        if (nchannel && result == GBuffer("None") && result != names[i]) {
            mNoneRefused[&space] = HeldSpace(&space);
            return 0;
        }
        // Colorant names must differ, except for None, which may repeat. With Gold and Silver in
        // the space, mapping Gold to Silver alone is refused at the second colorant, while
        // swapping the two names passes. A catch-all to Spot is refused as soon as it applies to
        // two colorants.
        if (result != GBuffer("None") && results.IndexOf(result) >= 0) {
            mDuplicates[&space] = HeldSpace(&space);
            return 0;
        }
        results.Append(result);
        if (result != names[i])
            renames.Set(names[i], result);
    }
    // Holds only names that really change, so an empty table means that no copy is needed.
    if (renames.Count() == 0)
        return 0;
    GOCloneStrategyDeepRes strategy(space.GetPDFObject().GetDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(&space));
    auto* copied = dynamic_cast<GOSpecialColorSpace*>(copy.Get());
    if (!copied)
        return 0;
    copied->RenameColorants(renames);
    GetProcessingStrategy().TranslateObject(&space, copied, false);
    return changerenamespot::kChanged;
}

int32_t GOVChangeRenameSpot::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (!space)
        return 0;
    if (space->GetType() == GOColorSpaceResource::kSeparation)
        return RenameSeparation(*space);
    if (space->GetType() == GOColorSpaceResource::kDeviceN)
        return RenameDeviceN(*space);
    return 0;
}

// Refusals are stored by DeviceN space, so the painted space is first resolved to its base. This
// finds something only if ChangeColorSpaceResource has handled that space before the element.
// RenameDeviceN stops at its first refusal, so it notes one reason per visit.
void GOVChangeRenameSpot::ReportRefusals(GOColorSpaceResource* space) {
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    if (!base)
        return;
    if (mAllRefused.count(base))
        AddInstance(mAllRecord);
    if (mNoneRefused.count(base))
        AddInstance(mNoneRecord);
    if (mDuplicates.count(base))
        AddInstance(mDuplicateRecord);
}

// Returns true only if the element was given another halftone. The outcome is kept by halftone, so
// elements sharing one also share its replacement.
bool GOVChangeRenameSpot::RenameHalftone(GOElement& element) {
    using namespace changerenamespot;
    GOHalftone* halftone = element.GetHalftoneObject();
    if (!halftone)
        return false;
    const auto known = mHalftones.find(halftone);
    if (known != mHalftones.end()) {
        GOHalftone* replacement = known->second.second.Get();
        // An entry that points to the halftone itself means that it was examined and needs no
        // renaming.
        if (replacement == halftone)
            return false;
        element.SetHalftone(replacement);
        return true;
    }
    HeldHalftone replacement(halftone);
    // Type 5 is the halftone that combines one halftone per colorant, with the colorant names as
    // dictionary keys; the other types have no such keys.
    if (halftone->GetHalftoneType() == 5) {
        const GADict old = halftone->GetDict();
        bool renames = false;
        GADictIterator keys(old);
        GName key;
        // This first pass only finds out whether some key changes and stops at the first one. A
        // new dictionary is created only then.
        while (keys.NextKey(key) && !renames) {
            GBuffer renamed;
            renames = !IsHalftoneKey(key.Text()) && MapName(key.Text(), renamed) &&
                      !IsHalftoneKey(renamed) && renamed != key.Text();
        }
        GODocument* document = GOContextStack::CurrentDocument();
        if (renames && document) {
            const GADict dict(document->GetPDFDoc(), GAObjectImp::kCreateIndirect);
            GADictIterator entries(old);
            GAObject value;
            // The second pass takes over all entries, renamed or not, since the new dictionary
            // stands in for the whole old one.
            while (entries.Next(key, value)) {
                GBuffer renamed;
                GName target = key;
                // These conditions have to match those of the first pass; if they drift apart, a
                // dictionary is built without a change or a needed one is never built.
                if (!IsHalftoneKey(key.Text()) && MapName(key.Text(), renamed) &&
                    !IsHalftoneKey(renamed))
                    target.Assign(renamed);
                // A direct value belongs to the old dictionary: the new one takes a copy.
                if (value.IsDirect()) {
                    GAShallowCloneStrategy copy;
                    value.Clone(copy, document->GetPDFDoc());
                }
                dict.Put(target, value);
            }
            replacement = HeldHalftone(GOObjectFactory::Instance()->GetHalftone(dict));
        }
    }
    // Stored for unchanged halftones too, which spares later elements the search through the
    // dictionary.
    mHalftones[halftone] = {HeldHalftone(halftone), replacement};
    if (replacement.Get() == halftone)
        return false;
    element.SetHalftone(replacement.Get());
    return true;
}

// Joins the two ways an element can change, a new halftone and a replaced colour space, into one
// result. An element changed in both ways still adds a single instance.
int32_t GOVChangeRenameSpot::Finish(GOElement& element) {
    const bool halftone = RenameHalftone(element);
    // Called even when the halftone has already changed: the flag must be cleared for this
    // element, or the next one would count as changed.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    if (!halftone && !replaced)
        return 0;
    AddOwnInstance();
    return changerenamespot::kChanged;
}

int32_t GOVChangeRenameSpot::ChangeShading(GOShading* shading) {
    ReportRefusals(shading->GetColorSpace());
    return Finish(*shading);
}

int32_t GOVChangeRenameSpot::ChangeImage(GOImage* image) {
    ReportRefusals(ImageColorSpaceOf(*image));
    return Finish(*image);
}

int32_t GOVChangeRenameSpot::ChangeInlineImage(GOInlineImage* image) {
    ReportRefusals(ImageColorSpaceOf(*image));
    return Finish(*image);
}

int32_t GOVChangeRenameSpot::ChangeText(GOText* text) {
    // Only colours that the text really paints with are reported. If fill and stroke both use the
    // same refused space, the refusal is added twice.
    if (text->IsTextFilled())
        ReportRefusals(text->GetFillColor().GetColorSpace());
    if (text->IsTextStroked())
        ReportRefusals(text->GetStrokeColor().GetColorSpace());
    return Finish(*text);
}

int32_t GOVChangeRenameSpot::ChangePath(GOPath* path) {
    if (path->IsFilled())
        ReportRefusals(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        ReportRefusals(path->GetStrokeColor().GetColorSpace());
    // Also called for a path that is neither filled nor stroked, as its halftone may still need
    // replacing.
    return Finish(*path);
}

void CreateChangeRenameSpot(GOVisitorRegistration&) {
    Register(new GOVChangeRenameSpot());
}
