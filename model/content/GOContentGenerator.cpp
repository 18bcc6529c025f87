/*
 * Turns a walk over the objects of a content into a PDF content stream: it brings the graphics
 * state in force to the one an object wants, then writes the operator that paints it. An Enter
 * call sets up the bottom state, the Visit calls append to mOutput, and LeaveContent closes what
 * is open and moves the bytes to mChunks, where TakeStream picks them up. mStates and mLevels run
 * in step, one entry per open "q", and SaveLevel and RestoreLevel change them together. The
 * content of a form may also take values over from its painter instead of writing them. A
 * generation that breaks off before the end of LeaveContent has its default colour spaces put back
 * by the destructor.
 */
#include "model/content/GOContentGenerator.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GPointBase.h"
#include "core/streams/GException.h"
#include "core/streams/GInStreamConnector.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GNumberFormat.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOTransparencyGroup.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/content/GOSimpleContentLexer.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/elements/GOXObject.h"
#include "model/native/GOVGetDefaultAndDeviceColorspaceUsage.h"
#include "model/native/GOVSaveImageDefaultColorspace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOPathBase.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOReplaceWithDefaultCS.h"
#include "model/resources/GOReplaceWithDeviceCS.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSoftMaskDict.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAInlineGenerator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>

using GeneratorBits = GOGraphicsStateParameters;

namespace {

// Bytes reserved for the output at construction. Once FlushIfLarge has moved a chunk away, the
// next one starts with the larger reserve below.
constexpr int32_t kGeneratorReserve = 0x100000;
constexpr int32_t kGeneratorNextChunkReserve = 10001024;
// Inline image data is copied into the output in pieces of at most this many bytes.
constexpr int32_t kInlineImagePiece = 16384;
constexpr int32_t kGeneratorFormContentKind = 7;
// The flag a container is asked for its content's starting state with.
constexpr int32_t kGeneratorStateForContent = 1;
// A colour and its space are separate parameters with a bit each; a form that depends on either
// one needs the colour written before it is painted, so the two are tested together.
constexpr uint32_t kGeneratorFillBits = GeneratorBits::FillColor | GeneratorBits::FillColorSpace;
constexpr uint32_t kGeneratorStrokeBits =
    GeneratorBits::StrokeColor | GeneratorBits::StrokeColorSpace;
constexpr uint32_t kGeneratorFontBits = GeneratorBits::Font | GeneratorBits::FontSize;
// A transparency group is composited with the painter's blend mode, soft mask and alphas: its
// content never inherits them.
constexpr uint32_t kGeneratorGroupOwnBits = GeneratorBits::BlendMode | GeneratorBits::SoftMask |
                                            GeneratorBits::FillAlpha | GeneratorBits::StrokeAlpha;
constexpr double kGeneratorColorTolerance = 1e-7;
constexpr double kGeneratorHalftoneOriginTolerance = 1e-8;

// Shared by all generators of the process and read in EnterContent, so a change shows in the
// contents entered after it.
bool sWriteLeadingState = false;

// Sets the process-wide comparison tolerance for a while and restores it on every way out.
class GeneratorToleranceScope {
public:
    explicit GeneratorToleranceScope(double tolerance)
        : mTolerance(GComparisonTolerance::GetTolerance()),
          mRelative(GComparisonTolerance::GetRelative()) {
        // Both settings are process-wide, so whatever else compares while the scope lives sees
        // this tolerance too. Keep the scope around the comparison itself and nothing more.
        GComparisonTolerance::SetTolerance(tolerance);
        GComparisonTolerance::SetRelative(false);
    }
    ~GeneratorToleranceScope() {
        GComparisonTolerance::SetTolerance(mTolerance);
        GComparisonTolerance::SetRelative(mRelative);
    }
    // A copy would put the remembered values back a second time, at a moment when another scope
    // may be in force.
    GeneratorToleranceScope(const GeneratorToleranceScope&) = delete;
    GeneratorToleranceScope& operator=(const GeneratorToleranceScope&) = delete;

private:
    double mTolerance;
    bool mRelative;
};

bool GeneratorPointsEqual(const GPointBase<double>& a, const GPointBase<double>& b) {
    return GComparisonTolerance::IsNearlyEqual(a.mX, b.mX) &&
           GComparisonTolerance::IsNearlyEqual(a.mY, b.mY);
}

// Compares exactly, without a tolerance: WriteMatrix writes a bare translation when this answers
// true, and that is right only if the four linear numbers are the same. The translation is left
// out on purpose of the comparison.
bool GeneratorSameABCD(const GMatrix& a, const GMatrix& b) {
    return a.mA == b.mA && a.mB == b.mB && a.mC == b.mC && a.mD == b.mD;
}

// Two missing spaces are equal, one missing space equals nothing, and two separate objects are
// compared by content. The identity test comes first and so also settles the case of two nulls.
bool GeneratorSpacesEqual(GOColorSpaceResource* a, GOColorSpaceResource* b) {
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return a->IsEqual(*b);
}

bool GeneratorIsUncoloredTiling(const GOColorSpaceResource* space) {
    return space != nullptr && space->GetType() == GOColorSpaceResource::kUncoloredTilingPattern;
}

// Compares the names as ordered lists: "Multiply, Normal" and "Normal, Multiply" are different,
// since a reader takes the first mode of such a list that it knows.
bool GeneratorBlendModesEqual(const GOGraphicsState& a, const GOGraphicsState& b) {
    GTable<GBuffer> first;
    GTable<GBuffer> second;
    a.GetBlendModes(first);
    b.GetBlendModes(second);
    if (first.GetCount() != second.GetCount())
        return false;
    for (int32_t i = 0; i < first.GetCount(); ++i)
        if (!(first[i] == second[i]))
            return false;
    return true;
}

bool GeneratorTransfersEqual(const GOGraphicsState& a, const GOGraphicsState& b) {
    GTable<GSharedObject<GOFunction>> first;
    GTable<GSharedObject<GOFunction>> second;
    a.GetTransferFunctions(first);
    b.GetTransferFunctions(second);
    if (first.GetCount() != second.GetCount())
        return false;
    // Functions are compared by identity. Two equal functions held by separate objects count as
    // different, which costs a repeated dictionary entry but never loses a change.
    for (int32_t i = 0; i < first.GetCount(); ++i)
        if (first[i].Get() != second[i].Get())
            return false;
    return true;
}

bool GeneratorDashesEqual(const GOGraphicsState& a, const GOGraphicsState& b) {
    if (a.GetDashPhase() != b.GetDashPhase())
        return false;
    const GTable<double>& first = a.GetDashArray();
    const GTable<double>& second = b.GetDashArray();
    // States may share one dash array; the same address settles the question without looking at
    // the numbers.
    if (&first == &second)
        return true;
    if (first.GetCount() != second.GetCount())
        return false;
    for (int32_t i = 0; i < first.GetCount(); ++i)
        if (first[i] != second[i])
            return false;
    return true;
}

// Which pattern dictionaries the shading-pattern exemption of a parameter consults.
enum GeneratorConsults : int32_t { kConsultBoth = 0, kConsultFill = 1, kConsultStroke = 2 };

// The keys by which a pattern's own parameter dictionary sets a parameter.
void GeneratorKeysOf(uint32_t bit, const char* (&keys)[2]) {
    // A parameter without a key of its own leaves both entries null, and GeneratorDictHolds then
    // answers false: no pattern can exempt it.
    keys[0] = nullptr;
    keys[1] = nullptr;
    switch (bit) {
    case GeneratorBits::SoftMask:
        keys[0] = "SMask";
        break;
    case GeneratorBits::FillAlpha:
        keys[0] = "ca";
        break;
    case GeneratorBits::StrokeAlpha:
        keys[0] = "CA";
        break;
    case GeneratorBits::AlphaIsShape:
        keys[0] = "AIS";
        break;
    case GeneratorBits::BlendMode:
        keys[0] = "BM";
        break;
    case GeneratorBits::StrokeOverprint:
        keys[0] = "OP";
        break;
    case GeneratorBits::FillOverprint:
        keys[0] = "op";
        break;
    case GeneratorBits::OverprintMode:
        keys[0] = "OPM";
        break;
    case GeneratorBits::Smoothness:
        keys[0] = "SM";
        break;
    case GeneratorBits::StrokeAdjustment:
        keys[0] = "SA";
        break;
    case GeneratorBits::TextKnockout:
        keys[0] = "TK";
        break;
    case GeneratorBits::BlackGeneration:
        // Where PDF knows two keys for one parameter, either of them counts as setting it.
        keys[0] = "BG";
        keys[1] = "BG2";
        break;
    case GeneratorBits::BlackPointCompensation:
        keys[0] = "UseBlackPtComp";
        break;
    case GeneratorBits::UndercolorRemoval:
        keys[0] = "UCR";
        keys[1] = "UCR2";
        break;
    case GeneratorBits::Transfer:
        keys[0] = "TR";
        keys[1] = "TR2";
        break;
    case GeneratorBits::Halftone:
        keys[0] = "HT";
        break;
    case GeneratorBits::HalftonePhase:
        keys[0] = "HTP";
        break;
    case GeneratorBits::HalftoneOrigin:
        keys[0] = "HTO";
        break;
    default:
        break;
    }
}

// The parameter dictionary of a shading pattern, or the null object.
GAObject GeneratorPatternExtGState(const GOColorSpaceResource* space) {
    // Of the pattern kinds just the shading pattern carries an "ExtGState" entry in PDF, so the
    // other spaces answer null at once. An entry that is not a dictionary counts as absent too.
    if (space == nullptr || space->GetType() != GOColorSpaceResource::kShadingPattern)
        return GAObject();
    const GAObject& pattern = space->GetPDFObject();
    if (!pattern.IsValid() || pattern.GetType() != GAObjectImp::kDict)
        return GAObject();
    const GAObject gs = GADict(pattern).Get("ExtGState");
    return gs.IsValid() && gs.GetType() == GAObjectImp::kDict ? gs : GAObject();
}

bool GeneratorDictHolds(const GAObject& dict, uint32_t bit) {
    const char* keys[2];
    GeneratorKeysOf(bit, keys);
    const GADict d(dict);
    for (const char* key : keys)
        if (key != nullptr && d.HasKey(GName(key)))
            return true;
    return false;
}

// What a form depends on in the state it is painted with: its content's own use and that of
// the forms it paints, brought up to date first.
uint32_t GeneratorFormMasks(GOForm& form) {
    // The masks are computed on demand. Reading them without this step could miss a parameter the
    // form relies on, and its value would then not be written before the "Do".
    if (!form.AreMasksValid())
        form.UpdateUsageMasks();
    return form.GetOwnUsageMask() | form.GetNestedUsageMask() | form.GetSecondNestedMask();
}

// Travels through the untyped context pointer of WriteExtGState to GeneratorFormAccepts; it has to
// live as long as that call.
struct GeneratorFormFilter {
    uint32_t mMasks;
    bool mGroup;
};

bool GeneratorFormAccepts(uint32_t bit, const void* context) {
    const auto* filter = static_cast<const GeneratorFormFilter*>(context);
    // A transparency group is composited with the painter's parameters even when nothing inside it
    // reads them. So a group whose usage masks are 0 still gets the kGroupPaintingParameters bits
    // accepted, while a plain form with masks of 0 gets none.
    return (filter->mMasks & bit) != 0 ||
           (filter->mGroup && (bit & GOContentGenerator::kGroupPaintingParameters) != 0);
}

// Gray is the default branch here and in GeneratorDefaultOf, so the two agree on what a family
// number means. A null space removes the entry.
void GeneratorSetDefault(GOContainer& container, int32_t family, GOColorSpaceResource* space) {
    switch (family) {
    case GOVGetDefaultAndDeviceColorspaceUsage::kCMYK:
        container.SetDefaultCMYK(space);
        break;
    case GOVGetDefaultAndDeviceColorspaceUsage::kRGB:
        container.SetDefaultRGB(space);
        break;
    default:
        container.SetDefaultGray(space);
        break;
    }
}

GOColorSpaceResource* GeneratorDefaultOf(GOResourceManager& resources, int32_t family) {
    switch (family) {
    case GOVGetDefaultAndDeviceColorspaceUsage::kCMYK:
        return resources.GetDefaultCMYK();
    case GOVGetDefaultAndDeviceColorspaceUsage::kRGB:
        return resources.GetDefaultRGB();
    default:
        return resources.GetDefaultGray();
    }
}

} // namespace

// --- Construction and results

GOContentGenerator::GOContentGenerator(GOResourceManager* resources) : mResources(resources) {
    mOutput.Reserve(kGeneratorReserve);
    mMarkedContent = new GOMarkedContentState;
    // Paired with EndContentGeneration in the destructor. Without a resource manager the generator
    // still works as long as no operator needs a resource name; OutResourceName and PendingDict
    // throw then.
    if (mResources != nullptr)
        mResources->BeginContentGeneration();
}

