/*
 * Replaces a search text in the lines of a page, which may run across several text objects.
 * VisitPage does the whole replacement up front: it gathers the texts, builds lines, notes the old
 * boxes and edits the hits, leaving a state per touched text. The normal walk then reaches
 * ChangeTextBase, which turns those states into report entries and change notices. Emptied texts
 * go into a removal set that the select and remove entries appended by ExpandInto read afterwards.
 */
#include "visitors/textedit/GtxFindAndReplaceText.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxLineText.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
namespace findandreplace {

const int32_t kClipTextKinds = 26;
const int32_t kAllContentKinds = 83;
const uint32_t kWorkflowFlags = 0x6000;
const int32_t kSubID = 3;
const int32_t kNameMessage = 4510050;
const int32_t kDescriptionMessage = 4510051;
const int32_t kReplacedMessage = 4510052;
const int32_t kFailureMessages[3] = {4510053, 4510054, 4510055};
const int32_t kAnticipatedFailureCategory = 15;
const int32_t kChanged = 3;

const GBuffer kTextToFindKey("TextToFind");
const GBuffer kReplacementKey("Replacement");
const GBuffer kCaseSensitiveKey("CaseSensitive");
const char* const kReplacementReportKey = "Replacement";
const char* const kFontNameReportKey = "FontName";

template <typename T>
GSharedObject<GValueImp> SettingValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Works on a copy, so converting to two-byte text does not alter the setting itself. The length is
// counted in units, not bytes: four bytes give two units, and a character outside the basic plane
// takes two units.
std::u16string UnitsOf(const GString& text) {
    GString copy(text);
    copy.MakeUnicode();
    const GBuffer& bytes = copy.Bytes();
    std::u16string units(size_t(bytes.Length()) / 2, u'\0');
    if (!units.empty())
        std::memcpy(&units[0], bytes.Data(), units.size() * 2);
    return units;
}

// The page-space box of the text's quadrilateral in its carrier's space.
GRectBase<double> PageBox(GOTextBase& text, const GMatrix& toPage) {
    GQuad quad;
    text.GetQuad(quad, 0);
    quad.Transform(toPage);
    // Starting from a real corner rather than from zero keeps the origin out of the box. All
    // corners are compared because a rotation or mirroring can make any of them the extreme one: x
    // values 10, 4, 7 and 12 give 4 to 12.
    GRectBase<double> box(quad.mPoints[0].mX, quad.mPoints[0].mY, quad.mPoints[0].mX,
                          quad.mPoints[0].mY);
    for (const GPointBase<double>& p : quad.mPoints) {
        box.mX0 = std::min(box.mX0, p.mX);
        box.mY0 = std::min(box.mY0, p.mY);
        box.mX1 = std::max(box.mX1, p.mX);
        box.mY1 = std::max(box.mY1, p.mY);
    }
    return box;
}

// A text without segments counts as empty too; one segment with codes is enough to keep the text.
bool HasNoCodes(const GOTextBase& text) {
    GBuffer codes;
    for (int32_t i = 0; i < text.GetSegmentCount(); ++i) {
        text.CopySegmentCodes(i, codes);
        if (!codes.IsEmpty())
            return false;
    }
    return true;
}

} // namespace findandreplace
} // namespace

GtxFindAndReplaceText::GtxFindAndReplaceText()
    : GtxFindAndReplaceText(GString(), GString(), false) {}

GtxFindAndReplaceText::GtxFindAndReplaceText(const GString& textToFind, const GString& replacement,
                                             bool caseSensitive)
    : mTextToFind(textToFind), mReplacement(replacement), mCaseSensitive(caseSensitive),
      mRemovalSet(new RemovalSet()), mFailureRecords{} {
    using namespace findandreplace;
    mStrategy.AddKinds(GOObjectKindSet(kClipTextKinds) | GOObjectKindSet(kAllContentKinds));
    SetID(kVisitorID);
    // Must follow the member initialisation, since the declared settings take their values from
    // the fields.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(kSubID);
}

// A plain copy shares the removal set with its source, so both add to and clear the same one.
// ExpandInto is where a run gets a set of its own.
GtxFindAndReplaceText::GtxFindAndReplaceText(const GtxFindAndReplaceText& other)
    : GOVDefaultChange(other), mTextToFind(other.mTextToFind), mReplacement(other.mReplacement),
      mCaseSensitive(other.mCaseSensitive), mRemovalSet(other.mRemovalSet) {
    for (int32_t i = 0; i < 3; ++i)
        mFailureRecords[i] = other.mFailureRecords[i];
}

GtxFindAndReplaceText::~GtxFindAndReplaceText() = default;

GOVisitorBase* GtxFindAndReplaceText::Clone() const {
    return new GtxFindAndReplaceText(*this);
}

void GtxFindAndReplaceText::GetName(GString& out) const {
    LookupLocalizedString(findandreplace::kNameMessage, out);
}

