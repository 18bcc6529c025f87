/*
 * Presents a tiling pattern as a color space, answering its geometry from the pattern dictionary
 * and its cell from content parsed on demand. GetContent parses the stream with the pattern's
 * resource manager, Process walks the result with a visitor, and CommitContent turns changed
 * content back into a stream. mWalking and mReading keep a cell that leads back to its own pattern
 * from being entered again. mLoaded freezes the initial graphics state once content has been made.
 * Commit replaces the pattern by a new one unless it is asked to work in place.
 */
#include "model/elements/GOTilingColorSpace.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kNoColoredStatus = 1118000;
constexpr int32_t kMissingTilingResources = 1118001;
constexpr int32_t kMissingTilingBBox = 1118002;
constexpr int32_t kTilingPaintsItself = 1121015;
constexpr uint32_t kTilingChangePermission = 4;
constexpr double kTilingEquivalenceTolerance = 5e-05;
// Counts patterns under construction at the same moment: with 32 on the list, the next one is
// refused.
constexpr size_t kMaxTilingDefaultChain = 32;

// Sets the process-wide comparison tolerance for the scope and restores it on every path.
struct TilingToleranceScope {
    // These initialisers run before the constructor body, so the old settings are saved before
    // they are overwritten.
    double mTolerance = GComparisonTolerance::GetTolerance();
    bool mRelative = GComparisonTolerance::GetRelative();
    TilingToleranceScope() {
        GComparisonTolerance::SetTolerance(kTilingEquivalenceTolerance);
        GComparisonTolerance::SetRelative(false);
    }
    ~TilingToleranceScope() {
        GComparisonTolerance::SetTolerance(mTolerance);
        GComparisonTolerance::SetRelative(mRelative);
    }
    TilingToleranceScope(const TilingToleranceScope&) = delete;
    TilingToleranceScope& operator=(const TilingToleranceScope&) = delete;
};

// Lowers the flag on leaving whatever it was before, so a scope may only be opened while the flag
// is down; Process and GetContent check that first.
struct TilingFlagScope {
    bool& mFlag;
    explicit TilingFlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~TilingFlagScope() { mFlag = false; }
    TilingFlagScope(const TilingFlagScope&) = delete;
    TilingFlagScope& operator=(const TilingFlagScope&) = delete;
};

// Puts the default state in place of the cell's initial state for the scope.
struct TilingStateScope {
    GOGraphicsState& mState;
    GOGraphicsState mKept;
    explicit TilingStateScope(GOGraphicsState& state) : mState(state) {
        mKept.Assign(state);
        if (const GOGraphicsState* defaults = GOGraphicsState::Default())
            mState.Assign(*defaults);
    }
    // Runs on an exception as well, so a failed generation does not leave the default state in the
    // pattern.
    ~TilingStateScope() { mState.Assign(mKept); }
    TilingStateScope(const TilingStateScope&) = delete;
    TilingStateScope& operator=(const TilingStateScope&) = delete;
};

// Both the current document and the stream's own one are asked when present, and either can refuse
// by throwing.
void RequireTilingChangePermission(const GADoc& doc) {
    if (GODocument* document = GOContextStack::CurrentDocument())
        document->RequirePermission(kTilingChangePermission);
    if (doc.IsValid())
        GODocument::RequireDocPermission(doc, kTilingChangePermission);
}

} // namespace

