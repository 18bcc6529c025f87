/*
 * Reads and edits one PDF page dictionary: content, resources, annotations, boxes, rotation,
 * transparency group and article beads. Content, resources and annotations are built on first
 * request and kept until Unload, while boxes and rotation are read from the dictionary on each
 * call. Process walks the page for a visitor in fixed stages; CommitContent writes changed content
 * back. Alternative boxes and contents under the view-mode entry win over the plain ones in GetBox
 * and GetContent, and SetBox and CommitContent fold them into the page first. Selection methods
 * also record each step in a colorant program that follows the selection stack.
 */
#include "model/GOPage.h"

#include "core/containers/GSet.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTableIterator.h"
#include "core/geometry/GPointBase.h"
#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOPageGeometry.h"
#include "model/content/GOProcessOnceContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "model/native/GOColorantSelectionPushOperator.h"
#include "model/native/GOColorantSelectionRollOperator.h"
#include "model/native/GOColorantSelectionSimpleOperator.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOPageImp.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

constexpr int32_t kGOPageCouldNotAcquirePage = 1119000;
constexpr int32_t kCouldNotSetGroupColorSpace = 1121000;
constexpr uint32_t kGOPageChangeDocument = 4;
constexpr uint32_t kChangeAnnotations = 8;
constexpr uint32_t kRotatePages = 32;
constexpr double kOrientationTolerance = 1.6e-5;
// Fallback tables are set by callers; a table whose entries point at each other must not send
// a lookup round in circles. Four missing boxes chain at most four steps before one repeats.
constexpr int32_t kMaxFallbackDepth = 4;

// Page entry that holds alternative boxes, contents and resources. A flag below counts as set when
// its key exists, whatever its value; resources share the flag of the contents.
const char* const kViewModeKey = "TOLK:ViewModeSupport";
const char* const kUsingAltMediaBox = "UsingAltMediaBox";
const char* const kUsingAltCropBox = "UsingAltCropBox";
const char* const kUsingAltContents = "UsingAltContents";

bool GOPageIsDict(const GAObject& object) {
    return object.GetType() == GAObjectImp::kDict;
}

bool IsArray(const GAObject& object) {
    return object.GetType() == GAObjectImp::kArray;
}

// See GOPage::SetParentWalkInPlace.
bool sParentWalkInPlace = true;

// Walks a dictionary and its /Parent ancestors, each once: a /Parent chain that loops ends at
// the first repeat instead of running forever.
class ParentWalk {
public:
    // The start counts as met, so a /Parent that leads back to it ends the walk.
    explicit ParentWalk(const GADict& start) : mCurrent(start) { Add(start.GetImp()); }
    const GADict& Current() const { return mCurrent; }
    // False at the root, at a /Parent that is no dictionary and at a repeat.
    bool Up() {
        // A node is recorded before mCurrent moves, so after a false result Current still gives
        // the last dictionary reached.
        static const GName kParent("Parent");
        const GAObject parent = mCurrent.Get(kParent);
        if (!GOPageIsDict(parent) || !Add(parent.GetImp()))
            return false;
        mCurrent = GADict(parent);
        return true;
    }

private:
    // The few levels of a page tree are looked through in place; a chain longer than that goes
    // to a set, so that a hostile one stays linear.
    static constexpr int32_t kInPlace = 16;

    // False when the node was met before.
    bool Add(GAObjectImp* node) {
        if (!sParentWalkInPlace)
            return mMore.insert(node).second;
        if (mCount < kInPlace) {
            for (int32_t i = 0; i < mCount; ++i) {
                if (mFirst[i] == node)
                    return false;
            }
            mFirst[mCount++] = node;
            return true;
        }
        // The seventeenth node finds the array full. The sixteen kept there are copied into the
        // set first, so that a return to an early ancestor is still noticed.
        if (mMore.empty())
            mMore.insert(mFirst, mFirst + kInPlace);
        return mMore.insert(node).second;
    }

    GADict mCurrent;
    GAObjectImp* mFirst[kInPlace];
    int32_t mCount = 0;
    std::unordered_set<GAObjectImp*> mMore;
};

// PDF lets a page inherit its media and crop boxes along /Parent. The art, trim and bleed boxes
// count only in the page's own dictionary.
bool IsInheritedBox(int32_t boxCode) {
    return boxCode == GOPage::kMediaBox || boxCode == GOPage::kCropBox;
}

GRectBase<double> ReadRect(const GAObject& array) {
    GRectBase<double> rect;
    ReadRectFromArray(GAArray(array), rect);
    return rect;
}

bool IsZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

// Shared edges count as within. A NaN makes the comparison false, so such a box does not lie
// within.
bool LiesWithin(const GRectBase<double>& x, const GRectBase<double>& m) {
    return x.mX0 >= m.mX0 && x.mX1 <= m.mX1 && x.mY0 >= m.mY0 && x.mY1 <= m.mY1;
}

bool Overlaps(const GRectBase<double>& x, const GRectBase<double>& m) {
    return x.mX1 >= m.mX0 && x.mX0 <= m.mX1 && x.mY1 >= m.mY0 && x.mY0 <= m.mY1;
}

// The bounding box of the four corners mapped through the matrix.
GRectBase<double> MapRect(const GRectBase<double>& r, const GMatrix& m) {
    // All four corners are mapped, since a turn can make any of them the outermost. A quarter turn
    // anticlockwise takes the box 0, 0, 10, 20 to -20, 0, 0, 10.
    GPointBase<double> corners[4] = {
        {r.mX0, r.mY0}, {r.mX1, r.mY0}, {r.mX1, r.mY1}, {r.mX0, r.mY1}};
    GRectBase<double> box;
    for (int32_t i = 0; i < 4; ++i) {
        corners[i].Transform(m);
        if (i == 0)
            box = GRectBase<double>(corners[0].mX, corners[0].mY, corners[0].mX, corners[0].mY);
        box.mX0 = std::fmin(box.mX0, corners[i].mX);
        box.mY0 = std::fmin(box.mY0, corners[i].mY);
        box.mX1 = std::fmax(box.mX1, corners[i].mX);
        box.mY1 = std::fmax(box.mY1, corners[i].mY);
    }
    return box;
}

bool HasFlag(const GAObject& viewMode, const char* flag) {
    return GOPageIsDict(viewMode) && GADict(viewMode).HasKey(flag);
}

// The keys every render of a page reads, made once: a name made from its text looks the text
// up in the name table each time.
const GName& ContentsKey() {
    static const GName key("Contents");
    return key;
}

const GName& ResourcesKey() {
    static const GName key("Resources");
    return key;
}

const GName& GroupKey() {
    static const GName key("Group");
    return key;
}

