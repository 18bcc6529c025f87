/*
 * Implements annotations on top of a live dictionary: readers fetch entries at each call, and the
 * property setters check permission, then change an entry between a will-change and a did-change
 * message. Appearance objects are the cached part. Process loads them on first use and visits them
 * before the annotation, CommitAppearances writes changed ones back, and a rewritten or replaced
 * dictionary drops them. The view-mode functions swap /F for a hidden variant while a side
 * dictionary keeps the annotation's own flags, which is why GetFlags and SetFlags take that
 * dictionary into account.
 */
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOAnnotationTypeNames.h"

#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GQuad.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOVisitor.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/elements/GOAnnotChangeMessage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <memory>

namespace {

// The permission that RequireAnnotationPermission demands of the dictionary's document.
constexpr uint32_t kAnnotationPermission = 8;
// How close an opacity must be to its fallback value for SetOpacities to drop the entry instead of
// storing it.
constexpr double kOpacityTolerance = 1.6e-5;
const char* const kAnnotViewModeKey = "TOLK:ViewModeSupport";
// Marks the alternate-flags mode as on by its mere presence in the view-mode dictionary; its value
// is not read here.
const char* const kUsingAltFlagsKey = "UsingAltFlags";

// Ties a /Subtype name to its kind code and the id of its display name. The ids skip 1130019,
// which is kCustomDisplayNameId, the answer for names without a row.
struct AnnotSubtypeRow {
    const char* mName;
    int32_t mKind;
    int32_t mDisplayNameId;
};

// In the order names are compared.
const AnnotSubtypeRow kAnnotSubtypeRows[] = {
    {"Text", GOAnnotation::kText, 1130000},
    {"Link", GOAnnotation::kLink, 1130001},
    {"FreeText", GOAnnotation::kFreeText, 1130002},
    {"Line", GOAnnotation::kLine, 1130003},
    {"Square", GOAnnotation::kSquare, 1130004},
    {"Circle", GOAnnotation::kCircle, 1130005},
    {"Highlight", GOAnnotation::kHighlight, 1130006},
    {"Underline", GOAnnotation::kUnderline, 1130007},
    {"Squiggly", GOAnnotation::kSquiggly, 1130008},
    {"StrikeOut", GOAnnotation::kStrikeOut, 1130009},
    {"Stamp", GOAnnotation::kStamp, 1130010},
    {"Ink", GOAnnotation::kInk, 1130011},
    {"Popup", GOAnnotation::kPopup, 1130012},
    {"FileAttachment", GOAnnotation::kFileAttachment, 1130013},
    {"Sound", GOAnnotation::kSound, 1130014},
    {"Movie", GOAnnotation::kMovie, 1130015},
    {"Widget", GOAnnotation::kWidget, 1130016},
    {"PrinterMark", GOAnnotation::kPrinterMark, 1130017},
    {"TrapNet", GOAnnotation::kTrapNet, 1130018},
    {"Polygon", GOAnnotation::kPolygon, 1130020},
    {"PolyLine", GOAnnotation::kPolyLine, 1130021},
    {"Caret", GOAnnotation::kCaret, 1130022},
    {"Screen", GOAnnotation::kScreen, 1130023},
    {"Watermark", GOAnnotation::kWatermark, 1130024},
    {"3D", GOAnnotation::k3D, 1130025},
    {"Redact", GOAnnotation::kRedact, 1130026},
    {"Projection", GOAnnotation::kProjection, 1130027},
    {"RichMedia", GOAnnotation::kRichMedia, 1130028},
};

// Searches the rows in order and returns a pointer into the static table, so the result stays
// valid; null means the name has no row, and callers turn that into the custom kind or display
// name.
const AnnotSubtypeRow* FindAnnotSubtypeRow(const GBuffer& subtype) {
    for (const AnnotSubtypeRow& row : kAnnotSubtypeRows) {
        if (subtype == GBuffer(row.mName))
            return &row;
    }
    return nullptr;
}

// Maps the appearance letter to its key in /AP. Anything but 'R' and 'D' falls through to N, so no
// letter is rejected.
GName AppearanceKeyOf(char which) {
    if (which == 'R')
        return GName("R");
    if (which == 'D')
        return GName("D");
    return GName("N");
}

// Turns state bytes into a dictionary key, so that a state listed by GetAppearanceStates can be
// looked up again.
GName AnnotNameOfBytes(const GBuffer& bytes) {
    GName name;
    name.Assign(bytes);
    return name;
}

// Separates a dictionary of states from a single stream under an /AP key; the appearance readers
// and writers branch on this.
bool IsDictObject(const GAObject& object) {
    return object.GetType() == GAObjectImp::kDict;
}

} // namespace

