/*
 * Turns what a visitor finds in a document into values stored in the report database.
 * PrepareRecordConfiguration makes the visitor's own configuration, and the logging methods then
 * take one of two paths. Values of a single finding go through AddValue, FindRecord and
 * AddToRecord into the record of the current page, document or database. Constants go through
 * SetRecordConstant, SetRectConstant or LogNumberWithUnit into the configuration itself. What a
 * finding is about is read from the global GOContextStack at the moment of the call, so values
 * must be logged while the object concerned is still current.
 */
#include "report/database/GrDefaultLogging.h"

#include "core/localization/GStringTable.h"
#include "core/platform/GSystemFunctions.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrAnnotationID.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrContentObjectID.h"
#include "report/values/GrDocumentID.h"
#include "report/values/GrPageID.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueInkCoverage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueObjectInfo.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueWithUnit.h"

#include <limits>

namespace {

// The position is the category number that GetReportCategoryName takes, so 3 gives "Check". A name
// put in the middle shifts the number of those after it. Raising kReportCategoryCount without
// adding a name still compiles and leaves a null pointer at the end of the table.
const char* const kCategoryNames[kReportCategoryCount] = {
    "None",
    "Custom",
    "Fix",
    "Check",
    "FontInfo",
    "ColorInfo",
    "InkInfo",
    "ImageInfo",
    "OPIInfo",
    "ColourRetouchInfo",
    "GeneralDocInfo",
    "EngineFlavorInfo",
    "PageBoxInfo",
    "OutputIntentInfo",
    "Failure",
    "AnticipatedFailure",
    "SignOff",
    "ColorPageRanges",
    "LayerInfo",
    "PageColorType",
};

// AddInstance and AddOwnInstance add a value under this key to mark one occurrence. The number
// stored with it is 0 each time and carries no information.
const GName kInstances("Instances");
const GName kObjectInfo("ObjectInfo");
const GName kCategory("Category");
const GName kActionID("ActionID");

// The kinds whose objects have a box of their own, in the order a report asks them; elements
// are the objects with a geometric box.
const GOObjectKindSet kElementKinds(18);
const GOObjectKindSet kClippingKinds(47);
const GOObjectKindSet kSubPathKinds(17);
// Boxes are reported in the coordinates of the page content, those of annotation rectangles and
// page boxes.
constexpr int32_t kReportBoxSpace = 1;

// A configuration whose warning level equals this value is treated as switched off by
// IsRecordEnabled, except while messages are being collected.
constexpr int32_t kIgnoreLevel = 1;

// A box with an edge at infinity (an unbounded shading) cannot be shown or compared.
bool HasInfiniteEdge(const GRectBase<double>& box) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Only edges that are infinite in the outward direction count. A box from 0 to plus infinity
    // in x is caught by mX1, while an edge that is not a number compares false and passes as
    // finite.
    return box.mX0 == -kInfinity || box.mX1 == kInfinity || box.mY0 == -kInfinity ||
           box.mY1 == kInfinity;
}

// The annotation is dereferenced without a test, so callers check the result of TopAnnotation
// first.
GRectBase<double> AnnotationRect(GOAnnotation* annotation) {
    GRectBase<double> rect;
    annotation->GetRect(rect);
    return rect;
}

// A damaged page without a media box gives the empty box: a finding must not fail for it.
GRectBase<double> MediaBoxOf(const GOPage& page) {
    try {
        return page.GetBox(GOPage::kMediaBox, false, 0);
    } catch (const GException&) {
        return GRectBase<double>();
    }
}

GrObjectIDPtr Unique(GrObjectIDPtr inner, int32_t serial) {
    return GrObjectIDPtr(new GrUniqueObjectID(inner, serial));
}

} // namespace

// Replaces whatever out referred to and returns that same reference, not a second one, so the
// result is valid only as long as the caller's variable.
GrValueRef& MakeLengthValue(GrValueRef& out, double value) {
    // The value with unit holds the number's only reference.
    out = new GrValueWithUnit(new GrValueNumber(value));
    return out;
}

// The returned reference stays valid for the rest of the program, since both the table and the
// fallback are static. An index of -1 or kReportCategoryCount gives a default-constructed buffer,
// which is not the same as the name "None" at index 0.
const GBuffer& GetReportCategoryName(int32_t index) {
    // Borrowed literals: building the table allocates nothing and it is never freed.
    static const GBuffer* const kNames = [] {
        // The lambda runs once, on the first call, because it initialises a static. Later calls
        // only index the finished array.
        static GBuffer names[kReportCategoryCount];
        for (int32_t i = 0; i < kReportCategoryCount; ++i)
            names[i].AssignLiteral(kCategoryNames[i]);
        return names;
    }();
    static const GBuffer kNone;
    if (index < 0 || index >= kReportCategoryCount)
        return kNone;
    return kNames[index];
}