const GName& BoxName(int32_t boxCode) {
    static const GName crop(GOPage::GetBoxKey(GOPage::kCropBox));
    static const GName art(GOPage::GetBoxKey(GOPage::kArtBox));
    static const GName trim(GOPage::GetBoxKey(GOPage::kTrimBox));
    static const GName bleed(GOPage::GetBoxKey(GOPage::kBleedBox));
    static const GName media(GOPage::GetBoxKey(GOPage::kMediaBox));
    switch (boxCode) {
    case GOPage::kCropBox:
        return crop;
    case GOPage::kArtBox:
        return art;
    case GOPage::kTrimBox:
        return trim;
    case GOPage::kBleedBox:
        return bleed;
    default:
        return media;
    }
}

bool HasAnyViewModeFlag(const GADict& viewMode) {
    return viewMode.HasKey(kUsingAltMediaBox) || viewMode.HasKey(kUsingAltCropBox) ||
           viewMode.HasKey(kUsingAltContents);
}

GAArray RectArray(const GADoc& doc, const GRectBase<double>& r) {
    GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double value : {r.mX0, r.mY0, r.mX1, r.mY1})
        array.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
    return array;
}

} // namespace

GOPage::GOPage(GODocument* document, const GADict& pageDict, int32_t index)
    : mIndex(index), mPageDict(pageDict), mDocument(document),
      mImp(GONativeObjectImpFactory::Instance()->CreatePageImp(this)),
      mColorantList(std::make_unique<GSet<GBuffer>>()),
      mColorantProgram(std::make_unique<GOColorantSelectionProgram>()) {}

GOPage::GOPage(GODocument* document, const GRectBase<double>& mediaBox)
    : mIndex(-1), mDocument(document),
      mImp(GONativeObjectImpFactory::Instance()->CreatePageImp(this)),
      mColorantList(std::make_unique<GSet<GBuffer>>()),
      mColorantProgram(std::make_unique<GOColorantSelectionProgram>()) {
    const GADoc& doc = document->GetPDFDoc();
    // Indirect, because page tree nodes refer to their pages by reference. The new page has no
    // /Parent yet and keeps index -1.
    mPageDict = GADict(doc, GAObjectImp::kCreateIndirect);
    mPageDict.Put("Type", GAName(doc, GBuffer("Page"), GAObjectImp::kCreateDirect));
    mPageDict.Put("Resources", GADict(doc, GAObjectImp::kCreateDirect));
    mPageDict.Put("MediaBox", RectArray(doc, mediaBox));
}

GOPage::~GOPage() {
    DeleteAnnotations();
}

const GOObjectKindSet& GOPage::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOObjectKindSet(1) | GOObjectKindSet(3) | GOObjectKindSet(GOContainer::kKind);
    return kinds;
}

// A clone belongs to no document and has index -1, so RequirePermission has nobody to ask and
// GetResources takes the PDF document from the dictionary. It starts with a new colorant list and
// program of its own.
GOPage::GOPage(const GOPage& source, GOCloneStrategy& strategy)
    : GOObject(), GRefCount(), GOContainer(source, strategy), GOTransparencyGroup(), mIndex(-1),
      mPageDict(source.mPageDict), mDocument(nullptr),
      mImp(GONativeObjectImpFactory::Instance()->CreatePageImp(this)),
      mColorantList(std::make_unique<GSet<GBuffer>>()),
      mColorantProgram(std::make_unique<GOColorantSelectionProgram>()) {}

std::unique_ptr<GOObject> GOPage::Clone(GOCloneStrategy& strategy) const {
    return std::unique_ptr<GOObject>(new GOPage(*this, strategy));
}

// ---- The walk