// ---- Construction

GOAnnotation::GOAnnotation(const GADict& dictionary) : mDict(dictionary) {
    // Subscribes to the dictionary-rewritten signal, which Receive handles; the destructor ends
    // the subscription.
    Connect(kDictRewrittenSignal);
}

// Sets mIsNew, which later lets SetPage fill in a missing /P. The signal is connected last, once
// the dictionary has its first entries.
GOAnnotation::GOAnnotation(const GBuffer& subtype, const GRectBase<double>& rect,
                           const GADoc& document)
    : mDict(document, GAObjectImp::kCreateIndirect), mIsNew(true) {
    mDict.Put("Type", GAName(document, GBuffer("Annot"), GAObjectImp::kCreateDirect));
    mDict.Put("Subtype", GAName(document, subtype, GAObjectImp::kCreateDirect));
    GAArray rectArray(document, GAObjectImp::kCreateDirect);
    WriteRectToArray(rectArray, rect);
    mDict.Put("Rect", rectArray);
    Connect(kDictRewrittenSignal);
}

GOAnnotation::~GOAnnotation() {
    // Disconnected before anything is freed, so no message can reach an object that is being torn
    // down.
    Disconnect(kDictRewrittenSignal);
    DeleteAppearances();
}

// Stores the page without taking ownership. The page also supplies the index in change messages
// and the default colour spaces for ColorFromArray. Passing null clears the link but leaves an
// existing /P alone.
void GOAnnotation::SetPage(GOPage* page) {
    mPage = page;
    if (page != nullptr && mIsNew && !mDict.HasKey("P"))
        mDict.Put("P", page->GetPageDict());
}

// The loaded appearances came from the former dictionary, so they go with it; the next
// LoadAppearances reads the new one. The signal connection needs no change, because Receive
// compares with the current mDict.
void GOAnnotation::ReplaceDict(const GADict& dictionary) {
    mDict = dictionary;
    DeleteAppearances();
}

// Frees the appearance objects, which the table holds as owning raw pointers, and resets the flag
// so that the next LoadAppearances reads them again. Pointers obtained from GetAppearance are
// invalid afterwards.
void GOAnnotation::DeleteAppearances() {
    for (int32_t i = 0; i < mAppearances.GetCount(); ++i)
        delete mAppearances[i];
    mAppearances.RemoveAll();
    mAppearancesLoaded = false;
}

// ---- GOObject

const GOObjectKindSet& GOAnnotation::GetKindSet() const {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const GOObjectKindSet kinds =
        GOObjectKindSet(kObjectKind) | GOObjectKindSet(kAnnotationKind);
    return kinds;
}

std::unique_ptr<GOObject> GOAnnotation::Clone(GOCloneStrategy& strategy) const {
    GAObject copy = mDict;
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        copy.Clone(*lowLevel, strategy.GetTargetDoc());
    return std::unique_ptr<GOObject>(GOObjectFactory::Instance()->CreateAnnotation(copy));
}

// Pushes the annotation as context, visits its appearances, then the annotation itself. A
// GException from one step goes to the visitor's handler and the next step still runs. The outer
// catch is for whatever else escapes, including an exception the handler itself raises.
void GOAnnotation::Process(GOVisitor& visitor) {
    const GOContextStack::Token token = GOContextStack::PushAnnotation(this);
    // An appearance that cannot be read (a text naming a font its resources lack, say) must not
    // hide the annotation itself, nor its other appearances, from the visitor.
    GExceptionHandler& handler = visitor.GetExceptionHandler();
    try {
        // If loading fails part way, the appearances read before the failure stay in the table and
        // are still processed below.
        try {
            LoadAppearances();
        } catch (const GException&) {
            handler.HandleException();
        }
        for (int32_t i = 0; i < mAppearances.GetCount(); ++i) {
            try {
                mAppearances[i]->Process(visitor);
            } catch (const GException&) {
                handler.HandleException();
            }
        }
        try {
            visitor.VisitAnnotation(this);
        } catch (const GException&) {
            handler.HandleException();
        }
    } catch (...) {
        // The context must come off the stack on this path too, or later work would run as if
        // inside this annotation.
        GOContextStack::Pop(token);
        throw;
    }
    GOContextStack::Pop(token);
}