// A new visitor has severity kDoNotLog, so IsRecordEnabled refuses its records until a severity is
// set. The report mode is not kFailureNotLogged, though, so PrepareRecordConfiguration still
// creates a configuration for it.
GrDefaultLogging::GrDefaultLogging()
    : mSeverity(kDoNotLog), mReportMode(kFailureNonCritical), mRecordConfiguration(nullptr),
      mLastCurrentObject(nullptr), mObjectSerial(0), mAllowSignOff(false), mCustomObjectID(false),
      mUniqueObjectID(false), mUniqueRemovedID(false), mFixedSerial(0), mCustomMessages(nullptr),
      mCollectAll(false) {}

// The copy refers to the same configuration as the original, so constants set through one are seen
// through the other. The custom message table is duplicated instead, because both destructors
// delete their own. Collection mode is not inherited: a copy made between BeginMessageCollection
// and EndMessageCollection follows its severity like an ordinary visitor.
GrDefaultLogging::GrDefaultLogging(const GrDefaultLogging& other)
    : mSeverity(other.mSeverity), mReportMode(other.mReportMode),
      mRecordConfiguration(other.mRecordConfiguration),
      mLastCurrentObject(other.mLastCurrentObject), mObjectSerial(other.mObjectSerial),
      mAllowSignOff(other.mAllowSignOff), mCustomObjectID(other.mCustomObjectID),
      mUniqueObjectID(other.mUniqueObjectID), mUniqueRemovedID(other.mUniqueRemovedID),
      mFixedSerial(other.mFixedSerial),
      mCustomMessages(other.mCustomMessages ? new GRDBCustomMessageTable(*other.mCustomMessages)
                                            : nullptr),
      mCollectAll(false) {}

GrDefaultLogging::~GrDefaultLogging() {
    // Only the message table is owned. The configuration came from the database's pool and is left
    // alone.
    delete mCustomMessages;
}

int32_t GrDefaultLogging::GetSeverity() const {
    return mSeverity;
}

// Affects later gating and configurations created later. A configuration that already exists keeps
// the severity it was created with.
void GrDefaultLogging::SetSeverity(int32_t severity) {
    if (mSeverity != severity)
        mSeverity = severity;
}

void GrDefaultLogging::SetReportMode(int32_t mode) {
    mReportMode = mode;
}

int32_t GrDefaultLogging::GetReportMode() const {
    return mReportMode;
}

void GrDefaultLogging::SetAllowSignOff(bool allow) {
    if (mAllowSignOff != allow)
        mAllowSignOff = allow;
}

bool GrDefaultLogging::IsSignOffAllowed() const {
    return mAllowSignOff;
}

bool GrDefaultLogging::CanReportFailure() const {
    return false;
}

// With this answer ChooseReportedObject never refuses an object, so findings inside patterns and
// glyphs are reported for unselected objects too.
bool GrDefaultLogging::ReportsOnlySelected() const {
    return false;
}

// Switching on raises kDoNotLog to kWarning and leaves any other severity as it is. The old
// severity is not remembered: a visitor switched off and on again comes back with kWarning,
// whatever it had before.
void GrDefaultLogging::SetSeverityFlags(bool on) {
    if (!on)
        SetSeverity(kDoNotLog);
    else if (GetSeverity() == kDoNotLog)
        SetSeverity(kWarning);
    // Sign-off is withdrawn in both directions, so a caller that wants it must call
    // SetAllowSignOff after this method.
    SetAllowSignOff(false);
}

void GrDefaultLogging::SetCustomObjectID(bool on) {
    mCustomObjectID = on;
}

// From here on CurrentObjectID wraps the ids it returns with mFixedSerial. One number serves all
// findings until the next call fetches another.
void GrDefaultLogging::UseUniqueObjectID() {
    mUniqueObjectID = true;
    NextSerialNumber(mFixedSerial);
}

void GrDefaultLogging::UseUniqueRemovedID() {
    mUniqueRemovedID = true;
    // mFixedSerial is shared with UseUniqueObjectID, so calling either method changes the number
    // that both kinds of id use from then on.
    NextSerialNumber(mFixedSerial);
}

// Clears the flag only. mFixedSerial keeps its number, which RemovedObjectID goes on using if
// mUniqueRemovedID is set.
void GrDefaultLogging::ClearUniqueObjectID() {
    mUniqueObjectID = false;
}

// Once the table exists, SetRecordMessage sends messages through it instead of setting the ID on
// the context. Repeated calls keep the existing table and its texts.
void GrDefaultLogging::EnsureCustomMessages() {
    if (!mCustomMessages)
        mCustomMessages = new GRDBCustomMessageTable;
}