namespace {

// What the content stage offers: content objects, resources and contents.
const GOObjectKindSet& PageWalkContentKinds() {
    static const GOObjectKindSet kinds = GOObjectKindSet(GOObjectKindSet::kAllContentObjects) |
                                         GOObjectKindSet(GOObjectKindSet::kAllResources) |
                                         GOObjectKindSet(GOObjectKindSet::kAllContents);
    return kinds;
}

// The four weights add up to 1: 0.05 + 0.85 + 0.05 + 0.05. The group colour space stage takes no
// share.
constexpr double kVisitPageWeight = 0.05;
constexpr double kContentWeight = 0.85;
constexpr double kAnnotationsWeight = 0.05;
constexpr double kLeavePageWeight = 0.05;

// Pops its context also when an exception leaves the walk.
struct PageWalkScope {
    // A copy of the scope would pop the same token twice, so it stays where it is made.
    GOContextStack::Token mToken;
    ~PageWalkScope() { GOContextStack::Pop(mToken); }
};

// Runs one stage of the walk; a GException goes to the visitor's handler (after the stage's
// progress section ended) and the walk goes on with the next stage.
template <class Stage>
void GuardedPageStage(GOVisitor& visitor, Stage&& stage) {
    // Anything that is not a GException passes through and ends the walk.
    try {
        stage();
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

} // namespace

// The page is pushed as context before the first stage, so all stages run under it. Each guarded
// stage stands alone: when VisitPage raises a GException that the handler accepts, content,
// annotations and LeavePage still follow.
void GOPage::Process(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    const GOObjectKindSet& contentKinds = PageWalkContentKinds();
    const PageWalkScope scope{GOContextStack::PushPage(this)};
    if (strategy.GetOfferGroupColorSpaces())
        GuardedPageStage(visitor, [&] { ProcessGroupColorSpace(visitor); });
    GuardedPageStage(visitor, [&] {
        const GProgressSection section(kVisitPageWeight);
        visitor.VisitPage(this);
    });
    if (strategy.WantsKinds(contentKinds)) {
        GuardedPageStage(visitor, [&] {
            const GProgressSection section(kContentWeight);
            // Mode 0 builds the content tree and keeps it. Other modes read the streams straight
            // into the visitor, unless a tree already exists: it may hold changes the streams do
            // not have yet.
            if (strategy.GetMode() == 0 || mContent)
                GetContent()->Process(visitor);
            else
                ProcessContentOnce(visitor);
        });
    }
    {
        // No guard around the whole stage: ProcessAnnotations guards the building of the table and
        // each annotation by itself.
        const GProgressSection section(kAnnotationsWeight);
        ProcessAnnotations(visitor);
    }
    GuardedPageStage(visitor, [&] {
        const GProgressSection section(kLeavePageWeight);
        visitor.LeavePage(this);
    });
}

void GOPage::ProcessGroupColorSpace(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    GOColorSpaceResource* space = GetGroupColorSpace();
    if (space == nullptr || !strategy.FirstVisitOfResource(space, visitor))
        return;
    // Held for the whole step, because the page's cached reference is replaced in
    // SetGroupColorSpace and the strategy gets the old object meanwhile.
    const GSharedObject<GOResource> old(space);
    const GSharedObject<GOResource> replacement = strategy.ReplaceResource(space);
    strategy.TranslateObject(old.Get(), replacement.Get(), false);
    // Without a selected page the replacement is not written. A replacement that is no colour
    // space becomes null in the cast, and SetGroupColorSpace then removes /CS.
    if (IsSelected()) {
        SetGroupColorSpace(dynamic_cast<GOColorSpaceResource*>(replacement.Get()));
        strategy.Stop();
    }
}

void GOPage::ProcessAnnotations(GOVisitor& visitor) {
    // Every annotation has its own guard: one that fails must not hide the others from checks.
    GTable<GOAnnotation*>* annotations = nullptr;
    GuardedPageStage(visitor, [&] { annotations = &GetAnnotations(); });
    if (annotations == nullptr) {
        // Building the table failed part way: the annotations read before the failure are
        // walked still.
        if (!mAnnotations)
            return;
        annotations = mAnnotations.get();
    }
    GTableIterator it(*annotations);
    while (it.Next()) {
        GOAnnotation* annotation = (*annotations)[it.GetIndex()];
        GuardedPageStage(visitor, [&] { annotation->Process(visitor); });
    }
}

// Parses the page without storing anything in mContent, so the next GetContent reads the streams
// anew.
void GOPage::ProcessContentOnce(GOVisitor& visitor) {
    std::vector<GAStream> streams;
    GetContentStreams(streams);
    if (streams.empty())
        return;
    GTable<GAObject> objects;
    for (const GAStream& stream : streams)
        objects.Append(stream);
    // Declared before the scope, so that the context naming it is popped before it is destroyed.
    GOProcessOnceContent once(this, visitor);
    // Its kinds are a page content's, so its objects see the page content's matrices.
    const PageWalkScope scope{GOContextStack::PushContent(&once)};
    GOContentParser parser;
    parser.Parse(objects, *GetResources(), once);
}

int32_t GOPage::GetPageIndex() const {
    return mDocument != nullptr ? mDocument->UnmapPageIndex(mIndex) : mIndex;
}

void GOPage::NotifyRelease() {
    GSignal<GOPage*>::Get(kPageWillBeReleased)->Send(this);
}

// ---- Content and resources

void GOPage::GetContentStreams(std::vector<GAStream>& streams) const {
    // Appends without clearing the list first. When the flag is set the alternative contents
    // decide alone: if they are missing, the result is no streams, even though the page has its
    // own /Contents.
    const GAObject viewMode = ViewModeDict();
    const GAObject contents = HasFlag(viewMode, kUsingAltContents)
                                  ? GADict(viewMode).Get(ContentsKey())
                                  : mPageDict.Get(ContentsKey());
    if (contents.GetType() == GAObjectImp::kStream) {
        streams.emplace_back(contents);
    } else if (IsArray(contents)) {
        const GAArray array(contents);
        const int32_t count = array.GetCount();
        for (int32_t i = 0; i < count; ++i)
            streams.push_back(array.GetStream(i));
    }
}

// Never returns null: a page without streams gets a content with nothing parsed into it, and a
// failed parse leaves by exception.
GOContent* GOPage::GetContent() {
    if (mContent)
        return mContent.get();
    std::vector<GAStream> streams;
    GetContentStreams(streams);
    mContent = std::make_unique<GOPageContent>(this);
    if (streams.empty())
        return mContent.get();
    GTable<GAObject> objects;
    for (const GAStream& stream : streams)
        objects.Append(stream);
    // A content that could not be read whole is not kept: every caller meets the failure
    // rather than a part of the page.
    try {
        GOContentParser parser;
        parser.Parse(objects, *GetResources(), *mContent);
    } catch (...) {
        mContent.reset();
        throw;
    }
    return mContent.get();
}

// Builds a chain of managers: the page's own first, then one for each ancestor with a /Resources
// dictionary, each the parent of the one before. With resources on the page and on the root alone,
// a node between them adds no link and the chain has two.
GOResourceManager* GOPage::GetResources() {
    if (mResources)
        return mResources.get();
    const GADoc doc = mDocument != nullptr ? mDocument->GetPDFDoc() : mPageDict.GetDoc();
    const auto managerOf = [&doc](const GAObject& resources) {
        return GOPageIsDict(resources) ? std::make_unique<GOResourceManager>(resources)
                                       : std::make_unique<GOResourceManager>(doc);
    };
    const GAObject viewMode = ViewModeDict();
    std::unique_ptr<GOResourceManager> first = HasFlag(viewMode, kUsingAltContents)
                                                   ? managerOf(GADict(viewMode).Get(ResourcesKey()))
                                                   : managerOf(mPageDict.Get(ResourcesKey()));
    GOResourceManager* last = first.get();
    ParentWalk walk(mPageDict);
    while (walk.Up()) {
        const GAObject resources = walk.Current().Get(ResourcesKey());
        if (!GOPageIsDict(resources))
            continue;
        auto parent = std::make_unique<GOResourceManager>(resources);
        GOResourceManager* next = parent.get();
        last->SetParent(parent.release(), true);
        last = next;
    }
    // Stored last: if an ancestor cannot be read, mResources stays empty and the next call starts
    // again.
    mResources = std::move(first);
    return mResources.get();
}

void GOPage::GetInitialGraphicsState(GOGraphicsState& state, int32_t) {
    state.Assign(GOGraphicsState());
}

// Content changes not committed before are lost, and pointers from GetContent, GetResources and
// GetAnnotations are dead afterwards. The content goes before the resources it was parsed with.
void GOPage::Unload() {
    DeleteAnnotations();
    mContent.reset();
    mResources.reset();
    mGroupColorSpace = nullptr;
}

void GOPage::CommitContent(bool compress) {
    // Content that was never read, is unchanged or is incomplete must not replace the streams; the
    // annotations are refreshed all the same.
    if (!mContent || !mContent->IsChanged() || !mContent->IsComplete()) {
        RefreshAnnotations();
        return;
    }
    RequirePermission(kGOPageChangeDocument);
    // The alternative contents and resources move to the plain entries first. With their flag
    // still set, GetContentStreams would go on reading them instead of the streams written below.
    if (!ViewModeDict().IsNull())
        CommitViewMode();
    {
        const GProgressSection section(0);
        // The generator works on the resource manager, so the resources are checked for changes
        // only after the content is written.
        WriteContent(compress, *mContent, GetResources());
        // PDF requires /LastModified on a page that has /PieceInfo.
        if (mPageDict.HasKey("PieceInfo"))
            mPageDict.GetDoc().AddDateStamp(mPageDict, GName("LastModified"));
        // Cleared after the write, so an exception before this leaves the content marked as
        // changed for the next commit.
        mContent->ClearChanged();
        if (mResources && mResources->IsModified()) {
            mPageDict.Put("Resources", mResources->GetWritableResources());
            mResources->ClearModified();
        }
        GSignal<GOPage*>::Get(kPageContentWritten)->Send(this);
        GSignal<GOPage*>::Get(kPageContentCommitted)->Send(this);
    }
    RefreshAnnotations();
}

// ---- Annotations

GTable<GOAnnotation*>& GOPage::GetAnnotations() {
    if (mAnnotations)
        return *mAnnotations;
    // Stored before it is filled: when an entry raises an exception, the annotations before it
    // stay in the table, which ProcessAnnotations relies on.
    mAnnotations = std::make_unique<GTable<GOAnnotation*>>();
    static const GName kAnnots("Annots");
    const GAObject annots = mPageDict.Get(kAnnots);
    if (!IsArray(annots))
        return *mAnnotations;
    const GAArray array(annots);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = array.Get(i);
        // A null or otherwise broken entry is no annotation, nor is a dictionary without a
        // subtype name: skipping it keeps the ones after it visible to checks.
        if (!GOPageIsDict(element) ||
            GADict(element).Get("Subtype").GetType() != GAObjectImp::kName)
            continue;
        std::unique_ptr<GOAnnotation> annotation(
            GOObjectFactory::Instance()->CreateAnnotation(element));
        // Append comes before release, so that the unique_ptr still frees the annotation if Append
        // fails; after that the table's pointer owns it.
        mAnnotations->Append(annotation.get());
        annotation.release()->SetPage(this);
    }
    return *mAnnotations;
}

int32_t GOPage::GetAnnotationCount() {
    return GetAnnotations().GetCount();
}

// The index counts the annotations kept, not the positions in /Annots: with a null entry between
// two annotations, the second has index 1. An index out of range gives null.
GOAnnotation* GOPage::GetAnnotation(int32_t index) {
    GTable<GOAnnotation*>& annotations = GetAnnotations();
    if (index < 0 || index >= annotations.GetCount())
        return nullptr;
    return annotations[index];
}

uint32_t GOPage::AnnotationPermission(GOAnnotation& annotation) {
    return annotation.ReadSubtype() == GOAnnotation::kText ? kChangeAnnotations
                                                           : kGOPageChangeDocument;
}

void GOPage::AddAnnotation(std::unique_ptr<GOAnnotation> annotation) {
    if (!annotation)
        return;
    RequirePermission(AnnotationPermission(*annotation));
    mImp->AddAnnotation(*annotation);
    // With a loaded table the page owns the annotation. Otherwise it is destroyed when this method
    // returns, and the next GetAnnotations makes a new object from the dictionary, so the caller
    // must not keep a pointer to it.
    if (mAnnotations) {
        GOAnnotation* added = annotation.get();
        mAnnotations->Append(added);
        annotation.release();
        added->SetPage(this);
        return;
    }
    annotation->SetPage(this);
}

bool GOPage::RemoveAnnotation(GOAnnotation* annotation) {
    if (annotation == nullptr)
        return false;
    RequirePermission(AnnotationPermission(*annotation));
    const bool removed = mImp->RemoveAnnotation(*annotation);
    if (mAnnotations) {
        const int32_t index = mAnnotations->IndexOf(annotation);
        // Only an annotation from the table is deleted; another one is left to its owner.
        if (index >= 0) {
            mAnnotations->RemoveAt(index);
            delete annotation;
        }
    }
    return removed;
}

void GOPage::RefreshAnnotations() {
    if (!mAnnotations)
        return;
    GTableIterator it(*mAnnotations);
    while (it.Next())
        (*mAnnotations)[it.GetIndex()]->CommitAppearances();
    GSignal<GODocumentPageMessage>::Get(kPageAnnotationsRefreshed)
        ->Send(GODocumentPageMessage{mDocument, GetPageIndex()});
}

void GOPage::DeleteAnnotations() {
    if (!mAnnotations)
        return;
    // Moved out first, so that code reached from an annotation's destructor finds no table instead
    // of one with deleted entries.
    std::unique_ptr<GTable<GOAnnotation*>> annotations = std::move(mAnnotations);
    for (int32_t i = 0; i < annotations->GetCount(); ++i)
        delete (*annotations)[i];
}

void GOPage::WriteContent(bool compress, GOContent& content, GOResourceManager* resources) {
    std::vector<std::unique_ptr<GInStream>> streams;
    {
        GOContentGenerator generator(resources);
        content.Process(generator);
        generator.TakeStreams(streams);
    }
    const GADoc doc = mPageDict.GetDoc();
    GTable<GAFilter> filters;
    if (compress)
        filters.Append(MakeFlateFilter(1, 8, 1, 1));
    const auto streamOf = [&](GInStream& data) {
        return GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect), data, false, filters);
    };
    if (streams.empty()) {
        mPageDict.Remove("Contents");
    } else if (streams.size() == 1) {
        mPageDict.Put("Contents", streamOf(*streams.front()));
    } else {
        GAArray array(doc, GAObjectImp::kCreateDirect);
        for (const std::unique_ptr<GInStream>& stream : streams)
            array.Append(streamOf(*stream));
        mPageDict.Put("Contents", array);
    }
}

