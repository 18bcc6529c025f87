// Catalog and viewer properties of the document: layout, mode, viewer preferences, binding,
// open action, page labels, requirements, outlines and optional content.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabel.h"
#include "model/native/GODocumentImp.h"
#include "model/native/GONumberTree.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// RequirePermission accepts this bit or bit 0x100. A refusal raises 1122100 + ((4 >> 3) & 1),
// which is 1122100. The setters test it before they touch the catalog, so a refused call leaves
// the document as it was.
constexpr uint32_t kCatalogChangePermission = 4;
// Written for an operand the open action leaves unchanged.
constexpr double kUnchangedOperand = -32768;
// The bookmark cache of the object factory.
constexpr int32_t kBookmarkCacheKind = 3;
// The greatest int32_t, so no page index can lie beyond the last label range.
constexpr int32_t kOpenEndedLabelRange = 2147483647;

// Position is the layout code minus 1, because code 0 means that the catalog has no entry. The
// order is therefore part of the interface.
const char* const kPageLayoutNames[] = {"SinglePage",    "OneColumn",    "TwoPageLeft",
                                        "TwoColumnLeft", "TwoPageRight", "TwoColumnRight"};
// Position is the mode code itself. Code 0 is both the name UseNone and the answer for a missing
// entry.
const char* const kPageModeNames[] = {"UseNone", "UseOutlines", "UseThumbs", "UseAttachments",
                                      "UseOC"};
// Position is the flag code. The range test in the getter and the setter is the literal 5 and has
// to follow any change of this table.
const char* const kViewerFlagNames[] = {"HideToolbar", "HideMenubar",  "HideWindowUI",
                                        "FitWindow",   "CenterWindow", "DisplayDocTitle"};
// XYZ stands twice because kinds 0 and 1 share the name and differ only in the zoom operand.
// Position is the kind, and kFitKindOperands must keep the same order and length.
const char* const kFitKindNames[] = {"XYZ",  "XYZ",  "Fit",   "FitH", "FitV",
                                     "FitR", "FitB", "FitBH", "FitBV"};
// Operands written after the fit name, by kind.
const int32_t kFitKindOperands[] = {3, 3, 0, 1, 1, 4, 0, 1, 1};
// Position is the requirement code. Three methods test the code against the literal 24, the last
// position here, so a longer or shorter table needs those tests changed too.
const char* const kRequirementNames[] = {"OCInteract",
                                         "OCAutoStates",
                                         "AcroFormInteract",
                                         "Navigation",
                                         "Markup",
                                         "3DMarkup",
                                         "Multimedia",
                                         "U3D",
                                         "PRC",
                                         "Action",
                                         "EnableJavaScripts",
                                         "Attachment",
                                         "AttachmentEditing",
                                         "Collection",
                                         "CollectionEditing",
                                         "DigSigValidation",
                                         "DigSig",
                                         "DigSigMDP",
                                         "RichMedia",
                                         "Geospatial2D",
                                         "Geospatial3D",
                                         "DPartInteract",
                                         "SeparationSimulation",
                                         "Transitions",
                                         "Encryption"};

// Finds the name in the table and returns its position plus the code of the first entry: with
// first 1, TwoPageLeft at position 2 gives 3. Anything but a name, and a name outside the table,
// gives 0. With first 1 that differs from every entry; with first 0 it reads as the table's first
// entry.
template <size_t N>
int32_t CatalogNameCode(const GAObject& value, const char* const (&names)[N], int32_t first) {
    if (value.GetType() != GAObjectImp::kName)
        return 0;
    const GAName name(value);
    for (size_t i = 0; i < N; ++i)
        if (name.EqualsChars(names[i]))
            return static_cast<int32_t>(i) + first;
    return 0;
}

// The type is tested first, so a GAName is built only from a value that is a name; any other value
// just answers false.
bool IsCatalogName(const GAObject& value, const char* text) {
    return value.GetType() == GAObjectImp::kName && GAName(value).EqualsChars(text);
}