// Asks for custom text, not just for a table: after EnsureCustomMessages alone the table exists,
// but this follows whatever HasCustomText says of it.
bool GrDefaultLogging::HasCustomMessages() const {
    return mCustomMessages && mCustomMessages->HasCustomText();
}

void GrDefaultLogging::BeginMessageCollection() {
    // The table has to exist before collecting starts, because SetRecordMessage and
    // SetRecordConstant collect only into an existing one.
    EnsureCustomMessages();
    mCollectAll = true;
}

void GrDefaultLogging::EndMessageCollection() {
    // Forgetting the configuration lets the next PrepareRecordConfiguration create a fresh one.
    // The message table is kept, so that later messages are applied from it.
    mRecordConfiguration = nullptr;
    mCollectAll = false;
}

// Must run before the methods that use the visitor's own configuration, which otherwise quietly do
// nothing. It gives up only if both logging and failure reporting are off and nothing is being
// collected.
void GrDefaultLogging::PrepareRecordConfiguration() {
    if (!mCollectAll && GetSeverity() == kDoNotLog && GetReportMode() == kFailureNotLogged)
        return;
    // An existing configuration is kept, so calling this again is harmless, but a severity or
    // category changed in between does not reach it. Without a current database nothing is created
    // and a later call can try again.
    if (!GrReportDatabase::Current() || mRecordConfiguration)
        return;
    mRecordConfiguration = CreateRecordConfiguration(GetSeverity(), GetCategory());
    ConfigurationCreated();
}

void GrDefaultLogging::ReservedHook() {}

// Call after PrepareRecordConfiguration: while the configuration is still null the message is
// dropped without notice.
void GrDefaultLogging::SetMessage(int32_t messageId) {
    SetRecordMessage(mRecordConfiguration, messageId);
}

void GrDefaultLogging::ConfigurationCreated() {}

// The gate for most logging methods. It also accepts the null configuration that
// CreateRecordConfiguration returns without a database, so callers can pass that on unchecked.
bool GrDefaultLogging::IsRecordEnabled(const GrRecordConfiguration* configuration) const {
    if (!configuration)
        return false;
    // Collecting every message must see every record, whatever severity (and hence warning
    // level) the visitor was given.
    if (mCollectAll)
        return true;
    // This is the visitor's severity, not the configuration's. A configuration created with a
    // higher one is still silent while the visitor is at kDoNotLog.
    if (GetSeverity() == kDoNotLog)
        return false;
    const GrWarningLevel* level = configuration->GetWarningLevel();
    // A configuration without a warning level counts as enabled.
    return !level || level->GetLevel() != kIgnoreLevel;
}

// Checked before a value is built, so that keys the context does not use cost nothing. Collecting
// messages lifts the severity and level tests but not this one: a key must still be used by the
// context.
bool GrDefaultLogging::IsKeyEnabled(const GrRecordConfiguration* configuration,
                                    const GName& key) const {
    if (!IsRecordEnabled(configuration))
        return false;
    const GrRecordContext* context = configuration->GetContext();
    return context && context->IsKeyUsed(key);
}

void GrDefaultLogging::AddInstance(GrRecordConfiguration* configuration) {
    if (IsRecordEnabled(configuration))
        AddValue(configuration, kInstances, GrValueRef(new GrValueNumber(0)));
}

void GrDefaultLogging::AddOwnInstance() {
    if (HasRecordConfiguration())
        AddValue(mRecordConfiguration, kInstances, GrValueRef(new GrValueNumber(0)));
}

void GrDefaultLogging::LogInstanceNumberWithUnit(GrRecordConfiguration* configuration,
                                                 const GName& key, double number) {
    if (!IsRecordEnabled(configuration))
        return;
    // The instance comes first and does not depend on the key. If the context does not use the
    // key, the finding is still counted and just the number is left out. The other methods that
    // add an instance follow the same order.
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueWithUnit(new GrValueNumber(number))));
}

void GrDefaultLogging::AddOwnObjectInfo() {
    if (HasRecordConfiguration())
        AddObjectInfo(mRecordConfiguration);
}

// Tests less than IsRecordEnabled, since the warning level is not looked at. Methods that must
// respect the level call IsRecordEnabled or IsKeyEnabled as well.
bool GrDefaultLogging::HasRecordConfiguration() const {
    return (mCollectAll || GetSeverity() != kDoNotLog) && mRecordConfiguration;
}