void GOPage::CommitViewMode() {
    const GAObject viewModeObject = ViewModeDict();
    if (viewModeObject.IsNull())
        return;
    const GADict viewMode(viewModeObject);
    const GADoc doc = mPageDict.GetDoc();
    // Push and pop of the modified state must pair up, so the catch block pops before it passes
    // the exception on.
    doc.PushModifiedState();
    try {
        if (viewMode.HasKey(kUsingAltContents)) {
            const GAObject contents = viewMode.Get("Contents");
            // A missing alternative means a page without contents, so the plain entry is removed
            // rather than shown again.
            if (contents.IsNull())
                mPageDict.Remove("Contents");
            else
                mPageDict.Put("Contents", contents);
            const GAObject resources = viewMode.Get("Resources");
            if (resources.IsNull())
                mPageDict.Remove("Resources");
            else
                mPageDict.Put("Resources", resources);
            viewMode.Remove("Contents");
            viewMode.Remove("Resources");
            viewMode.Remove(kUsingAltContents);
        }
        if (!HasAnyViewModeFlag(viewMode))
            mPageDict.Remove(kViewModeKey);
    } catch (...) {
        doc.PopModifiedState();
        throw;
    }
    doc.PopModifiedState();
}

// ---- Boxes

void GOPage::SetParentWalkInPlace(bool on) {
    // Applies to all pages. Change it only between walks, as a running walk does not carry the
    // nodes it has met from the array to the set or back.
    sParentWalkInPlace = on;
}

const char* GOPage::GetBoxKey(int32_t boxCode) {
    switch (boxCode) {
    case kCropBox:
        return "CropBox";
    case kArtBox:
        return "ArtBox";
    case kTrimBox:
        return "TrimBox";
    case kBleedBox:
        return "BleedBox";
    default:
        return "MediaBox";
    }
}

GAObject GOPage::ViewModeDict() const {
    static const GName kKey(kViewModeKey);
    const GAObject viewMode = mPageDict.Get(kKey);
    return GOPageIsDict(viewMode) ? viewMode : GAObject();
}