GOContentGenerator::~GOContentGenerator() {
    // A generation that failed part way keeps every resource: the owner keeps its old stream,
    // which still names them.
    if (mResources != nullptr && (!mEntered || mLeft)) {
        try {
            mResources->EndContentGeneration();
        } catch (...) {
            // A destructor must not throw; the resources keep their entries.
        }
    }
    if (mEntered && !mLeft) {
        try {
            RestoreDefaultSpacesAfterFailure();
        } catch (...) {
            // A destructor must not throw; what could not be put back stays as it is.
        }
    }
    mChunks.clear();
    mStates.clear();
    mLevels.clear();
    mMarkedContent = nullptr;
    mBlockMarkedContent = nullptr;
    mPendingDict = nullptr;
}

std::unique_ptr<GInStream> GOContentGenerator::TakeStream() {
    // Nothing was written, or the chunks were taken before: the caller gets an empty stream, not
    // null. Bytes still in mOutput are not seen here, so the content has to be left first.
    if (mChunks.empty())
        return std::make_unique<GMemoryInStream>(new GBuffer);
    // With one chunk the buffer passes to the stream directly and no connector is needed.
    // Releasing it before the list is cleared keeps the buffer from being deleted with its owner.
    if (mChunks.size() == 1) {
        GBuffer* chunk = mChunks.front().release();
        mChunks.clear();
        return std::make_unique<GMemoryInStream>(chunk);
    }
    GTable<GInStream*> sources;
    for (std::unique_ptr<GBuffer>& chunk : mChunks)
        sources.Append(new GMemoryInStream(chunk.release()));
    mChunks.clear();
    return std::make_unique<GInStreamConnector>(sources);
}

void GOContentGenerator::TakeStreams(std::vector<std::unique_ptr<GInStream>>& streams) {
    // The chunks go in front of the streams the caller already has: chunks A and B with a list
    // holding X give A, B, X. The new list is built aside and moved in at the end.
    std::vector<std::unique_ptr<GInStream>> taken;
    taken.reserve(mChunks.size() + streams.size());
    for (std::unique_ptr<GBuffer>& chunk : mChunks)
        taken.push_back(std::make_unique<GMemoryInStream>(chunk.release()));
    mChunks.clear();
    for (std::unique_ptr<GInStream>& stream : streams)
        taken.push_back(std::move(stream));
    streams = std::move(taken);
}

void GOContentGenerator::SetWriteLeadingState(bool on) {
    sWriteLeadingState = on;
}

bool GOContentGenerator::GetWriteLeadingState() {
    return sWriteLeadingState;
}

// --- Output primitives

void GOContentGenerator::Out(const char* text) {
    mOutput += text;
}

void GOContentGenerator::OutNumber(double value) {
    // The last argument asks for a blank behind the number, which is why callers put the operator
    // straight after it: OutNumber(2) and "w\n" give "2 w". Where a number is formatted with
    // false, the caller adds its own separator.
    FormatPDFNumber(value, mNumber, true);
    mOutput += mNumber;
}

void GOContentGenerator::OutMatrixNumber(double value) {
    FormatPDFNumberPrecise(value, mNumber, true);
    mOutput += mNumber;
}

void GOContentGenerator::OutName(const GBuffer& name) {
    // Bytes that would end or break a name are escaped first. No blank follows the name, so the
    // caller writes one before the next token.
    GBuffer escaped;
    EscapePDFNameBytes(name, escaped);
    mOutput.AppendByte('/');
    mOutput += escaped;
}

namespace {

// A Type 3 font, a tiling pattern or a form without resources of its own draws on the resources
// of the content that uses it, by names no generation here reads.
bool GeneratorDrawsOnUserResources(const GADict& dict) {
    // With a "Resources" entry of its own the object no longer depends on its user, whatever its
    // kind. The order matters: the kind is examined just for objects without one.
    if (dict.HasKey(GName("Resources")))
        return false;
    const GAObject subtype = dict.Get("Subtype");
    if (subtype.GetType() == GAObjectImp::kName)
        return GAName(subtype).Equals(GBuffer("Type3")) || GAName(subtype).Equals(GBuffer("Form"));
    // A tiling pattern is told by "PatternType" 1; a shading pattern has 2 and paints no content,
    // so it borrows no names.
    const GAObject patternType = dict.Get("PatternType");
    return patternType.GetType() == GAObjectImp::kNumber && GANumber(patternType).GetReal() == 1;
}

// A form or a tiling pattern: a stream whose content is painted with its resources.
bool GeneratorIsPaintedStream(const GAObject& object) {
    // A Type 3 font is a dictionary and not a stream, so it falls out here; its glyphs are not
    // read for borrowed names.
    if (object.GetType() != GAObjectImp::kStream)
        return false;
    const GADict dict = GAStream(object).GetDict();
    const GAObject subtype = dict.Get("Subtype");
    if (subtype.GetType() == GAObjectImp::kName)
        return GAName(subtype).Equals(GBuffer("Form"));
    const GAObject patternType = dict.Get("PatternType");
    return patternType.GetType() == GAObjectImp::kNumber && GANumber(patternType).GetReal() == 1;
}

// The content lexer's codes of the operators that name a resource, with the kind each names and
// the number operands that follow the name (the size of "Tf").
struct GeneratorNamingOperator {
    // The numbers have to match the token codes the content lexer returns. A code that is wrong or
    // absent here lets a borrowed name go unnoticed, and the resource entry behind it could then
    // be dropped.
    int32_t mCode;
    GOResourceManager::Kind mKind;
    int32_t mNumbersAfter = 0;
};
// Just the numbers behind the name count. In "0.5 /P1 scn" the 0.5 comes before the name, which
// sets the count to 0, so the entry for scn matches; in "/F1 12 Tf" one number follows the name,
// as the entry for Tf asks.
constexpr GeneratorNamingOperator kGeneratorNamingOperators[] = {
    {11, GOResourceManager::kExtGState},  // gs
    {22, GOResourceManager::kColorSpace}, // cs
    {23, GOResourceManager::kColorSpace}, // CS
    {29, GOResourceManager::kPattern},    // scn
    {30, GOResourceManager::kPattern},    // SCN
    {55, GOResourceManager::kFont, 1},    // Tf
    {66, GOResourceManager::kXObject},    // Do
    {75, GOResourceManager::kProperties}, // DP
    {77, GOResourceManager::kProperties}, // BDC
    {81, GOResourceManager::kShading},    // sh
};
// Forms painting forms are followed this deep.
constexpr int32_t kGeneratorBorrowingDepth = 8;

// The entry of the kind under the name in a resources dictionary, or the null object.
GAObject GeneratorEntryIn(const GAObject& resources, GOResourceManager::Kind kind,
                          const GBuffer& name) {
    // A missing dictionary on any of the steps gives the null object, so the caller can simply go
    // on to the next painter outward.
    if (resources.GetType() != GAObjectImp::kDict)
        return GAObject();
    const GAObject kindDict = GADict(resources).Get(GOResourceManager::GetKindKey(kind));
    if (kindDict.GetType() != GAObjectImp::kDict)
        return GAObject();
    GName key;
    key.Assign(name);
    return GADict(kindDict).Get(key);
}

// The renderers look the names a painted stream's resources lack up in the resources of the
// streams that paint it, then in those of the content being written: the names it takes from
// there stay in them. A form or tiling pattern it paints is read the same way, with its
// painter's resources in the lookup. Answers false when a stream does not read, so that the
// caller keeps every entry.
bool GeneratorKeepBorrowedNames(GOResourceManager& resources, const GAStream& stream,
                                std::vector<GAObject>& painters,
                                std::unordered_set<const GAObjectImp*>& seen) {
    // A stream already read in this generation has had its names kept, so it counts as read. This
    // also ends the recursion when a form paints itself, directly or through others.
    if (seen.count(stream.GetImp()) != 0)
        return true;
    // The list holds the streams on the way down to this one. The outermost call finds it empty
    // and the eighth nested one finds 7 entries; a ninth finds 8 and gives up, and the caller then
    // keeps every resource entry.
    if (painters.size() >= size_t(kGeneratorBorrowingDepth))
        return false;
    seen.insert(stream.GetImp());
    const GAObject own = stream.GetDict().Get(GName("Resources"));
    // Pushed even when the stream has no resources: GeneratorEntryIn answers null for such an
    // entry and the lookup moves on. The push also keeps the depth count right.
    painters.push_back(own);
    struct Named {
        GOResourceManager::Kind mKind;
        GBuffer mName;
        GAObject mEntry;
    };
    // Painted streams are collected first and followed after the block below has closed its lexer,
    // so one stream at a time is being read however deep the forms nest.
    std::vector<Named> painted;
    {
        GTable<GAObject> streams;
        streams.Append(stream);
        GOSimpleContentLexer lexer(streams);
        GBuffer name;
        // The numbers read since the last name; -1 when anything else came after it.
        int32_t numbers = -1;
        for (int32_t token = lexer.NextToken(); token != GOSimpleContentLexer::kEnd;
             token = lexer.NextToken()) {
            if (token == GOSimpleContentLexer::kName) {
                name = lexer.GetName();
                // A new name starts the count again, so of several names in a row the last one is
                // the operand.
                numbers = 0;
                continue;
            }
            if (numbers >= 0 &&
                (token == GOSimpleContentLexer::kInteger || token == GOSimpleContentLexer::kReal)) {
                ++numbers;
                continue;
            }
            if (numbers >= 0) {
                for (const GeneratorNamingOperator& op : kGeneratorNamingOperators) {
                    if (op.mCode != token || op.mNumbersAfter != numbers)
                        continue;
                    GAObject entry;
                    // The innermost painter is asked first and the search goes outward, stopping
                    // at the first entry found: a name defined near the stream hides the same name
                    // further out.
                    for (size_t i = painters.size(); i-- > 0 && entry.IsNull();)
                        entry = GeneratorEntryIn(painters[i], op.mKind, name);
                    // No painter on the way defines the name, so a renderer would take it from the
                    // content being written. Its entry must stay there, and it is looked up so
                    // that a form or pattern behind it is followed as well.
                    if (entry.IsNull()) {
                        resources.KeepName(name);
                        entry =
                            resources.LookupEntry(GOResourceManager::GetKindKey(op.mKind), name);
                    }
                    if (GeneratorIsPaintedStream(entry))
                        painted.push_back(Named{op.mKind, name, entry});
                }
            }
            // An operator or any other token uses up the name. Without the reset, a later operator
            // in the list would be paired with a name that was not its operand.
            numbers = -1;
        }
    }
    bool read = true;
    for (const Named& next : painted)
        read = GeneratorKeepBorrowedNames(resources, GAStream(next.mEntry), painters, seen) && read;
    painters.pop_back();
    return read;
}

} // namespace

// Writes the name a resource has in the manager, and on the way protects the entries that resource
// may borrow from this content. The blank after the name is left to the caller. A null resource
// still gets its name asked for, but nothing is examined.
void GOContentGenerator::OutResourceName(GOResource* resource) {
    if (mResources == nullptr)
        throw GOSimpleException(1111008);
    mOutput.AppendByte('/');
    mOutput += mResources->GetNameForResource(resource);
    // Whatever such a resource may reach through this content's resources stays.
    if (mKeepsAllResources || resource == nullptr)
        return;
    try {
        const GAObject object = resource->GetPDFObject();
        GADict dict;
        if (object.GetType() == GAObjectImp::kStream)
            dict = GAStream(object).GetDict();
        else if (object.GetType() == GAObjectImp::kDict)
            dict = GADict(object);
        else
            return;
        // Two grounds for keeping everything: the object has no resources of its own, or its
        // stream could not be followed to the end. The second test reads a stream and is therefore
        // made once per stream, with mReadForBorrowing remembering what has been read.
        bool keepAll = GeneratorDrawsOnUserResources(dict);
        if (!keepAll && GeneratorIsPaintedStream(object) &&
            mReadForBorrowing.count(object.GetImp()) == 0) {
            std::vector<GAObject> painters;
            keepAll = !GeneratorKeepBorrowedNames(*mResources, GAStream(object), painters,
                                                  mReadForBorrowing);
        }
        if (keepAll) {
            mResources->KeepAllEntries();
            mKeepsAllResources = true;
        }
    } catch (const GException&) {
        // A stream that does not read may name anything: every entry stays.
        mResources->KeepAllEntries();
        mKeepsAllResources = true;
    }
}

void GOContentGenerator::OutString(const GBuffer& bytes) {
    static const char kOctal[] = "01234567";
    mOutput.AppendByte('(');
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const auto byte = static_cast<uint8_t>(bytes.Data()[i]);
        // Control bytes are written as three octal digits, because a reader turns a raw line
        // ending inside a string into a line feed. A line feed (10) becomes \012: 10 >> 6 is 0, 10
        // >> 3 is 1, and 10 & 7 is 2. Bytes from 32 on stay as they are.
        if (byte < 32) {
            mOutput.AppendByte('\\');
            mOutput.AppendByte(static_cast<uint8_t>(kOctal[(byte >> 6) & 7]));
            mOutput.AppendByte(static_cast<uint8_t>(kOctal[(byte >> 3) & 7]));
            mOutput.AppendByte(static_cast<uint8_t>(kOctal[byte & 7]));
        } else {
            // Parentheses are escaped even when they are balanced, so the string's own closing one
            // can be recognised without counting.
            if (byte == '\\' || byte == '(' || byte == ')')
                mOutput.AppendByte('\\');
            mOutput.AppendByte(byte);
        }
    }
    mOutput.AppendByte(')');
}