GOTilingColorSpace::GOTilingColorSpace(const GAObject& object) : GOPatternResource(object) {
    if (const GOGraphicsState* defaults = GOGraphicsState::Default())
        mInitialState.Assign(*defaults);
    // The default spaces are read through the factory, which builds a pattern named there before
    // this one is entered in its cache: a pattern whose resources name itself, or a chain of
    // them, would be built again and again. The patterns being built are kept, and one met again
    // (or a chain beyond the bound) gets no default spaces.
    static std::vector<const GAObjectImp*> building;
    const GAObjectImp* imp = object.GetImp();
    // Thrown before the push, so the list is unchanged. For a pattern P whose resources name P,
    // the inner construction finds P on the list and fails; unless something between handles it,
    // the exception ends in the catch around the outer P's UpdateDefaultSpaces, and the outer P is
    // still built.
    if (std::find(building.begin(), building.end(), imp) != building.end() ||
        building.size() >= kMaxTilingDefaultChain)
        throw GOSimpleException(kMissingTilingResources);
    building.push_back(imp);
    // Pops on every way out, which keeps the list a stack: the last entry is always the pattern
    // whose constructor is ending.
    struct Built {
        std::vector<const GAObjectImp*>& mList;
        ~Built() { mList.pop_back(); }
    } const built{building};
    try {
        UpdateDefaultSpaces();
    } catch (const GException&) {
        // A pattern whose resources cannot be read says so when they are asked for.
    }
}

// Beyond the bases only the initial state is cloned; parsed content and the resource manager stay
// with the source, and the clone makes its own when asked.
GOTilingColorSpace::GOTilingColorSpace(const GOTilingColorSpace& source, GOCloneStrategy& strategy)
    : GOPatternResource(source, strategy), GOContainer(source, strategy),
      mInitialState(source.mInitialState.Clone(strategy)) {}

// The order matters: the content goes while the resource manager it was parsed with still exists,
// and the manager must outlive the write-back that reads it.
GOTilingColorSpace::~GOTilingColorSpace() {
    mContent.reset();
    try {
        WriteBackResources();
    } catch (const GException&) {
        // A destructor cannot report; the pattern keeps the resources it had.
    }
    mResourceManager.reset();
}

// Puts resources changed through GetResourceManager into the pattern's dictionary; an unused or
// unmodified manager leaves the dictionary alone.
void GOTilingColorSpace::WriteBackResources() {
    if (!mResourceManager || !mResourceManager->IsModified())
        return;
    const GAObject& dict = mResourceManager->GetResourcesDict();
    if (dict.GetType() == GAObjectImp::kDict)
        PatternDict().Put(GName("Resources"), dict);
}

const GOObjectKindSet& GOTilingColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOPatternResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOTilingColorSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOTilingColorSpace(*this, strategy));
}

// Accepts a bare dictionary as well as a stream, so the entries can be read even where GetContent,
// which insists on a stream, would throw.
GADict GOTilingColorSpace::PatternDict() const {
    const GAObject& object = GetPDFObject();
    if (object.GetType() == GAObjectImp::kStream)
        return GAStream(object).GetDict();
    if (object.GetType() != GAObjectImp::kDict)
        throw GAExWrongObjectType();
    return GADict(object);
}

