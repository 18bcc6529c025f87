/*
 * Removes optional-content marks, and then the layers no page refers to any more. RemoveOCGroup
 * only collects the selected layers in mRemembered; RemoveMark takes out marks governed by a
 * candidate layer, and LeaveDocument deletes the unused layers after the pages are done. With
 * mOnlySelected the layers must therefore reach RemoveOCGroup before the marks are visited. The
 * settings exist as members, tagged records and published key values, and the read, publish and
 * load methods keep these in step. FinishRun drops the state of the run.
 */
#include "visitors/structure/GOVRemoveEmptyLayers.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVCollectLayers.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOOCMemberships.h"
#include "visitors/structure/GOVEmptyLayerMarks.h"

namespace {
namespace removeemptylayers {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0x1c01fc80;
const int32_t kSubID = 3;
const int32_t kDocumentKind = 2;
const int32_t kMarkKind = 16;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 451340;
const int32_t kAllLayersMessage = 451341;
const int32_t kWithNameMessage = 451342;
const int32_t kFragmentMessage = 4311062;
const int32_t kRemovedLayerMessage = 4311061;
const GBuffer kRestrictKey("RestrictToName");
const GBuffer kNameKey("LayerName");
const GBuffer kMatchCaseKey("MatchCase");
const GBuffer kSubstringKey("SubString");
const GBuffer kNegationKey("Not");
const GBuffer kRegexKey("RegularExpression");
const GBuffer kOnlySelectedKey("OnlySelectedLayers");
const GName kLayerNameKey("LayerName");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// An unreadable name becomes an empty one, so one damaged layer does not end the run; it is still
// matched and reported like the others.
GString LayerNameOrEmpty(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

} // namespace removeemptylayers
} // namespace

GOVRemoveEmptyLayers::GOVRemoveEmptyLayers() : GOVRemoveEmptyLayers(true) {}

GOVRemoveEmptyLayers::GOVRemoveEmptyLayers(bool onlySelectedLayers)
    : mAllLayers(true), mIgnoreCase(false), mSubstring(false), mNegation(false), mRegex(false),
      mOnlySelected(onlySelectedLayers), mRemembered(5), mFragment(nullptr),
      mRemovedLayer(nullptr) {
    Init();
}

// A copy remembers nothing: the layers and removed marks belong to the original's run.
GOVRemoveEmptyLayers::GOVRemoveEmptyLayers(const GOVRemoveEmptyLayers& other)
    : GOVDefaultRemoveBase(other), mAllLayers(other.mAllLayers), mPattern(other.mPattern),
      mIgnoreCase(other.mIgnoreCase), mSubstring(other.mSubstring), mNegation(other.mNegation),
      mRegex(other.mRegex), mOnlySelected(other.mOnlySelected), mRemembered(5), mFragment(nullptr),
      mRemovedLayer(nullptr) {}

GOVRemoveEmptyLayers::~GOVRemoveEmptyLayers() = default;

// Publishing comes last because it declares the settings from the member values, which the
// constructor has already set, including the choice for mOnlySelected.
void GOVRemoveEmptyLayers::Init() {
    using namespace removeemptylayers;
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind) | GOObjectKindSet(kMarkKind) |
                       GOObjectKindSet(kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(kSubID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVisitorBase* GOVRemoveEmptyLayers::Clone() const {
    return new GOVRemoveEmptyLayers(*this);
}

int32_t GOVRemoveEmptyLayers::GetVersion() const {
    return removeemptylayers::kVersion;
}

void GOVRemoveEmptyLayers::GetName(GString& out) const {
    LookupLocalizedString(removeemptylayers::kNameMessage, out);
}

// mOnlySelected takes precedence; only without it does the text depend on whether a name pattern
// is in use.
void GOVRemoveEmptyLayers::GetDescription(GString& out) const {
    using namespace removeemptylayers;
    LookupLocalizedString(
        mOnlySelected ? kNameMessage : (mAllLayers ? kAllLayersMessage : kWithNameMessage), out);
}

void GOVRemoveEmptyLayers::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kAllLayersTag, mAllLayers);
    record.WriteText(kNameTag, mPattern);
    record.WriteBool(kIgnoreCaseTag, mIgnoreCase);
    record.WriteBool(kSubstringTag, mSubstring);
    record.WriteBool(kNegationTag, mNegation);
    // The two newer flags are written only when needed, so a record without them keeps the older
    // layout.
    if (mRegex || mOnlySelected)
        record.WriteBool(kRegexTag, mRegex);
    if (mOnlySelected)
        record.WriteBool(kOnlySelectedTag, mOnlySelected);
    // The lowest version that can hold the settings: 1 with neither flag, 2 with only the regular
    // expression, 3 with mOnlySelected. Version 3 carries the regular expression flag too, even
    // when it is false.
    const int32_t version = mOnlySelected ? 3 : (mRegex ? 2 : 1);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

// The two flags are cleared first because older records lack them: the default constructor sets
// mOnlySelected, and a version 1 record would otherwise leave it on. With a version outside 1 to 3
// the remaining members keep their values, and the result is still true.
bool GOVRemoveEmptyLayers::ReadSettings(const GOTaggedRecord& record) {
    mRegex = false;
    mOnlySelected = false;
    const int32_t version = ReadVersions(record);
    if (version >= 1 && version <= 3) {
        if (version == 3)
            record.ReadBool(kOnlySelectedTag, mOnlySelected);
        if (version >= 2)
            record.ReadBool(kRegexTag, mRegex);
        record.ReadBool(kAllLayersTag, mAllLayers);
        record.ReadText(kNameTag, mPattern);
        record.ReadBool(kIgnoreCaseTag, mIgnoreCase);
        record.ReadBool(kSubstringTag, mSubstring);
        record.ReadBool(kNegationTag, mNegation);
    }
    // The published values must follow the members, or a later LoadSettings would bring the old
    // ones back.
    PublishValues();
    return true;
}

// Two settings are the inverse of their members: mAllLayers true is published as RestrictToName
// false, and mIgnoreCase false as MatchCase true. LoadSettings has to invert the same two.
void GOVRemoveEmptyLayers::Publish(bool declare) {
    using namespace removeemptylayers;
    auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(kRestrictKey, BoolValue(!mAllLayers));
    put(kNameKey, GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mPattern)));
    put(kMatchCaseKey, BoolValue(!mIgnoreCase));
    put(kSubstringKey, BoolValue(mSubstring));
    put(kNegationKey, BoolValue(mNegation));
    put(kRegexKey, BoolValue(mRegex));
    put(kOnlySelectedKey, BoolValue(mOnlySelected));
}

