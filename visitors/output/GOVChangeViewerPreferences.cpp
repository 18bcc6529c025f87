/*
 * Edits four page box entries in the viewer preferences dictionary of a PDF catalog, following a
 * table with one action per entry. The table is filled by the constructor, by a saved record or by
 * the published setting, and the code that reads a record publishes the table again so that both
 * agree. ChangeDocument then walks the table once per document. Changed entries are logged in the
 * visitor's own record and removed ones in a second record, which ConfigurationCreated makes, so
 * that call has to come before the document is changed.
 */
#include "visitors/output/GOVChangeViewerPreferences.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeviewerpreferences {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kFixCategory = 2;
const int32_t kNameMessage = 433120;
const int32_t kChangedMessage = 4309970;
const int32_t kRemovedMessage = 4309969;
const int32_t kMediaBoxText = 4308605;
const int32_t kBleedBoxText = 4308609;
const GBuffer kActionsKey("ViewerPreferences");
// The index into this array is also the index into kPreferenceTexts and mActions and the tag in a
// saved record. Reordering one of them alone would log the wrong text, and reordering the keys
// would change what saved settings mean.
const char* const kPreferenceKeys[] = {"ViewArea", "ViewClip", "PrintArea", "PrintClip"};
const int32_t kPreferenceTexts[] = {4309971, 4309972, 4309973, 4309974};

} // namespace changeviewerpreferences
} // namespace

GOVChangeViewerPreferences::GOVChangeViewerPreferences(const GDict<int32_t, int32_t>& actions)
    : mRemoved(nullptr) {
    // Each index gets an entry even when the dictionary has no action for it, so the loops over
    // kPreferenceCount can index the table without checking its length. This must be done before
    // PublishDefaults, which hands the table on.
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        const int32_t* action = actions.Find(i);
        mActions.Append(action ? *action : kLeave);
    }
    mStrategy.RemoveKinds(GOObjectKindSet(changeviewerpreferences::kPageContentKind) |
                          GOObjectKindSet(changeviewerpreferences::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(changeviewerpreferences::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(3);
    SetFlags(changeviewerpreferences::kWorkflowFlags);
    PublishDefaults();
}

// The removed record is not taken over from the source; it stays null in the copy until the copy's
// own ConfigurationCreated runs.
GOVChangeViewerPreferences::GOVChangeViewerPreferences(const GOVChangeViewerPreferences& other)
    : GOVDefaultChange(other), mActions(other.mActions), mRemoved(nullptr) {}

GOVChangeViewerPreferences::~GOVChangeViewerPreferences() = default;

GOVisitorBase* GOVChangeViewerPreferences::Clone() const {
    return new GOVChangeViewerPreferences(*this);
}

int32_t GOVChangeViewerPreferences::GetVersion() const {
    return changeviewerpreferences::kVersion;
}

void GOVChangeViewerPreferences::GetName(GString& out) const {
    LookupLocalizedString(changeviewerpreferences::kNameMessage, out);
}

void GOVChangeViewerPreferences::WriteSettings(const GOTaggedRecord& record) const {
    bool removes = false;
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        record.WriteLong(i, mActions[i]);
        removes = removes || mActions[i] == kRemove;
    }
    // Removal is the one action that raises the written version: the actions 0, -1, -1, -1 give 1,
    // while 0, -1, -1, 2 give 2.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{removes ? 2 : 1});
}

bool GOVChangeViewerPreferences::ReadSettings(const GOTaggedRecord& record) {
    for (int32_t i = 0; i < kPreferenceCount; ++i)
        record.ReadLong(i, mActions[i]);
    // Reading a record changes only the member, so the setting is published again; otherwise a
    // later LoadSettings would bring back the earlier actions.
    PublishValues();
    return true;
}

void GOVChangeViewerPreferences::PublishDefaults() {
    DeclareSetting(changeviewerpreferences::kActionsKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GTable<int32_t>>(mActions)));
}

void GOVChangeViewerPreferences::PublishValues() {
    SetSetting(changeviewerpreferences::kActionsKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GTable<int32_t>>(mActions)));
}

void GOVChangeViewerPreferences::LoadSettings() {
    const GTable<int32_t>* actions =
        GetValueAs<GTable<int32_t>>(GetSetting(changeviewerpreferences::kActionsKey).Get());
    // A setting of another type or no setting keeps the current actions, and a pointer to the
    // member itself leaves nothing to copy.
    if (!actions || actions == &mActions)
        return;
    // A published table of 2, 0 becomes 2, 0, -1, -1, which keeps the fixed length.
    for (int32_t i = 0; i < kPreferenceCount; ++i)
        mActions[i] = i < actions->GetCount() ? (*actions)[i] : kLeave;
}

// Returns nonzero only when at least one entry was set or removed. With the actions 0, -1, -1, 2,
// a ViewArea of CropBox becomes MediaBox, ViewClip and PrintArea are skipped, and a PrintClip that
// holds a name is deleted. Entries that are absent are not created.
int32_t GOVChangeViewerPreferences::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    const GADict root = document->GetPDFDoc().GetRoot();
    const GAObject preferences = root.Get(GName("ViewerPreferences"));
    if (!preferences.IsValid() || preferences.GetType() != GAObjectImp::kDict)
        return 0;
    const GADict dict(preferences);
    GrRecordConfiguration* own = GetRecordConfiguration();
    bool changed = false;
    for (int32_t i = 0; i < kPreferenceCount; ++i) {
        const int32_t action = mActions[i];
        if (action == kLeave)
            continue;
        const GName key(changeviewerpreferences::kPreferenceKeys[i]);
        const GAObject entry = dict.Get(key);
        if (!entry.IsValid() || entry.GetType() != GAObjectImp::kName)
            continue;
        const GAName name(entry);
        UseUniqueObjectID();
        const GName preferenceKey("Preference");
        const int32_t preferenceText = changeviewerpreferences::kPreferenceTexts[i];
        if (action == kMediaBox || action == kBleedBox) {
            const char* wanted = action == kMediaBox ? "MediaBox" : "BleedBox";
            // An entry that already names the wanted box is neither rewritten nor logged, so a
            // second run over the same document reports no change for it.
            if (name.EqualsChars(wanted))
                continue;
            dict.Put(key, GAName(root.GetDoc(), GBuffer(wanted), GAObjectImp::kCreateDirect));
            LogStringID(own, GName("PageBox"),
                        action == kMediaBox ? changeviewerpreferences::kMediaBoxText
                                            : changeviewerpreferences::kBleedBoxText);
            // The preference belongs to the finding the page box made.
            if (IsRecordEnabled(own) && IsKeyEnabled(own, preferenceKey))
                AddValue(own, preferenceKey, GrValueRef(new GrValueStringID(preferenceText)));
            changed = true;
        } else if (action == kRemove) {
            dict.Remove(key);
            LogStringID(mRemoved, preferenceKey, preferenceText);
            changed = true;
        }
    }
    return changed ? 3 : 0;
}

void GOVChangeViewerPreferences::ConfigurationCreated() {
    SetMessage(changeviewerpreferences::kChangedMessage);
    mRemoved = CreateRecordConfiguration(GetSeverity(), changeviewerpreferences::kFixCategory);
    if (mRemoved)
        SetRecordMessage(mRemoved, changeviewerpreferences::kRemovedMessage);
}

void CreateChangeViewerPreferences(GOVisitorRegistration&) {
    GDict<int32_t, int32_t> actions;
    // The registered prototype sets ViewArea to MediaBox; the other three keys are absent here and
    // therefore become -1.
    actions.Set(0, 0);
    Register(new GOVChangeViewerPreferences(actions));
}
