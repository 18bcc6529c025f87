/*
 * Takes stock of the distinct colour spaces that painted objects use and of pages they were met
 * on. The shading, image, text and path hooks pass their spaces to Inventory, which adds unknown
 * ones, follows their base spaces and logs a record for the object that brought in something new.
 * At the end of the document one further record per space gives its page range. The table of
 * spaces holds indices into the list of page ranges, so the two must grow together.
 * ConfigurationCreated has to run before logging, as it creates the three record configurations.
 */
#include "visitors/document/GOVInformColors.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/ColorConversionWarnings.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace informcolors {

const int32_t kGOVInformColorsNameMessage = 400205;
const int32_t kObjectMessage = 4309907;
const int32_t kPageRangeMessage = 4309917;
const int32_t kFailureMessage = 4309914;
const int32_t kNothingFoundMessage = 4309871;
const int32_t kGOVInformColorsVersion = 1;
const int32_t kCategory = 5;
const int32_t kPageRangeCategory = 17;
const int32_t kFailureCategory = 15;
const int32_t kGOVInformColorsSoftMaskContentKind = 10;
const int32_t kHashDepth = 100;

// The process-wide tolerance and relative flag set to exact comparison for the scope's
// lifetime, and put back on every way out.
class ExactColorSpaceComparison {
public:
    // The old values are saved by the initialisers, before the body overwrites them. Nested scopes
    // therefore unwind correctly, the inner one restoring the exact settings and the outer one the
    // original settings.
    ExactColorSpaceComparison()
        : mTolerance(GComparisonTolerance::GetTolerance()),
          mRelative(GComparisonTolerance::GetRelative()) {
        GComparisonTolerance::SetTolerance(0);
        GComparisonTolerance::SetRelative(false);
    }
    ~ExactColorSpaceComparison() {
        GComparisonTolerance::SetTolerance(mTolerance);
        GComparisonTolerance::SetRelative(mRelative);
    }
    // A copy would write the saved settings back a second time, at the end of its own lifetime.
    ExactColorSpaceComparison(const ExactColorSpaceComparison&) = delete;
    ExactColorSpaceComparison& operator=(const ExactColorSpaceComparison&) = delete;

private:
    double mTolerance;
    bool mRelative;
};

// Returns a newly allocated value that the caller must hand on, either to a reference or to a
// value table.
GrValue* ColorSpaceValue(GOColorSpaceResource* space) {
    auto* value = new GrValueColorSpace();
    value->SetColorSpace(space);
    return value;
}

} // namespace informcolors
} // namespace

// The same resource is equal without further work, and this also covers two null keys. One null
// against a space is unequal, which keeps the dereference below from seeing null.
bool GOVInformColors::SpaceKey::operator==(const SpaceKey& other) const {
    if (mSpace == other.mSpace)
        return true;
    if (mSpace.IsNull() || other.mSpace.IsNull())
        return false;
    // Under a looser tolerance, two spaces with slightly different numbers could count as one, and
    // the second would be missing from the inventory.
    const informcolors::ExactColorSpaceComparison exact;
    return mSpace->IsEquivalent(*other.mSpace);
}

GOVInformColors::GOVInformColors()
    : mObject(nullptr), mPageRange(nullptr), mFailure(nullptr), mInFinalReport(false), mSerial(0),
      mHashing(informcolors::kHashDepth) {
    // The order matters: adding all contents after the removal could bring the removed kind back.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(informcolors::kGOVInformColorsSoftMaskContentKind));
    SetID(kVisitorID);
}

// The copy takes over the inventory found so far, both tables together so that the indices still
// fit. The record pointers start as null, since they belong to the source's configuration and are
// set by ConfigurationCreated.
GOVInformColors::GOVInformColors(const GOVInformColors& other)
    : GOVInformLogWhenRun(other), mObject(nullptr), mPageRange(nullptr), mFailure(nullptr),
      mInFinalReport(false), mSerial(0), mHashing(other.mHashing), mSpaces(other.mSpaces),
      mPages(other.mPages) {}

GOVInformColors::~GOVInformColors() = default;

GOVisitorBase* GOVInformColors::Clone() const {
    return new GOVInformColors(*this);
}

int32_t GOVInformColors::GetVersion() const {
    return informcolors::kGOVInformColorsVersion;
}

void GOVInformColors::GetName(GString& out) const {
    LookupLocalizedString(informcolors::kGOVInformColorsNameMessage, out);
}

void GOVInformColors::GetDescription(GString& out) const {
    GetName(out);
}