void GOContentGenerator::OutSectionOperator(const char* text) {
    // If nothing has been written since the last "q", the mark moves along behind the operator.
    // After "q\nBX\n" SaveLevel still sees a fresh level and writes no second "q", while
    // RestoreLevel finds "BX" and not "q" at the end and writes a "Q".
    const bool atMark = mOutput.Length() == mEndOfLastSave;
    Out(text);
    if (atMark)
        mEndOfLastSave = mOutput.Length();
}

void GOContentGenerator::OutInline(const GAObject& object, GBuffer& out) {
    GAInlineGenerator generator(out);
    GADeepProcessingStrategy strategy;
    object.Process(generator, strategy);
}

void GOContentGenerator::MoveOutputToChunks() {
    // An empty output adds no chunk, so mChunks stays empty for a content that wrote nothing.
    if (mOutput.Length() == 0)
        return;
    auto chunk = std::make_unique<GBuffer>();
    chunk->Swap(mOutput);
    mChunks.push_back(std::move(chunk));
    // mEndOfLastSave is an offset into the buffer that has just been moved away. Kept, it could
    // match the length of the new buffer by chance; at -1 it matches none, and a "q" at the end of
    // the old chunk is closed with a "Q" instead of being removed.
    mEndOfLastSave = -1;
}

void GOContentGenerator::FlushIfLarge() {
    // Called at the end of the element visits, when the last operator is complete, so this split
    // never falls inside an operator or its operands.
    if (mOutput.Length() <= kChunkLimit)
        return;
    MoveOutputToChunks();
    mOutput.Reserve(kGeneratorNextChunkReserve);
}

void GOContentGenerator::RequireContent() const {
    // Top() and the level list need at least one entry. Visiting an object before a content is
    // entered ends here with an exception instead of reading an empty list.
    if (mStates.empty() || mLevels.empty())
        throw GOSimpleException(kCouldNotGenerate);
}

// --- Entering and leaving

void GOContentGenerator::EnterContent(GOContent* content) {
    mContent = content;
    mEntered = true;
    mLeft = false;
    GOContainer* container = content != nullptr ? content->GetContainer() : nullptr;
    GOGraphicsState start;
    // The defaults come first and the container then changes them, so a content without a
    // container starts from the plain default state.
    if (const GOGraphicsState* defaults = GOGraphicsState::Default())
        start = *defaults;
    // The state the content starts from in its own coordinates, as the reader read it.
    if (container != nullptr)
        container->GetInitialGraphicsState(start, kGeneratorStateForContent);
    mStates.clear();
    mLevels.clear();
    // One state and one level form the bottom of the stacks. RestoreLevel never removes them, so
    // they last until the next content is entered.
    mStates.push_back(start);
    mLevels.emplace_back();
    // Nothing is captured yet: the values in force are the starting ones, so that a colour
    // value taken over alone stays in the space it is given in.
    mCapturedState = start;
    mMarkedContent = new GOMarkedContentState;
    mCompatibilityDepth = 0;
    mElementLevelSaved = false;
    mBlockMarkedContent = mMarkedContent;
    mTextClippingDepth = 0;
    mSkipClipTexts = false;
    mInTextObject = false;
    mTextObjectNumber = 0;
    mPendingTexts.clear();
    mSectionsInTextObject = 0;
    // Has to run before a colour is written, because it may change the colours of the content's
    // objects. From here on a failure needs RestoreDefaultSpacesAfterFailure, which is why
    // mContent and mEntered are set above.
    if (content != nullptr)
        SwapOutDefaultSpaces(*content);

    const bool formContent = content != nullptr && content->GetKindSet().Intersects(
                                                       GOObjectKindSet(kGeneratorFormContentKind));
    // Writes the state of the first element at full length, whether it differs from the starting
    // state or not. Children that are no elements, such as marks, are passed over, and the break
    // ends the loop after one element.
    if (sWriteLeadingState && formContent) {
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            auto* element = dynamic_cast<GOElement*>(content->GetAt(i));
            if (element == nullptr)
                continue;
            GOGraphicsState state(*GOGraphicsState::Default());
            element->FillGraphicsState(state);
            if (mColorsAllowed) {
                WriteFillColor(state, true);
                WriteStrokeColor(state, true);
            }
            WriteLineState(state, true);
            WriteTextState(state, true);
            // The mode is written as one digit: the mask keeps it between 0 and 7, so a mode of 3
            // gives "3 Tr".
            mOutput.AppendByte(static_cast<uint8_t>('0' + (state.GetTextRenderMode() & 7)));
            Out(" Tr\n");
            Top().SetTextRenderMode(state.GetTextRenderMode());
            const auto* group = dynamic_cast<GOTransparencyGroup*>(container);
            // A transparency group starts with neutral transparency parameters, and those of its
            // element are not forced here.
            const bool skipTransparency = group != nullptr && group->IsTransparencyGroup();
            WriteExtGState(state, kForced, skipTransparency ? kSkipped : kForced);
            break;
        }
    }
    // With a mask of 0 TakeOverInherited does nothing, so pages, patterns and glyphs write
    // whatever differs. For a form's content the mask names the parameters whose values it may
    // leave to its painter.
    mCaptureMask = 0;
    if (auto* form = formContent ? dynamic_cast<GOForm*>(container) : nullptr) {
        mCaptureMask = form->GetStateParameterBits();
        if (form->IsTransparencyGroup())
            mCaptureMask &= ~kGeneratorGroupOwnBits;
    }
    // Work starts on a level above the bottom one, so that clips and matrices can be undone down
    // to the starting state by a "Q".
    SaveLevel();
}

void GOContentGenerator::EnterPageContent(GOPageContent* content) {
    EnterContent(content);
}

void GOContentGenerator::EnterFormContent(GOFormContent* content) {
    EnterContent(content);
}

void GOContentGenerator::EnterTilingPatternContent(GOTilingPatternContent* content) {
    // Set before the content is entered, because EnterContent may already write colours. An
    // uncoloured pattern takes its colour from where it is used, so colour operators are held back
    // inside it.
    mColorsAllowed = content == nullptr || content->IsColored();
    EnterContent(content);
}

void GOContentGenerator::EnterType3GlyphContent(GOType3GlyphContent* content) {
    if (content != nullptr) {
        // PDF wants d0 or d1 as the first operator of a glyph, so these lines run before
        // EnterContent can write anything. A coloured glyph of width 500 starts with "500 0 d0";
        // an uncoloured one adds its box and ends with d1, after which colour operators are not
        // allowed.
        OutNumber(content->GetWidth());
        Out("0 ");
        if (content->IsColored()) {
            Out("d0\n");
            mColorsAllowed = true;
        } else {
            const GRectBase<double>& box = content->GetBBox();
            OutNumber(box.mX0);
            OutNumber(box.mY0);
            OutNumber(box.mX1);
            OutNumber(box.mY1);
            Out("d1\n");
            mColorsAllowed = false;
        }
    }
    EnterContent(content);
}

void GOContentGenerator::LeaveContent(GOContent* content) {
    RequireContent();
    // Texts still waiting are written while the sections and levels they belong to are open; after
    // the lines below it would be too late.
    FlushPendingTexts();
    for (; mCompatibilityDepth > 0; --mCompatibilityDepth)
        Out("EX\n");
    // Marked content sections still open are closed one by one, so the count is taken from the
    // levels on record. The empty state set next matches what the stream then has open.
    for (int32_t i = 0; i < mMarkedContent->GetLevels().GetCount(); ++i)
        Out("EMC\n");
    mMarkedContent = new GOMarkedContentState;
    // Writes the missing "Q" operators, and each step hands the parameters taken over on a level
    // down to the one below. That is why the mask of the bottom level is read after this loop.
    while (mStates.size() > 1)
        RestoreLevel();
    GOContainer* container = content != nullptr ? content->GetContainer() : nullptr;
    // The form keeps the values its content took over from whoever paints it; its placement
    // (matrix and clip) stays.
    const uint32_t takenOver = mLevels.front().mTakenOver;
    if (auto* form = takenOver != 0 ? dynamic_cast<GOForm*>(container) : nullptr) {
        GOGraphicsState formState(*GOGraphicsState::Default());
        form->FillGraphicsState(formState);
        // RestoreLevel has put the taken-over values into the bottom state, and from there they go
        // into the form's state. The form is then painted with them and the content needs no
        // operator for them. The form's other values are read first and written back unchanged.
        mStates.front().CopyParameters(takenOver, formState);
        form->SetFromGraphicsState(formState);
    }
    if (content != nullptr)
        SwapInDefaultSpaces(*content);
    // The content is complete, so the defaults taken out on entering stay out and are let go.
    // Until this point they are held for the way back after a failure.
    for (GSharedObject<GOColorSpaceResource>& removed : mRemovedDefaults)
        removed = nullptr;
    mDevicesReplaced = false;
    MoveOutputToChunks();
    // Leaves with the container which parameters the content relied on from outside, directly and
    // through nested forms, so that whoever paints it knows what must be in force.
    if (container != nullptr)
        container->SetUsageMasks(mUsedInherited, mNestedFirst, mNestedSecond);
    mContent = nullptr;
    mLeft = true;
}

// --- Default colour spaces

void GOContentGenerator::SwapOutDefaultSpaces(GOContent& content) {
    GOContainer* container = content.GetContainer();
    GOResourceManager* resources = container != nullptr ? container->GetResources() : nullptr;
    if (resources == nullptr)
        return;
    // Without a default colour space there is nothing to swap, and the walks over the whole
    // content below are saved.
    if (resources->GetDefaultCMYK() == nullptr && resources->GetDefaultRGB() == nullptr &&
        resources->GetDefaultGray() == nullptr)
        return;
    constexpr int32_t kFamilies = GOVGetDefaultAndDeviceColorspaceUsage::kFamilyCount;
    bool present[kFamilies];
    bool typeUsed[kFamilies];
    bool deviceUsed[kFamilies];
    {
        using Usage = GOVGetDefaultAndDeviceColorspaceUsage;
        Usage usage(&present[Usage::kCMYK], &typeUsed[Usage::kCMYK], &deviceUsed[Usage::kCMYK],
                    &present[Usage::kRGB], &typeUsed[Usage::kRGB], &deviceUsed[Usage::kRGB],
                    &present[Usage::kGray], &typeUsed[Usage::kGray], &deviceUsed[Usage::kGray]);
        // A walk that fills in three flags per colour family: a default is present, it is used,
        // and device colours of the family are used. The decisions below rest on these flags
        // alone.
        content.Process(usage);
    }
    // Resources kept whole serve other contents too (the glyphs of a Type 3 font): their
    // defaults stay.
    const bool keepEntries = resources->KeepsUnusedResources();
    bool restoreImages[kFamilies];
    bool toDevice[kFamilies];
    bool anyRestore = false;
    bool anyToDevice = false;
    for (int32_t family = 0; family < kFamilies; ++family) {
        // A default that nobody uses, or one that stands beside real device colours of its family,
        // goes out of the resources: left in, it would reinterpret those device colours. It is
        // kept in mRemovedDefaults so that a failed generation can put it back.
        if (present[family] && (!typeUsed[family] || deviceUsed[family]) && !keepEntries) {
            mRemovedDefaults[family] = GeneratorDefaultOf(*resources, family);
            GeneratorSetDefault(*container, family, nullptr);
        }
        // With both in use, images get their space written out, since the default no longer serves
        // them. With the default alone in use, its colours become device colours and the default
        // stays to give them their meaning. For example typeUsed true and deviceUsed false sets
        // toDevice and removes nothing.
        restoreImages[family] = typeUsed[family] && deviceUsed[family];
        toDevice[family] = typeUsed[family] && !deviceUsed[family];
        anyRestore = anyRestore || restoreImages[family];
        anyToDevice = anyToDevice || toDevice[family];
    }
    using Usage = GOVGetDefaultAndDeviceColorspaceUsage;
    if (anyRestore) {
        GOVSaveImageDefaultColorspace images(
            restoreImages[Usage::kCMYK], restoreImages[Usage::kRGB], restoreImages[Usage::kGray]);
        content.Process(images);
    }
    if (anyToDevice) {
        // Set before the walk, so that a walk failing half way is undone as well.
        mDevicesReplaced = true;
        GOReplaceWithDeviceCS devices(*resources, toDevice[Usage::kCMYK], toDevice[Usage::kRGB],
                                      toDevice[Usage::kGray]);
        content.Process(devices);
    }
}

void GOContentGenerator::SwapInDefaultSpaces(GOContent& content) {
    GOContainer* container = content.GetContainer();
    GOResourceManager* resources = container != nullptr ? container->GetResources() : nullptr;
    if (resources == nullptr)
        return;
    // The three references keep the spaces alive while the walk below changes what the content's
    // objects hold.
    GSharedObject<GOColorSpaceResource> cmyk(resources->GetDefaultCMYK());
    GSharedObject<GOColorSpaceResource> rgb(resources->GetDefaultRGB());
    GSharedObject<GOColorSpaceResource> gray(resources->GetDefaultGray());
    GOVGetDefaultAndDeviceColorspaceUsage::DropDeviceDefaults(cmyk, rgb, gray);
    // Without a remaining default no colour was turned into a device colour, so there is nothing
    // to turn back.
    if (cmyk.IsNull() && rgb.IsNull() && gray.IsNull())
        return;
    GOReplaceWithDefaultCS defaults(cmyk.Get(), rgb.Get(), gray.Get(), resources->GetDocument());
    content.Process(defaults);
}