void GtxFindAndReplaceText::GetDescription(GString& out) const {
    LookupLocalizedString(findandreplace::kDescriptionMessage, out);
    out.ReplaceArgs(mTextToFind, mReplacement);
}

void GtxFindAndReplaceText::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    auto* replace = new GtxFindAndReplaceText(*this);
    // Without a new set, two expansions of the same visitor would mix their emptied texts.
    replace->mRemovalSet = GSharedObject<RemovalSet>(new RemovalSet());
    runList.Append(replace);
    // The selection captures this shared reference by value, so the set stays alive for as long as
    // the selection does, independent of the replacing visitor.
    const GSharedObject<RemovalSet> removals = replace->mRemovalSet;
    runList.Append(new GOVSelectObjects(
        [removals](const GOObject& object) { return removals->Contains(&object); }));
    // The order matters: the removal works on the selection made just before it, and the last
    // entry takes that selection off again so that later entries do not see it.
    runList.Append(new GOVDefaultRemove());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GtxFindAndReplaceText::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    // The set is emptied, not exchanged, because the selection in the run list holds on to this
    // very object.
    mRemovalSet->Clear();
}

void GtxFindAndReplaceText::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kTextToFindTag, mTextToFind);
    record.WriteText(kReplacementTag, mReplacement);
    record.WriteBool(kCaseSensitiveTag, mCaseSensitive);
}

bool GtxFindAndReplaceText::ReadSettings(const GOTaggedRecord& record) {
    // Resetting first keeps values of an earlier configuration from surviving into this one.
    mTextToFind = GString();
    mReplacement = GString();
    mCaseSensitive = false;
    record.ReadText(kTextToFindTag, mTextToFind);
    record.ReadText(kReplacementTag, mReplacement);
    record.ReadBool(kCaseSensitiveTag, mCaseSensitive);
    // Fields and published settings hold the same three values; LoadSettings copies from the
    // settings back to the fields, so stale settings would undo what was just read.
    PublishValues();
    return true;
}

void GtxFindAndReplaceText::PublishDefaults() {
    using namespace findandreplace;
    DeclareSetting(kTextToFindKey, SettingValue<GString>(mTextToFind));
    DeclareSetting(kReplacementKey, SettingValue<GString>(mReplacement));
    DeclareSetting(kCaseSensitiveKey, SettingValue<bool>(mCaseSensitive));
}

void GtxFindAndReplaceText::PublishValues() {
    using namespace findandreplace;
    SetSetting(kTextToFindKey, SettingValue<GString>(mTextToFind));
    SetSetting(kReplacementKey, SettingValue<GString>(mReplacement));
    SetSetting(kCaseSensitiveKey, SettingValue<bool>(mCaseSensitive));
}

void GtxFindAndReplaceText::LoadSettings() {
    using namespace findandreplace;
    // A null result leaves the field as it was, here and for the two settings below.
    if (const GString* value = GetValueAs<GString>(GetSetting(kTextToFindKey).Get()))
        mTextToFind = *value;
    if (const GString* value = GetValueAs<GString>(GetSetting(kReplacementKey).Get()))
        mReplacement = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCaseSensitiveKey).Get()))
        mCaseSensitive = *value;
}