void GOVInformColors::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformColors::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Fills two parallel lists: pages[i] belongs to spaces[i]. The order is that of the table and need
// not be the order of discovery. The pointers are borrowed from the table's keys, so they should
// not be used beyond the life of this visitor without a reference of their own.
void GOVInformColors::GetSpaces(std::vector<GOColorSpaceResource*>& spaces,
                                std::vector<GRange>& pages) const {
    spaces.clear();
    pages.clear();
    for (int32_t i = mSpaces.Next(0); i >= 0; i = mSpaces.Next(i + 1)) {
        spaces.push_back(mSpaces.KeyAt(i).mSpace.Get());
        pages.push_back(mPages.at(size_t(mSpaces.ValueAt(i))));
    }
}

// A GException raised for one object is passed to the exception handler here, as in the other
// object hooks; exceptions of other types travel on to the caller.
void GOVInformColors::InformShading(GOShading* shading) {
    try {
        Inventory(shading->GetColorSpace(), nullptr);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

void GOVInformColors::InformImageInterface(GOImageInterface* image) {
    try {
        // A stencil mask answers the space of the colour it is painted with.
        Inventory(image->GetColorSpace(), nullptr);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

void GOVInformColors::InformText(GOText* text) {
    try {
        const bool filled = text->IsTextFilled();
        const bool stroked = text->IsTextStroked();
        // A colour that is set but not painted with does not count. Text that is only stroked
        // passes null and its stroke space, and Inventory skips the null.
        Inventory(filled ? text->GetFillColor().GetColorSpace() : nullptr,
                  stroked ? text->GetStrokeColor().GetColorSpace() : nullptr);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

void GOVInformColors::InformPath(GOPath* path) {
    try {
        const bool filled = path->IsFilled();
        const bool stroked = path->IsStroked();
        Inventory(filled ? path->GetFillColor().GetColorSpace() : nullptr,
                  stroked ? path->GetStrokeColor().GetColorSpace() : nullptr);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

// Only the first meeting with a space produces a record. An object whose spaces are all known just
// has its page noted by AddSpace and leaves at the empty test.
void GOVInformColors::Inventory(GOColorSpaceResource* first, GOColorSpaceResource* second) {
    static const GName kColorSpace("ColorSpace");
    std::vector<GOColorSpaceResource*> added;
    for (GOColorSpaceResource* space : {first, second}) {
        // When fill and stroke use the same new space, the second round finds it already known, so
        // it is listed once.
        if (space && AddSpace(space, added)) {
            MarkLogged();
            FollowChain(space, added);
        }
    }
    if (added.empty())
        return;
    if (IsRecordEnabled(mObject)) {
        AddInstance(mObject);
        if (IsKeyEnabled(mObject, kColorSpace)) {
            // One new space is logged as a plain value, several as a table. A path filled with a
            // new Indexed space over a new ICCBased one takes the table branch, with the Indexed
            // space first and its base second.
            if (added.size() == 1) {
                AddValue(mObject, kColorSpace, GrValueRef(informcolors::ColorSpaceValue(added[0])));
            } else {
                auto* table = new GrValueTable();
                const GrValueRef held(table);
                for (GOColorSpaceResource* space : added)
                    table->Append(informcolors::ColorSpaceValue(space));
                AddValue(mObject, kColorSpace, held);
            }
        }
    }
    AddObjectInfo(mObject);
}

// Page numbers count from 1, so index 0 gives 1. The result 0 means that no page is on the context
// stack, and AddSpace then notes no page.
int32_t GOVInformColors::CurrentPageNumber() const {
    const GOPage* page = GOContextStack::TopPage();
    return page ? page->GetPageIndex() + 1 : 0;
}

// Returns true only for a space not known before, which is also appended to added. A space met on
// page 2 and later on page 5 returns true and then false, the second call merely adding 5 to its
// range. The key holds a shared reference to the space, because EndOfDocument still needs it.
bool GOVInformColors::AddSpace(GOColorSpaceResource* space,
                               std::vector<GOColorSpaceResource*>& added) {
    const SpaceKey key{GSharedObject<GOColorSpaceResource>(space),
                       mHashing.Hash(space->GetPDFObject())};
    const int32_t page = CurrentPageNumber();
    if (int32_t* index = mSpaces.Find(key)) {
        if (page > 0)
            mPages.at(size_t(*index)).Add(page);
        return false;
    }
    GRange pages;
    if (page > 0)
        pages.Add(page);
    // The range goes in first because its position becomes the table value: the third space gets
    // index 2.
    mPages.push_back(pages);
    mSpaces.Set(key, int32_t(mPages.size() - 1));
    added.push_back(space);
    return true;
}

// The space passed in must already have been added by the caller; only its bases are added here.
// For an Indexed space over an ICCBased one, the first round adds the base and the second checks
// its profile and ends.
void GOVInformColors::FollowChain(GOColorSpaceResource* space,
                                  std::vector<GOColorSpaceResource*>& added) {
    // Each step adds a space not known before, so the walk ends with the distinct spaces of
    // the document; a base that loops back to a known space stops it.
    while (space) {
        switch (space->GetType()) {
        case GOColorSpaceResource::kIndexed:
        case GOColorSpaceResource::kUncoloredTilingPattern:
        case GOColorSpaceResource::kShadingPattern: {
            GOColorSpaceResource* base = space->GetBaseSpace();
            // A known base ends the walk, as its own chain was followed when it was first added.
            if (!base || !AddSpace(base, added))
                return;
            MarkLogged();
            space = base;
            break;
        }
        case GOColorSpaceResource::kICCBased: {
            GString description;
            // Known spaces do not get this far, so an unusable profile is reported when its space
            // is first met and not again for every object using it.
            if (!GetICCSpaceDescription(*space, description))
                ReportUnusableProfile();
            return;
        }
        default:
            return;
        }
    }
}

void GOVInformColors::ReportUnusableProfile() {
    static const GName kColorErrorMessage("ColorErrorMessage");
    // Preset to the invalid profile warning, so that there is a message to log should GetLast have
    // nothing to store.
    ColorConversionWarning last{ColorConversionWarnings::kInvalidICCProfile, 0};
    ColorConversionWarnings::Instance().GetLast(last);
    if (IsRecordEnabled(mFailure)) {
        AddInstance(mFailure);
        if (IsKeyEnabled(mFailure, kColorErrorMessage))
            AddValue(mFailure, kColorErrorMessage,
                     GrValueRef(new GrValueStringID(last.mMessageId)));
    }
    AddObjectInfo(mFailure);
}

// Writes one page range record per space. While the flag is set, CurrentObjectID adds the serial
// number to the identifier; all these records come from the same place in the walk and could not
// be told apart without it.
void GOVInformColors::EndOfDocument(GODocument*) {
    static const GName kColorSpace("ColorSpace");
    static const GName kColorSpacePageRange("ColorSpacePageRange");
    const bool wasInFinalReport = mInFinalReport;
    mInFinalReport = true;
    mSerial = 0;
    try {
        for (int32_t i = mSpaces.Next(0); i >= 0; i = mSpaces.Next(i + 1)) {
            if (IsRecordEnabled(mPageRange)) {
                AddInstance(mPageRange);
                if (IsKeyEnabled(mPageRange, kColorSpace))
                    AddValue(
                        mPageRange, kColorSpace,
                        GrValueRef(informcolors::ColorSpaceValue(mSpaces.KeyAt(i).mSpace.Get())));
            }
            GString text;
            // The table value leads to the range of the same space. A space met only outside pages
            // has an empty range.
            mPages.at(size_t(mSpaces.ValueAt(i))).ToText(text, 0, GString(","), GString("-"));
            LogString(mPageRange, kColorSpacePageRange, text);
            AddObjectInfo(mPageRange);
            // Raised only after the record is complete, so that everything logged for one space
            // shares a serial number: 0 for the first, 1 for the second.
            ++mSerial;
        }
    } catch (...) {
        // The flag must go back on this path too, or later records would get serial numbers meant
        // for the final report. The exception is passed on and not given to the handler.
        mInFinalReport = wasInFinalReport;
        throw;
    }
    mInFinalReport = wasInFinalReport;
}

int32_t GOVInformColors::NothingFoundMessageID() const {
    return informcolors::kNothingFoundMessage;
}

bool GOVInformColors::CanReportFailure() const {
    return true;
}

// The three records differ in category and message, and the failure record takes its level from
// the report mode instead of the severity. A message is set only where a configuration was
// actually created.
void GOVInformColors::ConfigurationCreated() {
    using namespace informcolors;
    mObject = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mObject)
        SetRecordMessage(mObject, kObjectMessage);
    mPageRange = CreateRecordConfiguration(GetSeverity(), kPageRangeCategory);
    if (mPageRange)
        SetRecordMessage(mPageRange, kPageRangeMessage);
    mFailure = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    if (mFailure)
        SetRecordMessage(mFailure, kFailureMessage);
}

GrObjectIDPtr GOVInformColors::CurrentObjectID() {
    GrObjectIDPtr id = GOVInformLogWhenRun::CurrentObjectID();
    if (!mInFinalReport)
        return id;
    // Wraps the inherited identifier instead of replacing it, so the record still refers to the
    // same object.
    return GrObjectIDPtr(new GrUniqueObjectID(id, mSerial));
}

int32_t GOVInformColors::GetCategory() const {
    return informcolors::kCategory;
}

void CreateInformColors(GOVisitorRegistration&) {
    Register(new GOVInformColors());
}