void GOVRemoveEmptyLayers::PublishDefaults() {
    Publish(true);
}

void GOVRemoveEmptyLayers::PublishValues() {
    Publish(false);
}

void GOVRemoveEmptyLayers::LoadSettings() {
    using namespace removeemptylayers;
    // A setting that yields no bool leaves the member unchanged.
    auto load = [this](const GBuffer& key, bool& member, bool inverted) {
        if (const bool* flag = GetValueAs<bool>(GetSetting(key).Get()))
            member = inverted ? !*flag : *flag;
    };
    load(kRestrictKey, mAllLayers, true);
    if (const GString* pattern = GetValueAs<GString>(GetSetting(kNameKey).Get()))
        mPattern = *pattern;
    load(kMatchCaseKey, mIgnoreCase, true);
    load(kSubstringKey, mSubstring, false);
    load(kNegationKey, mNegation, false);
    load(kRegexKey, mRegex, false);
    load(kOnlySelectedKey, mOnlySelected, false);
}

void GOVRemoveEmptyLayers::ConfigurationCreated() {
    using namespace removeemptylayers;
    mFragment = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mFragment)
        SetRecordMessage(mFragment, kFragmentMessage);
    mRemovedLayer = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mRemovedLayer)
        SetRecordMessage(mRemovedLayer, kRemovedLayerMessage);
}

// The removed marks can be destroyed here because the walk no longer stands inside any of them.
// The remembered layer pointers go too, so none carries over into the next run.
void GOVRemoveEmptyLayers::FinishRun() {
    mRemembered.RemoveAll();
    mRemovedMarks.clear();
    GOVDefaultRemoveBase::FinishRun();
}

// Without mAllLayers the name pattern decides, with the negation handled inside Matches. The
// selection plays no part here; callers check mRemembered themselves.
void GOVRemoveEmptyLayers::CandidateLayers(GOOCProperties& properties,
                                           GTable<GOOCGroup*>& out) const {
    GTable<GOOCGroup*> groups;
    properties.GetOCGroups(groups);
    for (int32_t i = 0; i < groups.GetCount(); ++i)
        if (mAllLayers || mPattern.Matches(removeemptylayers::LayerNameOrEmpty(*groups[i]),
                                           mIgnoreCase, mSubstring, mNegation, mRegex))
            out.Append(groups[i]);
}