// ---- Readers

void GOAnnotation::GetSubtypeName(GBuffer& subtype) const {
    mDict.GetName("Subtype").GetValue(subtype);
}

int32_t GOAnnotation::ReadSubtype() const {
    GBuffer subtype;
    GetSubtypeName(subtype);
    return KindOfSubtype(subtype);
}

// For example, "Ink" gives kInk (0x1000), while a name without a row gives kCustom (0x40000000).
int32_t GOAnnotation::KindOfSubtype(const GBuffer& subtype) {
    const AnnotSubtypeRow* row = FindAnnotSubtypeRow(subtype);
    return row != nullptr ? row->mKind : kCustom;
}

void GOAnnotation::GetTypeDisplayName(GString& name, const GBuffer& subtype) {
    name = GetLocalizedString(GOAnnotationTypeDisplayNameId(subtype));
}

// For example, "Link" gives 1130001 and an unlisted name gives 1130019.
int32_t GOAnnotationTypeDisplayNameId(const GBuffer& subtype) {
    const AnnotSubtypeRow* row = FindAnnotSubtypeRow(subtype);
    return row != nullptr ? row->mDisplayNameId : GOAnnotation::kCustomDisplayNameId;
}

void GOAnnotation::GetRect(GRectBase<double>& rect) {
    ReadRectFromArray(mDict.GetArray("Rect"), rect);
}