// Returns null without a current database. The severity is the caller's and may differ from the
// visitor's, whereas sign-off is taken from the visitor at this moment; a later SetAllowSignOff
// does not change the configuration.
GrRecordConfiguration* GrDefaultLogging::CreateRecordConfiguration(int32_t severity,
                                                                   int32_t category) {
    GrReportDatabase* database = GrReportDatabase::Current();
    if (!database)
        return nullptr;
    GrRecordConfiguration* configuration =
        database->GetConfigurationPool().CreateConfiguration(severity, IsSignOffAllowed());
    GrRecordConstants* constants = configuration->GetConstants();
    // The category is stored as text, so 3 becomes "Check" and a number out of range becomes the
    // empty fallback buffer.
    constants->SetValue(kCategory, new GrValueBuffer(GetReportCategoryName(category)));
    constants->SetValue(kActionID, new GrValueNumber(static_cast<double>(GetActionID())));
    return configuration;
}

// For configurations beside the visitor's own. The result is not kept in mRecordConfiguration and
// ConfigurationCreated is not called, so the caller has to hold on to the pointer and pass it to
// the logging methods.
GrRecordConfiguration* GrDefaultLogging::CreateDefaultRecordConfiguration(int32_t severity) {
    return CreateRecordConfiguration(severity, GetCategory());
}

// Takes one of three ways: without a table the ID goes straight to the context, during collection
// the table gathers the message, and otherwise the table applies its own version. A configuration
// without a context is skipped.
void GrDefaultLogging::SetRecordMessage(GrRecordConfiguration* configuration, int32_t messageId) {
    if (!configuration || !configuration->GetContext())
        return;
    GrRecordContext& context = *configuration->GetContext();
    if (!mCustomMessages)
        context.SetMessageID(messageId);
    else if (mCollectAll)
        mCustomMessages->CollectMessage(context, messageId);
    else
        mCustomMessages->ApplyMessage(context, messageId);
}

void GrDefaultLogging::SetRecordCustomText(GrRecordConfiguration* configuration,
                                           const GBuffer& language, const GString& text) {
    if (configuration && configuration->GetContext())
        configuration->GetContext()->SetCustomText(language, text);
}

bool GrDefaultLogging::GetReportBox(GOObject& object, GRectBase<double>& box) {
    // Reset first, so that a false result leaves the default box. AddToRecord, AddObjectInfo and
    // RemovedObjectID ignore the result and rely on this.
    box = GRectBase<double>();
    const GOObjectKindSet& kinds = object.GetKindSet();
    // The first kind set that matches decides. An object that matches here but is not a GOElement
    // gets no box; the clipping and sub-path branches are not tried for it.
    if (kinds.Intersects(kElementKinds)) {
        if (auto* element = dynamic_cast<GOElement*>(&object)) {
            element->GetBBox(box, kReportBoxSpace);
            return true;
        }
    } else if (kinds.Intersects(kClippingKinds)) {
        if (auto* clip = dynamic_cast<GOClippingObject*>(&object)) {
            clip->GetBBox(box, kReportBoxSpace);
            return true;
        }
    } else if (kinds.Intersects(kSubPathKinds)) {
        if (auto* subPath = dynamic_cast<GOSubPath*>(&object)) {
            subPath->GetBBox(box, kReportBoxSpace);
            return true;
        }
    }
    return false;
}

// False means that the finding must not be reported at all. True with a null object is valid and
// means that it concerns the annotation, page or document instead.
bool GrDefaultLogging::ChooseReportedObject(GOObject*& object) const {
    if (GOContextStack::GetSoftMaskCount() > 0) {
        // A soft mask is part of the object that owns it.
        object = GOContextStack::CurrentOuterObject();
        return true;
    }
    if (GOContextStack::GetNestedContentCount() < 1) {
        object = GOContextStack::CurrentObject();
        return true;
    }
    // Inside a pattern or glyph the finding is about the object painted with it, which a visitor
    // that reports only on its selection must have been asked to change.
    object = GOContextStack::CurrentOuterObject();
    // Refuses only if all three hold: there is an outer object, it is not selected, and the
    // visitor reports only on its selection. A missing outer object is accepted.
    return !(object && !object->IsSelected() && ReportsOnlySelected());
}

// Picks the narrowest place that is current: the page's slice, else the document's, else the
// database itself when no document is open. The configuration must not be null and must have a
// pool, as both are dereferenced here.
GrRecord* GrDefaultLogging::FindRecord(GrRecordConfiguration* configuration) const {
    // The database whose pool made the configuration, even while another one is current.
    GrReportDatabase* database = configuration->GetPool()->GetDatabase();
    if (!database)
        return nullptr;
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return database->GetRecords(configuration);
    GrRDBSliceDoc* docSlice = database->FindDocSlice(document->GetPDFDoc());
    // A document or page without a slice in this database has no record, and AddValue then drops
    // the value.
    if (!docSlice)
        return nullptr;
    if (GOPage* page = GOContextStack::TopPage()) {
        const GSharedObject<GrRDBSlicePage> pageSlice = docSlice->GetPageSlice(page);
        return pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
    }
    return docSlice->GetRecord(configuration);
}

