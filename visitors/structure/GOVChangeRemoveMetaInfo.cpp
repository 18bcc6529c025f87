/*
 * Removes chosen categories of additional data, such as bookmarks, thumbnails, structure
 * information and metadata, from a PDF document. The word mCategories holds the choice and comes
 * from the constructor, a stored record or the published settings. The document method works on
 * the catalog, the page method on the page dictionary and annotations, and the content and mark
 * methods on structure information alone. The Change methods test the category bits before they
 * edit anything, and return 0 when they did nothing or 3 after reporting the change.
 */
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOXObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/structure/GAVRemoveMetadataStreams.h"

#include <vector>

namespace {
namespace changeremovemetainfo {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0xE3FE0080;
const int32_t kDocumentKind = 2;
const int32_t kPageKind = 3;
const int32_t kAllContentsGroup = 83;
const int32_t kAllContentObjectsGroup = 88;
const int32_t kSubPathKind = 17;
const int32_t kNameMessage = 471420;
const int32_t kDescriptionMessage = 471421;
const int32_t kRecordMessage = 4308210;
const char* const kTypeKey = "MetaInfoType";

const int32_t kAnnotationsText = 4308211;
const int32_t kThumbnailsText = 4308212;
const int32_t kArticleThreadsText = 4308214;
const int32_t kPageLabelsText = 4308215;
const int32_t kWebCaptureText = 4308216;
const int32_t kBookmarksText = 4308217;
const int32_t kStructureInfoText = 4308218;
const int32_t kJobTicketText = 4308219;
const int32_t kNamedDestinationsText = 4308220;
const int32_t kMetadataStreamsText = 4308221;
const int32_t kPieceInfoText = 4308222;

struct SettingRow {
    const char* key;
    uint32_t bit;
};

// The one link between setting names and category bits: declaring, publishing, loading and
// SettingKeyAt all go through it. A category without a row would be dropped by LoadSettings, which
// rebuilds the word from these rows. The combined stored form has no row on purpose, since it
// exists only in records.
const SettingRow kSettings[] = {
    {"Annotations", GOVChangeRemoveMetaInfo::kAnnotations},
    {"Thumbnails", GOVChangeRemoveMetaInfo::kThumbnails},
    {"ArticleThreads", GOVChangeRemoveMetaInfo::kArticleThreads},
    {"PageLabels", GOVChangeRemoveMetaInfo::kPageLabels},
    {"WebCapture", GOVChangeRemoveMetaInfo::kWebCapture},
    {"Bookmarks", GOVChangeRemoveMetaInfo::kBookmarks},
    {"StructureInfo", GOVChangeRemoveMetaInfo::kStructureInfo},
    {"PieceInfo", GOVChangeRemoveMetaInfo::kPieceInfo},
    {"JobTicket", GOVChangeRemoveMetaInfo::kJobTicket},
    {"NamedDestinations", GOVChangeRemoveMetaInfo::kNamedDestinations},
    {"MetadataStreams", GOVChangeRemoveMetaInfo::kMetadataStreams},
};

const int32_t kSettingCount = int32_t(sizeof(kSettings) / sizeof(kSettings[0]));

// Replaces the combined stored form by the separate piece-info and structure bits, and leaves the
// other bits alone. A word without the stored form comes back unchanged, so applying this twice
// does no harm.
uint32_t ExpandStoredForm(uint32_t word) {
    if ((word & GOVChangeRemoveMetaInfo::kPieceAndStructureStored) == 0)
        return word;
    return (word & ~uint32_t(GOVChangeRemoveMetaInfo::kPieceAndStructureStored)) |
           GOVChangeRemoveMetaInfo::kPieceInfo | GOVChangeRemoveMetaInfo::kStructureInfo;
}

// Gives the bits that a record of this version may carry: nine for version 1, ten for version 2
// and twelve for version 3. An unknown version gives 0, which switches off every category, so a
// new version needs its own case here.
uint32_t MaskOfVersion(int32_t version) {
    switch (version) {
    case 1:
        return 0x1FF;
    case 2:
        return 0x3FF;
    case 3:
        return 0xFFF;
    default:
        return 0;
    }
}

// Removes the key when the dictionary holds it; true when it did.
bool RemoveMetaInfoKey(const GADict& dict, const char* key) {
    if (!dict.IsValid() || dict.IsNull() || !dict.HasKey(GName(key)))
        return false;
    dict.Remove(GName(key));
    return true;
}

// Returns an empty GADict when the catalog has no name dictionary. RemoveMetaInfoKey checks for
// validity and null itself, so callers can pass the result straight on.
GADict NamesOfCatalog(const GADict& root) {
    const GAObject names = root.Get(GName("Names"));
    if (names.GetType() != GAObjectImp::kDict)
        return GADict();
    return GADict(names);
}

bool IsOptionalContentTag(const GBuffer& tag) {
    return tag == GBuffer("OC");
}

} // namespace changeremovemetainfo
} // namespace