void GOTilingColorSpace::Process(GOVisitor& visitor) {
    if (mWalking || mReading) {
        // A damaged file whose cell paints its own pattern would be entered without end.
        try {
            // Thrown and caught on the spot because HandleException takes no argument and is
            // called from within a catch block.
            throw GOSimpleException(kTilingPaintsItself);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
        return;
    }
    VisitAsColorSpace(visitor);
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // A strategy without interest in tiling content ends here, before the cell is parsed or
    // committed.
    if (!strategy.WantsKinds(GOObjectKindSet(GOTilingPatternContent::kKind)))
        return;
    {
        // The flag covers the walk alone and is down again before the commit below.
        const TilingFlagScope walking(mWalking);
        try {
            GetContent()->Process(visitor);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
    try {
        // Tried even after a failed walk that the handler let pass; with no content or no change
        // CommitContent answers null and nothing is replaced. Otherwise the strategy learns that
        // the new pattern stands for this one.
        if (GOTilingColorSpace* committed = CommitContent(true, false))
            strategy.TranslateObject(this, committed, false);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// Does nothing during a walk or a parse, when the content is in use. Otherwise edits not yet
// committed are lost with the content, and SetInitialGraphicsState takes effect again.
void GOTilingColorSpace::ReleaseCachedContent() {
    if (mWalking || mReading)
        return;
    if (const GOGraphicsState* defaults = GOGraphicsState::Default())
        mInitialState.Assign(*defaults);
    mContent.reset();
    mLoaded = false;
}

void GOTilingColorSpace::ClampValue(GOColorValue&) const {}

// The value is consumed and destroyed: this space has no color values, which is also why
// CreateDefaultValue answers null.
std::unique_ptr<GOColorValue>
GOTilingColorSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    value.reset();
    return nullptr;
}

std::unique_ptr<GOColorValue> GOTilingColorSpace::CreateDefaultValue() const {
    return nullptr;
}

bool GOTilingColorSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    if (other.GetType() != kTilingPattern)
        return false;
    // Opened only after the identity and type checks, so the process-wide tolerance changes just
    // for the comparison itself.
    const TilingToleranceScope tolerance;
    try {
        return HasEquivalentDefinition(other);
    } catch (const GException&) {
        // A definition that cannot be read counts as different instead of failing the caller.
        return false;
    }
}

void GOTilingColorSpace::GetFamilyName(GBuffer& name) const {
    name = "TilingPattern";
}

GOColorSpaceResource* GOTilingColorSpace::GetBaseSpace() {
    throw GOSimpleException(kNoColoredStatus);
}

void GOTilingColorSpace::GetBBox(GRectBase<double>& box) {
    try {
        ReadRectFromArray(PatternDict().GetArray(GName("BBox")), box);
    } catch (const GAException&) {
        throw GOSimpleException(kMissingTilingBBox);
    }
}

// Matrix is optional: an entry that is missing or not an array gives the identity, whereas a bad
// BBox throws.
void GOTilingColorSpace::GetMatrix(GMatrix& matrix) {
    const GAObject entry = PatternDict().Get(GName("Matrix"));
    if (entry.GetType() == GAObjectImp::kArray)
        ReadMatrixFromArray(GAArray(entry), matrix);
    else
        matrix = GMatrix();
}

// Goes straight into the pattern's dictionary, so GetMatrix sees it at once and no CommitContent
// is needed.
void GOTilingColorSpace::SetMatrix(const GMatrix& matrix) {
    const GADict dict = PatternDict();
    const GAArray array(dict.GetDoc(), GAObjectImp::kCreateDirect);
    WriteMatrixToArray(array, matrix);
    dict.Put(GName("Matrix"), array);
}

double GOTilingColorSpace::GetXStep() const {
    try {
        return PatternDict().GetNumber(GName("XStep")).GetReal();
    } catch (const GAException&) {
        throw GOSimpleException(kMissingTilingResources);
    }
}

double GOTilingColorSpace::GetYStep() const {
    try {
        return PatternDict().GetNumber(GName("YStep")).GetReal();
    } catch (const GAException&) {
        throw GOSimpleException(kMissingTilingResources);
    }
}

bool GOTilingColorSpace::IsColored() const {
    try {
        // PaintType 1 is colored and any other number is not; a missing or non-numeric entry
        // throws instead of answering false.
        return PatternDict().GetNumber(GName("PaintType")).GetInt() == 1;
    } catch (const GAException&) {
        throw GOSimpleException(kNoColoredStatus);
    }
}

// Created on first use and kept, so callers share one manager, which this object owns. Without a
// Resources dictionary it starts from the document alone.
GOResourceManager* GOTilingColorSpace::GetResourceManager() {
    if (mResourceManager)
        return mResourceManager.get();
    try {
        const GADict dict = PatternDict();
        const GAObject resources = dict.Get(GName("Resources"));
        if (resources.GetType() == GAObjectImp::kDict)
            mResourceManager = std::make_unique<GOResourceManager>(resources);
        else
            mResourceManager = std::make_unique<GOResourceManager>(dict.GetDoc());
    } catch (const GAException&) {
        throw GOSimpleException(kMissingTilingResources);
    }
    return mResourceManager.get();
}

void GOTilingColorSpace::SetInitialGraphicsState(const GOGraphicsState& state) {
    // The first painting decides: if the cell is parsed under state A, a later call with state B
    // is ignored until ReleaseCachedContent or a commit to a new stream lowers mLoaded.
    if (mLoaded)
        return;
    mInitialState.Assign(state);
    // The cell starts in its own space, so the painter's matrix, clip and soft mask must not reach
    // into it.
    mInitialState.SetMatrix(GMatrix());
    mInitialState.SetClipState(nullptr);
    mInitialState.SetSoftMask(nullptr);
}

void GOTilingColorSpace::GetInitialGraphicsState(GOGraphicsState& state, int32_t) {
    state.Assign(mInitialState);
}

GOContent* GOTilingColorSpace::GetContent() {
    if (mContent)
        return mContent.get();
    if (mReading)
        throw GOSimpleException(kTilingPaintsItself);
    // While the flag is up, Process reports the pattern as painting itself and
    // ReleaseCachedContent does nothing, so the content is not destroyed under the parser.
    const TilingFlagScope reading(mReading);
    mContent = std::make_unique<GOTilingPatternContent>(this, GetPDFObject());
    // Set before parsing, so a state offered while the parser runs cannot replace the one this
    // content began with.
    mLoaded = true;
    // A cell that could not be read whole is not kept: every painting meets the failure rather
    // than the part read, the first one and the next alike.
    try {
        if (GetPDFObject().GetType() != GAObjectImp::kStream)
            throw GAExWrongObjectType();
        GTable<GAObject> streams;
        streams.Append(GetPDFObject());
        GOContentParser parser;
        parser.Parse(streams, *GetResourceManager(), *mContent);
    } catch (...) {
        mContent.reset();
        throw;
    }
    return mContent.get();
}

GOTilingColorSpace* GOTilingColorSpace::CommitContent(bool compress, bool inPlace) {
    // Null means nothing to write: the cell was never read, or it has not changed since. The
    // permission is required only past this point.
    if (!mContent || !mContent->IsChanged())
        return nullptr;
    const GAStream stream(GetPDFObject());
    const GADoc doc = stream.GetDoc();
    RequireTilingChangePermission(doc);
    const GADict dict = stream.GetDict();

    // The generator collects resources in a manager of its own, apart from mResourceManager; if
    // generation adds none, the existing Resources entry is kept.
    GOResourceManager manager(doc);
    std::unique_ptr<GInStream> data;
    {
        // Renderers start a cell from states of their own, not from the state where it was first
        // painted: the cell is written against the default state, so that a parameter it sets
        // is written even where it equals the painting state.
        const TilingStateScope own(mInitialState);
        GOContentGenerator generator(&manager);
        mContent->Process(generator);
        data = generator.TakeStream();
    }
    // Reached only when generation succeeded; a throw above leaves the content marked as changed,
    // so a later commit tries again.
    mContent->ClearChanged();
    GTable<GAFilter> filters;
    if (compress)
        filters.Append(MakeFlateFilter(1, 8, 1, 1));

    // The same stream object gets the new data, so everything that refers to it shows the change,
    // and the parsed content stays cached.
    if (inPlace) {
        if (manager.IsModified())
            dict.Put(GName("Resources"), manager.GetWritableResources());
        stream.SetData(*data, filters, false);
        return this;
    }
    GADict copy(doc, GAObjectImp::kCreateDirect);
    GAShallowCloneStrategy shallow;
    // Entries such as BBox, XStep and Matrix carry over to the new stream; the new Resources go
    // into the copy alone, leaving this pattern's dictionary as it was.
    copy.CopyEntriesFrom(dict, shallow);
    if (manager.IsModified())
        copy.Put(GName("Resources"), manager.GetWritableResources());
    const GAStream fresh(doc, copy, *data, false, filters);
    // The factory may answer null or a space of another kind; both end in the exception below.
    auto* result = dynamic_cast<GOTilingColorSpace*>(
        GOObjectFactory::Instance()->GetColorSpaceResource(fresh, false));
    if (result == nullptr)
        throw GOSimpleException(kMissingTilingResources);
    // The edits now live in the new pattern. Dropping them here makes this one read its unchanged
    // stream again when next asked.
    mContent.reset();
    mLoaded = false;
    return result;
}