// Does not test whether the record or key is enabled; callers do that first. It tolerates a null
// configuration and a missing record.
void GrDefaultLogging::AddValue(GrRecordConfiguration* configuration, const GName& key,
                                const GrValueRef& value) {
    if (!configuration)
        return;
    GrRecord* record = FindRecord(configuration);
    if (record)
        AddToRecord(*record, key, value);
}

// Every path asks for CurrentObjectID exactly once, which matters because that call can advance a
// counter. Keep it out of extra tests or log output.
void GrDefaultLogging::AddToRecord(GrRecord& record, const GName& key, const GrValueRef& value) {
    GOObject* object = nullptr;
    if (!ChooseReportedObject(object))
        return;
    if (object && object->GetKindSet().Intersects(kElementKinds)) {
        GRectBase<double> box;
        GetReportBox(*object, box);
        // An unbounded element is still recorded, only without a box.
        if (HasInfiniteEdge(box))
            record.AddValue(key, value.Get(), CurrentObjectID());
        else
            record.AddValueWithBox(key, value.Get(), CurrentObjectID(), box);
        return;
    }
    // Also reached with an object that is not an element, which is then placed by the annotation's
    // rectangle if there is one.
    if (GOAnnotation* annotation = GOContextStack::TopAnnotation())
        record.AddValueWithBox(key, value.Get(), CurrentObjectID(), AnnotationRect(annotation));
    else
        record.AddValue(key, value.Get(), CurrentObjectID());
}

void GrDefaultLogging::AddObjectInfo(GrRecordConfiguration* configuration) {
    if (!IsRecordEnabled(configuration))
        return;
    GOObject* object = nullptr;
    if (!ChooseReportedObject(object))
        return;
    GRectBase<double> box;
    // An object decides the box even if it has none: the box then stays empty, and the annotation
    // and page are not consulted. With no object, annotation or page, the empty box is stored as
    // well.
    if (object)
        GetReportBox(*object, box);
    else if (GOAnnotation* annotation = GOContextStack::TopAnnotation())
        box = AnnotationRect(annotation);
    else if (const GOPage* page = GOContextStack::TopPage())
        box = MediaBoxOf(*page);
    AddValue(configuration, kObjectInfo, GrValueRef(new GrValueObjectInfo(box)));
}

// Tells apart the objects painted within one annotation or outer object, which share the same
// inner id. The serial moves on whenever the innermost object differs from that of the last call:
// starting from 0, objects A, A, B, A give 1, 1, 2, 3. The pointer is only compared, never
// dereferenced.
GrObjectIDPtr GrDefaultLogging::InnerObjectID(GrObjectIDPtr inner, const void* innermost) {
    if (innermost != mLastCurrentObject) {
        mLastCurrentObject = innermost;
        ++mObjectSerial;
    }
    return Unique(std::move(inner), static_cast<int32_t>(mObjectSerial));
}

// The order of the cases matters. Custom ids override everything, and an annotation wins over the
// content inside its appearance. Outside nested content the id falls back from content object to
// page to document. Not a plain getter: it can advance mObjectSerial or the static counter.
GrObjectIDPtr GrDefaultLogging::CurrentObjectID() {
    GrObjectIDPtr id;
    GOObject* innermost = GOContextStack::CurrentObject();
    if (mCustomObjectID) {
        id = RemovedObjectID();
    } else if (GOAnnotation* annotation = GOContextStack::TopAnnotation()) {
        id = InnerObjectID(GrObjectIDPtr(new GrAnnotationID(annotation)), innermost);
    } else if (GOContextStack::GetNestedContentCount() < 1) {
        if (auto* object = dynamic_cast<GOContentObject*>(innermost))
            id = GrObjectIDPtr(new GrContentObjectID(object));
        else if (const GOPage* page = GOContextStack::TopPage())
            id = GrObjectIDPtr(new GrPageID(page));
        else
            id = GrObjectIDPtr(new GrDocumentID());
    } else if (auto* outer = dynamic_cast<GOContentObject*>(GOContextStack::CurrentOuterObject())) {
        id = InnerObjectID(GrObjectIDPtr(new GrContentObjectID(outer)), innermost);
    } else {
        // Unsigned, so that the count wraps instead of overflowing.
        static uint32_t sAnyObjectNumber = 0;
        // Used in nested content whose outer object is missing or is not a content object. The
        // counter is shared by all visitors and grows on each such call, so asking twice for the
        // same object gives two different numbers.
        id = GrObjectIDPtr(new GrAnyObjectID(static_cast<int32_t>(++sAnyObjectNumber)));
    }
    // Applied last, on top of whichever id was chosen, including the wrapped and the removed ones.
    if (mUniqueObjectID)
        id = Unique(std::move(id), mFixedSerial);
    return id;
}