GOVChangeRemoveMetaInfo::GOVChangeRemoveMetaInfo(uint32_t categories) : mCategories(0) {
    using namespace changeremovemetainfo;
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind) | GOObjectKindSet(kPageKind) |
                       GOObjectKindSet(kAllContentsGroup) |
                       GOObjectKindSet(kAllContentObjectsGroup));
    // Comes after the content-object group has been added, so that the group cannot bring this
    // kind back.
    mStrategy.RemoveKinds(GOObjectKindSet(kSubPathKind));
    SetID(kVisitorID);
    // The stored form is turned into its two bits before the settings are published, so that
    // the published settings load back into the same word.
    SetCategories(categories);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveMetaInfo::GOVChangeRemoveMetaInfo(const GOVChangeRemoveMetaInfo& other) = default;

GOVChangeRemoveMetaInfo::~GOVChangeRemoveMetaInfo() = default;

GOVisitorBase* GOVChangeRemoveMetaInfo::Clone() const {
    return new GOVChangeRemoveMetaInfo(*this);
}

int32_t GOVChangeRemoveMetaInfo::GetVersion() const {
    return changeremovemetainfo::kVersion;
}

void GOVChangeRemoveMetaInfo::GetName(GString& out) const {
    LookupLocalizedString(changeremovemetainfo::kNameMessage, out);
}

void GOVChangeRemoveMetaInfo::GetDescription(GString& out) const {
    LookupLocalizedString(changeremovemetainfo::kDescriptionMessage, out);
}

void GOVChangeRemoveMetaInfo::SetCategories(uint32_t categories) {
    mCategories = changeremovemetainfo::ExpandStoredForm(categories);
}

// Valid indexes run from 0 to SettingCount() - 1, which is 10 for the eleven rows. Outside that
// range the key is null and the bit is 0, so a caller can loop until it gets null.
const char* GOVChangeRemoveMetaInfo::SettingKeyAt(int32_t index, uint32_t& bit) {
    using namespace changeremovemetainfo;
    if (index < 0 || index >= kSettingCount) {
        bit = 0;
        return nullptr;
    }
    bit = kSettings[index].bit;
    return kSettings[index].key;
}

int32_t GOVChangeRemoveMetaInfo::SettingCount() {
    return changeremovemetainfo::kSettingCount;
}

// Combines one flag for each group of categories that is switched on. With thumbnails, bookmarks
// and annotations selected, and nothing else, the result is 0x20 | 8 = 0x28.
int32_t GOVChangeRemoveMetaInfo::ModificationFlags() const {
    int32_t flags = 0;
    if (Has(kThumbnails | kBookmarks))
        flags |= 0x20;
    if (Has(kAnnotations))
        flags |= 8;
    if (Has(kArticleThreads | kPageLabels | kWebCapture | kJobTicket | kNamedDestinations |
            kMetadataStreams | kPieceInfo | kStructureInfo))
        flags |= 4;
    return flags;
}

void GOVChangeRemoveMetaInfo::WriteSettings(const GOTaggedRecord& record) const {
    GTable<int32_t> versions;
    versions.Append(1);
    if (Has(kMetadataStreams))
        versions.Append(2);
    // Version 3 is needed only when exactly one of the two categories is on, because the combined
    // stored form can express just both or neither. Piece info alone gives the versions 1 and 3;
    // piece info, structure info and metadata streams together give 1 and 2.
    if (Has(kPieceInfo) != Has(kStructureInfo))
        versions.Append(3);
    uint32_t word = mCategories;
    // With both categories on, the two separate bits are folded into the combined one, which the
    // lower versions can hold. Only the local word is changed; mCategories keeps the separate bits
    // that the Has tests rely on.
    if (versions[versions.GetCount() - 1] < 3 && Has(kPieceInfo) && Has(kStructureInfo))
        word = (word & ~uint32_t(kPieceInfo | kStructureInfo)) | kPieceAndStructureStored;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    record.WriteLong(kWordTag, int32_t(word));
}

bool GOVChangeRemoveMetaInfo::ReadSettings(const GOTaggedRecord& record) {
    int32_t word = 0;
    if (!record.ReadLong(kWordTag, word))
        word = 0;
    // The mask is applied before SetCategories expands the stored form, so bits foreign to the
    // record's version cannot switch anything on. For version 2, a word of 0xC01 becomes 0xC01 &
    // 0x3FF = 0x001. A record without the word counts as 0, with all categories off.
    const uint32_t mask = changeremovemetainfo::MaskOfVersion(ReadVersions(record));
    SetCategories(uint32_t(word) & mask);
    // Brings the published settings into line with the word just read; otherwise a later
    // LoadSettings would restore the earlier choice.
    PublishValues();
    return true;
}