void GOContentGenerator::RestoreDefaultSpacesAfterFailure() {
    GOContainer* container = mContent != nullptr ? mContent->GetContainer() : nullptr;
    if (container == nullptr)
        return;
    // The colours turned into device colours first, while only their families' defaults are
    // in the resources: the device colours of the families whose defaults were removed stay.
    if (mDevicesReplaced) {
        // Cleared before the call: should the way back fail itself, it is not started a second
        // time.
        mDevicesReplaced = false;
        SwapInDefaultSpaces(*mContent);
    }
    for (int32_t family = 0; family < GOVGetDefaultAndDeviceColorspaceUsage::kFamilyCount;
         ++family) {
        if (mRemovedDefaults[family].IsNull())
            continue;
        // A local reference keeps the space alive while the member is already empty, so a family
        // that fails here is not tried again.
        const GSharedObject<GOColorSpaceResource> removed = mRemovedDefaults[family];
        mRemovedDefaults[family] = nullptr;
        try {
            GeneratorSetDefault(*container, family, removed.Get());
        } catch (const GAException&) {
            // A direct space that the failed generation entered under a name of its own stands
            // there now: the default gets a copy.
            GAObject copy = removed->GetPDFObject();
            GAShallowCloneStrategy shallow;
            copy.Clone(shallow, copy.GetDoc());
            GeneratorSetDefault(*container, family,
                                GOObjectFactory::Instance()->GetColorSpaceResource(copy, false));
        }
    }
}

void GOContentGenerator::LeavePageContent(GOPageContent* content) {
    LeaveContent(content);
}

void GOContentGenerator::LeaveFormContent(GOFormContent* content) {
    LeaveContent(content);
}

void GOContentGenerator::LeaveTilingPatternContent(GOTilingPatternContent* content) {
    LeaveContent(content);
    // Colours are allowed again for the next content, which may not set the flag itself: entering
    // a page or a form does not touch it.
    mColorsAllowed = true;
}

void GOContentGenerator::LeaveType3GlyphContent(GOType3GlyphContent* content) {
    LeaveContent(content);
    mColorsAllowed = true;
}

// --- Levels

bool GOContentGenerator::SaveLevel() {
    // Nothing has been written since the last "q", so that level can be used as it is. The answer
    // is true just when a new "q" was written, and callers must not expect a level of their own on
    // false.
    if (mOutput.Length() == mEndOfLastSave)
        return false;
    if (static_cast<int32_t>(mStates.size()) > kMaxSavedLevels)
        return false;
    // If the innermost level still has the clip, matrix, transparency state and stroke adjustment
    // of the one below, it has nothing that would need a "Q" and can serve again. Colours, line
    // and text values do not count here, because an operator can simply set them anew.
    if (mStates.size() >= 2) {
        const GOGraphicsState& top = mStates.back();
        const GOGraphicsState& below = mStates[mStates.size() - 2];
        if (top.GetClipState() == below.GetClipState() &&
            top.GetMatrixState() == below.GetMatrixState() &&
            top.GetTransparencyState() == below.GetTransparencyState() &&
            top.GetStrokeAdjustment() == below.GetStrokeAdjustment())
            return false;
    }
    const GOGraphicsState copy = mStates.back();
    mStates.push_back(copy);
    Level level = mLevels.back();
    // The new level knows which parameters are set and what matrix the reader has, as the one
    // below does, but has taken nothing over yet.
    level.mTakenOver = 0;
    mLevels.push_back(level);
    Out("q\n");
    mEndOfLastSave = mOutput.Length();
    return true;
}

void GOContentGenerator::RestoreLevel() {
    // The bottom level has no "q" of its own and stays, so calling this too often does no harm to
    // the stacks.
    if (mStates.size() <= 1)
        return;
    const uint32_t takenOver = mLevels.back().mTakenOver;
    mStates.pop_back();
    mLevels.pop_back();
    if (takenOver != 0) {
        // A value taken over came from the painter and was therefore in force below this level
        // too. Without handing it down, the lower state would show the old value after the "Q",
        // and the next element would be written against the wrong one.
        mCapturedState.CopyParameters(takenOver, mStates.back());
        mLevels.back().mTakenOver |= takenOver;
    }
    const int32_t length = mOutput.Length();
    // A "q" with nothing behind it is taken out again instead of being closed, so no empty "q Q"
    // pair is left. The bytes are checked as well as the mark, since OutSectionOperator may have
    // moved the mark behind a "BX".
    if (length == mEndOfLastSave && length >= 2 && mOutput.Data()[length - 2] == 'q' &&
        mOutput.Data()[length - 1] == '\n') {
        mOutput.SetLength(length - 2);
        // The mark pointed behind the "q" that is gone. Left in place, it could match again once
        // the output has grown to that length with other bytes.
        mEndOfLastSave = -1;
    } else {
        Out("Q\n");
    }
}

void GOContentGenerator::UnwindForElement(const GOGraphicsState& state) {
    RequireContent();
    // The reference stays good through the RestoreLevel calls, which take entries off the other
    // end. It must not be used after the SaveLevel at the end, which may move the list.
    const GOGraphicsState& bottom = mStates.front();
    // There is no operator that unsets a rendering intent. An element without one has to go back
    // to a level where none was set, and that exists only if the bottom state has none. The
    // halftone origin below follows the same rule.
    if (bottom.GetRenderingIntent().IsEmpty() && state.GetRenderingIntent().IsEmpty())
        while (mStates.size() > 1 && !Top().GetRenderingIntent().IsEmpty())
            RestoreLevel();
    if (bottom.IsHalftoneOriginUnset() && state.IsHalftoneOriginUnset())
        while (mStates.size() > 1 && !Top().IsHalftoneOriginUnset())
            RestoreLevel();
    GOClippingObject* clip = state.GetClipState();
    if (clip != nullptr) {
        // A clip can only be narrowed within a level. Levels are left until the clip in force is
        // the element's own or a part of it, and ClipForElement then adds what is missing.
        while (mStates.size() > 1 && Top().GetClipState() != clip &&
               !clip->Contains(Top().GetClipState()))
            RestoreLevel();
    } else {
        // An element without a clip must not be painted under one, so it goes back to a level that
        // has none, or to the bottom.
        while (mStates.size() > 1 && Top().GetClipState() != nullptr)
            RestoreLevel();
    }
    const GMatrix& matrix = state.GetMatrix();
    GOClippingObject* topClip = Top().GetClipState();
    // Looks from the innermost level outward, among those with the same clip, for one whose linear
    // part equals the element's or whose matrix is the identity. There the new matrix is a bare
    // translation or stands by itself. If none fits, the levels stay and WriteMatrix works from
    // the innermost one.
    for (size_t i = mStates.size(); i-- > 0;) {
        if (mStates[i].GetClipState() != topClip)
            break;
        const GMatrix& levelMatrix = mStates[i].GetMatrix();
        if (GeneratorSameABCD(levelMatrix, matrix) || levelMatrix.IsNearlyEqual(GMatrix())) {
            while (mStates.size() > i + 1)
                RestoreLevel();
            break;
        }
    }
    if (mStates.size() == 1)
        SaveLevel();
    // Reset for every element: the first full matrix, or the painting of a form or image, opens
    // one level for the element and sets the flag.
    mElementLevelSaved = false;
}

void GOContentGenerator::UnwindToFontlessLevel() {
    RequireContent();
    // Goes back to the innermost level without a font. If every level has one, nothing is left,
    // because a reader cannot be told to unset a font.
    for (size_t i = mStates.size(); i-- > 0;) {
        if (mStates[i].GetTextFont() == nullptr) {
            while (mStates.size() > i + 1)
                RestoreLevel();
            break;
        }
    }
    if (mStates.size() == 1)
        SaveLevel();
}

// --- Matrix

void GOContentGenerator::WriteMatrix(const GMatrix& m) {
    RequireContent();
    // Compared with a tolerance, so rounding differences between elements do not produce a "cm".
    if (Top().GetMatrix().IsNearlyEqual(m))
        return;
    GMatrix l;
    // "cm" multiplies its matrix N onto the current one, so N is m times the inverse of mCTM. With
    // mCTM 2 0 0 2 10 20 and m 2 0 0 2 16 20 the inverse is 0.5 0 0 0.5 -5 -10; e is 16 * 0.5 - 5
    // = 3 and f is 20 * 0.5 - 10 = 0, so the output is "1 0 0 1 3 0 cm".
    mLevels.back().mCTM.Inverted(l);
    const double e = m.mE * l.mA + m.mF * l.mC + l.mE;
    const double f = m.mE * l.mB + m.mF * l.mD + l.mF;
    double numbers[6];
    int32_t count;
    if (GeneratorSameABCD(Top().GetMatrix(), m)) {
        // With the same linear part the first four numbers are known and written as text. The
        // count of 2 makes the loop below start at index 4 and format just the translation.
        Out("1 0 0 1 ");
        numbers[0] = 1;
        numbers[1] = 0;
        numbers[2] = 0;
        numbers[3] = 1;
        numbers[4] = e;
        numbers[5] = f;
        count = 2;
    } else {
        // A new linear part gets a level, so that later elements can return to the old one by a
        // "Q". The inverse computed above still holds, since a new level takes mCTM over from the
        // one below.
        if (!mElementLevelSaved)
            mElementLevelSaved = SaveLevel();
        numbers[0] = m.mA * l.mA + m.mB * l.mC;
        numbers[1] = m.mA * l.mB + m.mB * l.mD;
        numbers[2] = m.mC * l.mA + m.mD * l.mC;
        numbers[3] = m.mC * l.mB + m.mD * l.mD;
        numbers[4] = e;
        numbers[5] = f;
        count = 6;
    }
    // What a reader computes: the numbers as they were written.
    for (int32_t i = 6 - count; i < 6; ++i) {
        FormatPDFNumberPrecise(numbers[i], mNumber, false);
        // The formatted text is read back, so mCTM is built from the rounded numbers a reader
        // sees. Rounding errors of one "cm" are thus made up for by the next instead of adding up.
        numbers[i] = mNumber.ToDouble();
        mOutput += mNumber;
        mOutput.AppendByte(' ');
    }
    Out("cm\n");
    // The state keeps the wanted matrix, against which the elements are compared, and mCTM keeps
    // what the stream really yields. The two may differ slightly and must not be exchanged.
    Top().SetMatrix(m);
    const GMatrix ctm = mLevels.back().mCTM;
    const double a = numbers[0], b = numbers[1], c = numbers[2], d = numbers[3];
    mLevels.back().mCTM =
        GMatrix(a * ctm.mA + b * ctm.mC, a * ctm.mB + b * ctm.mD, c * ctm.mA + d * ctm.mC,
                c * ctm.mB + d * ctm.mD, numbers[4] * ctm.mA + numbers[5] * ctm.mC + ctm.mE,
                numbers[4] * ctm.mB + numbers[5] * ctm.mD + ctm.mF);
}

// --- Clip paths

void GOContentGenerator::ClipForElement(const GOGraphicsState& state) {
    GOClippingObject* clip = state.GetClipState();
    // The same clip object means it is in force already. UnwindForElement has to have run before,
    // otherwise levels with an unrelated clip would still be open.
    if (clip == nullptr || clip == Top().GetClipState())
        return;
    // Keeps the clip alive while the visit runs and until it is put into the state.
    const GSharedObject<GOClippingObject> keep(clip);
    mStrategy.FirstVisitOfClipState(clip, *this);
    // Puts the element's own clip object in place of what VisitClipPath has put together path by
    // path. The next element with the same clip is then recognised by its address.
    if (mStates.size() > 1)
        Top().SetClipState(clip);
}

void GOContentGenerator::VisitClipPath(GOClipPath* clipPath) {
    RequireContent();
    if (clipPath == nullptr || clipPath->GetSubPathCount() == 0)
        return;
    GOClippingObject* current = Top().GetClipState();
    // The path is part of the clip in force, so applying it again would change nothing.
    if (current != nullptr && current->Contains(clipPath))
        return;
    SyncElementSections(*clipPath);
    // Opened before the matrix and the clip, because a "Q" is the only way to undo a clip.
    SaveLevel();
    WriteMatrix(clipPath->GetMatrix());
    WritePathSegments(*clipPath);
    // The clip operator marks the path and "n" ends it without painting; a reader applies the clip
    // after that.
    switch (clipPath->GetFillRule()) {
    case 2:
        Out("W*\nn\n");
        break;
    case 1:
        Out("W\nn\n");
        break;
    default:
        break;
    }
    Top().AddClip(clipPath);
}

// --- Sections and marked content