// Describes the object by its box instead of by a pointer to it. The annotation is used only if
// there is no current object, so content within an annotation's appearance is identified by its
// own box.
GrObjectIDPtr GrDefaultLogging::RemovedObjectID() {
    GOAnnotation* annotation = GOContextStack::TopAnnotation();
    GOObject* object = GOContextStack::CurrentObject();
    if (!object && annotation) {
        const GRectBase<double> box = AnnotationRect(annotation);
        return GrObjectIDPtr(mUniqueRemovedID ? new GrRemovedAnnotationID(box, mFixedSerial)
                                              : new GrRemovedAnnotationID(box));
    }
    GRectBase<double> box;
    if (object) {
        GetReportBox(*object, box);
        // An unbounded box is replaced by the empty one, as is the case with no object at all, so
        // those ids differ only by the serial, if one is used.
        if (HasInfiniteEdge(box))
            box = GRectBase<double>();
    }
    return GrObjectIDPtr(mUniqueRemovedID ? new GrRemovedContentObjectID(box, mFixedSerial)
                                          : new GrRemovedContentObjectID(box));
}

// --- Shortcuts

void GrDefaultLogging::LogStringIDTable(GrRecordConfiguration* configuration, const GName& key,
                                        const GTable<int32_t>& messageIds) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (!IsKeyEnabled(configuration, key))
        return;
    // The table is held here while it is filled and handed over. An empty list of IDs still adds
    // an empty table under the key.
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < messageIds.GetCount(); ++i)
        table->Append(new GrValueStringID(messageIds[i]));
    AddValue(configuration, key, GrValueRef(table.Get()));
}

// Unlike LogStringIDTable this adds no instance. The table belongs to the configuration and so
// applies to all its findings instead of to the current object.
void GrDefaultLogging::AttachStringIDTable(GrRecordConfiguration* configuration, const GName& key,
                                           const GTable<int32_t>& messageIds) {
    if (!IsRecordEnabled(configuration) || !IsKeyEnabled(configuration, key))
        return;
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < messageIds.GetCount(); ++i)
        table->Append(new GrValueStringID(messageIds[i]));
    SetRecordConstant(configuration, key, table.Get());
}

void GrDefaultLogging::LogNumberInRecord(GrRecordConfiguration* configuration, const GName& key,
                                         int32_t number) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueNumber(number)));
}

void GrDefaultLogging::LogRectInRecord(GrRecordConfiguration* configuration, const GName& key,
                                       const GRectBase<double>& rect) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueWithUnit::FromRect(rect));
}

void GrDefaultLogging::LogOwnString(const GName& key, const GString& text) {
    // The first test alone would let a configuration with the ignored warning level through; the
    // second one stops it.
    if (!HasRecordConfiguration() || !IsRecordEnabled(mRecordConfiguration))
        return;
    AddInstance(mRecordConfiguration);
    if (IsKeyEnabled(mRecordConfiguration, key))
        AddValue(mRecordConfiguration, key, GrValueRef(new GrValueString(text)));
}

void GrDefaultLogging::LogLocalizedMessage(GrRecordConfiguration* configuration, const GName& key,
                                           const GException& exception) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (!IsKeyEnabled(configuration, key))
        return;
    const GLocalizedMessage message = exception.GetMessage();
    const GString text = message.GetText();
    // If the text equals the table's string for that ID, the ID alone can reproduce it. Text that
    // differs, say "Page 3" for a string with a placeholder, would lose its details that way and
    // is stored as a string. A negative ID is never looked up.
    if (message.GetID() >= 0 && GetLocalizedString(message.GetID()) == text)
        AddValue(configuration, key, GrValueRef(new GrValueStringID(message.GetID())));
    else
        AddValue(configuration, key, GrValueRef(new GrValueString(text)));
}

void GrDefaultLogging::LogOwnStringID(const GName& key, int32_t messageId) {
    if (!HasRecordConfiguration() || !IsRecordEnabled(mRecordConfiguration))
        return;
    AddInstance(mRecordConfiguration);
    if (IsKeyEnabled(mRecordConfiguration, key))
        AddValue(mRecordConfiguration, key, GrValueRef(new GrValueStringID(messageId)));
}

void GrDefaultLogging::LogString(GrRecordConfiguration* configuration, const GName& key,
                                 const GString& text) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueString(text)));
}

void GrDefaultLogging::LogStringID(GrRecordConfiguration* configuration, const GName& key,
                                   int32_t messageId) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueStringID(messageId)));
}