// Ignores the view mode. The page itself is looked at first; only media and crop boxes go on to
// the ancestors.
bool GOPage::HasRawBox(int32_t boxCode) const {
    const GName& key = BoxName(boxCode);
    try {
        ParentWalk walk(mPageDict);
        do {
            if (IsArray(walk.Current().Get(key)))
                return true;
        } while (IsInheritedBox(boxCode) && walk.Up());
    } catch (const GAException&) {
    }
    return false;
}

bool GOPage::HasBox(int32_t boxCode) const {
    if (IsInheritedBox(boxCode)) {
        const GAObject viewMode = ViewModeDict();
        const char* flag = boxCode == kMediaBox ? kUsingAltMediaBox : kUsingAltCropBox;
        if (HasFlag(viewMode, flag))
            return IsArray(GADict(viewMode).Get(GetBoxKey(boxCode)));
    }
    return HasRawBox(boxCode);
}

const GOPageBoxFallbacks& GOPage::Fallbacks() const {
    static const GOPageBoxFallbacks kDefaults;
    if (mOwnFallbacks)
        return *mOwnFallbacks;
    return mDocument != nullptr ? mDocument->GetPageBoxFallbacks() : kDefaults;
}

GRectBase<double> GOPage::GetRawBox(int32_t boxCode) const {
    // The box now looked for; it moves along the fallback table. Say trim falls back to crop, crop
    // to media, and only a media box exists: code goes from trim to crop, then the media box is
    // read through GetBox.
    int32_t code = boxCode;
    for (int32_t depth = 0;; ++depth) {
        if (HasBox(code)) {
            GRectBase<double> rect;
            const GName& key = BoxName(code);
            try {
                ParentWalk walk(mPageDict);
                do {
                    const GAObject box = walk.Current().Get(key);
                    if (IsArray(box))
                        return ReadRect(box);
                } while (IsInheritedBox(code) && walk.Up());
            } catch (const GAException&) {
            }
            return rect;
        }
        if (code == kMediaBox)
            throw GOSimpleException(kGOPageCouldNotAcquirePage);
        // If art and trim name each other and both are missing, depths 0 to 3 swap between them
        // and depth 4 ends at the media box.
        const int32_t fallback = Fallbacks().GetDefault(code);
        // Fallbacks that go round end at the media box once every missing box was tried.
        if (fallback == kMediaBox || depth >= kMaxFallbackDepth)
            return GetBox(kMediaBox, false, 0);
        // A crop box of the view mode's alternative boxes is only found through GetBox, which
        // then needs no fallback; any other goes on in this walk, so a cycle through the crop
        // box ends too.
        if (fallback == kCropBox && HasFlag(ViewModeDict(), kUsingAltCropBox))
            return GetBox(kCropBox, false, 0);
        code = fallback;
    }
}

// GetBox and GetRawBox call each other without looping: GetRawBox comes back only for the media
// box or for a flagged alternative crop box, and asking GetRawBox for the media box never leads
// here.
GRectBase<double> GOPage::GetBox(int32_t boxCode, bool clipToMediaBox, int32_t mode) const {
    GRectBase<double> rect;
    const GAObject viewMode = ViewModeDict();
    if (boxCode == kCropBox && HasFlag(viewMode, kUsingAltCropBox)) {
        const GAObject box = GADict(viewMode).Get("CropBox");
        // A flagged crop box that is no array stands for a page without one, so the media box
        // serves.
        rect = IsArray(box) ? ReadRect(box) : GetRawBox(kMediaBox);
    } else if (boxCode == kMediaBox && HasFlag(viewMode, kUsingAltMediaBox)) {
        const GAObject box = GADict(viewMode).Get("MediaBox");
        if (IsArray(box))
            rect = ReadRect(box);
    } else {
        rect = GetRawBox(boxCode);
    }
    // The limit is the plain media box, also while an alternative one is set. The result is not
    // normalised: a span 0 to 10 clipped to 20 to 30 gives 20 to 10.
    if (clipToMediaBox && boxCode != kMediaBox) {
        const GRectBase<double> media = GetRawBox(kMediaBox);
        rect.mX0 = std::fmax(rect.mX0, media.mX0);
        rect.mY0 = std::fmax(rect.mY0, media.mY0);
        rect.mX1 = std::fmin(rect.mX1, media.mX1);
        rect.mY1 = std::fmin(rect.mY1, media.mY1);
    }
    // Mapping follows clipping, because the media box limits are in unrotated page space. The
    // result is the bounding box of the turned corners.
    if (mode == kPageMatrixSpace) {
        GMatrix matrix;
        GetPageMatrix(matrix);
        rect = MapRect(rect, matrix);
    }
    return rect;
}

void GOPage::RequirePermission(uint32_t mask) const {
    if (mDocument != nullptr)
        mDocument->RequirePermission(mask);
}

void GOPage::EmitBoxChanged(int32_t boxCode) {
    GSignal<GOPageBoxMessage>::Get(kPageBoxChanged)->Send(GOPageBoxMessage{this, boxCode});
}

// Folds the alternative boxes into the plain entries and drops their flags. RemoveBox passes false
// for the crop box, since the media box is not touched then.
void GOPage::RestoreViewModeBoxes(bool mediaBoxToo) {
    const GAObject viewModeObject = ViewModeDict();
    if (viewModeObject.IsNull())
        return;
    const GADict viewMode(viewModeObject);
    const GADoc doc = mPageDict.GetDoc();
    doc.PushModifiedState();
    try {
        if (viewMode.HasKey(kUsingAltCropBox)) {
            const GAObject crop = viewMode.Get("CropBox");
            // mImp is used directly: SetBox would come back into this method and send a signal for
            // a box that looks the same to readers.
            if (IsArray(crop))
                mImp->SetBox(kCropBox, ReadRect(crop));
            else
                mPageDict.Remove("CropBox");
            viewMode.Remove("CropBox");
            viewMode.Remove(kUsingAltCropBox);
        }
        // Unlike the crop box, a missing alternative never removes the plain media box, which a
        // page cannot do without.
        if (mediaBoxToo && viewMode.HasKey(kUsingAltMediaBox)) {
            const GAObject media = viewMode.Get("MediaBox");
            if (IsArray(media))
                mImp->SetBox(kMediaBox, ReadRect(media));
            viewMode.Remove("MediaBox");
            viewMode.Remove(kUsingAltMediaBox);
        }
        if (!HasAnyViewModeFlag(viewMode))
            mPageDict.Remove(kViewModeKey);
    } catch (...) {
        doc.PopModifiedState();
        throw;
    }
    doc.PopModifiedState();
}

void GOPage::SetBox(int32_t boxCode, const GRectBase<double>& box, bool adjust) {
    RequirePermission(kGOPageChangeDocument);
    // While a flag is set, GetBox returns the alternative box, so the new value would stay hidden
    // without this step.
    RestoreViewModeBoxes(true);
    mImp->SetBox(boxCode, box);
    EmitBoxChanged(boxCode);
    // The signal for the box itself goes out before those AdjustBoxes causes. AdjustBoxes calls
    // SetBox without adjust, so the two do not chase each other.
    if (adjust)
        AdjustBoxes(boxCode);
}