// Made direct, so the name is stored inside the dictionary or array that receives it and does not
// become an indirect object of its own.
GAName CatalogName(const GADoc& doc, const char* text) {
    return GAName(doc, GBuffer(text), GAObjectImp::kCreateDirect);
}

// The /ViewerPreferences dictionary, or an empty handle when it is none.
GADict ViewerPreferencesOf(const GADict& root) {
    const GAObject value = root.Get("ViewerPreferences");
    return value.GetType() == GAObjectImp::kDict ? GADict(value) : GADict();
}

// Called after entries were taken out, so that the catalog does not keep a dictionary with nothing
// in it. An entry that is no dictionary is left alone.
void RemoveEmptyViewerPreferences(const GADict& root) {
    const GADict preferences = ViewerPreferencesOf(root);
    if (preferences.IsValid() && preferences.GetCount() == 0)
        root.Remove("ViewerPreferences");
}

// Creates the dictionary only when the entry reads as null. A value of another type is not
// overwritten; the handle returned is then invalid, and callers must test it before writing.
GADict RequireViewerPreferences(const GADoc& doc, const GADict& root) {
    GADict preferences = ViewerPreferencesOf(root);
    if (!preferences.IsValid() && root.Get("ViewerPreferences").IsNull()) {
        preferences = GADict(doc, GAObjectImp::kCreateIndirect);
        root.Put("ViewerPreferences", preferences);
    }
    return preferences;
}

// A page number written in decimal digits only, from 1; 0 when the text is none.
int64_t PageNumberOfText(const GString& text) {
    // Ten digits at most keep the sum far inside int64_t, yet 9999999999 is beyond int32_t. That
    // is why the result is 64 bits wide and the caller compares it with the page count before
    // narrowing it.
    const std::string bytes = GString::ToStdString(text, GAsciiEncodingGet());
    if (bytes.empty() || bytes.size() > 10)
        return 0;
    int64_t number = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The page labels' number tree, or null without /PageLabels.
std::unique_ptr<GONumberTree> PageLabelTree(const GADict& root) {
    // Callers take null as "no labels" and fall back on the default label, so an entry of another
    // type counts as none.
    const GAObject labels = root.Get("PageLabels");
    if (labels.GetType() != GAObjectImp::kDict)
        return nullptr;
    return std::make_unique<GONumberTree>(GADict(labels));
}

// The tree's keys in ascending order.
std::vector<int32_t> SortedLabelKeys(const GONumberTree& tree) {
    GTable<int32_t> keys;
    tree.GetKeys(keys);
    std::vector<int32_t> sorted;
    sorted.reserve(static_cast<size_t>(keys.GetCount()));
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        sorted.push_back(keys[i]);
    // ReadLabelFromKeys searches the keys by halves, which works only on an ascending list.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The label from the greatest key not above the index; unchanged when there is none.
void ReadLabelFromKeys(const GONumberTree& tree, const std::vector<int32_t>& keys,
                       int32_t pageIndex, GOPageLabel& label) {
    // The first key above the index is found, and the key before it governs the page. With keys 0,
    // 4 and 10 and page 6, the search stops at 10 and the range starts at 4.
    const auto above = std::upper_bound(keys.begin(), keys.end(), pageIndex);
    if (above == keys.begin())
        return;
    const int32_t key = *(above - 1);
    GAObject value;
    if (!tree.Lookup(key, value))
        return;
    // The label gets the distance from the start of its range, so that numbering can count on from
    // there: page 6 in a range from 4 passes 2.
    label.ReadFrom(GADict(value), pageIndex - key);
}

// The length in UTF-8 bytes, the one measure used both for the text searched for and for a label's
// prefix, so that the two can be compared.
size_t LabelUtf8Length(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet()).size();
}

// Whether the label's text can have the length: letter labels grow by one letter every 26
// numbers, so a large number makes a long text that need not be built to be ruled out.
bool LabelMayHaveLength(const GOPageLabel& label, size_t length) {
    // True means only that the text must still be built and compared. Styles other than letters
    // get that answer at once.
    const GOPageLabel::NumberStyle style = label.GetStyle();
    if (style != GOPageLabel::kUpperLetters && style != GOPageLabel::kLowerLetters)
        return true;
    const int64_t number = label.GetNumber();
    // Number 26 gives 25 / 26 + 1 = 1 letter, 27 gives 2 and 53 gives 3. Numbers below 1 count as
    // no letters. Each letter is one byte in UTF-8, so the sum with the prefix length is a byte
    // count.
    const int64_t letters = number < 1 ? 0 : (number - 1) / 26 + 1;
    return static_cast<int64_t>(LabelUtf8Length(label.GetPrefix())) + letters ==
           static_cast<int64_t>(length);
}

// Page indices start at 0 and labels at 1, so page 4 gets number 5.
GOPageLabel DefaultPageLabel(int32_t pageIndex) {
    return GOPageLabel(GOPageLabel::kDecimal, GString(), pageIndex + 1);
}

} // namespace