void GrDefaultLogging::LogOwnNumber(const GName& key, double number) {
    if (!HasRecordConfiguration() || !IsRecordEnabled(mRecordConfiguration))
        return;
    AddInstance(mRecordConfiguration);
    if (IsKeyEnabled(mRecordConfiguration, key))
        AddValue(mRecordConfiguration, key, GrValueRef(new GrValueNumber(number)));
}

void GrDefaultLogging::LogOwnInkCoverage(const GName& key, const GrValueInkCoverage& coverage) {
    if (!HasRecordConfiguration() || !IsRecordEnabled(mRecordConfiguration))
        return;
    AddInstance(mRecordConfiguration);
    if (!IsKeyEnabled(mRecordConfiguration, key))
        return;
    // The inks are copied one by one into a new value, so the record does not share the caller's
    // object. A coverage without inks is still logged, with its area and an empty list.
    GTable<GrValueInkCoverage::Ink> inks;
    for (int32_t i = 0; i < coverage.GetInkCount(); ++i)
        inks.Append(GrValueInkCoverage::Ink{coverage.GetInkName(i), coverage.GetInkLevel(i)});
    AddValue(mRecordConfiguration, key,
             GrValueRef(new GrValueInkCoverage(coverage.GetArea(), inks)));
}

void GrDefaultLogging::LogOwnColorSpace(const GName& key, GOColorSpaceResource* space) {
    if (!HasRecordConfiguration() || !IsRecordEnabled(mRecordConfiguration))
        return;
    AddInstance(mRecordConfiguration);
    if (!IsKeyEnabled(mRecordConfiguration, key))
        return;
    // The value is held from the start because the colour space is set in a separate step before
    // the record gets it. The space is passed on as given, without a test for null.
    const GSharedObject<GrValueColorSpace> value(new GrValueColorSpace);
    value->SetColorSpace(space);
    AddValue(mRecordConfiguration, key, GrValueRef(value.Get()));
}

void GrDefaultLogging::LogColorSpaceValue(GrRecordConfiguration* configuration, const GName& key,
                                          GOColorSpaceResource* space) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (!IsKeyEnabled(configuration, key))
        return;
    const GSharedObject<GrValueColorSpace> value(new GrValueColorSpace);
    value->SetColorSpace(space);
    AddValue(configuration, key, GrValueRef(value.Get()));
}

void GrDefaultLogging::LogSizeInRecord(GrRecordConfiguration* configuration, const GName& key,
                                       int32_t width, int32_t height) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueSize(width, height)));
}

void GrDefaultLogging::LogRealSizeInRecord(GrRecordConfiguration* configuration, const GName& key,
                                           double width, double height) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueSize(width, height)));
}

// Stores an explicit empty value, so that the key is present in the record instead of absent.
void GrDefaultLogging::LogEmptyInRecord(GrRecordConfiguration* configuration, const GName& key) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueEmpty));
}

void GrDefaultLogging::LogOwnStringIDNoInstance(const GName& key, int32_t messageId) {
    if (HasRecordConfiguration())
        LogStringIDInRecord(mRecordConfiguration, key, messageId);
}

// Sets a constant of the configuration and adds neither an instance nor a value to any record, so
// it can be called when no object is current.
void GrDefaultLogging::LogStringIDInRecord(GrRecordConfiguration* configuration, const GName& key,
                                           int32_t messageId) {
    if (IsKeyEnabled(configuration, key))
        SetRecordConstant(configuration, key, new GrValueStringID(messageId));
}

void GrDefaultLogging::AddReportStringValue(GrRecordConfiguration* configuration, const GName& key,
                                            const GString& text) {
    if (IsKeyEnabled(configuration, key))
        SetRecordConstant(configuration, key, new GrValueString(text));
}

void GrDefaultLogging::AddReportBufferValue(const GName& key, const GBuffer& bytes) {
    if (HasRecordConfiguration() && IsRecordEnabled(mRecordConfiguration) &&
        IsKeyEnabled(mRecordConfiguration, key))
        SetRecordConstant(mRecordConfiguration, key, new GrValueBuffer(bytes));
}

void GrDefaultLogging::LogOwnBuffer(const GName& key, const GBuffer& bytes) {
    if (HasRecordConfiguration())
        LogBuffer(mRecordConfiguration, key, bytes);
}

void GrDefaultLogging::LogBuffer(GrRecordConfiguration* configuration, const GName& key,
                                 const GBuffer& bytes) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueBuffer(bytes)));
}

// Needs the visitor's own configuration. The warning level is respected through IsKeyEnabled,
// which starts with IsRecordEnabled.
void GrDefaultLogging::LogBool(const GName& key, bool value) {
    if (HasRecordConfiguration() && IsKeyEnabled(mRecordConfiguration, key))
        SetRecordConstant(mRecordConfiguration, key, GrValueBool::Get(value));
}