// Works in two directions: a new media box cuts or removes the others, while a change to another
// box refits the media box around them.
void GOPage::AdjustBoxes(int32_t boxCode) {
    const GRectBase<double> media = GetRawBox(kMediaBox);
    if (boxCode == kMediaBox) {
        for (int32_t code : {kCropBox, kBleedBox, kTrimBox, kArtBox}) {
            // Boxes that exist only through a fallback are skipped, since writing them would make
            // them fixed. The crop box also counts when inherited.
            const bool present =
                code == kCropBox ? HasRawBox(kCropBox) : IsArray(mPageDict.Get(GetBoxKey(code)));
            if (!present)
                continue;
            GRectBase<double> box = GetRawBox(code);
            if (LiesWithin(box, media))
                continue;
            // A crop box from 0 to 100 under a media box from 0 to 80 is cut to 80; one that lies
            // fully outside is removed.
            if (Overlaps(box, media)) {
                box.mX0 = std::fmax(box.mX0, media.mX0);
                box.mY0 = std::fmax(box.mY0, media.mY0);
                box.mX1 = std::fmin(box.mX1, media.mX1);
                box.mY1 = std::fmin(box.mY1, media.mY1);
                // Happens only with reversed corners, as boxes in normal order that overlap leave
                // a span of at least 0.
                if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
                    box = GRectBase<double>();
                SetBox(code, box, false);
            } else {
                RemoveBox(code);
            }
        }
        return;
    }
    const GRectBase<double> boxes[4] = {GetRawBox(kCropBox), GetRawBox(kBleedBox),
                                        GetRawBox(kTrimBox), GetRawBox(kArtBox)};
    bool allWithin = true;
    for (const GRectBase<double>& box : boxes)
        allWithin = allWithin && LiesWithin(box, media);
    if (allWithin)
        return;
    // The media box can shrink as well as grow. With media 0 to 100, crop set to 10 to 150 and the
    // other boxes falling back to the crop box, the new media box runs from 10 to 150.
    GRectBase<double> united;
    bool any = false;
    // The old media box takes part only where a box fell back to it.
    for (const GRectBase<double>& box : boxes) {
        if (IsZero(box))
            continue;
        if (!any) {
            united = box;
            any = true;
            continue;
        }
        united.mX0 = std::fmin(united.mX0, box.mX0);
        united.mY0 = std::fmin(united.mY0, box.mY0);
        united.mX1 = std::fmax(united.mX1, box.mX1);
        united.mY1 = std::fmax(united.mY1, box.mY1);
    }
    if (any)
        SetBox(kMediaBox, united, false);
}

void GOPage::RemoveBox(int32_t boxCode) {
    RequirePermission(kGOPageChangeDocument);
    // A flagged alternative crop box would outlive the removal, so it is folded in and then
    // removed with the plain one.
    if (boxCode == kCropBox)
        RestoreViewModeBoxes(false);
    mImp->RemoveBox(boxCode);
    EmitBoxChanged(boxCode);
}

void GOPage::TransformBoxes(const GMatrix& matrix) {
    RequirePermission(kGOPageChangeDocument);
    RestoreViewModeBoxes(true);
    // Relies on the box codes being consecutive from media to bleed. Boxes known only through a
    // fallback are left out; they follow the box they fall back to.
    for (int32_t code = kMediaBox; code <= kBleedBox; ++code) {
        if (HasBox(code))
            SetBox(code, MapRect(GetBox(code, false, 0), matrix), false);
    }
}

namespace {

bool GOPageMirrorNumbers(const GRectBase<double>& r) {
    return !std::isnan(r.mX0) && !std::isnan(r.mY0) && !std::isnan(r.mX1) && !std::isnan(r.mY1);
}

// Moves one side of the target box outwards by the target's overhang on the opposite side of the
// reference box: lo and hi name the axis, toHigh the side that moves. A box that would shrink or
// take a NaN is left alone.
void GOPageMirrorExtension(GOPage& page, int32_t targetBox, int32_t referenceBox,
                           double GRectBase<double>::*lo, double GRectBase<double>::*hi,
                           bool toHigh) {
    if (!page.HasBox(targetBox))
        return;
    const GRectBase<double> r = page.GetBox(referenceBox, false, 0);
    GRectBase<double> t = page.GetBox(targetBox, false, 0);
    // With a reference from 0 to 100 and a target from -5 to 103, toHigh gives 100 + (0 + 5) =
    // 105, and the right side moves out. To the left gives 0 - (103 - 100) = -3, which would
    // shrink the target, so it stays at -5.
    const double edge = toHigh ? r.*hi + (r.*lo - t.*lo) : r.*lo - (t.*hi - r.*hi);
    if (!GOPageMirrorNumbers(r) || !GOPageMirrorNumbers(t) || std::isnan(edge) ||
        !(toHigh ? edge >= t.*hi : edge <= t.*lo))
        return;
    (toHigh ? t.*hi : t.*lo) = edge;
    page.SetBox(targetBox, t, false);
}

} // namespace

void GOPage::MirrorExtensionToRight(int32_t targetBox, int32_t referenceBox) {
    GOPageMirrorExtension(*this, targetBox, referenceBox, &GRectBase<double>::mX0,
                          &GRectBase<double>::mX1, true);
}

void GOPage::MirrorExtensionToLeft(int32_t targetBox, int32_t referenceBox) {
    GOPageMirrorExtension(*this, targetBox, referenceBox, &GRectBase<double>::mX0,
                          &GRectBase<double>::mX1, false);
}

void GOPage::MirrorExtensionToBottom(int32_t targetBox, int32_t referenceBox) {
    GOPageMirrorExtension(*this, targetBox, referenceBox, &GRectBase<double>::mY0,
                          &GRectBase<double>::mY1, false);
}

void GOPage::MirrorExtensionToTop(int32_t targetBox, int32_t referenceBox) {
    GOPageMirrorExtension(*this, targetBox, referenceBox, &GRectBase<double>::mY0,
                          &GRectBase<double>::mY1, true);
}

void GOPage::SetBoxFallbacks(const GOPageBoxFallbacks& fallbacks) {
    mOwnFallbacks = std::make_unique<GOPageBoxFallbacks>(fallbacks);
}

void GOPage::ClearBoxFallbacks() {
    mOwnFallbacks.reset();
}

// ---- Rotation, user unit and matrices