void GOVChangeRemoveMetaInfo::PublishDefaults() {
    for (const changeremovemetainfo::SettingRow& row : changeremovemetainfo::kSettings)
        DeclareSetting(GBuffer(row.key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(Has(row.bit))));
}

void GOVChangeRemoveMetaInfo::PublishValues() {
    for (const changeremovemetainfo::SettingRow& row : changeremovemetainfo::kSettings)
        SetSetting(GBuffer(row.key),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(Has(row.bit))));
}

// Builds the word from zero, so a setting that is absent or not a bool counts as off. The result
// can be assigned directly, without SetCategories, because no row yields the combined stored form.
void GOVChangeRemoveMetaInfo::LoadSettings() {
    uint32_t word = 0;
    for (const changeremovemetainfo::SettingRow& row : changeremovemetainfo::kSettings) {
        const bool* value = GetValueAs<bool>(GetSetting(GBuffer(row.key)).Get());
        if (value && *value)
            word |= row.bit;
    }
    mCategories = word;
}

void GOVChangeRemoveMetaInfo::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    // The clone goes last, after the steps that prepare the selection, and carries the current
    // mCategories with it.
    runList.Append(Clone());
}

void GOVChangeRemoveMetaInfo::LogCategories(const GTable<int32_t>& messages) {
    if (HasRecordConfiguration())
        LogStringIDTable(GetRecordConfiguration(), GName(changeremovemetainfo::kTypeKey), messages);
}

void GOVChangeRemoveMetaInfo::LogStructureInfo() {
    using namespace changeremovemetainfo;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // HasRecordConfiguration is tested first, so the configuration is not passed to the other two
    // checks unless there is one.
    if (!HasRecordConfiguration() || !IsRecordEnabled(configuration) ||
        !IsKeyEnabled(configuration, GName(kTypeKey)))
        return;
    LogOwnStringID(GName(kTypeKey), kStructureInfoText);
}

int32_t GOVChangeRemoveMetaInfo::ChangeDocument(GODocument* document) {
    using namespace changeremovemetainfo;
    if (!document)
        return 0;
    const GADoc& doc = document->GetPDFDoc();
    const GADict root = doc.GetRoot();
    if (!root.IsValid() || root.IsNull())
        return 0;
    GTable<int32_t> messages;
    if (Has(kWebCapture)) {
        bool removed = RemoveMetaInfoKey(root, "SpiderInfo");
        const GADict names = NamesOfCatalog(root);
        // The call stands to the left of || so that it runs even when an earlier key was already
        // removed. With "removed || ..." a find of SpiderInfo would leave IDS and URLS in place.
        // The same order is used wherever several removals share one message.
        removed = RemoveMetaInfoKey(names, "IDS") || removed;
        removed = RemoveMetaInfoKey(names, "URLS") || removed;
        if (removed)
            messages.Append(kWebCaptureText);
    }
    if (Has(kArticleThreads) && RemoveMetaInfoKey(root, "Threads"))
        messages.Append(kArticleThreadsText);
    // The key is checked beforehand because RemoveOutlines is called without using a result; the
    // check decides whether bookmarks are reported.
    if (Has(kBookmarks) && root.HasKey(GName("Outlines"))) {
        document->RemoveOutlines();
        messages.Append(kBookmarksText);
    }
    if (Has(kPageLabels) && RemoveMetaInfoKey(root, "PageLabels"))
        messages.Append(kPageLabelsText);
    if (Has(kJobTicket) && RemoveMetaInfoKey(root, "JT"))
        messages.Append(kJobTicketText);
    if (Has(kStructureInfo)) {
        bool removed = RemoveMetaInfoKey(root, "StructTreeRoot");
        removed = RemoveMetaInfoKey(root, "MarkInfo") || removed;
        if (removed)
            messages.Append(kStructureInfoText);
    }
    if (Has(kNamedDestinations)) {
        bool removed = RemoveMetaInfoKey(root, "Dests");
        // Named destinations can sit directly in the catalog or in its name dictionary, so both
        // places are cleared under one message.
        removed = RemoveMetaInfoKey(NamesOfCatalog(root), "Dests") || removed;
        if (removed)
            messages.Append(kNamedDestinationsText);
    }
    if (Has(kMetadataStreams)) {
        document->EraseXMPMetadata();
        GAVRemoveMetadataStreams remover;
        // The same remover walks everything reachable from the catalog and then the document
        // information, which hangs off the trailer and not off the catalog. Synchronizing comes
        // last, once both walks are done.
        RunDeepWalk(remover, root);
        const GAObject info = doc.GetInfo();
        if (info.GetType() == GAObjectImp::kDict)
            RunDeepWalk(remover, info);
        document->SynchronizeMetadata(true);
        // Added without a test for a find, so selecting this category makes the method return 3
        // for any document with a usable catalog.
        messages.Append(kMetadataStreamsText);
    }
    if (messages.GetCount() == 0)
        return 0;
    LogCategories(messages);
    return 3;
}