// ---- Layout and mode

int32_t GODocument::GetPageLayout() const {
    return CatalogNameCode(mDoc.GetRoot().Get("PageLayout"), kPageLayoutNames, 1);
}

// Codes outside 0 to 6 change nothing, though the permission is still demanded for them.
void GODocument::SetPageLayout(int32_t code) {
    RequirePermission(kCatalogChangePermission);
    const GADict root = mDoc.GetRoot();
    if (code == 0)
        root.Remove("PageLayout");
    else if (code >= 1 && code <= 6)
        root.Put("PageLayout", CatalogName(mDoc, kPageLayoutNames[code - 1]));
}

// /PageMode has room for one name. While it says FullScreen, the ordinary mode has to live in
// /NonFullScreenPageMode, and GetPageMode and SetPageMode choose the place by this test.
bool GODocument::IsFullScreen() const {
    return IsCatalogName(mDoc.GetRoot().Get("PageMode"), "FullScreen");
}

int32_t GODocument::GetPageMode() const {
    const GADict root = mDoc.GetRoot();
    if (IsFullScreen()) {
        const GADict preferences = ViewerPreferencesOf(root);
        // Full screen without viewer preferences names no mode to return to, which reads as
        // UseNone.
        if (!preferences.IsValid())
            return 0;
        return CatalogNameCode(preferences.Get("NonFullScreenPageMode"), kPageModeNames, 0);
    }
    return CatalogNameCode(root.Get("PageMode"), kPageModeNames, 0);
}

void GODocument::SetPageMode(int32_t code) {
    RequirePermission(kCatalogChangePermission);
    if (code < 0 || code > 4)
        return;
    const GADict root = mDoc.GetRoot();
    GADict target = root;
    const char* key = "PageMode";
    // In full-screen mode the code goes to the viewer preferences; writing it to /PageMode would
    // end full screen.
    if (IsFullScreen()) {
        target = RequireViewerPreferences(mDoc, root);
        // The catalog's /ViewerPreferences is neither missing nor a dictionary, so there is no
        // place to write to.
        if (!target.IsValid())
            return;
        key = "NonFullScreenPageMode";
    }
    // UseNone is stored by leaving the key out, since a missing key reads back as 0.
    if (code == 0) {
        target.Remove(key);
        // In full-screen mode the dictionary may have been created just above for this call. With
        // code 0 nothing was put into it, so it is taken out again here.
        RemoveEmptyViewerPreferences(root);
    } else {
        target.Put(key, CatalogName(mDoc, kPageModeNames[code]));
    }
}