int32_t GOPage::GetRotate() const {
    // The nearest number along /Parent wins, even a 0, so a page can cancel the rotation of an
    // ancestor. The value is returned as read, not brought into 0 to 359. Without a number, or
    // when reading fails, the result is 0.
    try {
        ParentWalk walk(mPageDict);
        do {
            static const GName kRotate("Rotate");
            const GAObject rotate = walk.Current().Get(kRotate);
            if (rotate.GetType() == GAObjectImp::kNumber)
                return GANumber(rotate).GetInt();
        } while (walk.Up());
    } catch (const GAException&) {
    }
    return 0;
}

void GOPage::SetRotate(int32_t degrees) {
    RequirePermission(kRotatePages);
    mImp->SetRotate(degrees);
}

// Sets unit to 1, the PDF default, before reading, so callers may ignore the result, as
// GetUserUnit does. The entry is not inherited, so only the page's own dictionary counts.
bool GOPage::ReadUserUnit(double& unit) const {
    unit = 1;
    static const GName kUserUnit("UserUnit");
    const GAObject value = mPageDict.Get(kUserUnit);
    if (value.GetType() != GAObjectImp::kNumber)
        return false;
    unit = GANumber(value).GetReal();
    return true;
}

double GOPage::GetUserUnit() const {
    double unit = 1;
    ReadUserUnit(unit);
    return unit;
}

void GOPage::SetUserUnit(double unit) {
    RequirePermission(kGOPageChangeDocument);
    mPageDict.Put("UserUnit", GANumber(mPageDict.GetDoc(), unit, GAObjectImp::kCreateDirect));
}

bool GOPage::RemoveUserUnit() {
    RequirePermission(kGOPageChangeDocument);
    const bool had = mPageDict.HasKey("UserUnit");
    mPageDict.Remove("UserUnit");
    return had;
}

void GOPage::GetRotationMatrix(GMatrix& out) const {
    out = GetPageViewMatrix(*this, GetRotate(), 1);
}

void GOPage::GetPageMatrix(GMatrix& out) const {
    out = GetPageViewMatrix(*this);
}

int32_t GOPage::GetOrientation(int32_t boxCode) const {
    const GRectBase<double> r = GetBox(boxCode, boxCode != kMediaBox, 0);
    double w = r.mX1 - r.mX0;
    double h = r.mY1 - r.mY0;
    // Infinity minus infinity is NaN. With both sides set to infinity neither comparison below
    // holds, and the result is kSquare.
    if (std::isinf(r.mX0) || std::isinf(r.mY0) || std::isinf(r.mX1) || std::isinf(r.mY1)) {
        w = std::numeric_limits<double>::infinity();
        h = w;
    }
    // An odd number of quarter turns swaps the sides: a box 200 wide and 100 high at 90 or 270 is
    // portrait. A remainder of -90 counts as turned too.
    const bool turned = GetRotate() % 180 != 0;
    if (w > h + kOrientationTolerance)
        return turned ? kPortrait : kLandscape;
    if (w < h - kOrientationTolerance)
        return turned ? kLandscape : kPortrait;
    return kSquare;
}

// ---- Page extras

void GOPage::GetPieceInfoKeys(std::vector<GName>& keys) const {
    keys.clear();
    // When reading fails part way, the keys found so far stay in the list.
    try {
        const GAObject pieceInfo = mPageDict.Get("PieceInfo");
        if (!GOPageIsDict(pieceInfo))
            return;
        GADictIterator it{GADict(pieceInfo)};
        GName key;
        while (it.NextKey(key))
            keys.push_back(key);
    } catch (const GAException&) {
    }
}

void GOPage::RemovePieceInfo() {
    RequirePermission(kGOPageChangeDocument);
    mPageDict.Remove("PieceInfo");
}

GSharedObject<GODPartNode> GOPage::GetDPart() const {
    const GAObject part = mPageDict.Get("DPart");
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (part.IsNull() || mDocument == nullptr || factory == nullptr)
        return GSharedObject<GODPartNode>();
    const GSharedObject<GODPartTree> tree = mDocument->GetDPartTree();
    if (tree.IsNull())
        return GSharedObject<GODPartNode>();
    return factory->GetPartNode(tree.Get(), part);
}

void GOPage::RemoveDPart() {
    RequirePermission(kGOPageChangeDocument);
    mPageDict.Remove("DPart");
}

// Takes the page's beads out of their article threads. /B lists the beads; they form a ring
// through /N and /V, /T names the thread and /F its first bead. The page's own dictionary is not
// changed, only beads, threads and the catalog's /Threads.
void GOPage::UnlinkArticleBeads() {
    const GAObject beadsObject = mPageDict.Get("B");
    if (!IsArray(beadsObject))
        return;
    const GAArray beads(beadsObject);
    const auto onThisPage = [this](const GADict& bead) { return bead.Get("P") == mPageDict; };
    const int32_t count = beads.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject beadObject = beads.Get(i);
        if (!GOPageIsDict(beadObject))
            continue;
        const GADict bead(beadObject);
        // The first bead after this one along /N that lies on another page; none when the
        // chain comes back round (or loops without doing so).
        GAObject next;
        std::unordered_set<GAObjectImp*> seen{bead.GetImp()};
        for (GAObject n = bead.Get("N"); GOPageIsDict(n) && seen.insert(n.GetImp()).second;
             n = GADict(n).Get("N")) {
            if (!onThisPage(GADict(n))) {
                next = n;
                break;
            }
        }
        const GAObject previous = bead.Get("V");
        // Only the first bead of a run on this page relinks. In the ring x, a, b, c with a and b
        // here, a joins x and c; for b the previous bead is a, so nothing is done.
        if (GOPageIsDict(previous) && !onThisPage(GADict(previous)) && GOPageIsDict(next)) {
            GADict(next).Put("V", previous);
            GADict(previous).Put("N", next);
        }
        const GAObject thread = bead.Get("T");
        if (!GOPageIsDict(thread))
            continue;
        if (GOPageIsDict(next)) {
            GADict(thread).Put("F", next);
        } else if (mDocument != nullptr) {
            const GAObject threads = mDocument->GetPDFDoc().GetRoot().Get("Threads");
            if (IsArray(threads))
                GAArray(threads).Remove(thread);
        }
    }
}

// ---- Transparency group

GADict GOPage::GetOrCreateGroupDict() {
    // Permission is asked only when something has to be written, so a page that is already a
    // transparency group passes through unchanged.
    const GAObject group = mPageDict.Get("Group");
    const GADoc doc = mPageDict.GetDoc();
    const GAName transparency(doc, GBuffer("Transparency"), GAObjectImp::kCreateDirect);
    if (GOPageIsDict(group)) {
        const GADict dict(group);
        const GAObject s = dict.Get("S");
        if (s.GetType() != GAObjectImp::kName || !GAName(s).EqualsChars("Transparency")) {
            RequirePermission(kGOPageChangeDocument);
            dict.Put("S", transparency);
        }
        return dict;
    }
    RequirePermission(kGOPageChangeDocument);
    GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("S", transparency);
    mPageDict.Put("Group", dict);
    return dict;
}