int32_t GOVChangeRemoveMetaInfo::ChangePage(GOPage* page) {
    using namespace changeremovemetainfo;
    if (!page)
        return 0;
    const GADict& pageDict = page->GetPageDict();
    GTable<int32_t> messages;
    if (Has(kAnnotations)) {
        const int32_t count = page->GetAnnotationCount();
        // Runs from the last annotation to the first, so a removal does not shift those still to
        // be visited. With three annotations the indexes are 2, 1, 0; counting upwards would skip
        // the one that moves into a freed place.
        for (int32_t i = count - 1; i >= 0; --i)
            if (GOAnnotation* annotation = page->GetAnnotation(i))
                page->RemoveAnnotation(annotation);
        if (count > 0)
            messages.Append(kAnnotationsText);
    }
    if (Has(kThumbnails) && RemoveMetaInfoKey(pageDict, "Thumb"))
        messages.Append(kThumbnailsText);
    if (Has(kStructureInfo)) {
        bool removed = RemoveMetaInfoKey(pageDict, "StructParents");
        // The count is read afresh, because the annotations step above may already have removed
        // them all.
        const int32_t count = page->GetAnnotationCount();
        for (int32_t i = 0; i < count; ++i)
            if (GOAnnotation* annotation = page->GetAnnotation(i))
                removed = annotation->RemoveStructParent() || removed;
        if (removed)
            messages.Append(kStructureInfoText);
    }
    if (Has(kPieceInfo)) {
        std::vector<GName> keys;
        // The keys serve only to tell whether there is piece info to remove and report; their
        // names are not used.
        page->GetPieceInfoKeys(keys);
        if (!keys.empty()) {
            page->RemovePieceInfo();
            messages.Append(kPieceInfoText);
        }
    }
    if (messages.GetCount() == 0)
        return 0;
    LogCategories(messages);
    return 3;
}

int32_t GOVChangeRemoveMetaInfo::ChangeContentObject(GOContentObject* object) {
    using namespace changeremovemetainfo;
    if (!object || !Has(kStructureInfo))
        return 0;
    GODocument* document = GOContextStack::CurrentDocument();
    // Optional-content levels tie the object to a layer, not to the structure, so they stay while
    // the document has optional content. With layers, the levels P, OC, Span shrink to OC; without
    // layers all three go.
    const bool hasLayers = document && document->GetOptionalContent();
    GOMarkedContentLevels levels = object->GetMarkedContent();
    bool changed = false;
    for (int32_t i = levels.GetCount() - 1; i >= 0; --i) {
        const bool keep =
            hasLayers && !levels[i].IsNull() && IsOptionalContentTag(levels[i]->GetTag());
        if (!keep) {
            levels.RemoveAt(i);
            changed = true;
        }
    }
    // The loop edited a local table, so the object gets the new levels only here, and is not
    // touched when none was dropped.
    if (changed)
        object->ModifyMarkedContent(levels);
    // Structure parent entries are removed even when no marked-content level changed, and either
    // removal alone is enough to report the object.
    if (auto* xobject = dynamic_cast<GOXObject*>(object))
        changed = xobject->RemoveStructParent() || changed;
    if (auto* form = dynamic_cast<GOForm*>(object))
        changed = form->RemoveStructParents() || changed;
    if (!changed)
        return 0;
    LogStructureInfo();
    return 3;
}

int32_t GOVChangeRemoveMetaInfo::ChangeMark(GOMark* mark) {
    using namespace changeremovemetainfo;
    if (!mark || !Has(kStructureInfo))
        return 0;
    // A mark tagged "OC" belongs to a layer and is itself kept; just the marked content around it
    // is cleaned. Any other mark is deleted below.
    if (IsOptionalContentTag(mark->GetTag()))
        return ChangeContentObject(mark);
    GOContent* content = mark->GetOwnerContent();
    // The custom object ID is on only while this mark is logged and deleted. Logging comes before
    // Delete, and the mark is not used after it.
    SetCustomObjectID(true);
    LogStructureInfo();
    if (content)
        content->Delete(mark);
    SetCustomObjectID(false);
    return 3;
}

void GOVChangeRemoveMetaInfo::ConfigurationCreated() {
    SetMessage(changeremovemetainfo::kRecordMessage);
}

void CreateChangeRemoveMetaInfo(GOVisitorRegistration&) {
    // Registered with no category selected, so this instance changes nothing until settings or a
    // record switch some on.
    Register(new GOVChangeRemoveMetaInfo(0));
}