// Returns 0 because nothing is removed yet: the layer may still be in use, which is known only
// once the marks have been handled.
int32_t GOVRemoveEmptyLayers::RemoveOCGroup(GOOCGroup* group) {
    if (group)
        mRemembered.Add(group);
    return 0;
}

void GOVRemoveEmptyLayers::VisitMark(GOMark* mark) {
    if (RemoveMark(mark) == kRemoved)
        GOVChangeLoggerNull::Instance()->LogChange(*this);
}

int32_t GOVRemoveEmptyLayers::RemoveMark(GOMark* mark) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!mark || !document || !GOOCMemberships::IsOCMarkBegin(mark, document))
        return 0;
    GOOCMemberships::List governing;
    GOOCMemberships::CollectOCMemberships(mark, governing);
    // One remembered layer among the governing ones is enough. With nothing remembered the loop
    // finds none and the mark stays.
    if (mOnlySelected) {
        bool selected = false;
        for (int32_t slot = mRemembered.Next(0); slot >= 0 && !selected;
             slot = mRemembered.Next(slot + 1))
            selected = GOVMembershipsReferTo(governing, mRemembered.KeyAt(slot));
        if (!selected)
            return 0;
    }
    GOOCProperties* properties = document->LoadOptionalContent(false);
    if (!properties)
        return 0;
    GTable<GOOCGroup*> candidates;
    CandidateLayers(*properties, candidates);
    // The first candidate that governs the mark settles it, so a mark under several candidate
    // layers is removed and logged once.
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        if (!GOVMembershipsReferTo(governing, candidates[i]))
            continue;
        UseUniqueRemovedID();
        // The names are gathered and logged while the mark is still in its content.
        GTable<GString> names;
        GOVEmptyLayerMarkNames(mark, document, names);
        LogStringTable(mFragment, removeemptylayers::kLayerNameKey, names);
        GOContent* content = GOContextStack::TopContent();
        if (!content)
            return 0;
        std::unique_ptr<GOContentObject> removed = content->Remove(mark);
        if (!removed)
            return 0;
        // The walk is still inside the mark: it is deleted when the run ends.
        mRemovedMarks.push_back(std::move(removed));
        return kRemoved;
    }
    return 0;
}

// Works at the end of the document because the marks removed on the way no longer count as uses.
// In selected-only mode with nothing remembered it stops before the costly walk over all pages.
void GOVRemoveEmptyLayers::LeaveDocument(GODocument* document) {
    GOVDefaultRemoveBase::LeaveDocument(document);
    if (!document || (mOnlySelected && mRemembered.Count() == 0))
        return;
    GOOCProperties* properties = document->LoadOptionalContent(false);
    if (!properties)
        return;
    // The collector fills this table during the run over the pages; it is complete only after
    // RunOnAllPages returns.
    GTable<GOOCGroupBase*> used;
    GOVCollectLayers collect(used, GetExceptionHandler());
    RunOnAllPages(collect, *document);
    GTable<GOOCGroup*> candidates;
    CandidateLayers(*properties, candidates);
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        GOOCGroup* group = candidates[i];
        // With candidates A, B and C, selected-only mode, A and B remembered and B still used,
        // only A is deleted: C was not selected and B has a use.
        if ((mOnlySelected && !mRemembered.Contains(group)) || GOVMembershipsReferTo(used, group))
            continue;
        // Each removed layer is a finding of its own.
        UseUniqueObjectID();
        // The report reads the layer's name, so it has to come before DeleteGroup.
        if (IsRecordEnabled(mRemovedLayer)) {
            AddInstance(mRemovedLayer);
            if (IsKeyEnabled(mRemovedLayer, removeemptylayers::kLayerNameKey))
                AddValue(
                    mRemovedLayer, removeemptylayers::kLayerNameKey,
                    GrValueRef(new GrValueString(removeemptylayers::LayerNameOrEmpty(*group))));
        }
        GOVChangeLoggerNull::Instance()->LogChange(*this);
        // Forgotten before deletion, so mRemembered does not keep a pointer to a deleted layer.
        mRemembered.Remove(group);
        properties->DeleteGroup(group);
    }
}

void CreateRemoveEmptyLayers(GOVisitorRegistration&) {
    Register(new GOVRemoveEmptyLayers());
}