bool GOPage::IsTransparencyGroup() const {
    const GAObject group = mPageDict.Get(GroupKey());
    if (!GOPageIsDict(group))
        return false;
    const GAObject s = GADict(group).Get("S");
    return s.GetType() == GAObjectImp::kName && GAName(s).EqualsChars("Transparency");
}

void GOPage::RemoveTransparencyGroup() {
    if (!IsTransparencyGroup())
        return;
    RequirePermission(kGOPageChangeDocument);
    mPageDict.Remove("Group");
    // Without this GetGroupColorSpace would still return the cached space.
    mGroupColorSpace = nullptr;
}

void GOPage::MakeTransparencyGroup() {
    GetOrCreateGroupDict();
}

GOColorSpaceResource* GOPage::GetGroupColorSpace() {
    if (!mGroupColorSpace.IsNull())
        return mGroupColorSpace.Get();
    const GAObject group = mPageDict.Get(GroupKey());
    if (!GOPageIsDict(group))
        return nullptr;
    const GAObject cs = GADict(group).Get("CS");
    if (cs.IsNull())
        return nullptr;
    GOColorSpaceResource* space = GOObjectFactory::Instance()->GetColorSpaceResource(cs, true);
    // Only a uniform space is cached and returned here. Another one gives null, and the next call
    // looks it up again.
    if (space != nullptr && space->IsUniform())
        mGroupColorSpace = space;
    return mGroupColorSpace.Get();
}

void GOPage::SetGroupColorSpace(GOColorSpaceResource* space) {
    RequirePermission(kGOPageChangeDocument);
    try {
        if (space != nullptr) {
            GAObject object = space->GetPDFObject();
            // The dictionary can refer only to objects of its own document, so the space is
            // brought over before /CS names it.
            object.MoveToDoc(mPageDict.GetDoc(), false);
            GetOrCreateGroupDict().Put("CS", object);
        } else {
            const GAObject group = mPageDict.Get("Group");
            if (GOPageIsDict(group))
                GADict(group).Remove("CS");
        }
    } catch (const GOException&) {
        throw;
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetGroupColorSpace);
    }
    // Reached only after the dictionary was changed, so a failure leaves the old space cached.
    mGroupColorSpace = space;
}

bool GOPage::IsKnockout() const {
    const GAObject group = mPageDict.Get(GroupKey());
    if (!GOPageIsDict(group))
        return false;
    const GAObject k = GADict(group).Get("K");
    return k.GetType() == GAObjectImp::kBool && GABool(k).GetValue();
}

void GOPage::SetKnockout(bool knockout) {
    RequirePermission(kGOPageChangeDocument);
    // Creates the group if there is none. IsIsolated then changes from false to true, as the new
    // group has no /I.
    GetOrCreateGroupDict().Put("K",
                               GABool(mPageDict.GetDoc(), knockout, GAObjectImp::kCreateDirect));
}

bool GOPage::IsIsolated() const {
    const GAObject group = mPageDict.Get(GroupKey());
    if (!GOPageIsDict(group))
        return false;
    const GAObject i = GADict(group).Get("I");
    // Here a missing /I counts as true, unlike /K. This fits PDF, where a page's group is treated
    // as isolated.
    return i.GetType() != GAObjectImp::kBool || GABool(i).GetValue();
}

void GOPage::SetIsolated(bool isolated) {
    RequirePermission(kGOPageChangeDocument);
    GetOrCreateGroupDict().Put("I",
                               GABool(mPageDict.GetDoc(), isolated, GAObjectImp::kCreateDirect));
}

void GOPage::SetColorantList(const GBuffer& colorant) {
    // Names gather over several calls until PushSelection turns them into one operator. The step
    // set last before the push decides what is recorded.
    mColorantList->Add(colorant);
    mPendingColorantStep = kPushColorantList;
}

void GOPage::SetAllColorants() {
    mPendingColorantStep = kPushAllColorants;
}

void GOPage::SetNoColorants() {
    mPendingColorantStep = kPushNoColorants;
}

void GOPage::SetColorantProgram(const GOColorantSelectionProgram& program) {
    // The steps go into the program at once, so kProgramSet tells PushSelection to add none of its
    // own.
    mColorantProgram->AppendSteps(program);
    mPendingColorantStep = kProgramSet;
}

// Adds the step for the pending choice to the colorant program, then lets the base class push. The
// given flag reaches the program only in the default case.
void GOPage::PushSelection(bool selected) {
    using Simple = GOColorantSelectionSimpleOperator;
    switch (mPendingColorantStep) {
    case kPushColorantList:
        if (mColorantList->Count() > 0)
            mColorantProgram->Append(
                std::make_unique<GOColorantSelectionPushOperator>(*mColorantList));
        else
            mColorantProgram->Append(std::make_unique<Simple>(Simple::kPushFalse));
        mColorantList->RemoveAll();
        break;
    case kProgramSet:
        break;
    case kPushAllColorants:
        mColorantProgram->Append(std::make_unique<Simple>(Simple::kPushTrue));
        break;
    case kPushNoColorants:
        mColorantProgram->Append(std::make_unique<Simple>(Simple::kPushFalse));
        break;
    default:
        mColorantProgram->Append(
            std::make_unique<Simple>(selected ? Simple::kPushTrue : Simple::kPushFalse));
        break;
    }
    // A choice holds for one push; the next one records its flag again unless another choice is
    // made.
    mPendingColorantStep = kPushSelected;
    GOObject::PushSelection(selected);
}

// This and the stack methods below record a step and then run the base class's version. Both must
// happen, or the program would no longer match the selection stack.
void GOPage::PopAnd() {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionSimpleOperator>(
        GOColorantSelectionSimpleOperator::kPopAnd));
    GOObject::PopAnd();
}

void GOPage::PopOr() {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionSimpleOperator>(
        GOColorantSelectionSimpleOperator::kPopOr));
    GOObject::PopOr();
}

void GOPage::PopXor() {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionSimpleOperator>(
        GOColorantSelectionSimpleOperator::kPopXor));
    GOObject::PopXor();
}

void GOPage::Invert() {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionSimpleOperator>(
        GOColorantSelectionSimpleOperator::kInvert));
    GOObject::Invert();
}

void GOPage::Pop() {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionSimpleOperator>(
        GOColorantSelectionSimpleOperator::kPop));
    GOObject::Pop();
}

void GOPage::DuplicateTop() {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionSimpleOperator>(
        GOColorantSelectionSimpleOperator::kDuplicateTop));
    GOObject::DuplicateTop();
}

void GOPage::Roll(int32_t count, int32_t shift) {
    mColorantProgram->Append(std::make_unique<GOColorantSelectionRollOperator>(count, shift));
    GOObject::Roll(count, shift);
}

// The program is emptied with the stack, as its steps would refer to entries that are gone.
void GOPage::Clear() {
    mColorantProgram->Clear();
    GOObject::Clear();
}