void GODocument::SetFullScreen(bool on) {
    RequirePermission(kCatalogChangePermission);
    // Read before /PageMode changes, because the place it is read from depends on whether that
    // entry says FullScreen.
    const int32_t mode = GetPageMode();
    const GADict root = mDoc.GetRoot();
    if (on) {
        // FullScreen must be written first: SetPageMode then sees full screen and stores the old
        // mode under /NonFullScreenPageMode. With UseThumbs before, /PageMode becomes FullScreen
        // and UseThumbs moves to the preferences.
        root.Put("PageMode", CatalogName(mDoc, "FullScreen"));
        SetPageMode(mode);
        return;
    }
    // Removed first for the same reason the other way round: SetPageMode now finds no full screen
    // and writes the mode back to /PageMode.
    root.Remove("PageMode");
    SetPageMode(mode);
    // The mode is already in /PageMode again, so the copy in the preferences goes, and the
    // dictionary with it when nothing else is left.
    const GADict preferences = ViewerPreferencesOf(root);
    if (preferences.IsValid())
        preferences.Remove("NonFullScreenPageMode");
    RemoveEmptyViewerPreferences(root);
}

// ---- Viewer preferences and binding

bool GODocument::GetViewerPreference(int32_t flag) const {
    if (flag < 0 || flag > 5)
        return false;
    const GADict preferences = ViewerPreferencesOf(mDoc.GetRoot());
    if (!preferences.IsValid())
        return false;
    const GAObject value = preferences.Get(kViewerFlagNames[flag]);
    // A value that is no boolean counts as off, like a missing one.
    return value.GetType() == GAObjectImp::kBool && GABool(value).GetValue();
}

void GODocument::SetViewerPreference(int32_t flag, bool on) {
    RequirePermission(kCatalogChangePermission);
    if (flag < 0 || flag > 5)
        return;
    const GADict root = mDoc.GetRoot();
    // Only switching on may create the dictionary. Switching off in a document without one has
    // nothing to do and ends at the next test.
    const GADict preferences =
        on ? RequireViewerPreferences(mDoc, root) : ViewerPreferencesOf(root);
    if (!preferences.IsValid())
        return;
    if (on) {
        preferences.Put(kViewerFlagNames[flag], GABool(mDoc, true, GAObjectImp::kCreateDirect));
        return;
    }
    // Off is stored as absence, which GetViewerPreference reads as false, so that the dictionary
    // can become empty and be dropped.
    preferences.Remove(kViewerFlagNames[flag]);
    RemoveEmptyViewerPreferences(root);
}

GODocument::Binding GODocument::GetPageDirection() const {
    const GADict preferences = ViewerPreferencesOf(mDoc.GetRoot());
    if (!preferences.IsValid())
        return kLeftToRight;
    // /PageDirection is consulted only when /Direction holds no name. A /Direction with any name
    // other than R2L already means left to right.
    GAObject direction = preferences.Get("Direction");
    if (direction.GetType() != GAObjectImp::kName)
        direction = preferences.Get("PageDirection");
    return IsCatalogName(direction, "R2L") ? kRightToLeft : kLeftToRight;
}

bool GODocument::SetPageDirection(Binding binding) {
    RequirePermission(kCatalogChangePermission);
    const GADict root = mDoc.GetRoot();
    const GADict preferences = ViewerPreferencesOf(root);
    if (preferences.IsValid()) {
        if (binding == GetPageDirection())
            return false;
        // Both keys go before the new one is written, so that the direction is left in one place
        // only.
        preferences.Remove("Direction");
        preferences.Remove("PageDirection");
        preferences.Put("Direction", CatalogName(mDoc, binding == kLeftToRight ? "L2R" : "R2L"));
        return true;
    }
    // Without a dictionary the direction already reads as left to right, so only R2L needs an
    // entry in the new one.
    const GADict created(mDoc, GAObjectImp::kCreateIndirect);
    if (binding == kRightToLeft)
        created.Put("Direction", CatalogName(mDoc, "R2L"));
    root.Put("ViewerPreferences", created);
    return true;
}

// ---- Open action

GString GODocument::PageLabelText(int32_t pageIndex) const {
    // The default is set first because ReadPageLabels leaves the label as it is when no range
    // governs the page. Without labels, page 4 therefore shows its number, 5.
    GOPageLabel label = DefaultPageLabel(pageIndex);
    ReadPageLabels(pageIndex, label);
    return label.GetText();
}