void GOContentGenerator::SyncElementSections(const GOContentObject& object) {
    // BX sections lie inside the marked content. To open them the marked content is brought up to
    // date first and BX follows; to close them EX comes first and the marked content after it. The
    // other order would make the two kinds of section overlap.
    const int32_t n = object.GetCompatibilityLevel();
    // Sections opened and closed inside a text object are closed again before its "ET".
    const int32_t inTextObject = mInTextObject ? 1 : 0;
    if (mCompatibilityDepth < n) {
        SyncMarkedContent(object.GetMarkedContentState());
        for (; mCompatibilityDepth < n; ++mCompatibilityDepth) {
            OutSectionOperator("BX\n");
            mSectionsInTextObject += inTextObject;
        }
    } else {
        for (; mCompatibilityDepth > n; --mCompatibilityDepth) {
            OutSectionOperator("EX\n");
            mSectionsInTextObject -= inTextObject;
        }
        SyncMarkedContent(object.GetMarkedContentState());
    }
}

void GOContentGenerator::SyncMarkedContent(const GSharedObject<GOMarkedContentState>& target) {
    if (target.Get() == mMarkedContent.Get())
        return;
    static const GOMarkedContentLevels kNoLevels;
    const GOMarkedContentLevels& current = mMarkedContent->GetLevels();
    const GOMarkedContentLevels& wanted = target.IsNull() ? kNoLevels : target->GetLevels();
    // Levels at the start that are the same objects stay open. With A, B, C open and A, D wanted
    // the prefix is 1: two EMC close C and B, then D is opened.
    int32_t prefix = 0;
    while (prefix < current.GetCount() && prefix < wanted.GetCount() &&
           current[prefix].Get() == wanted[prefix].Get())
        ++prefix;
    for (int32_t i = prefix; i < current.GetCount(); ++i)
        Out("EMC\n");
    for (int32_t i = prefix; i < wanted.GetCount(); ++i)
        WriteMarkedContentBegin(*wanted[i]);
    // Assigned last, because "current" refers into the old state until the loops are done. A null
    // target is replaced by an empty state, so mMarkedContent is never null here.
    mMarkedContent =
        target.IsNull() ? GSharedObject<GOMarkedContentState>(new GOMarkedContentState) : target;
}

void GOContentGenerator::WriteMarkedContentBegin(const GOMarkedContentProperty& level) {
    // The mark behind the last "q" moves on over a section start, as in OutSectionOperator, so the
    // level still counts as fresh.
    const bool atMark = mOutput.Length() == mEndOfLastSave;
    OutName(level.GetTag());
    Out(" ");
    if (level.HasProperties()) {
        // Properties held as a resource are written by name, others as a dictionary in the stream
        // itself.
        const GSharedObject<GOPropertiesResource> resource = level.GetPropertiesResource();
        if (!resource.IsNull()) {
            OutResourceName(resource.Get());
            Out(" ");
        } else {
            OutInline(level.GetPropertyList(), mOutput);
        }
        Out("BDC\n");
    } else {
        Out("BMC\n");
    }
    if (atMark)
        mEndOfLastSave = mOutput.Length();
}

void GOContentGenerator::WriteMark(GOMark& mark) {
    SyncElementSections(mark);
    OutName(mark.GetTag());
    Out(" ");
    const bool properties = mark.HasProperties();
    if (properties) {
        if (GOResource* resource = mark.GetPropertiesResource()) {
            OutResourceName(resource);
            Out(" ");
        } else {
            OutInline(mark.GetProperties(), mOutput);
        }
    }
    // A mark of type 0 is a single point, written with DP or MP. Another type is an empty section,
    // opened and closed at once and so without any effect on the sections on record.
    if (mark.GetMarkType() != 0)
        Out(properties ? "BDC\nEMC\n" : "BMC\nEMC\n");
    else
        Out(properties ? "DP\n" : "MP\n");
}

// --- Colours

void GOContentGenerator::WriteFillColor(const GOGraphicsState& state, bool forced) {
    WriteColor(state, true, forced);
}

void GOContentGenerator::WriteStrokeColor(const GOGraphicsState& state, bool forced) {
    WriteColor(state, false, forced);
}

void GOContentGenerator::WriteColor(const GOGraphicsState& state, bool fill, bool forced) {
    // Uncoloured patterns and glyphs get their colour from outside, and colour operators are not
    // allowed in them. The state stays as it is as well.
    if (!mColorsAllowed)
        return;
    const uint32_t spaceBit =
        fill ? GeneratorBits::FillColorSpace : GeneratorBits::StrokeColorSpace;
    const uint32_t colorBit = fill ? GeneratorBits::FillColor : GeneratorBits::StrokeColor;
    // Taking over comes before the comparison: where the painter can supply the space, the state
    // in force is made equal to the wanted one and nothing is written.
    TakeOverInherited(state, spaceBit);
    const GOColorSpec& wanted = fill ? state.GetFillColor() : state.GetStrokeColor();
    GOColorSpaceResource* currentSpace =
        (fill ? Top().GetFillColor() : Top().GetStrokeColor()).GetColorSpace();
    GOColorSpaceResource* wantedSpace = wanted.GetColorSpace();
    bool spaceChanged;
    // Forced writes a parameter that has not been set yet even if it is equal; once set, the
    // comparison decides again.
    if (forced && !IsSet(spaceBit)) {
        spaceChanged = true;
    } else if (GeneratorIsUncoloredTiling(currentSpace) &&
               GeneratorIsUncoloredTiling(wantedSpace)) {
        // For uncoloured tilings just the base spaces are compared here. A different pattern on
        // the same base needs no new "cs"; it is found further down and written with the colour
        // value.
        spaceChanged =
            !GeneratorSpacesEqual(currentSpace->GetBaseSpace(), wantedSpace->GetBaseSpace());
    } else {
        spaceChanged = !GeneratorSpacesEqual(currentSpace, wantedSpace);
    }
    if (spaceChanged)
        MarkSet(spaceBit);
    else
        MarkUsed(spaceBit);
    TakeOverInherited(state, colorBit);
    // A capture may have replaced the colour part in force.
    const GOColorSpec& current = fill ? Top().GetFillColor() : Top().GetStrokeColor();
    currentSpace = current.GetColorSpace();
    bool written = false;
    if (spaceChanged) {
        // A reader resets the colour when a new space is selected, so the colour is written with
        // the space even if its value has not changed.
        MarkSet(colorBit);
        WriteColorSpaceAndColor(wanted, fill);
        written = true;
    } else if (wanted.GetValue() == nullptr) {
        MarkUsed(colorBit);
    } else {
        bool changed;
        if (forced && !IsSet(colorBit)) {
            changed = true;
        } else if (current.GetValue() == nullptr) {
            changed = true;
        } else {
            // Components closer than the tolerance count as equal, and the scope ends with this
            // block, before anything else is compared.
            const GeneratorToleranceScope scope(kGeneratorColorTolerance);
            changed = !current.GetValue()->IsEqual(*wanted.GetValue());
            if (!changed && GeneratorIsUncoloredTiling(wantedSpace)) {
                auto* a = static_cast<GOUncoloredTilingColorSpace*>(currentSpace);
                auto* b = static_cast<GOUncoloredTilingColorSpace*>(wantedSpace);
                changed = !GeneratorSpacesEqual(a->GetPattern(), b->GetPattern());
            }
        }
        if (changed) {
            MarkSet(colorBit);
            WriteColorValueOnly(wanted, fill);
            written = true;
        } else {
            MarkUsed(colorBit);
        }
    }
    // The state takes the new colour just when it was written. A difference within the tolerance
    // leaves it alone, so a row of tiny steps is measured against the colour really in the stream
    // and cannot drift away unnoticed.
    if (written) {
        if (fill)
            Top().SetFillColor(wanted);
        else
            Top().SetStrokeColor(wanted);
    }
}

void GOContentGenerator::WriteColorComponents(const GOColorSpec& color) {
    const GOColorValue* value = color.GetValue();
    if (value == nullptr)
        return;
    // An indexed colour is written as its index into the table, not as the components it stands
    // for.
    if (const auto* indexed = dynamic_cast<const GOIndexedValue*>(value)) {
        OutNumber(indexed->GetIndex());
        return;
    }
    GTable<double> components;
    value->GetComponents(components);
    for (int32_t i = 0; i < components.GetCount(); ++i)
        OutNumber(components[i]);
}

void GOContentGenerator::WriteColorSpaceAndColor(const GOColorSpec& color, bool fill) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (space == nullptr)
        return;
    const bool hasValue = color.GetValue() != nullptr;
    // Starts with a blank because it follows a name, which is written without one. The operators
    // after components have none, since OutNumber leaves its own.
    const char* csOp = fill ? " cs\n" : " CS\n";
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kDeviceCMYK: {
        const auto type = space->GetType();
        // The short device operators set space and colour in one go: a red fill is "1 0 0 rg".
        // Without a value the space is selected by name and the reader starts with the initial
        // colour of that space.
        if (hasValue) {
            WriteColorComponents(color);
            if (type == GOColorSpaceResource::kDeviceGray)
                Out(fill ? "g\n" : "G\n");
            else if (type == GOColorSpaceResource::kDeviceRGB)
                Out(fill ? "rg\n" : "RG\n");
            else
                Out(fill ? "k\n" : "K\n");
        } else {
            Out(type == GOColorSpaceResource::kDeviceGray  ? "/DeviceGray"
                : type == GOColorSpaceResource::kDeviceRGB ? "/DeviceRGB"
                                                           : "/DeviceCMYK");
            Out(csOp);
        }
        break;
    }
    case GOColorSpaceResource::kCalGray:
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kLab:
    case GOColorSpaceResource::kIndexed:
        OutResourceName(space);
        Out(csOp);
        if (hasValue) {
            WriteColorComponents(color);
            Out(fill ? "sc\n" : "SC\n");
        }
        break;
    case GOColorSpaceResource::kICCBased:
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
        OutResourceName(space);
        Out(csOp);
        if (hasValue) {
            WriteColorComponents(color);
            // These spaces, like the patterns below, are written with scn and SCN; PDF allows sc
            // and SC just for the simpler ones above.
            Out(fill ? "scn\n" : "SCN\n");
        }
        break;
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kTilingPattern:
        Out("/Pattern");
        Out(csOp);
        OutResourceName(space);
        Out(fill ? " scn\n" : " SCN\n");
        break;
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        auto* uncolored = static_cast<GOUncoloredTilingColorSpace*>(space);
        // The named space holds the pattern kind together with its base space. The components give
        // the colour in the base space, and the pattern name follows them as the last operand.
        OutResourceName(uncolored->GetPatternSpace());
        Out(csOp);
        if (GOColorSpaceResource* pattern = uncolored->GetPattern()) {
            WriteColorComponents(color);
            OutResourceName(pattern);
            Out(fill ? " scn\n" : " SCN\n");
        }
        break;
    }
    case GOColorSpaceResource::kEmptyPattern:
        Out("/Pattern");
        Out(csOp);
        break;
    default:
        break;
    }
}

// Used while the space in force is already right, so no "cs" is written. The device spaces fall
// into the default branch: their space is selected, and sc sets a colour in it.
void GOContentGenerator::WriteColorValueOnly(const GOColorSpec& color, bool fill) {
    GOColorSpaceResource* space = color.GetColorSpace();
    const int32_t type = space != nullptr ? space->GetType() : 0;
    switch (type) {
    case GOColorSpaceResource::kICCBased:
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
        WriteColorComponents(color);
        Out(fill ? "scn\n" : "SCN\n");
        break;
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kTilingPattern:
        OutResourceName(space);
        Out(fill ? " scn\n" : " SCN\n");
        break;
    case GOColorSpaceResource::kUncoloredTilingPattern:
        if (GOColorSpaceResource* pattern =
                static_cast<GOUncoloredTilingColorSpace*>(space)->GetPattern()) {
            WriteColorComponents(color);
            OutResourceName(pattern);
            Out(fill ? " scn\n" : " SCN\n");
        }
        break;
    case GOColorSpaceResource::kEmptyPattern:
        break;
    default:
        WriteColorComponents(color);
        Out(fill ? "sc\n" : "SC\n");
        break;
    }
}

// --- Line, text and intent

void GOContentGenerator::WriteLineState(const GOGraphicsState& state, bool forced) {
    // Each parameter is compared, written and then recorded on its own, so one changed width costs
    // one operator. Whatever is written must also go into the state, or the next element would be
    // compared with an old value.
    GOGraphicsState& s = Top();
    if (forced || state.GetLineWidth() != s.GetLineWidth()) {
        OutNumber(state.GetLineWidth());
        Out("w\n");
        s.SetLineWidth(state.GetLineWidth());
    }
    if (forced || state.GetLineCap() != s.GetLineCap()) {
        OutNumber(state.GetLineCap());
        Out("J\n");
        s.SetLineCap(state.GetLineCap());
    }
    if (forced || state.GetLineJoin() != s.GetLineJoin()) {
        OutNumber(state.GetLineJoin());
        Out("j\n");
        s.SetLineJoin(state.GetLineJoin());
    }
    if (forced || state.GetMiterLimit() != s.GetMiterLimit()) {
        OutNumber(state.GetMiterLimit());
        Out("M\n");
        s.SetMiterLimit(state.GetMiterLimit());
    }
    if (forced || !GeneratorDashesEqual(state, s)) {
        const GTable<double> dashes = state.GetDashArray();
        Out("[");
        for (int32_t i = 0; i < dashes.GetCount(); ++i)
            OutNumber(dashes[i]);
        Out("]");
        // No blank is asked for, as the operator below brings one. Dashes 3 and 2 with phase 0
        // give "[3 2 ]0 d".
        FormatPDFNumber(state.GetDashPhase(), mNumber, false);
        mOutput += mNumber;
        Out(" d\n");
        s.SetDashPattern(dashes, state.GetDashPhase());
    }
}