void GtxFindAndReplaceText::ConfigurationCreated() {
    using namespace findandreplace;
    const GName replacementKey(kReplacementReportKey);
    SetMessage(kReplacedMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (HasRecordConfiguration() && IsRecordEnabled(own))
        AddReportStringValue(own, replacementKey, mReplacement);
    for (int32_t i = 0; i < 3; ++i) {
        GrRecordConfiguration* record =
            CreateRecordConfiguration(GetReportMode(), kAnticipatedFailureCategory);
        SetRecordMessage(record, kFailureMessages[i]);
        mFailureRecords[i] = record;
        // The first two failure records carry the replacement text as a value; the third has its
        // message without it.
        if (i < 2 && IsRecordEnabled(record))
            AddReportStringValue(record, replacementKey, mReplacement);
    }
}

// States count from 1 and the array from 0, so state 2 gives mFailureRecords[1]. A state outside 1
// to 3 has no failure record and gives null.
GrRecordConfiguration* GtxFindAndReplaceText::GetFailureRecord(int32_t state) const {
    return state >= 1 && state <= 3 ? mFailureRecords[state - 1] : nullptr;
}

// Uses the box noted before the replacement, as an emptied text no longer shows where it stood. An
// object without a noted box gets a default-constructed one.
GrObjectIDPtr GtxFindAndReplaceText::RemovedObjectID() {
    GRectBase<double> box;
    if (const GRectBase<double>* old = mOldBounds.Find(GOContextStack::CurrentObject()))
        box = *old;
    return GrObjectIDPtr(new GrRemovedContentObjectID(box));
}

void GtxFindAndReplaceText::VisitPage(GOPage* page) {
    mTextState.RemoveAll();
    mOldBounds.RemoveAll();
    // The select and remove behind this entry took the previous page's emptied texts; their
    // addresses may come back as other objects of this page.
    mRemovalSet->Clear();
    if (page) {
        // A GException raised while replacing is handed to the handler and the page visit goes on;
        // states already recorded are still dealt with in ChangeTextBase.
        try {
            ReplaceOnPage(*page);
        } catch (const GException&) {
            GetExceptionHandler().HandleException();
        }
    }
    GOVDefaultChange::VisitPage(page);
}

void GtxFindAndReplaceText::ReplaceOnPage(GOPage& page) {
    // Search and replacement are both compared and inserted as UTF-16 units, so hit positions and
    // the length n count units. An empty search text ends the work before anything is gathered.
    const std::u16string search = findandreplace::UnitsOf(mTextToFind);
    if (search.empty())
        return;
    const std::u16string replacement = findandreplace::UnitsOf(mReplacement);
    GtxTextInfoReport report(0);
    GtxGatherTextItemsVisitor gather(1, &report);
    page.Process(gather);
    GtxTextLineBuilder builder(&report, 0);
    builder.Run();
    GtxTextLineBuilder::RecordTable records;
    builder.ExtractRecords(records);
    // The boxes of all lines are noted before the first edit, because a replacement changes the
    // quadrilaterals they are computed from. Items without a text object have nothing to note.
    for (int32_t r = 0; r < records.GetCount(); ++r) {
        GtxTextLineRecord& record = *records[r];
        for (int32_t i = 0; i < record.mItems.GetCount(); ++i) {
            GtxTextRecordItem& item = record.mItems[i];
            if (item.mText)
                mOldBounds.Set(item.mText->GetObject(),
                               findandreplace::PageBox(*item.mText, item.mMatrix));
        }
    }
    const int32_t n = int32_t(search.size());
    for (int32_t r = 0; r < records.GetCount(); ++r) {
        GtxLineText line(records[r]->mItems, mTextState);
        line.Build();
        const std::vector<int32_t> hits = line.FindAll(search, mCaseSensitive);
        // Hits are replaced from the last to the first so that earlier positions stay valid. With
        // hits at 2 and 10 and a replacement two units longer, starting at 2 would push the second
        // hit to 12.
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
            line.ReplaceAt(*hit, n, replacement);
    }
}

// The removal set is deliberately not cleared here: the selection entry still has to find this
// page's emptied texts in it.
void GtxFindAndReplaceText::LeavePage(GOPage* page) {
    mTextState.RemoveAll();
    mOldBounds.RemoveAll();
    GOVDefaultChange::LeavePage(page);
}

int32_t GtxFindAndReplaceText::ChangeTextBase(GOTextBase* textBase) {
    using namespace findandreplace;
    // Texts no replacement touched have no state and are left without a report entry.
    const int32_t* state = textBase ? mTextState.Find(textBase) : nullptr;
    if (!state)
        return 0;
    GOObject* object = textBase->GetObject();
    if (*state == GtxLineText::kChanged) {
        // An emptied text is only marked, and 0 is returned since its removal is left to the later
        // entries. It is reported here just when the replacement is empty; the custom object ID is
        // switched on around that one instance and off again so that later instances are not
        // affected.
        if (HasNoCodes(*textBase)) {
            mRemovalSet->Add(object);
            if (mReplacement.IsEmpty()) {
                SetCustomObjectID(true);
                AddOwnInstance();
                SetCustomObjectID(false);
            }
            return 0;
        }
        AddOwnInstance();
        GRectBase<double> before;
        if (const GRectBase<double>* old = mOldBounds.Find(object))
            before = *old;
        // The old box comes from the notes and the new one from the text as it now is, so the
        // notice covers both the area left and the area taken.
        GRectBase<double> after;
        textBase->GetBoundingRect(after, 2);
        if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
            notifier->Notify(before, after);
        GOVChangeLoggerNull::Instance()->LogChangedArea(*this, before, after);
        return kChanged;
    }
    // Any other state is looked up as a failure. It yields at most a report entry, and 0 is
    // returned because it does not count as a change.
    GrRecordConfiguration* record = GetFailureRecord(*state);
    if (record && IsRecordEnabled(record)) {
        AddInstance(record);
        const GName fontNameKey(kFontNameReportKey);
        GString name;
        GOFontResource* font = textBase->GetFontResource();
        // The font name is fetched only if the report asks for it and the text has a font.
        if (IsKeyEnabled(record, fontNameKey) && font) {
            font->GetFontName(name, false);
            AddValue(record, fontNameKey, GrValueRef(new GrValueString(name)));
        }
    }
    return 0;
}

// Registers an instance with empty texts, which finds nothing until its settings are filled.
void CreateFindAndReplaceText(GOVisitorRegistration&) {
    Register(new GtxFindAndReplaceText());
}