bool GODocument::GetOpenAction(GString& labelText, int32_t& fitKind, double& zoom) {
    // The defaults are stored before anything is examined, so the early returns leave defined
    // values. On false they do not describe the action, and callers have to look at the answer
    // first.
    labelText = PageLabelText(0);
    fitKind = 0;
    zoom = 100;
    const GAObject action = mDoc.GetRoot().Get("OpenAction");
    if (action.IsNull())
        return true;
    if (action.GetType() != GAObjectImp::kDict)
        return false;
    const GADict dict(action);
    if (!IsCatalogName(dict.Get("S"), "GoTo"))
        return false;
    // A /GoTo without a destination counts as understood and keeps the defaults.
    if (!dict.HasKey("D"))
        return true;
    try {
        const GAObject destination = dict.Get("D");
        // The fit name and zoom are read from the array itself, so a destination given by name is
        // refused here.
        if (destination.GetType() != GAObjectImp::kArray)
            return false;
        const GSharedObject<GOPage> page = GetDestinationPage(destination);
        if (page.IsNull())
            return false;
        labelText = PageLabelText(page->GetPageIndex());
        const GAArray array(destination);
        const GAObject fit = array.Get(1);
        // Kind 0 stays for XYZ without a numeric zoom and for an unknown fit name. The loop starts
        // at 2 because kinds 0 and 1 carry the same name and are told apart below.
        int32_t kind = 0;
        for (int32_t k = 2; k < 9; ++k)
            if (IsCatalogName(fit, kFitKindNames[k]))
                kind = k;
        if (IsCatalogName(fit, "XYZ")) {
            // The array is page, /XYZ, left, top, zoom, so the zoom is element 4. It is stored as
            // a factor: 1.5 is handed out as 150 percent.
            const GAObject zoomValue = array.Get(4);
            if (zoomValue.GetType() == GAObjectImp::kNumber) {
                kind = 1;
                zoom = GANumber(zoomValue).GetReal() * 100;
            }
        }
        // Assigned after the last read that can throw, so a failure in the array leaves the kind
        // at 0.
        fitKind = kind;
    } catch (const GAException&) {
        return false;
    }
    return true;
}

bool GODocument::SetOpenAction(const GString& labelText, int32_t fitKind, double zoom) {
    RequirePermission(kCatalogChangePermission);
    const GADict root = mDoc.GetRoot();
    // GetPageCount answers -1 when the count cannot be read; that is treated as a document without
    // pages.
    const int32_t count = std::max(GetPageCount(), 0);
    // An index equal to the count means "not found yet" for both searches below.
    int32_t index = count;
    // The label tree is read once for all pages.
    const std::unique_ptr<GONumberTree> tree = PageLabelTree(root);
    const std::vector<int32_t> keys = tree ? SortedLabelKeys(*tree) : std::vector<int32_t>();
    const size_t length = LabelUtf8Length(labelText);
    for (int32_t i = 0; i < count; ++i) {
        GOPageLabel label = DefaultPageLabel(i);
        if (tree)
            ReadLabelFromKeys(*tree, keys, i, label);
        // The cheap length test comes first and spares building long letter labels; the comparison
        // of the texts decides. When several pages share a label, the first one wins.
        if (LabelMayHaveLength(label, length) && label.GetText() == labelText) {
            index = i;
            break;
        }
    }
    if (index == count) {
        // No label matched, so the text is tried as a page number. In a document of 10 pages
        // labelled i to x, "3" leads to index 2. The bound is checked in 64 bits before the cast.
        const int64_t number = PageNumberOfText(labelText);
        if (number >= 1 && number - 1 < count)
            index = static_cast<int32_t>(number - 1);
    }
    bool found = true;
    if (index >= count) {
        // Not found: the first page, when there is one.
        found = false;
        index = 0;
    }
    // First page with kind 0 is what GetOpenAction reports without an entry, so the entry is
    // removed instead of written. A page that was not found also comes here with kind 0, and then
    // the answer is false.
    if (index == 0 && fitKind == 0) {
        const bool had = root.HasKey("OpenAction");
        root.Remove("OpenAction");
        return found && had;
    }
    if (count == 0)
        return false;
    // An existing action dictionary is kept and only its /S and /D are replaced. A value of
    // another type gives way to a new dictionary.
    GAObject action = root.Get("OpenAction");
    if (action.GetType() != GAObjectImp::kDict) {
        root.Remove("OpenAction");
        action = GADict(mDoc, GAObjectImp::kCreateIndirect);
        root.Put("OpenAction", action);
    }
    const GADict dict(action);
    dict.Put("S", CatalogName(mDoc, "GoTo"));
    const GSharedObject<GOPage> page = GetPage(index);
    // A new array each time; the old destination is not edited, as other objects may refer to it.
    const GAArray destination(mDoc, GAObjectImp::kCreateIndirect);
    destination.Append(page->GetPageDict());
    // A kind outside the table leaves an array that holds only the page.
    if (fitKind >= 0 && fitKind <= 8) {
        destination.Append(CatalogName(mDoc, kFitKindNames[fitKind]));
        // Kind 1 with zoom 150 writes -32768, -32768, 1.5; kind 5 writes -32768 four times. Kind 0
        // appends three empty objects: having no number as element 4 is what makes GetOpenAction
        // read it back as kind 0.
        for (int32_t i = 0; i < kFitKindOperands[fitKind]; ++i) {
            if (fitKind == 0)
                destination.Append(GAObject());
            else if (fitKind == 1 && i == 2)
                destination.Append(GANumber(mDoc, zoom / 100, GAObjectImp::kCreateDirect));
            else
                destination.Append(GANumber(mDoc, kUnchangedOperand, GAObjectImp::kCreateDirect));
        }
    }
    dict.Put("D", destination);
    return found;
}