void GOContentGenerator::WriteFlatness(const GOGraphicsState& state) {
    const double flatness = state.GetFlatness();
    // -1 stands for a flatness that was never set; it is not written, and the value in force
    // stays.
    if (flatness == -1 || flatness == Top().GetFlatness())
        return;
    OutNumber(flatness);
    Out("i\n");
    Top().SetFlatness(flatness);
}

void GOContentGenerator::WriteTextState(const GOGraphicsState& state, bool forced) {
    GOGraphicsState& s = Top();
    if (forced || state.GetCharSpacing() != s.GetCharSpacing()) {
        OutNumber(state.GetCharSpacing());
        Out("Tc\n");
        s.SetCharSpacing(state.GetCharSpacing());
    }
    if (forced || state.GetWordSpacing() != s.GetWordSpacing()) {
        OutNumber(state.GetWordSpacing());
        Out("Tw\n");
        s.SetWordSpacing(state.GetWordSpacing());
    }
    if (forced || state.GetHorizontalScaling() != s.GetHorizontalScaling()) {
        // The state holds a factor and the operator wants percent: 0.5 is written as 50.
        OutNumber(state.GetHorizontalScaling() * 100);
        Out("Tz\n");
        s.SetHorizontalScaling(state.GetHorizontalScaling());
    }
    if (forced || state.GetLeading() != s.GetLeading()) {
        OutNumber(state.GetLeading());
        Out("TL\n");
        s.SetLeading(state.GetLeading());
    }
    if (forced || state.GetTextRise() != s.GetTextRise()) {
        OutNumber(state.GetTextRise());
        Out("Ts\n");
        s.SetTextRise(state.GetTextRise());
    }
}

void GOContentGenerator::WriteTextRenderingMode(const GOGraphicsState& state) {
    const int32_t mode = state.GetTextRenderMode();
    if (mode == Top().GetTextRenderMode())
        return;
    mOutput.AppendByte(static_cast<uint8_t>('0' + (mode & 7)));
    Out(" Tr\n");
    Top().SetTextRenderMode(mode);
}

void GOContentGenerator::WriteRenderingIntent(const GOGraphicsState& state) {
    if (!mColorsAllowed)
        return;
    const GBuffer intent = state.GetRenderingIntent();
    // An element without an intent writes nothing here; UnwindForElement has already looked for a
    // level without one.
    if (intent.IsEmpty() || intent == Top().GetRenderingIntent())
        return;
    // Escaped like every name: an intent whose bytes hold blanks or delimiters must not turn
    // into operators of the regenerated stream.
    OutName(intent);
    Out(" ri\n");
    Top().SetRenderingIntent(intent);
}

// --- Parameter dictionary

void GOContentGenerator::TakeOverInherited(const GOGraphicsState& state, uint32_t bits) {
    // What remains may be taken over: allowed by the form, not yet relied on by this content or a
    // nested form, and not set on this level. Once a value from outside has been used it is fixed,
    // since a second element cannot get another one from the same painter.
    const uint32_t taken = bits & mCaptureMask & ~(mUsedInherited | mNestedFirst | mNestedSecond) &
                           ~mLevels.back().mSetMask;
    if (taken == 0)
        return;
    // The element's value is treated as if the painter had supplied it. If the first element has a
    // fill alpha of 0.5, the state in force becomes 0.5, the comparison finds no difference, and
    // LeaveContent gives 0.5 to the form. A later alpha of 0.3 is written normally.
    state.CopyParameters(taken, mCapturedState);
    mCapturedState.CopyParameters(taken, Top());
    mLevels.back().mTakenOver |= taken;
}

GOExtGStateResource& GOContentGenerator::PendingDict() {
    // Created with the first parameter that needs it and then shared, so the parameters considered
    // until the next WritePendingDict end up in one dictionary with one "gs".
    if (mPendingDict.IsNull()) {
        if (mResources == nullptr)
            throw GOSimpleException(1111007);
        GOResource* created = mResources->CreateExtGState();
        if (dynamic_cast<GOExtGStateResource*>(created) == nullptr)
            throw GOSimpleException(1111007);
        mPendingDict = created;
    }
    return *static_cast<GOExtGStateResource*>(mPendingDict.Get());
}

void GOContentGenerator::WritePendingDict() {
    if (mPendingDict.IsNull())
        return;
    const GSharedObject<GOResource> pending = mPendingDict;
    // Detached before the name is written: if that throws, the next parameter starts a new
    // dictionary instead of adding to this one.
    mPendingDict = nullptr;
    if (GADict(pending->GetPDFObject()).GetCount() <= 1)
        return;
    OutResourceName(pending.Get());
    Out(" gs\n");
}

// A shading pattern may set a parameter through a dictionary of its own, and a difference in that
// parameter then needs no entry here. With a fill pattern that holds "ca", a different fill alpha
// is left unwritten.
bool GOContentGenerator::ExemptByPatterns(const GOGraphicsState& state, uint32_t bit,
                                          int32_t consults) const {
    const GAObject fill = GeneratorPatternExtGState(state.GetFillColor().GetColorSpace());
    const GAObject stroke = GeneratorPatternExtGState(state.GetStrokeColor().GetColorSpace());
    const bool hasFill = fill.IsValid() && fill.GetType() == GAObjectImp::kDict;
    const bool hasStroke = stroke.IsValid() && stroke.GetType() == GAObjectImp::kDict;
    switch (consults) {
    case kConsultFill:
        return hasFill && GeneratorDictHolds(fill, bit);
    case kConsultStroke:
        return hasStroke && GeneratorDictHolds(stroke, bit);
    default:
        // When both sides are consulted, every pattern dictionary there is must set the parameter.
        // If just one of two does, the other would be painted with the value in force, so it has
        // to be written.
        if (!hasFill && !hasStroke)
            return false;
        return (!hasFill || GeneratorDictHolds(fill, bit)) &&
               (!hasStroke || GeneratorDictHolds(stroke, bit));
    }
}

void GOContentGenerator::WriteSoftMaskGroupDependencies(GOSoftMaskDict& mask) {
    // A reader paints the group with the state in force at the "gs" that sets the mask: what
    // the group takes from it is established first.
    GOContent* content = nullptr;
    try {
        content = mask.GetContent();
    } catch (const GException&) {
        // A damaged G: no reader can paint the group, so nothing it relies on can be told; the
        // mask is written as it stands.
        return;
    }
    // The group is expected as the first child of the mask's content. Without one there is nothing
    // the mask could rely on.
    auto* group = content != nullptr && content->GetCount() > 0
                      ? dynamic_cast<GOForm*>(content->GetAt(0))
                      : nullptr;
    if (group == nullptr)
        return;
    const GOGraphicsState& inherited = mask.GetGraphicsStateRef();
    const uint32_t masks = GeneratorFormMasks(*group);
    // Colours and font are written if the group uses them. Line and text values are brought into
    // force without asking, which costs nothing where they are equal.
    if ((masks & kGeneratorFillBits) != 0)
        WriteFillColor(inherited, false);
    if ((masks & kGeneratorStrokeBits) != 0)
        WriteStrokeColor(inherited, false);
    WriteLineState(inherited, false);
    WriteTextState(inherited, false);
    WriteTextRenderingMode(inherited);
    if ((masks & kGeneratorFontBits) != 0 && inherited.GetTextFont() != nullptr)
        WriteFont(inherited, kCompare);
}

void GOContentGenerator::WriteSoftMask(const GOGraphicsState& state) {
    GOSoftMaskDict* mask = state.GetSoftMask();
    if (mask != nullptr) {
        // The order counts: a reader places the mask's group with the matrix in force at the "gs",
        // so that matrix and the values the group relies on are written straight to the output
        // before the dictionary follows. The matrix may therefore differ from the element's when
        // this returns, and callers write that one afterwards.
        WriteMatrix(state.GetSoftMaskMatrix());
        WriteSoftMaskGroupDependencies(*mask);
        PendingDict().SetSoftMask(mask);
        Top().SetSoftMaskWithMatrix(mask, state.GetSoftMaskMatrix());
    } else {
        PendingDict().SetSoftMask(nullptr);
        Top().SetSoftMask(nullptr);
    }
}