// Takes eight numbers per quad as x, y pairs. An array of 16 gives two quads, 12 gives false, and
// an empty array gives true with nothing appended. The caller's table is added to, not cleared.
bool GOAnnotation::GetQuadPoints(GTable<GQuad>& quads) const {
    const GAObject entry = mDict.Get("QuadPoints");
    if (entry.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray array(entry);
    const int32_t count = array.GetCount();
    if (count % 8 != 0)
        return false;
    // Read first, so that a bad element appends nothing.
    GTable<GQuad> read;
    for (int32_t i = 0; i < count; i += 8) {
        GPointBase<double> points[4];
        for (int32_t p = 0; p < 4; ++p) {
            // In the second quad (i = 8) the last point (p = 3) reads elements 14 and 15.
            points[p].mX = array.GetNumber(i + 2 * p).GetReal();
            points[p].mY = array.GetNumber(i + 2 * p + 1).GetReal();
        }
        read.Append(GQuad(points[0], points[1], points[2], points[3]));
    }
    for (int32_t i = 0; i < read.GetCount(); ++i)
        quads.Append(read[i]);
    return true;
}

// Reads the saved flags while the alternate-flags mode is on, and the annotation's /F otherwise.
// With 4 saved and 6 in /F, the answer is 4.
int32_t GOAnnotation::GetFlags() const {
    const GADict viewMode = GetViewModeSupport();
    const GADict& source =
        viewMode.IsValid() && viewMode.HasKey(kUsingAltFlagsKey) ? viewMode : mDict;
    const GAObject flags = source.Get("F");
    // In alternate mode a missing saved /F means the annotation had no flags of its own, so the
    // answer is 0 even though its dictionary now has an /F.
    if (flags.IsNull())
        return 0;
    return GANumber(flags).GetInt();
}

double GOAnnotation::GetOpacity() const {
    const GAObject entry = mDict.Get("CA");
    return entry.GetType() == GAObjectImp::kNumber ? GANumber(entry).GetReal() : 1.0;
}

// Falls back to the stroke opacity, not to 1, so /CA 0.5 without /ca gives 0.5. SetOpacities
// depends on this when it drops /ca.
double GOAnnotation::GetFillOpacity() const {
    const GAObject entry = mDict.Get("ca");
    return entry.GetType() == GAObjectImp::kNumber ? GANumber(entry).GetReal() : GetOpacity();
}

bool GOAnnotation::GetColor(GOColorSpec& color) const {
    const GAObject entry = mDict.Get("C");
    if (entry.GetType() != GAObjectImp::kArray)
        return false;
    return ColorFromArray(GAArray(entry), color);
}

// Picks the colour space by the number of components: 1 gray, 3 RGB, 4 CMYK; other counts, 0
// included, give false. The page's default space wins when there is one, and the device space
// serves when the page has none or no page is set.
bool GOAnnotation::ColorFromArray(const GAArray& array, GOColorSpec& color) const {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const int32_t count = array.GetCount();
    GOColorSpaceResource* space = nullptr;
    std::unique_ptr<GOColorValue> value;
    if (count == 1) {
        space = mPage != nullptr ? mPage->GetDefaultGray() : nullptr;
        if (space == nullptr)
            space = factory->GetDeviceGraySpace();
        value = std::make_unique<GOTintValue>(array.GetNumber(0).GetReal());
    } else if (count == 3) {
        space = mPage != nullptr ? mPage->GetDefaultRGB() : nullptr;
        if (space == nullptr)
            space = factory->GetDeviceRGBSpace();
        value =
            std::make_unique<GORGBValue>(array.GetNumber(0).GetReal(), array.GetNumber(1).GetReal(),
                                         array.GetNumber(2).GetReal());
    } else if (count == 4) {
        space = mPage != nullptr ? mPage->GetDefaultCMYK() : nullptr;
        if (space == nullptr)
            space = factory->GetDeviceCMYKSpace();
        value = std::make_unique<GOCMYKValue>(
            array.GetNumber(0).GetReal(), array.GetNumber(1).GetReal(),
            array.GetNumber(2).GetReal(), array.GetNumber(3).GetReal());
    } else {
        return false;
    }
    // Assigned only after every component has been read, so an element that raises an exception
    // leaves the caller's colour as it was.
    color.Assign(space, std::move(value));
    return true;
}

bool GOAnnotation::GetAppearanceState(GBuffer& state) const {
    if (!mDict.HasKey("AS"))
        return false;
    mDict.GetName("AS").GetValue(state);
    return true;
}

bool GOAnnotation::GetAppearanceDict(GADict& appearances) const {
    if (!mDict.HasKey("AP"))
        return false;
    appearances = mDict.GetDict("AP");
    return true;
}

bool GOAnnotation::GetAction(GADict& action) const {
    if (!mDict.HasKey("A"))
        return false;
    action = mDict.GetDict("A");
    return true;
}

// Clears the caller's table first, so the result is empty when /AP is missing or when the entry is
// a single stream, which has no state names.
void GOAnnotation::GetAppearanceStates(GTable<GBuffer>& states, char which) const {
    states.RemoveAll();
    if (!mDict.HasKey("AP"))
        return;
    const GADict appearances = mDict.GetDict("AP");
    const GAObject entry = appearances.Get(AppearanceKeyOf(which));
    if (!IsDictObject(entry))
        return;
    GADictIterator it{GADict(entry)};
    GName key;
    while (it.NextKey(key))
        states.Append(key.Text());
}

// Handles both shapes of an appearance entry. In a dictionary the state selects the stream, and
// false means that state holds none; an entry that is itself a stream is returned whatever state
// is asked for.
bool GOAnnotation::GetAppearanceStream(GAStream& stream, const GBuffer& state, char which) const {
    if (!mDict.HasKey("AP"))
        return false;
    const GADict appearances = mDict.GetDict("AP");
    const GAObject entry = appearances.Get(AppearanceKeyOf(which));
    if (IsDictObject(entry)) {
        const GAObject value = GADict(entry).Get(AnnotNameOfBytes(state));
        if (value.GetType() != GAObjectImp::kStream)
            return false;
        stream = GAStream(value);
        return true;
    }
    if (entry.IsNull())
        return false;
    stream = GAStream(entry);
    return true;
}

// Each view-mode function starts from this handle and tests IsValid, so an entry of another type
// counts as no view mode.
GADict GOAnnotation::GetViewModeSupport() const {
    const GAObject entry = mDict.Get(kAnnotViewModeKey);
    return IsDictObject(entry) ? GADict(entry) : GADict();
}

// ---- Change announcement

void GOAnnotation::RequireAnnotationPermission() const {
    GODocument::RequireDocPermission(mDict.GetDoc(), kAnnotationPermission);
}

void GOAnnotation::NotifyWillChange(const char* key) {
    // A page index of -1 tells receivers that the annotation has not been given a page.
    const int32_t pageIndex = mPage != nullptr ? mPage->GetPageIndex() : -1;
    GSignal<GOAnnotChangeMessage>::Get(kWillChangeSignal)
        ->Send(GOAnnotChangeMessage{mDict, pageIndex, GName(key)});
}

void GOAnnotation::NotifyDidChange(const char* key) {
    const int32_t pageIndex = mPage != nullptr ? mPage->GetPageIndex() : -1;
    GSignal<GOAnnotChangeMessage>::Get(kDidChangeSignal)
        ->Send(GOAnnotChangeMessage{mDict, pageIndex, GName(key)});
}

// ---- Writers

void GOAnnotation::SetRect(const GRectBase<double>& rect) {
    // Checked before ChangeEntry, as in the other setters, so a refused change sends no messages.
    RequireAnnotationPermission();
    ChangeEntry("Rect", [&] {
        GAArray array(mDict.GetDoc(), GAObjectImp::kCreateDirect);
        WriteRectToArray(array, rect);
        mDict.Put("Rect", array);
    });
}

// Writes the points in the order GetQuadPoints reads them, eight numbers per quad, so two quads
// make an array of 16. The array is filled before it is put into the dictionary.
void GOAnnotation::SetQuadPoints(const GTable<GQuad>& quads) {
    RequireAnnotationPermission();
    ChangeEntry("QuadPoints", [&] {
        if (quads.GetCount() == 0) {
            mDict.Remove("QuadPoints");
            return;
        }
        const GADoc doc = mDict.GetDoc();
        GAArray array(doc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < quads.GetCount(); ++i) {
            for (const GPointBase<double>& point : quads[i].mPoints) {
                array.Append(GANumber(doc, point.mX, GAObjectImp::kCreateDirect));
                array.Append(GANumber(doc, point.mY, GAObjectImp::kCreateDirect));
            }
        }
        mDict.Put("QuadPoints", array);
    });
}

void GOAnnotation::SetFlags(int32_t flags) {
    RequireAnnotationPermission();
    // The mode is ended first so that the Put below writes the annotation's own /F; it is switched
    // on again inside the same change. Setting 4 on an annotation in alternate mode ends with 4
    // saved and 6 in /F.
    const bool wasAlternate = RestoreOriginalFlags();
    ChangeEntry("F", [&] {
        mDict.Put("F", GANumber(mDict.GetDoc(), flags, GAObjectImp::kCreateDirect));
        if (wasAlternate)
            UseAlternateFlags();
    });
}

void GOAnnotation::SetOpacity(double opacity) {
    // The current fill opacity is read before /CA changes. With /CA 0.5 and no /ca, setting 0.8
    // gives /CA 0.8 and /ca 0.5, so the fill keeps its look.
    SetOpacities(opacity, GetFillOpacity());
}

void GOAnnotation::SetFillOpacity(double opacity) {
    SetOpacities(GetOpacity(), opacity);
}

// Stores a value only where the reader's fallback would not give it back. Removing an entry that
// is already absent is skipped, and so are its messages.
void GOAnnotation::SetOpacities(double stroke, double fill) {
    RequireAnnotationPermission();
    const GADoc doc = mDict.GetDoc();
    if (IsNearlyEqual(stroke, 1.0, kOpacityTolerance, false)) {
        if (mDict.HasKey("CA"))
            ChangeEntry("CA", [&] { mDict.Remove("CA"); });
    } else {
        ChangeEntry("CA",
                    [&] { mDict.Put("CA", GANumber(doc, stroke, GAObjectImp::kCreateDirect)); });
    }
    // Compared with the stroke, not with 1: for stroke 0.5 and fill 1, /ca must be stored, or
    // GetFillOpacity would answer 0.5.
    if (IsNearlyEqual(fill, stroke, kOpacityTolerance, false)) {
        if (mDict.HasKey("ca"))
            ChangeEntry("ca", [&] { mDict.Remove("ca"); });
    } else {
        ChangeEntry("ca",
                    [&] { mDict.Put("ca", GANumber(doc, fill, GAObjectImp::kCreateDirect)); });
    }
}

void GOAnnotation::SetAppearanceDict(const GADict& appearances) {
    RequireAnnotationPermission();
    ChangeEntry("AP", [&] {
        if (appearances.IsValid())
            mDict.Put("AP", appearances);
        else
            mDict.Remove("AP");
    });
}

// Stores a stream in either shape of an /AP entry, creating the dictionaries on the way. The last
// form written wins: an empty state replaces a whole dictionary of states with the stream, and a
// named state replaces a single stream with a dictionary.
void GOAnnotation::SetAppearanceStream(const GAStream& stream, const GBuffer& state, char which) {
    RequireAnnotationPermission();
    ChangeEntry("AP", [&] {
        const GADoc doc = mDict.GetDoc();
        GAObject entry = mDict.Get("AP");
        if (!IsDictObject(entry)) {
            entry = GADict(doc, GAObjectImp::kCreateIndirect);
            mDict.Put("AP", entry);
        }
        const GADict appearances(entry);
        const GName key = AppearanceKeyOf(which);
        if (state.IsEmpty()) {
            appearances.Put(key, stream);
            return;
        }
        GAObject states = appearances.Get(key);
        if (!IsDictObject(states)) {
            states = GADict(doc, GAObjectImp::kCreateDirect);
            appearances.Put(key, states);
        }
        GADict(states).Put(AnnotNameOfBytes(state), stream);
    });
}

bool GOAnnotation::RemoveStructParent() {
    // Tested before the permission, so an annotation without the entry answers false even where
    // changes are not permitted.
    if (!mDict.HasKey("StructParent"))
        return false;
    RequireAnnotationPermission();
    ChangeEntry("StructParent", [&] { mDict.Remove("StructParent"); });
    return true;
}

// Does nothing until appearances have been loaded, as there is then nothing to write back. As in
// Process, the annotation is the context during the work and is popped on both the normal and the
// failing path.
void GOAnnotation::CommitAppearances() {
    if (!mAppearancesLoaded)
        return;
    const GOContextStack::Token token = GOContextStack::PushAnnotation(this);
    try {
        for (int32_t i = 0; i < mAppearances.GetCount(); ++i) {
            GOAnnotationAppearance* appearance = mAppearances[i];
            // An appearance read from a single stream has an empty state name, so its stream goes
            // directly under its kind; one read from a dictionary of states returns under its own
            // state.
            if (appearance->WriteBack(true))
                SetAppearanceStream(GAStream(appearance->GetStream()), appearance->GetStateName(),
                                    static_cast<char>(appearance->GetAppearanceKind()));
        }
    } catch (...) {
        GOContextStack::Pop(token);
        throw;
    }
    GOContextStack::Pop(token);
}

// ---- View mode

namespace {

// Keeps the document's modified state across a view-mode toggle, whatever happens.
class AnnotModifiedStateScope {
public:
    // Pushes the state here and pops it in the destructor, so an exception inside a toggle
    // restores it as well.
    explicit AnnotModifiedStateScope(const GADoc& doc) : mDoc(doc) { mDoc.PushModifiedState(); }
    ~AnnotModifiedStateScope() { mDoc.PopModifiedState(); }
    // Not copyable, since a second object would pop a state that was pushed once.
    AnnotModifiedStateScope(const AnnotModifiedStateScope&) = delete;
    AnnotModifiedStateScope& operator=(const AnnotModifiedStateScope&) = delete;

private:
    // Its own handle, so that push and pop go to the same document.
    GADoc mDoc;
};

} // namespace

// Undoes UseAlternateFlags: the saved /F returns to the annotation, or /F is removed when none was
// saved, because the annotation had none before. Outside the mode it returns false and sends no
// messages.
bool GOAnnotation::RestoreOriginalFlags() {
    const AnnotModifiedStateScope scope(mDict.GetDoc());
    bool restored = false;
    GADict viewMode = GetViewModeSupport();
    if (viewMode.IsValid() && viewMode.HasKey(kUsingAltFlagsKey)) {
        ChangeEntry("F", [&] {
            if (viewMode.HasKey("F")) {
                const int32_t saved = viewMode.GetNumber("F").GetInt();
                viewMode.Remove("F");
                mDict.Put("F", GANumber(mDict.GetDoc(), saved, GAObjectImp::kCreateDirect));
            } else {
                mDict.Remove("F");
            }
            viewMode.Remove(kUsingAltFlagsKey);
        });
        restored = true;
    }
    // Also reached when the mode was already off, so a view-mode dictionary without the marker is
    // removed too.
    if (viewMode.IsValid() && !viewMode.HasKey(kUsingAltFlagsKey))
        mDict.Remove(kAnnotViewModeKey);
    return restored;
}

// Saves /F in the view-mode dictionary, then writes it with the hidden bit added. Flags 4 become a
// saved 4 and an /F of 4 | 2 = 6; with no /F, nothing is saved and /F becomes 2.
void GOAnnotation::UseAlternateFlags() {
    const GADoc doc = mDict.GetDoc();
    const AnnotModifiedStateScope scope(doc);
    ChangeEntry("F", [&] {
        // Read before the marker is set: after that, GetFlags would look in the view-mode
        // dictionary, where the flags may not be saved yet.
        const int32_t ownFlags = GetFlags();
        const GADict viewMode = GetOrCreateViewModeSupport();
        // Saved only on entering the mode. A repeated call would otherwise save the hidden flags
        // over the annotation's own.
        if (!viewMode.HasKey(kUsingAltFlagsKey)) {
            if (mDict.HasKey("F")) {
                const int32_t own = mDict.GetNumber("F").GetInt();
                mDict.Remove("F");
                viewMode.Put("F", GANumber(doc, own, GAObjectImp::kCreateDirect));
            }
            viewMode.Put(kUsingAltFlagsKey, GABool(doc, true, GAObjectImp::kCreateDirect));
        }
        mDict.Put("F", GANumber(doc, ownFlags | kHiddenFlag, GAObjectImp::kCreateDirect));
    });
}

// An entry that is not a dictionary is replaced by the new one.
GADict GOAnnotation::GetOrCreateViewModeSupport() {
    const GADict existing = GetViewModeSupport();
    if (existing.IsValid())
        return existing;
    const GADict created(mDict.GetDoc(), GAObjectImp::kCreateIndirect);
    mDict.Put(kAnnotViewModeKey, created);
    return created;
}

// ---- Appearances

void GOAnnotation::LoadAppearances() {
    if (mAppearancesLoaded)
        return;
    // Set before reading, so a stream that fails is not tried again at each pass; the flag is
    // cleared when the appearances are dropped.
    mAppearancesLoaded = true;
    const char kinds[] = {'N', 'R', 'D'};
    for (const char which : kinds) {
        GTable<GBuffer> states;
        GetAppearanceStates(states, which);
        // No state names can mean that the entry is a single stream, so one empty state makes the
        // loop below run once and fetch it.
        if (states.GetCount() == 0)
            states.Append(GBuffer());
        for (int32_t i = 0; i < states.GetCount(); ++i) {
            GAStream stream;
            if (!GetAppearanceStream(stream, states[i], which))
                continue;
            // The smart pointer owns the object until Append has succeeded, so a failing Append
            // leaks nothing; after release the table owns it, and DeleteAppearances frees it.
            auto appearance =
                std::make_unique<GOAnnotationAppearance>(this, stream, which, states[i]);
            mAppearances.Append(appearance.get());
            appearance.release();
        }
    }
}

// Ignores other signals and other annotations' dictionaries. Nothing is read again here: the next
// LoadAppearances does that, and pointers taken from GetAppearance before the message no longer
// hold.
void GOAnnotation::Receive(int32_t id, const GOAnnotationDictMessage& message) {
    if (id != kDictRewrittenSignal || !mAppearancesLoaded || message.second != mDict)
        return;
    mAppearancesLoaded = false;
    for (int32_t i = 0; i < mAppearances.GetCount(); ++i)
        delete mAppearances[i];
    mAppearances.RemoveAll();
}