// ---- Page labels

bool GODocument::HasPageLabels() const {
    return mDoc.GetRoot().Get("PageLabels").GetType() == GAObjectImp::kDict;
}

// The tree is opened and its keys are sorted on every call. SetOpenAction, which looks at all
// pages, does this once and calls ReadLabelFromKeys directly.
void GODocument::ReadPageLabels(int32_t pageIndex, GOPageLabel& label) const {
    const std::unique_ptr<GONumberTree> tree = PageLabelTree(mDoc.GetRoot());
    if (tree)
        ReadLabelFromKeys(*tree, SortedLabelKeys(*tree), pageIndex, label);
}

bool GODocument::FindPageLabelRange(const GONumberTree& tree, int32_t pageIndex, int32_t& first,
                                    int32_t& last) {
    GTable<int32_t> keys;
    tree.GetKeys(keys);
    const int32_t count = keys.GetCount();
    int32_t above = 0;
    // Stops at the first key above the index. With keys 0, 4 and 10 and page 6 it stops at
    // position 2, which gives the range 4 to 9; page 12 passes all keys and gives 10 to
    // 2147483647.
    while (above < count && keys[above] <= pageIndex)
        ++above;
    if (above < count) {
        // The first key is already above the index, so no range holds the page. On false, first
        // and last are not written.
        if (above == 0)
            return false;
        first = keys[above - 1];
        last = keys[above] - 1;
        return true;
    }
    if (count == 0)
        return false;
    first = keys[count - 1];
    last = kOpenEndedLabelRange;
    return true;
}

void GODocument::SetPageLabel(int32_t pageIndex, const GOPageLabel& label) {
    RequirePermission(kCatalogChangePermission);
    mImp->SetPageLabel(pageIndex, label);
}

void GODocument::RemovePageLabels() {
    RequirePermission(kCatalogChangePermission);
    if (HasPageLabels())
        mImp->RemovePageLabels();
}

// ---- Requirements and outlines

void GODocument::GetRequirementName(int32_t code, GBuffer& name) {
    if (code >= 0 && code <= 24)
        name = GBuffer(kRequirementNames[code]);
}