void GOContentGenerator::WriteExtGState(const GOGraphicsState& e, Mode ordinary, Mode transparency,
                                        ParameterFilter filter, const void* filterContext) {
    RequireContent();
    // One parameter: capture, decide, write or record its use.
    // The comparison runs after the capture, which may have made the value the element's.
    const auto consider = [&](uint32_t bit, Mode mode, int32_t consults, const auto& differs,
                              const auto& write) {
        // A skipped or filtered parameter is neither written nor recorded as used, so it does not
        // count as something this content needs from outside.
        if (mode == kSkipped || (filter != nullptr && !filter(bit, filterContext)))
            return;
        TakeOverInherited(e, bit);
        // Forced applies once: after the parameter has been set, the normal comparison takes over.
        const bool forcedNow = mode == kForced && !IsSet(bit);
        if (forcedNow || (differs() && !ExemptByPatterns(e, bit, consults))) {
            write();
            MarkSet(bit);
        } else {
            MarkUsed(bit);
        }
    };
    GOGraphicsState& s = Top();

    // The soft mask is compared against the state in force after any capture.
    TakeOverInherited(e, GeneratorBits::SoftMask);
    {
        // Handled outside "consider" because mask and matrix can differ separately. With the same
        // mask under another matrix the exemption is switched off by -1, and the mask is written
        // again in its new place.
        const bool sameDict = s.GetSoftMask() == e.GetSoftMask();
        const bool differs =
            !sameDict || (e.GetSoftMask() != nullptr &&
                          !s.GetSoftMaskMatrix().IsNearlyEqual(e.GetSoftMaskMatrix()));
        const int32_t consults = sameDict ? -1 : kConsultBoth;
        if (transparency != kSkipped &&
            (filter == nullptr || filter(GeneratorBits::SoftMask, filterContext))) {
            const bool forcedNow = transparency == kForced && !IsSet(GeneratorBits::SoftMask);
            const bool exempt =
                consults >= 0 && ExemptByPatterns(e, GeneratorBits::SoftMask, consults);
            if (forcedNow || (differs && !exempt)) {
                WriteSoftMask(e);
                MarkSet(GeneratorBits::SoftMask);
            } else {
                MarkUsed(GeneratorBits::SoftMask);
            }
        }
    }
    consider(
        GeneratorBits::FillAlpha, transparency, kConsultFill,
        [&] { return e.GetFillAlpha() != Top().GetFillAlpha(); },
        [&] {
            PendingDict().SetFillAlpha(e.GetFillAlpha());
            Top().SetFillAlpha(e.GetFillAlpha());
        });
    consider(
        GeneratorBits::StrokeAlpha, transparency, kConsultStroke,
        [&] { return e.GetStrokeAlpha() != Top().GetStrokeAlpha(); },
        [&] {
            PendingDict().SetStrokeAlpha(e.GetStrokeAlpha());
            Top().SetStrokeAlpha(e.GetStrokeAlpha());
        });
    consider(
        GeneratorBits::AlphaIsShape, transparency, kConsultBoth,
        [&] { return e.GetAlphaIsShape() != Top().GetAlphaIsShape(); },
        [&] {
            PendingDict().SetAlphaIsShape(e.GetAlphaIsShape());
            Top().SetAlphaIsShape(e.GetAlphaIsShape());
        });
    consider(
        GeneratorBits::BlendMode, transparency, kConsultBoth,
        [&] { return !GeneratorBlendModesEqual(e, Top()); },
        [&] {
            GTable<GBuffer> names;
            e.GetBlendModes(names);
            PendingDict().SetBlendModes(names);
            Top().SetBlendModes(names);
        });
    bool fillOverprintWritten = false;
    consider(
        GeneratorBits::StrokeOverprint, ordinary, kConsultStroke,
        [&] { return e.GetStrokeOverprint() != Top().GetStrokeOverprint(); },
        [&] {
            // In PDF "OP" alone also sets the fill overprint, so both values go in together and
            // the fill parameter is not considered a second time. If just the fill value differs,
            // "op" is written alone further down.
            PendingDict().SetOverprint(e.GetStrokeOverprint(), e.GetFillOverprint());
            Top().SetStrokeOverprint(e.GetStrokeOverprint());
            Top().SetFillOverprint(e.GetFillOverprint());
            fillOverprintWritten = true;
        });
    if (fillOverprintWritten) {
        MarkSet(GeneratorBits::FillOverprint);
    } else {
        consider(
            GeneratorBits::FillOverprint, ordinary, kConsultFill,
            [&] { return e.GetFillOverprint() != Top().GetFillOverprint(); },
            [&] {
                PendingDict().SetFillOverprint(e.GetFillOverprint());
                Top().SetFillOverprint(e.GetFillOverprint());
            });
    }
    consider(
        GeneratorBits::OverprintMode, ordinary, kConsultBoth,
        [&] { return e.GetOverprintMode() != Top().GetOverprintMode(); },
        [&] {
            PendingDict().SetOverprintMode(e.GetOverprintMode());
            Top().SetOverprintMode(e.GetOverprintMode());
        });
    // -1 stands for a smoothness that was never set; it is neither written nor recorded as used.
    if (e.GetSmoothness() != -1)
        consider(
            GeneratorBits::Smoothness, ordinary, kConsultBoth,
            [&] { return e.GetSmoothness() != Top().GetSmoothness(); },
            [&] {
                PendingDict().SetSmoothness(e.GetSmoothness());
                Top().SetSmoothness(e.GetSmoothness());
            });
    consider(
        GeneratorBits::StrokeAdjustment, ordinary, kConsultBoth,
        [&] { return e.GetStrokeAdjustment() != Top().GetStrokeAdjustment(); },
        [&] {
            PendingDict().SetStrokeAdjustment(e.GetStrokeAdjustment());
            Top().SetStrokeAdjustment(e.GetStrokeAdjustment());
        });
    consider(
        GeneratorBits::TextKnockout, ordinary, kConsultBoth,
        [&] { return e.GetTextKnockout() != Top().GetTextKnockout(); },
        [&] {
            PendingDict().SetTextKnockout(e.GetTextKnockout());
            Top().SetTextKnockout(e.GetTextKnockout());
        });
    consider(
        GeneratorBits::BlackGeneration, ordinary, kConsultBoth,
        [&] { return e.GetBlackGeneration() != Top().GetBlackGeneration(); },
        [&] {
            PendingDict().SetBlackGeneration(e.GetBlackGeneration());
            Top().SetBlackGeneration(e.GetBlackGeneration());
        });
    consider(
        GeneratorBits::BlackPointCompensation, ordinary, kConsultBoth,
        [&] { return e.GetBlackPointCompensation() != Top().GetBlackPointCompensation(); },
        [&] {
            PendingDict().SetBlackPointCompensation(e.GetBlackPointCompensation());
            Top().SetBlackPointCompensation(e.GetBlackPointCompensation());
        });
    consider(
        GeneratorBits::UndercolorRemoval, ordinary, kConsultBoth,
        [&] { return e.GetUndercolorRemoval() != Top().GetUndercolorRemoval(); },
        [&] {
            PendingDict().SetUndercolorRemoval(e.GetUndercolorRemoval());
            Top().SetUndercolorRemoval(e.GetUndercolorRemoval());
        });
    consider(
        GeneratorBits::Transfer, ordinary, kConsultBoth,
        [&] { return !GeneratorTransfersEqual(e, Top()); },
        [&] {
            GTable<GSharedObject<GOFunction>> functions;
            e.GetTransferFunctions(functions);
            PendingDict().SetTransferFunctions(functions);
            Top().SetTransferFunctions(functions);
        });
    consider(
        GeneratorBits::Halftone, ordinary, kConsultBoth,
        [&] { return e.GetHalftone() != Top().GetHalftone(); },
        [&] {
            const GAObject halftone = e.GetTransparencyState()->GetHalftoneObject();
            PendingDict().SetHalftone(halftone);
            Top().SetHalftone(halftone);
        });
    // Phase and origin are always compared.
    const Mode compared = ordinary == kSkipped ? kSkipped : kCompare;
    uint16_t ex = 0, ey = 0;
    e.GetHalftonePhase(ex, ey);
    consider(
        GeneratorBits::HalftonePhase, compared, kConsultBoth,
        [&] {
            uint16_t sx = 0, sy = 0;
            Top().GetHalftonePhase(sx, sy);
            return ex != sx || ey != sy;
        },
        [&] {
            PendingDict().SetHalftonePhase(static_cast<int16_t>(ex), static_cast<int16_t>(ey));
            Top().SetHalftonePhase(ex, ey);
        });
    if (!e.IsHalftoneOriginUnset()) {
        double x = 0, y = 0;
        e.GetHalftoneOrigin(x, y);
        consider(
            GeneratorBits::HalftoneOrigin, compared, kConsultBoth,
            [&] {
                // An origin that is not set differs from any origin, so it has to be written even
                // when the numbers would match.
                if (Top().IsHalftoneOriginUnset())
                    return true;
                double cx = 0, cy = 0;
                Top().GetHalftoneOrigin(cx, cy);
                const GeneratorToleranceScope scope(kGeneratorHalftoneOriginTolerance);
                return !GComparisonTolerance::IsNearlyEqual(x, cx) ||
                       !GComparisonTolerance::IsNearlyEqual(y, cy);
            },
            [&] {
                // The state keeps the origin in its own coordinates, and the dictionary gets it
                // mapped through the inverse of the matrix in force. With the matrix 2 0 0 2 10 0
                // the origin 30, 8 is stored as 30 * 0.5 - 5 = 10 and 8 * 0.5 = 4.
                Top().SetHalftoneOrigin(x, y);
                GMatrix inverse;
                Top().GetMatrix().Inverted(inverse);
                PendingDict().SetHalftoneOrigin(x * inverse.mA + y * inverse.mC + inverse.mE,
                                                x * inverse.mB + y * inverse.mD + inverse.mF);
            });
    }
    (void)s;
    // The "gs" is written before the caller sets the element's matrix, and the halftone origin
    // above was computed for just this point of the stream.
    WritePendingDict();
}

// --- Elements

void GOContentGenerator::PrepareElement(GOElement& element, const GOGraphicsState& state) {
    // The order is fixed. Unwinding comes first, as it may drop anything written on a level; the
    // clip follows, as it writes a matrix of its own; the parameter dictionary may change the
    // matrix for a soft mask; so the element's matrix comes after all three.
    UnwindForElement(state);
    ClipForElement(state);
    SyncElementSections(element);
    WriteExtGState(state, kCompare, kCompare);
    WriteMatrix(state.GetMatrix());
    WriteRenderingIntent(state);
}

void GOContentGenerator::WritePathSegments(const GOPathBase& path) {
    // The current point and the start of the subpath are followed as a reader would follow them.
    // They are needed to recognise the short curve forms and to know where a closed subpath
    // continues.
    GPointBase<double> current(0, 0);
    GPointBase<double> start(0, 0);
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i) {
        const GOSubPath* subPath = path.GetSubPath(i);
        if (subPath == nullptr)
            continue;
        GOPathSegmentReader reader(subPath->GetSegments());
        while (reader.Next()) {
            switch (reader.GetOpcode()) {
            case GOPathSegmentReader::kMoveTo:
                current = reader.GetPoint();
                start = current;
                OutNumber(current.mX);
                OutNumber(current.mY);
                Out("m\n");
                break;
            case GOPathSegmentReader::kRect: {
                const GPointBase<double>& corner = reader.GetPoint();
                const GPointBase<double>& size = reader.GetRectSize();
                OutNumber(corner.mX);
                OutNumber(corner.mY);
                OutNumber(size.mX);
                OutNumber(size.mY);
                Out("re\n");
                // After "re" a reader stands at the corner of the rectangle, which is also where a
                // close would lead.
                current = corner;
                start = corner;
                break;
            }
            case GOPathSegmentReader::kLineTo:
                current = reader.GetPoint();
                OutNumber(current.mX);
                OutNumber(current.mY);
                Out("l\n");
                break;
            case GOPathSegmentReader::kCurveTo: {
                GPointBase<double> c1, c2, end;
                reader.GetCurvePoints(c1, c2, end);
                // A control point that coincides with an end of the curve is left out: "v" uses
                // the current point as the first one, "y" the end point as the second. From 0, 0
                // with control points 0, 0 and 5, 5 and the end 10, 0 the output is "5 5 10 0 v".
                if (GeneratorPointsEqual(c1, current)) {
                    OutNumber(c2.mX);
                    OutNumber(c2.mY);
                    OutNumber(end.mX);
                    OutNumber(end.mY);
                    Out("v\n");
                } else if (GeneratorPointsEqual(c2, end)) {
                    OutNumber(c1.mX);
                    OutNumber(c1.mY);
                    OutNumber(end.mX);
                    OutNumber(end.mY);
                    Out("y\n");
                } else {
                    OutNumber(c1.mX);
                    OutNumber(c1.mY);
                    OutNumber(c2.mX);
                    OutNumber(c2.mY);
                    OutNumber(end.mX);
                    OutNumber(end.mY);
                    Out("c\n");
                }
                current = end;
                break;
            }
            case GOPathSegmentReader::kCurveToV:
            case GOPathSegmentReader::kCurveToY: {
                GPointBase<double> first, end;
                reader.GetTwoPoints(first, end);
                OutNumber(first.mX);
                OutNumber(first.mY);
                OutNumber(end.mX);
                OutNumber(end.mY);
                Out(reader.GetOpcode() == GOPathSegmentReader::kCurveToV ? "v\n" : "y\n");
                current = end;
                break;
            }
            case GOPathSegmentReader::kClosePath:
                Out("h\n");
                // Closing moves the current point back to the start, and a curve that follows is
                // compared with that point.
                current = start;
                break;
            default:
                break;
            }
        }
    }
}

void GOContentGenerator::VisitPath(GOPath* path) {
    RequireContent();
    // Texts collected so far were painted before this object, so they have to go out first; the
    // other visits do the same to keep the painting order.
    FlushPendingTexts();
    if (path == nullptr || path->GetSubPathCount() == 0)
        return;
    GOGraphicsState state(*GOGraphicsState::Default());
    path->FillGraphicsState(state);
    PrepareElement(*path, state);
    const bool filled = path->IsFilled();
    const bool stroked = path->IsStroked();
    // Just what the path uses is written: a filled path does not touch the stroke colour or the
    // line values, and these stay for a later element to compare.
    if (filled)
        WriteFillColor(state, false);
    if (stroked) {
        WriteStrokeColor(state, false);
        WriteLineState(state, false);
    }
    WriteFlatness(state);
    WritePathSegments(*path);
    // The fill mode counts only for a filled path. With 0 the default branch writes "S" for a
    // stroked path and "n" for one that is neither filled nor stroked.
    const int32_t fillMode = filled ? path->GetLinePart()->GetFillMode() : 0;
    switch (fillMode) {
    case GOLineState::kEvenOdd:
        Out(stroked ? "B*\n" : "f*\n");
        break;
    case GOLineState::kNonZero:
        Out(stroked ? "B\n" : "f\n");
        break;
    default:
        Out(stroked ? "S\n" : "n\n");
        break;
    }
    FlushIfLarge();
}

void GOContentGenerator::VisitShading(GOShading* shading) {
    RequireContent();
    FlushPendingTexts();
    if (shading == nullptr)
        return;
    GOGraphicsState state(*GOGraphicsState::Default());
    shading->FillGraphicsState(state);
    // A shading brings its own colours, so neither the fill nor the stroke colour is written for
    // it.
    PrepareElement(*shading, state);
    Out(" ");
    OutResourceName(shading->GetResource());
    Out(" sh\n");
    FlushIfLarge();
}

void GOContentGenerator::VisitXObject(GOXObject* xObject) {
    RequireContent();
    FlushPendingTexts();
    if (xObject == nullptr)
        return;
    GOGraphicsState state(*GOGraphicsState::Default());
    xObject->FillGraphicsState(state);
    PrepareElement(*xObject, state);
    OutResourceName(xObject->GetResource());
    Out(" Do\n");
    FlushIfLarge();
}

void GOContentGenerator::VisitPSXObject(GOPSXObject* psXObject) {
    VisitXObject(psXObject);
}

void GOContentGenerator::EnterForm(GOForm* form) {
    RequireContent();
    FlushPendingTexts();
    if (form != nullptr)
        WriteForm(*form);
}

void GOContentGenerator::WriteForm(GOForm& form) {
    GOGraphicsState state(*GOGraphicsState::Default());
    form.FillGraphicsState(state);
    // A form without a font should not see one left over from an earlier text, so a level without
    // a font is looked for before the usual unwinding.
    if (state.GetTextFont() == nullptr)
        UnwindToFontlessLevel();
    UnwindForElement(state);
    ClipForElement(state);
    SyncElementSections(form);
    // The form's matrix and whatever is written for it belong to this level and end with the
    // RestoreLevel at the bottom.
    if (!mElementLevelSaved)
        mElementLevelSaved = SaveLevel();

    // A changed content, or one that drew on the resources of the content painting it, gets a
    // stream of its own first; the write-back clears its changed mark, so a form painted several
    // times is written back once.
    const bool writtenBack = form.NeedsRewrite();
    if (writtenBack)
        WriteFormBack(form, state);
    // A stream without resources of its own draws on this content's, by names no generation
    // here has read: all of them stay.
    if (GOFormResource* resource = form.GetFormResource())
        if (mResources != nullptr && !resource->GetStream().GetDict().HasKey(GName("Resources")))
            mResources->KeepAllEntries();

    // Taken after the write-back, which may have changed what the form relies on. The masks limit
    // the writing to the parameters that matter to the form.
    const GeneratorFormFilter filter{GeneratorFormMasks(form), form.IsTransparencyGroup()};
    WriteExtGState(state, kCompare, kCompare, GeneratorFormAccepts, &filter);
    if ((filter.mMasks & kGeneratorFillBits) != 0)
        WriteFillColor(state, false);
    if ((filter.mMasks & kGeneratorStrokeBits) != 0)
        WriteStrokeColor(state, false);
    if (!writtenBack) {
        // The stream as it was read relies on what was in force where it was painted.
        WriteLineState(state, false);
        WriteFlatness(state);
        WriteTextState(state, false);
        WriteTextRenderingMode(state);
    }
    // A font can only be changed, never unset: a form without one is painted on a level
    // without one when there is such a level.
    if ((filter.mMasks & kGeneratorFontBits) != 0 && state.GetTextFont() != nullptr)
        WriteFont(state, kCompare);
    if (!writtenBack)
        WriteRenderingIntent(state);
    WriteMatrix(state.GetMatrix());
    OutResourceName(form.GetResource());
    Out(" Do\n");

    const uint32_t blocked = form.GetBlockedMask();
    // What the form leaves open is recorded as used by this content too, unless the form blocks
    // it. TakeOverInherited reads these masks and from now on leaves such parameters alone.
    mNestedSecond |= form.GetSecondNestedMask() & ~blocked;
    mNestedFirst |= (form.GetOwnUsageMask() | form.GetNestedUsageMask()) & ~blocked;
    RestoreLevel();
    FlushIfLarge();
}