void GrDefaultLogging::LogNumberConstant(const GName& key, double number) {
    if (HasRecordConfiguration() && IsRecordEnabled(mRecordConfiguration) &&
        IsKeyEnabled(mRecordConfiguration, key))
        SetRecordConstant(mRecordConfiguration, key, new GrValueNumber(number));
}

void GrDefaultLogging::LogOwnNumberNoInstance(const GName& key, int32_t number) {
    // A double holds any 32-bit integer exactly, so nothing is lost in the conversion.
    LogNumberConstant(key, double(number));
}

void GrDefaultLogging::LogComparatorConstant(const GName& key, int32_t comparison) {
    if (HasRecordConfiguration() && IsRecordEnabled(mRecordConfiguration) &&
        IsKeyEnabled(mRecordConfiguration, key))
        SetRecordConstant(mRecordConfiguration, key, new GrValueComparator(comparison));
}

// Strings keep their order, and empty or repeated ones are kept too. An empty list still counts as
// an instance and stores an empty table.
void GrDefaultLogging::LogStringTable(GrRecordConfiguration* configuration, const GName& key,
                                      const GTable<GString>& strings) {
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    if (!IsKeyEnabled(configuration, key))
        return;
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < strings.GetCount(); ++i)
        table->Append(new GrValueString(strings[i]));
    AddValue(configuration, key, GrValueRef(table.Get()));
}

void GrDefaultLogging::LogBufferTable(const GName& key, const GTable<GBuffer>& strings) {
    if (!HasRecordConfiguration() || !IsRecordEnabled(mRecordConfiguration))
        return;
    AddInstance(mRecordConfiguration);
    if (!IsKeyEnabled(mRecordConfiguration, key))
        return;
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < strings.GetCount(); ++i)
        table->Append(new GrValueBuffer(strings[i]));
    AddValue(mRecordConfiguration, key, GrValueRef(table.Get()));
}

// Writes the constant directly instead of through SetRecordConstant. KeepCopyOf is therefore not
// called, and the message table receives the value whenever it has custom text, not just during
// collection.
void GrDefaultLogging::SetRectConstant(GrRecordConfiguration* configuration, const GName& key,
                                       const GRectBase<double>& rect) {
    if (!IsRecordEnabled(configuration) || !IsKeyEnabled(configuration, key) ||
        !configuration->GetConstants())
        return;
    // One reference is held for the whole method, because the same value goes first to the
    // constants and then possibly to the message table.
    const GrValueRef value(new GrValueWithUnit(new GrValueRect(rect)));
    configuration->GetConstants()->SetValue(key, value.Get());
    if (HasCustomMessages() && configuration->GetContext())
        mCustomMessages->SetConstant(*configuration->GetContext(), key, value);
}

// Sets a constant although its name resembles LogInstanceNumberWithUnit, which adds an instance
// and a value to the record. The path is that of SetRectConstant.
void GrDefaultLogging::LogNumberWithUnit(GrRecordConfiguration* configuration, const GName& key,
                                         double number) {
    if (!IsRecordEnabled(configuration) || !IsKeyEnabled(configuration, key) ||
        !configuration->GetConstants())
        return;
    GrValueRef value;
    MakeLengthValue(value, number);
    configuration->GetConstants()->SetValue(key, value.Get());
    if (HasCustomMessages() && configuration->GetContext())
        mCustomMessages->SetConstant(*configuration->GetContext(), key, value);
}

void GrDefaultLogging::SetRecordConstant(GrRecordConfiguration* configuration, const GName& key,
                                         GrValue* value) {
    // Held here so that the value goes on every path, also when the database throws.
    const GrValueRef held(value);
    // A value that cannot be stored is released by held on return, so callers can pass a new
    // object without checking the configuration themselves.
    if (!configuration || !configuration->GetConstants())
        return;
    // A constant outlives the checked document as the records do.
    GrReportDatabase* database =
        configuration->GetPool() ? configuration->GetPool()->GetDatabase() : nullptr;
    // The pool's database comes first and the current one is only the fallback. Copying before
    // SetValue means that the constants stay unchanged if the copy throws. With no database, or
    // for a null value, the copy is skipped and SetValue is still called.
    if (value && (database || (database = GrReportDatabase::Current()) != nullptr))
        database->KeepCopyOf(*value);
    configuration->GetConstants()->SetValue(key, value);
    // The message table gets the constant only while messages are being collected; at other times
    // the configuration alone holds it.
    if (mCollectAll && mCustomMessages && configuration->GetContext())
        mCustomMessages->SetConstant(*configuration->GetContext(), key, held);
}