namespace {

// The position of the first handler naming the feature, or -1.
int32_t FindRequirementHandler(const GAArray& requirements, const char* name) {
    const int32_t count = requirements.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        // The guard is inside the loop, so an element that cannot be read is passed over and the
        // ones after it are still searched.
        try {
            const GAObject element = requirements.Get(i);
            if (element.GetType() == GAObjectImp::kDict &&
                IsCatalogName(GADict(element).Get("S"), name))
                return i;
        } catch (const GAException&) {
        }
    }
    return -1;
}

} // namespace

bool GODocument::HasRequirement(int32_t code) const {
    if (code < 0 || code > 24)
        return false;
    const GAObject requirements = mDoc.GetRoot().Get("Requirements");
    if (requirements.GetType() != GAObjectImp::kArray)
        return false;
    return FindRequirementHandler(GAArray(requirements), kRequirementNames[code]) >= 0;
}

void GODocument::SetRequirement(int32_t code, bool on) {
    RequirePermission(kCatalogChangePermission);
    if (code < 0 || code > 24)
        return;
    const char* name = kRequirementNames[code];
    const GADict root = mDoc.GetRoot();
    if (on && !root.HasKey("Requirements"))
        root.Put("Requirements", GAArray(mDoc, GAObjectImp::kCreateIndirect));
    // Read again after the step above, so that a new and an existing array take the same path. A
    // missing entry when switching off, or one of another type, ends here.
    const GAObject value = root.Get("Requirements");
    if (value.GetType() != GAObjectImp::kArray)
        return;
    const GAArray requirements(value);
    const int32_t listed = FindRequirementHandler(requirements, name);
    if (on) {
        // Already listed, so switching on twice adds no second handler.
        if (listed >= 0)
            return;
        const GADict handler(mDoc, GAObjectImp::kCreateIndirect);
        handler.Put("S", CatalogName(mDoc, name));
        requirements.Append(handler);
        return;
    }
    if (listed < 0)
        return;
    requirements.RemoveAt(listed);
    // An empty array is not kept; the next switching on creates a new one.
    if (requirements.GetCount() == 0)
        root.Remove("Requirements");
}

void GODocument::RemoveOutlines() {
    RequirePermission(kCatalogChangePermission);
    const GADict root = mDoc.GetRoot();
    if (!root.HasKey("Outlines"))
        return;
    root.Remove("Outlines");
    // Cached bookmarks of this document belong to the outline just removed, so they go too. The
    // factory may be absent, hence the test.
    if (GOObjectFactory::Instance() != nullptr)
        GOObjectFactory::Instance()->PurgeCache(kBookmarkCacheKind, mDoc);
}

// ---- Optional content

void GODocument::DropOptionalContent() {
    // The flag says whether the object belongs to somebody else. Resetting the pointer lets the
    // next ReadOptionalContent read the catalog anew.
    if (!mOptionalContentNotOwned)
        delete mOptionalContent;
    mOptionalContent = nullptr;
}

void GODocument::ReadOptionalContent(bool create) {
    if (mOptionalContent != nullptr) {
        try {
            // The count is not used; the call only probes whether the cached object can still be
            // read. A GAExLowLevel drops it, and it is read again below. Other exceptions pass to
            // the caller.
            mOptionalContent->GetGroupCount();
        } catch (const GAExLowLevel&) {
            DropOptionalContent();
        }
    }
    if (mOptionalContent != nullptr)
        return;
    // Whatever is created below belongs to the document. DropOptionalContent leaves the flag
    // alone, so a value from an earlier object has to be cleared here.
    mOptionalContentNotOwned = false;
    const GAObject properties = mDoc.GetRoot().Get("OCProperties");
    if (properties.GetType() == GAObjectImp::kDict)
        mOptionalContent = new GOOCProperties(this, GADict(properties));
    else if (create)
        mOptionalContent = new GOOCProperties(this);
}

// The pointer may be null when create is false. A later call can delete the object when the probe
// fails, so callers should ask again and not keep it.
GOOCProperties* GODocument::LoadOptionalContent(bool create) {
    ReadOptionalContent(create);
    return mOptionalContent;
}

GOOCProperties* GODocument::GetOptionalContent() {
    return LoadOptionalContent(false);
}