GOFormCopies& GOContentGenerator::FormCopies() {
    // A registry of copies handed in from outside is used if there is one; otherwise the generator
    // makes its own at first need and owns it for its lifetime.
    if (mFormCopies == nullptr) {
        mOwnFormCopies = std::make_unique<GOFormCopies>();
        mFormCopies = mOwnFormCopies.get();
    }
    return *mFormCopies;
}

void GOContentGenerator::WriteFormBack(GOForm& form, GOGraphicsState& formState) {
    // The content starts from what the output has in force where the form is painted, with the
    // form's own values for what is written before its "Do".
    GOGraphicsState painting(Top());
    const GOGraphicsState& f = formState;
    painting.SetMatrixState(f.GetMatrixState());
    painting.SetStrokeOverprint(f.GetStrokeOverprint());
    painting.SetFillOverprint(f.GetFillOverprint());
    painting.SetOverprintMode(f.GetOverprintMode());
    painting.SetSmoothness(f.GetSmoothness());
    painting.SetStrokeAdjustment(f.GetStrokeAdjustment());
    painting.SetTextKnockout(f.GetTextKnockout());
    // The inside of a transparency group starts with neutral values, since the painter's mode,
    // mask and alphas act on the finished group. A plain form passes its own values on to its
    // content.
    if (form.IsTransparencyGroup()) {
        painting.SetBlendMode(GBuffer("Normal"));
        painting.SetSoftMask(nullptr);
        painting.SetFillAlpha(1.0);
        painting.SetStrokeAlpha(1.0);
    } else {
        GTable<GBuffer> blendModes;
        f.GetBlendModes(blendModes);
        painting.SetBlendModes(blendModes);
        if (f.GetSoftMask() != nullptr)
            painting.SetSoftMaskWithMatrix(f.GetSoftMask(), f.GetSoftMaskMatrix());
        else
            painting.SetSoftMask(nullptr);
        painting.SetFillAlpha(f.GetFillAlpha());
        painting.SetStrokeAlpha(f.GetStrokeAlpha());
    }
    painting.SetAlphaIsShape(f.GetAlphaIsShape());
    painting.SetBlackGeneration(f.GetBlackGeneration());
    painting.SetBlackPointCompensation(f.GetBlackPointCompensation());
    painting.SetUndercolorRemoval(f.GetUndercolorRemoval());
    GTable<GSharedObject<GOFunction>> transfers;
    f.GetTransferFunctions(transfers);
    painting.SetTransferFunctions(transfers);
    painting.SetHalftone(f.GetTransparencyState()->GetHalftoneObject());
    uint16_t phaseX = 0, phaseY = 0;
    f.GetHalftonePhase(phaseX, phaseY);
    painting.SetHalftonePhase(phaseX, phaseY);
    if (f.IsHalftoneOriginUnset()) {
        painting.ClearHalftoneOrigin();
    } else {
        double x = 0, y = 0;
        f.GetHalftoneOrigin(x, y);
        painting.SetHalftoneOrigin(x, y);
    }
    painting.SetTextFont(f.GetTextFont());
    painting.SetFontSize(f.GetFontSize());
    painting.SetStrokeColor(f.GetStrokeColor());
    painting.SetFillColor(f.GetFillColor());

    // What this content may leave to its own painter, the form's content may leave too.
    const uint32_t formCapture = form.GetStateParameterBits();
    // A parameter that this content could still take over, and that is not set on this level, may
    // be handed on by the nested form as well. The form's own mask is widened for the rewrite
    // alone.
    const uint32_t passed =
        mCaptureMask & ~(mUsedInherited | mNestedFirst | mNestedSecond) & ~mLevels.back().mSetMask;
    const bool widened = (passed & ~formCapture) != 0;
    // The form lends its state to the rewrite: it is set to what is in force while its content is
    // generated, and both the state and the mask are put back afterwards, here on a failure and
    // below on success.
    try {
        form.SetFromGraphicsState(painting);
        if (widened)
            form.SetStateParameterBits(formCapture | passed);
        form.MakeUnique(true, false, &FormCopies());
    } catch (...) {
        form.SetStateParameterBits(formCapture);
        form.SetFromGraphicsState(formState);
        throw;
    }
    uint32_t captured = form.GetStateParameterBits();
    if (form.IsTransparencyGroup())
        captured &= ~kGeneratorGroupOwnBits;
    // The content may have left values to the form during the rewrite. They are copied into
    // formState, which belongs to the caller, so WriteForm brings them into force before the "Do".
    if (captured != 0) {
        GOGraphicsState written(*GOGraphicsState::Default());
        form.FillGraphicsState(written);
        written.CopyParameters(captured, formState);
    }
    form.SetStateParameterBits(formCapture);
    form.SetFromGraphicsState(formState);
    // Without this the next painting of the same form would write it back again.
    if (GOContent* content = form.GetContent())
        content->ClearChanged();
}

void GOContentGenerator::VisitInlinePS(GOInlinePS* inlinePs) {
    RequireContent();
    FlushPendingTexts();
    if (inlinePs == nullptr)
        return;
    // A PostScript fragment has no graphics state to bring into force, so no level is left and no
    // matrix or clip is written.
    SyncElementSections(*inlinePs);
    OutString(inlinePs->GetText());
    Out(" PS\n");
    FlushIfLarge();
}

void GOContentGenerator::VisitImage(GOImage* image) {
    RequireContent();
    FlushPendingTexts();
    if (image == nullptr)
        return;
    GOGraphicsState state(*GOGraphicsState::Default());
    image->GetGraphicsState(state);
    UnwindForElement(state);
    ClipForElement(state);
    SyncElementSections(*image);
    WriteExtGState(state, kCompare, kCompare);
    // A stencil mask is painted with the fill colour; an ordinary image brings its own colours.
    if (image->IsImageMask())
        WriteFillColor(state, false);
    WriteRenderingIntent(state);
    // The matrix that scales the unit square to the image is confined to a level of its own and
    // undone by the RestoreLevel below.
    if (!mElementLevelSaved)
        mElementLevelSaved = SaveLevel();
    WriteMatrix(state.GetMatrix());
    OutResourceName(image->GetResource());
    Out(" Do\n");
    RestoreLevel();
    FlushIfLarge();
}

void GOContentGenerator::PutInlineImageColorSpace(GOInlineImage& image,
                                                  GOColorSpaceResource* space) {
    const GADict& dict = image.GetDictionary();
    const GADoc doc = dict.GetDoc();
    GAObject value;
    const int32_t type = space != nullptr ? space->GetType() : 0;
    switch (type) {
    case GOColorSpaceResource::kDeviceRGB:
        // Device spaces are always put in by their names, as direct objects, so they need no entry
        // in the resources.
        value = GAName(doc, GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect);
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        value = GAName(doc, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect);
        break;
    case GOColorSpaceResource::kDeviceGray:
        value = GAName(doc, GBuffer("DeviceGray"), GAObjectImp::kCreateDirect);
        break;
    case GOColorSpaceResource::kIndexed:
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kLab:
    case GOColorSpaceResource::kCalGray:
    case GOColorSpaceResource::kICCBased: {
        const GAObject& object = space->GetPDFObject();
        // A space whose object can stand inside the dictionary goes in as it is. Any other is
        // entered in the resources and referred to by name, which needs a resource manager.
        if (object.IsValid() && object.GetImp()->IsInline()) {
            value = object;
        } else {
            if (mResources == nullptr)
                throw GOSimpleException(1111008);
            value = GAName(doc, mResources->AddResource(space), GAObjectImp::kCreateDirect);
        }
        break;
    }
    default:
        // A null entry is an absent one.
        return;
    }
    dict.Put("CS", value);
}

void GOContentGenerator::AdjustInlineImageLength(GOInlineImage& image) {
    const GADict& dict = image.GetDictionary();
    const GADoc doc = dict.GetDoc();
    const int32_t n = image.GetData().Length();
    const auto holdsN = [&](const char* key) {
        const GAObject value = dict.Get(key);
        return value.IsValid() && value.GetType() == GAObjectImp::kNumber &&
               GANumber(value).GetReal() == n;
    };
    const auto setN = [&](const char* key) {
        // Puts the key in just when it is absent or holds another number, so a dictionary that is
        // already right is not touched.
        if (!holdsN(key))
            dict.Put(key, GANumber(doc, n, GAObjectImp::kCreateDirect));
    };
    // The document's setting: 0 writes no length key, 1 always "L", 2 keeps what was found.
    switch (doc.GetParams().mWriteInlineImageLengthKey) {
    case 2:
        // If both keys are found, "L" wins and "Length" goes. A dictionary with just "Length 10"
        // and 12 bytes of data ends up with "Length 12" and gets no "L".
        if (dict.HasKey(GName("L"))) {
            dict.Remove(GName("Length"));
            setN("L");
        } else if (dict.HasKey(GName("Length"))) {
            setN("Length");
        }
        break;
    case 1:
        setN("L");
        dict.Remove(GName("Length"));
        break;
    case 0:
        dict.Remove(GName("L"));
        dict.Remove(GName("Length"));
        break;
    default:
        break;
    }
}

void GOContentGenerator::VisitInlineImage(GOInlineImage* image) {
    RequireContent();
    FlushPendingTexts();
    if (image == nullptr)
        return;
    GOGraphicsState state(*GOGraphicsState::Default());
    image->GetGraphicsState(state);
    UnwindForElement(state);
    ClipForElement(state);
    SyncElementSections(*image);
    WriteExtGState(state, kCompare, kCompare);

    const bool stencil = image->IsImageMask();
    const GSharedObject<GOColorSpaceResource> space(stencil ? nullptr : image->GetColorSpace());
    const GADict& dict = image->GetDictionary();
    // Both spellings of the key go before a space is put in, so the dictionary never holds two. A
    // stencil mask has no colour space and ends up with neither.
    dict.Remove(GName("ColorSpace"));
    dict.Remove(GName("CS"));
    if (stencil)
        WriteFillColor(state, false);
    else
        PutInlineImageColorSpace(*image, space.Get());
    // Comes before the dictionary is written below, so the length in the stream is that of the
    // data behind it.
    AdjustInlineImageLength(*image);

    WriteRenderingIntent(state);
    if (!mElementLevelSaved)
        mElementLevelSaved = SaveLevel();
    WriteMatrix(state.GetMatrix());

    Out("BI\n");
    // Written to a buffer of its own, because the text has to be changed before it joins the
    // output.
    GBuffer text;
    OutInline(dict, text);
    // The keys and values stay; the dictionary's own delimiters go.
    if (text.Length() >= 2) {
        text.ReplaceBytes(0, 2, "  ", 2);
        // The closing delimiter is looked for from the end, so that of a dictionary nested inside
        // the values is left alone. Blanks take the place of the delimiters and the length stays
        // the same.
        int32_t close = text.Length() - 2;
        while (close >= 2 && !(text.Data()[close] == '>' && text.Data()[close + 1] == '>'))
            --close;
        if (close >= 2)
            text.ReplaceBytes(close, 2, "  ", 2);
    }
    mOutput += text;
    Out("ID\n");
    // The data is copied as stored, without decoding, since the filter entries in the dictionary
    // still describe it.
    const std::unique_ptr<GInStream> data = image->OpenRawData();
    GBuffer piece;
    for (;;) {
        const int32_t read = data->Read(piece, kInlineImagePiece);
        // Zero ends the data, and a negative count ends the loop in the same way.
        if (read <= 0)
            break;
        mOutput.Append(piece.Data(), read);
    }
    // The line feed before "EI" separates the operator from the last data byte, which may be any
    // value.
    Out("\nEI\n");
    RestoreLevel();
    FlushIfLarge();
}

void GOContentGenerator::VisitMark(GOMark* mark) {
    RequireContent();
    if (mark == nullptr)
        return;
    // A mark between texts waits in the same list as they do, with a null text in its entry, so it
    // comes out at its place among them. Written at once, it would land before texts that were
    // painted earlier.
    if (!mPendingTexts.empty())
        mPendingTexts.push_back({nullptr, mark});
    else
        WriteMark(*mark);
}
