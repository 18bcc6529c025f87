/*
 * Turns the operators of a PDF content stream into objects appended to a content. Parse sets up
 * the context, the state stacks and the lexer, then Run sends each token to the text stage while a
 * text object is open, or to a handler from a table indexed by token. Operand handlers push onto
 * stacks that the operator handlers check and drop. State operators change the top graphics state,
 * while path operators collect segments until a painting operator turns them into an object, a
 * clip or both. Finish replaces default colour spaces, reports usage and marks the content
 * complete.
 */
#include "model/content/GOContentParser.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/localization/GProgressSection.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/content/GOSimpleContentLexer.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/elements/GOTintValue.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/native/GOSimpleTextParser.h"
#include "model/native/GOVGetDefaultAndDeviceColorspaceUsage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOReplaceWithDefaultCS.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cmath>

namespace {

constexpr int32_t kProcessOnceContentKind = 11;
// The initial-state flag a container is asked with while its content is read.
constexpr int32_t kReadingInitialState = 1;
// Tokens from 0 to 86 have a table entry; Run sends a number outside that range to HandleUnknown,
// so a higher token needs this raised as well.
constexpr int32_t kTokenCount = 87;

using Bits = GOGraphicsStateParameters;
// Both bits of one side, for operators that choose a colour space and a colour together.
// SetColorNumbers adds the colour bit alone, because the space it works in stays the one chosen
// before.
constexpr uint32_t kFillMasks = Bits::FillColor | Bits::FillColorSpace;
constexpr uint32_t kStrokeMasks = Bits::StrokeColor | Bits::StrokeColorSpace;

// Undoes a step of Parse on every way out.
struct ParserTrackingGuard {
    GOContent& mContent;
    ~ParserTrackingGuard() { mContent.EnableChangeTracking(); }
};
// Parse pushes the modified state only for a valid document, so the pop has to make the same test.
struct ParserModifiedGuard {
    GADoc mDoc;
    ~ParserModifiedGuard() {
        if (mDoc.IsValid())
            mDoc.PopModifiedState();
    }
};
// Parse declares this guard first, so it is destroyed last: the modified state and the change
// tracking are restored while the context is still pushed.
struct ParserContextGuard {
    GOContextStack::Token mToken;
    ~ParserContextGuard() { GOContextStack::Pop(mToken); }
};
// Works on success and on an exception alike, so what the lexer noticed before a failure still
// reaches the content. The lexer must outlive this guard.
struct ParserProblemGuard {
    const GOContentLexer& mLexer;
    GOContent& mContent;
    ~ParserProblemGuard() {
        const GSet<int32_t>& problems = mLexer.GetProblems();
        // The lexer's problem codes serve directly as issue codes, which relies on them being
        // consecutive between these two.
        for (int32_t code = GOSimpleContentLexer::kUnterminatedString;
             code <= GOSimpleContentLexer::kNameTooLong; ++code) {
            if (problems.Contains(code))
                mContent.AddIssue(code);
        }
    }
};

// Whether the sub-path is a single moveto.
bool IsLoneMove(const GOSubPath& subPath) {
    // The length is compared first, which keeps the read of the opcode off an empty buffer. A
    // buffer exactly as long as one moveto record that starts with its opcode has no room for
    // anything else.
    const GOPathSegments& segments = subPath.GetSegments();
    return segments.Length() == GOPathSegmentReader::RecordLength(GOPathSegmentReader::kMoveTo) &&
           uint8_t(segments.Data()[0]) == GOPathSegmentReader::kMoveTo;
}

// Each axis is compared with a tolerance of its own, so small rounding differences do not make two
// points distinct.
bool SamePoint(const GPointBase<double>& a, const GPointBase<double>& b) {
    return GComparisonTolerance::IsNearlyEqual(a.mX, b.mX) &&
           GComparisonTolerance::IsNearlyEqual(a.mY, b.mY);
}

// A zero-size rectangle, or a sub-path all of whose points lie on its first one.
bool CollapsesToPoint(const GOSubPath& subPath) {
    GOPathSegmentReader reader(subPath.GetSegments());
    bool first = true;
    GPointBase<double> start;
    while (reader.Next()) {
        const uint8_t op = reader.GetOpcode();
        if (op == GOPathSegmentReader::kRect) {
            const GPointBase<double>& size = reader.GetRectSize();
            // The size must be exactly zero, without the tolerance used for points. A rectangle
            // with a NaN or infinite size does not collapse.
            if (!(std::isfinite(size.mX) && std::isfinite(size.mY) && size.mX == 0 && size.mY == 0))
                return false;
            if (first) {
                start = reader.GetPoint();
                first = false;
            } else if (!SamePoint(reader.GetPoint(), start)) {
                return false;
            }
            continue;
        }
        // A close reached without a stray point settles the answer; segments after it are not
        // looked at.
        if (op == GOPathSegmentReader::kClosePath)
            return true;
        // The first point becomes the reference. A moveto has nothing more to compare, while any
        // other first segment goes on to the switch, so that its remaining points are tested too.
        if (first) {
            start = reader.GetPoint();
            first = false;
            if (op == GOPathSegmentReader::kMoveTo)
                continue;
        }
        switch (op) {
        case GOPathSegmentReader::kMoveTo:
        case GOPathSegmentReader::kLineTo:
            // Points 0 0 and 0 0 collapse; with 0 0 and 5 0 the second is off the start, and the
            // sub-path counts as a real one.
            if (!SamePoint(reader.GetPoint(), start))
                return false;
            break;
        case GOPathSegmentReader::kCurveTo: {
            GPointBase<double> c1, c2, end;
            reader.GetCurvePoints(c1, c2, end);
            // The control points count as well: a curve that returns to its start but bulges on
            // the way does not collapse.
            if (!SamePoint(c1, start) || !SamePoint(c2, start) || !SamePoint(end, start))
                return false;
            break;
        }
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY: {
            GPointBase<double> c, end;
            reader.GetTwoPoints(c, end);
            if (!SamePoint(c, start) || !SamePoint(end, start))
                return false;
            break;
        }
        default:
            break;
        }
    }
    // A sub-path without any segments also ends here and counts as collapsed.
    return true;
}

// Removes the lone-move sub-paths at the end, never the first.
void DropTrailingLoneMoves(GOPathBase& path) {
    // For 0 0 m 10 0 l 5 5 m there are two sub-paths, and the second, a lone move, is removed. The
    // test for more than one means that a path made of nothing but moves keeps its first.
    while (path.GetSubPathCount() > 1 && IsLoneMove(*path.GetSubPath(path.GetSubPathCount() - 1)))
        path.DeleteSubPathAt(path.GetSubPathCount() - 1);
}

void DropCollapsedSubPaths(GOPathBase& path) {
    // Runs from the last to the first, so a deletion does not shift the indexes still to be
    // visited. The path can end up empty, which FinishPath tests for before it appends the object.
    for (int32_t i = path.GetSubPathCount() - 1; i >= 0; --i) {
        if (CollapsesToPoint(*path.GetSubPath(i)))
            path.DeleteSubPathAt(i);
    }
}

// True for a path without sub-paths as well; FinishPath asks after it has ruled that case out.
bool AllCollapse(GOPathBase& path) {
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i) {
        if (!CollapsesToPoint(*path.GetSubPath(i)))
            return false;
    }
    return true;
}

// The line cap or join of J and j: the number truncated; only 0, 1 and 2 count.
bool LineStyleOf(double value, int32_t& style) {
    // Conversion cuts toward zero, so -0.5 gives 0 and 2.9 gives 2, while -1 and 3 are refused.
    // NaN fails both comparisons, and a refused value leaves style untouched.
    if (!(value > -1 && value < 3))
        return false;
    style = int32_t(value);
    return true;
}

} // namespace

// Maps a token number to the member function that handles it. All entries start as HandleUnknown,
// so a number that gets no handler of its own below still leads to a valid call.
struct GOContentParser::DispatchTable {
    Handler mHandlers[kTokenCount];

    DispatchTable() {
        for (Handler& handler : mHandlers)
            handler = &GOContentParser::HandleUnknown;
        mHandlers[0] = &GOContentParser::HandleName;
        mHandlers[1] = &GOContentParser::HandleString;
        mHandlers[2] = &GOContentParser::HandleArray;
        mHandlers[4] = &GOContentParser::HandleInlineDictionary;
        mHandlers[6] = &GOContentParser::HandleNumber;
        mHandlers[7] = &GOContentParser::HandleNumber;
        mHandlers[8] = &GOContentParser::HandleQ;
        mHandlers[9] = &GOContentParser::Handleq;
        mHandlers[10] = &GOContentParser::Handlecm;
        mHandlers[11] = &GOContentParser::Handlegs;
        mHandlers[12] = &GOContentParser::Handlei;
        mHandlers[13] = &GOContentParser::HandleJ;
        mHandlers[14] = &GOContentParser::Handled;
        mHandlers[15] = &GOContentParser::Handlej;
        mHandlers[16] = &GOContentParser::Handlew;
        mHandlers[17] = &GOContentParser::HandleM;
        mHandlers[18] = &GOContentParser::HandleCMYK;
        mHandlers[19] = &GOContentParser::HandleCMYK;
        mHandlers[20] = &GOContentParser::HandleColor;
        mHandlers[21] = &GOContentParser::HandleColor;
        mHandlers[22] = &GOContentParser::HandleColorSpace;
        mHandlers[23] = &GOContentParser::HandleColorSpace;
        mHandlers[24] = &GOContentParser::HandleGray;
        mHandlers[25] = &GOContentParser::HandleGray;
        mHandlers[26] = &GOContentParser::HandleRGB;
        mHandlers[27] = &GOContentParser::HandleRGB;
        mHandlers[28] = &GOContentParser::Handleri;
        mHandlers[29] = &GOContentParser::HandleColorN;
        mHandlers[30] = &GOContentParser::HandleColorN;
        mHandlers[31] = &GOContentParser::HandleCurve;
        mHandlers[32] = &GOContentParser::HandleCurve;
        mHandlers[33] = &GOContentParser::HandleCurve;
        mHandlers[34] = &GOContentParser::Handleh;
        mHandlers[35] = &GOContentParser::Handlel;
        mHandlers[36] = &GOContentParser::Handlem;
        mHandlers[37] = &GOContentParser::Handlere;
        // The painting operators have consecutive tokens and share one handler, which tells them
        // apart by number.
        for (int32_t token = 38; token <= 46; ++token)
            mHandlers[token] = &GOContentParser::HandlePaint;
        mHandlers[47] = &GOContentParser::HandleClip;
        mHandlers[48] = &GOContentParser::HandleClip;
        mHandlers[50] = &GOContentParser::HandleET;
        for (int32_t token : {52, 58, 60, 61, 62, 63})
            mHandlers[token] = &GOContentParser::HandleTextState;
        mHandlers[55] = &GOContentParser::HandleTf;
        mHandlers[69] = &GOContentParser::HandleIgnored;
        mHandlers[79] = &GOContentParser::HandleBX;
        mHandlers[80] = &GOContentParser::HandleEX;
        mHandlers[49] = &GOContentParser::HandleBT;
        mHandlers[66] = &GOContentParser::HandleDo;
        mHandlers[67] = &GOContentParser::HandleBI;
        mHandlers[70] = &GOContentParser::HandlePS;
        mHandlers[74] = &GOContentParser::HandleMP;
        mHandlers[75] = &GOContentParser::HandleDP;
        mHandlers[76] = &GOContentParser::HandleBMC;
        mHandlers[77] = &GOContentParser::HandleBDC;
        mHandlers[78] = &GOContentParser::HandleEMC;
        mHandlers[81] = &GOContentParser::Handlesh;
        mHandlers[82] = &GOContentParser::Handled0;
        mHandlers[83] = &GOContentParser::Handled1;
    }
};

// Built on first use. The table holds member pointers and no parser state, so all parsers can
// share one.
const GOContentParser::DispatchTable& GOContentParser::Dispatch() {
    static const DispatchTable table;
    return table;
}

// The kinds start with one entry that is never popped, which is why their count starts at 1. Walks
// down the kinds can stop at index 0, and an empty operand stack is a kind count of 1, not 0.
GOContentParser::GOContentParser()
    : mInTextObject(0), mPath(nullptr), mHasSubPath(false), mCurrentX(0), mCurrentY(0),
      mCompatibilityDepth(0), mContent(nullptr), mAppendedCount(0), mProcessOnce(0),
      mResources(nullptr), mCapturedCount(0), mLexer(nullptr),
      mInlineRescanBudget(kInlineRescanBudget), mNumberCount(0), mNameCount(0), mKinds(1, 0),
      mKindCount(1), mPendingClip(kNoClip), mInheritedMask(0), mPassThroughMask(0) {}

GOContentParser::~GOContentParser() {
    // Non-null when a path was begun but no painting operator followed, since FinishPath takes the
    // path over and clears the member.
    delete mPath;
}

// Reads the streams in one run of the lexer. When an exception leaves this method, the guards have
// undone the context, tracking and modified state, and the content keeps the incomplete mark that
// is set here and lifted in Finish.
void GOContentParser::Parse(const GTable<GAObject>& streams, GOResourceManager& resources,
                            GOContent& content) {
    const ParserContextGuard context{GOContextStack::PushContent(&content)};
    mContent = &content;
    mProcessOnce =
        content.GetKindSet().Intersects(GOObjectKindSet(kProcessOnceContentKind)) ? 1 : 0;
    // Filling the content must not count as an edit, so tracking is off until the guard turns it
    // on again.
    content.DisableChangeTracking();
    const ParserTrackingGuard tracking{content};
    const GADoc& doc = resources.GetDocument();
    if (doc.IsValid())
        doc.PushModifiedState();
    const ParserModifiedGuard modified{doc};
    mResources = &resources;
    content.SetComplete(false);

    // Has to run after mContent is set, whose container it asks, and before Run, because the
    // handlers use the tops of the state stacks without testing for an empty stack.
    PushInitialState();

    GOSimpleContentLexer lexer(streams);
    mLexer = &lexer;
    {
        // This guard belongs to the inner scope, so the problems are copied as soon as reading
        // ends, with the lexer still alive.
        const ParserProblemGuard problems{lexer, content};
        try {
            mTextStage = std::make_unique<GOSimpleTextParser>(*this, lexer);
            Run();
            Finish();
        } catch (...) {
            // The stage was built on the local lexer, so the stage and the pointer are both let go
            // before that lexer is destroyed, on this path as on the normal one.
            mTextStage.reset();
            mLexer = nullptr;
            throw;
        }
    }
    // A text object still open at the end is discarded with the stage.
    mTextStage.reset();
    mLexer = nullptr;
}

// The default state is assigned first and the container adjusts it afterwards; the other way
// round, the assignment would wipe out the container's settings.
void GOContentParser::PushInitialState() {
    if (const GOGraphicsState* fallback = GOGraphicsState::Default())
        mInitialState.Assign(*fallback);
    if (GOContainer* container = mContent->GetContainer())
        container->GetInitialGraphicsState(mInitialState, kReadingInitialState);
    // Each of the three stacks gets its bottom entry. The kept copy, mInitialState, is what an
    // unmatched Q goes back to.
    mStates.push_back(mInitialState);
    mPatternStates.emplace_back();
    mMarkedContentStates.emplace_back(new GOMarkedContentState());
}

void GOContentParser::Run() {
    const DispatchTable& table = Dispatch();
    for (;;) {
        const int32_t token = mLexer->NextToken();
        if (token == GOSimpleContentLexer::kEnd)
            return;
        // In a text object the text stage sees a token first, and true means that it dealt with
        // it. What it declines goes to the table like any other token. An array start is never
        // offered and goes straight to the table.
        if (mInTextObject != 0 && token != GOSimpleContentLexer::kArrayBegin &&
            OfferToTextStage(token))
            continue;
        // The range test must come before the table is indexed.
        if (token < 0 || token >= kTokenCount)
            HandleUnknown(token);
        else
            (this->*table.mHandlers[token])(token);
    }
}

bool GOContentParser::OfferToTextStage(int32_t token) {
    return mTextStage->HandleToken(token);
}

// Reached only when the streams were read to the end without an exception, so a content whose
// reading failed is never marked complete.
void GOContentParser::Finish() {
    ApplyDefaultSpaces();
    // Hands the container the parts of the state that painting took from outside, as gathered by
    // RecordUsage.
    if (GOContainer* container = mContent->GetContainer())
        container->SetUsageMasks(mInheritedMask, 0, mPassThroughMask);
    mContent->SetComplete(true);
}

// While reading, the gray, RGB and CMYK operators record plain device spaces. The defaults named
// in the resources take their place here, in one pass over the finished content.
void GOContentParser::ApplyDefaultSpaces() {
    GSharedObject<GOColorSpaceResource> cmyk(mResources->GetDefaultCMYK());
    GSharedObject<GOColorSpaceResource> rgb(mResources->GetDefaultRGB());
    GSharedObject<GOColorSpaceResource> gray(mResources->GetDefaultGray());
    GOVGetDefaultAndDeviceColorspaceUsage::DropDeviceDefaults(cmyk, rgb, gray);
    // With no default space left after the call above, the walk over the whole content is saved.
    if (cmyk.IsNull() && rgb.IsNull() && gray.IsNull())
        return;
    GOReplaceWithDefaultCS replacer(cmyk.Get(), rgb.Get(), gray.Get(), mResources->GetDocument());
    const GProgressSection section(0.0);
    mContent->Process(replacer);
}

// Operands ---------------------------------------------------------------------------------

void GOContentParser::PushNumberOperand(double value) {
    // The vectors never shrink; the counters say how much of them is live. Slots above a counter
    // are overwritten, so memory is taken only when the stack gets deeper than it has been before.
    if (size_t(mNumberCount) == mNumbers.size())
        mNumbers.push_back(value);
    else
        mNumbers[size_t(mNumberCount)] = value;
    ++mNumberCount;
    // Each operand also records its kind, which keeps the order between numbers and names that the
    // two separate stacks lose.
    if (size_t(mKindCount) == mKinds.size())
        mKinds.push_back(kNumberOperand);
    else
        mKinds[size_t(mKindCount)] = kNumberOperand;
    ++mKindCount;
}

void GOContentParser::PushNameOperand(const char* bytes, int32_t length) {
    // A slot left by a dropped name is reused with its buffer, so a reference to a dropped name
    // must not be kept across the next push.
    if (size_t(mNameCount) == mNames.size())
        mNames.emplace_back(bytes, length);
    else
        mNames[size_t(mNameCount)].Assign(bytes, length);
    ++mNameCount;
    if (size_t(mKindCount) == mKinds.size())
        mKinds.push_back(kNameOperand);
    else
        mKinds[size_t(mKindCount)] = kNameOperand;
    ++mKindCount;
}

// Checks lower limits only; surplus operands stay below the ones used. With 9 1 0 0 1 5 5 cm the
// last six numbers make the matrix and 9 remains. Handlers call this before reading the top of a
// stack.
void GOContentParser::RequireOperands(int32_t numbers, int32_t names) const {
    if (mNumberCount < numbers || mNameCount < names)
        throw GOSimpleException(kWrongOperandCount);
}

// The caller must have made sure that n numbers are there, since the count is lowered without a
// test.
void GOContentParser::DropNumbers(int32_t n) {
    mNumberCount -= n;
    // The kinds follow the operands as far as they match; what is left below an operand of
    // another kind is forgotten once both stacks are empty.
    while (n > 0 && mKindCount > 1 && mKinds[size_t(mKindCount - 1)] == kNumberOperand) {
        // With the kinds number, name, number and n = 2, the top kind goes and the name stops the
        // loop, so the lower number's kind outlives its value for a while. CountTopNumbers allows
        // for that.
        --mKindCount;
        --n;
    }
    if (mNumberCount == 0 && mNameCount == 0)
        mKindCount = 1;
}

void GOContentParser::DropNames(int32_t n) {
    mNameCount -= n;
    while (n > 0 && mKindCount > 1 && mKinds[size_t(mKindCount - 1)] == kNameOperand) {
        --mKindCount;
        --n;
    }
    // Emptying both stacks brings the kinds back in step, whatever order the operands were dropped
    // in.
    if (mNumberCount == 0 && mNameCount == 0)
        mKindCount = 1;
}

void GOContentParser::HandleName(int32_t) {
    const GBuffer& name = mLexer->GetName();
    PushNameOperand(name.Data(), name.Length());
}

void GOContentParser::HandleString(int32_t) {
    // A string that starts with a slash stands for a name, and the slash is cut off: (/Im1) pushes
    // Im1. Other strings go whole onto the same stack.
    const GBuffer& text = mLexer->GetString();
    if (text.Length() > 0 && text.Data()[0] == '/')
        PushNameOperand(text.Data() + 1, text.Length() - 1);
    else
        PushNameOperand(text.Data(), text.Length());
}

void GOContentParser::HandleNumber(int32_t token) {
    // Integers are widened to double, so one number stack serves both token types.
    PushNumberOperand(token == GOSimpleContentLexer::kReal ? mLexer->GetReal()
                                                           : double(mLexer->GetInteger()));
}

// Records a kind with no value behind it, such as an array mark or a skipped element. It must not
// be matched with an entry of the number or name stack.
void GOContentParser::PushOperandKind(int32_t kind) {
    if (size_t(mKindCount) == mKinds.size())
        mKinds.push_back(kind);
    else
        mKinds[size_t(mKindCount)] = kind;
    ++mKindCount;
}

// The elements go onto the same stacks as plain operands, and the start and end kinds mark their
// bounds. [3 5] 0 leaves the kinds start, number, number, end, number, which is the shape Handled
// looks for.
void GOContentParser::HandleArray(int32_t) {
    PushOperandKind(kArrayStartOperand);
    for (;;) {
        const int32_t token = mLexer->NextToken();
        switch (token) {
        case GOSimpleContentLexer::kString: {
            // Inside an array a leading slash stays part of the string, unlike in HandleString.
            const GBuffer& text = mLexer->GetString();
            PushNameOperand(text.Data(), text.Length());
            break;
        }
        case GOSimpleContentLexer::kReal:
        case GOSimpleContentLexer::kInteger:
            HandleNumber(token);
            break;
        case GOSimpleContentLexer::kArrayEnd:
            PushOperandKind(kArrayEndOperand);
            return;
        case GOSimpleContentLexer::kName:
        case GOSimpleContentLexer::kTrue:
        case GOSimpleContentLexer::kFalse:
        case GOSimpleContentLexer::kNull:
            // Valid array elements that no operator takes in its array: skipped as objects,
            // so that stray operands such as "[ /a /b ]" before the end leave the rest alone.
            PushOperandKind(kObjectOperand);
            break;
        case GOSimpleContentLexer::kDictBegin: {
            // A dictionary is a valid array element: it is read as an object, so that the
            // operator after the array is reached; no operator takes one in its array.
            GADict element;
            // Parser errors pass unchanged, while errors of the PDF object layer become one of the
            // parser's own codes. The other inline readers follow the same scheme.
            try {
                element = GADict(mResources->GetDocument(), GAObjectImp::kCreateInline);
            } catch (const GOException&) {
                throw;
            } catch (const GAException&) {
                throw GOSimpleException(kBadInlineDictionary);
            }
            // Read to move the lexer past the dictionary; the element itself is dropped
            // afterwards.
            ReadInlineDictionary(element, 1);
            PushOperandKind(kObjectOperand);
            break;
        }
        // The end of the input, an operator and a nested array start all land here and end the
        // parse with an exception.
        default:
            throw GOSimpleException(kUnterminatedArray);
        }
    }
}

// Notes the issue and appends a placeholder at this position instead of failing, so parsing goes
// on. Inside a compatibility section the operands stay on the stacks.
void GOContentParser::HandleUnknown(int32_t) {
    mContent->AddIssue(kIssueUnknownOperator);
    // Outside a compatibility section the object's level 0 tells it from one inside; its
    // operands are skipped with it, as other readers skip them.
    if (mCompatibilityDepth <= 0) {
        mNumberCount = 0;
        mNameCount = 0;
        mKindCount = 1;
    }
    AppendObject(std::make_unique<GOUnknownObject>());
}

// Leaves the operand stacks alone too.
void GOContentParser::HandleIgnored(int32_t) {}

void GOContentParser::HandleBX(int32_t) {
    // Stops at the largest value instead of overflowing.
    if (mCompatibilityDepth < INT32_MAX)
        ++mCompatibilityDepth;
}

void GOContentParser::HandleEX(int32_t) {
    // An EX without its BX is ignored, so the depth never falls below zero.
    if (mCompatibilityDepth > 0)
        --mCompatibilityDepth;
}

void GOContentParser::HandleET(int32_t) {
    // With the flag cleared, Run no longer offers tokens to the text stage. An ET outside a text
    // object changes nothing.
    mInTextObject = 0;
}

void GOContentParser::DropOperandKind() {
    // The bottom entry has to stay.
    if (mKindCount > 1)
        --mKindCount;
}

// Inline dictionaries and arrays ------------------------------------------------------------

void GOContentParser::HandleInlineDictionary(int32_t) {
    // The result goes into a member, not onto the operand stacks, so a second dictionary before
    // the operator replaces the first.
    const GADoc& doc = mResources->GetDocument();
    try {
        // Made inline: marks and marked-content levels keep such a list in the content itself.
        mInlineDictionary = GADict(doc, GAObjectImp::kCreateInline);
    } catch (const GOException&) {
        throw;
    } catch (const GAException&) {
        throw GOSimpleException(kBadInlineDictionary);
    }
    ReadInlineDictionary(mInlineDictionary, 1);
}

// Builds one value from a token that was already read, and calls the array and dictionary readers
// for nested ones. The last parameter does no more than choose the error code when the input ends
// too early.
GAObject GOContentParser::ReadInlineValue(int32_t token, int32_t depth, bool inDictionary) {
    const GADoc& doc = mResources->GetDocument();
    switch (token) {
    case GOSimpleContentLexer::kName:
        return GAName(doc, mLexer->GetName(), GAObjectImp::kCreateDirect);
    case GOSimpleContentLexer::kString: {
        const GAString text(doc, mLexer->GetString(), GAObjectImp::kCreateDirect);
        // Keeps the notation of the source, so a string read as hexadecimal is also marked to be
        // written that way.
        text.SetWriteAsHex(mLexer->IsHexString());
        return text;
    }
    case GOSimpleContentLexer::kArrayBegin: {
        const GAArray array(doc, GAObjectImp::kCreateDirect);
        ReadInlineArray(array, depth + 1);
        return array;
    }
    case GOSimpleContentLexer::kDictBegin: {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        ReadInlineDictionary(dict, depth + 1);
        return dict;
    }
    case GOSimpleContentLexer::kReal:
        return GANumber(doc, mLexer->GetReal(), GAObjectImp::kCreateDirect);
    case GOSimpleContentLexer::kInteger:
        return GANumber(doc, double(mLexer->GetInteger()), GAObjectImp::kCreateDirect);
    case GOSimpleContentLexer::kTrue:
    case GOSimpleContentLexer::kFalse:
        return GABool(doc, token == GOSimpleContentLexer::kTrue, GAObjectImp::kCreateDirect);
    case GOSimpleContentLexer::kNull:
        return GAObject();
    case GOSimpleContentLexer::kEnd:
        throw GOSimpleException(inDictionary ? kBadInlineDictionary : kBadInlineArray);
    default:
        // No object: the caller skips it.
        return GAObject::Attach(nullptr);
    }
}

void GOContentParser::ReadInlineDictionary(const GADict& dictionary, int32_t depth) {
    // The outermost dictionary or array has depth 1 and each nested one adds 1, so this limit
    // bounds the recursion on deeply nested input.
    if (depth > kMaxInlineNesting)
        throw GOSimpleException(kBadInlineDictionary);
    try {
        for (;;) {
            const int32_t keyToken = mLexer->NextToken();
            if (keyToken == GOSimpleContentLexer::kDictEnd)
                return;
            if (keyToken == GOSimpleContentLexer::kEnd)
                throw GOSimpleException(kBadInlineDictionary);
            // A key that is not a name still uses up its value, which keeps the pairs in step: <<
            // 5 /a /K 1 >> drops 5 with /a and keeps K with 1.
            const bool validKey = keyToken == GOSimpleContentLexer::kName;
            GName key;
            // Copied at once, because the next token may put another name in the same place in the
            // lexer.
            if (validKey)
                key.Assign(mLexer->GetName());
            const int32_t valueToken = mLexer->NextToken();
            // A closing mark where a value should be ends the dictionary and drops the lone key:
            // << /A 1 /B >> keeps A alone.
            if (valueToken == GOSimpleContentLexer::kDictEnd)
                return;
            const GAObject value = ReadInlineValue(valueToken, depth, true);
            if (validKey && value.IsValid())
                dictionary.Put(key, value);
        }
    } catch (const GOException&) {
        throw;
    } catch (const GAException&) {
        throw GOSimpleException(kBadInlineDictionary);
    }
}

void GOContentParser::ReadInlineArray(const GAArray& array, int32_t depth) {
    if (depth > kMaxInlineNesting)
        throw GOSimpleException(kBadInlineArray);
    try {
        for (;;) {
            const int32_t token = mLexer->NextToken();
            if (token == GOSimpleContentLexer::kArrayEnd)
                return;
            const GAObject value = ReadInlineValue(token, depth, false);
            // A token that forms no value is left out, and later elements move up by one.
            if (value.IsValid())
                array.Append(value);
        }
    } catch (const GOException&) {
        throw;
    } catch (const GAException&) {
        throw GOSimpleException(kBadInlineArray);
    }
}

// Objects, clips and usage ------------------------------------------------------------------

GSharedObject<GOMarkedContentState> GOContentParser::CurrentMarkedContentState() {
    // Objects share one state until more levels are open than the top state holds. With two levels
    // open and none in the top state, a single state with both is pushed, and the next object
    // under them reuses it. The test looks at counts alone, so it is right only while the top
    // state's levels are the first ones of mOpenProperties.
    const size_t open = mOpenProperties.size();
    if (mMarkedContentStates.back()->GetLevels().GetCount() < int32_t(open)) {
        GOMarkedContentLevels levels;
        for (const GSharedObject<GOMarkedContentProperty>& property : mOpenProperties)
            levels.Append(property);
        mMarkedContentStates.emplace_back(new GOMarkedContentState(levels));
        mCapturedCount = int32_t(open);
    }
    return mMarkedContentStates.back();
}

void GOContentParser::SetMarkedContentStateOf(GOContentObject& object) {
    object.SetMarkedContentState(CurrentMarkedContentState());
}

void GOContentParser::AppendObject(std::unique_ptr<GOContentObject> object) {
    // Marks and level are set before the object is moved into the content, since the pointer is
    // empty afterwards.
    SetMarkedContentStateOf(*object);
    object->SetCompatibilityLevel(mCompatibilityDepth);
    mContent->Append(std::move(object));
    // The counter goes back to zero each time, so a progress section is opened once in
    // kObjectsPerPoll + 1 objects.
    if (++mAppendedCount > kObjectsPerPoll) {
        mAppendedCount = 0;
        const GProgressSection poll(0.0);
    }
}

// A value of 0 takes the fill side, 1 the stroke side and any other value both, with the stroke
// parameters applied last.
void GOContentParser::ApplyPatternStates(GOGraphicsState& state, int32_t which) const {
    const PatternState& entry = mPatternStates.back();
    // These parameters belong to the pattern, not to the content's own operators, so the bits they
    // report go to a throwaway mask and not to the explicit one.
    uint32_t scratch = 0;
    if (which != 1 && !entry.mFillResource.IsNull())
        static_cast<GOExtGStateResource*>(entry.mFillResource.Get())->ApplyTo(state, scratch);
    if (which != 0 && !entry.mStrokeResource.IsNull())
        static_cast<GOExtGStateResource*>(entry.mStrokeResource.Get())->ApplyTo(state, scratch);
}

void GOContentParser::RecordUsage(uint32_t usageMask) {
    // Only parts that were used without having been set count as inherited: with usage 0110 and
    // explicit 0010, the bit 0100 is added. A bit once added stays, even if the content sets that
    // part later.
    mInheritedMask |= usageMask & ~mPatternStates.back().mExplicitMask;
}

void GOContentParser::AddClip(GOClippingObject* clip) {
    // The handle keeps the clip alive for the whole call, whatever the state does with it.
    const GSharedObject<GOClippingObject> held(clip);
    clip->SetCompatibilityLevel(mCompatibilityDepth);
    CurrentState().AddClip(clip);
}

// Graphics-state operators -----------------------------------------------------------------

void GOContentParser::Handleq(int32_t) {
    // Both stacks must grow and shrink together. The pattern entry carries the explicit mask, so Q
    // also forgets which parts were set since its q.
    mStates.push_back(mStates.back());
    mPatternStates.push_back(mPatternStates.back());
    // The bottom entry is not a q, hence the minus one. Too deep a nesting is noted, but the state
    // is pushed all the same, so that the matching Q still finds it.
    if (int32_t(mStates.size()) - 1 > kMaxStateNesting)
        mContent->AddIssue(kIssueDeepNesting);
}

void GOContentParser::HandleQ(int32_t) {
    if (mStates.size() > 1) {
        mStates.pop_back();
        mPatternStates.pop_back();
        return;
    }
    // A Q without its q resets the bottom entries instead of popping them, because the handlers
    // need a top entry at all times.
    mStates.back() = mInitialState;
    mPatternStates.back() = PatternState();
}

void GOContentParser::Handlecm(int32_t) {
    RequireOperands(6, 0);
    const double* n = TopNumbers(6);
    GMatrix matrix(n[0], n[1], n[2], n[3], n[4], n[5]);
    DropNumbers(6);
    // The new matrix comes first, followed by the current one. After 2 0 0 2 0 0 cm, the operator
    // 1 0 0 1 10 0 cm shifts by 20 in outer units, not by 10.
    matrix.Concat(CurrentState().GetMatrix());
    CurrentState().SetMatrix(matrix);
}

void GOContentParser::Handlew(int32_t) {
    RequireOperands(1, 0);
    const double width = TopNumbers(1)[0];
    DropNumbers(1);
    CurrentState().SetLineWidth(width);
}

void GOContentParser::HandleJ(int32_t) {
    RequireOperands(1, 0);
    const double value = TopNumbers(1)[0];
    DropNumbers(1);
    int32_t cap = 0;
    // A value out of range leaves the cap as it was; its operand is gone either way. Handlej does
    // the same for the join.
    if (LineStyleOf(value, cap))
        CurrentState().SetLineCap(cap);
}

void GOContentParser::Handlej(int32_t) {
    RequireOperands(1, 0);
    const double value = TopNumbers(1)[0];
    DropNumbers(1);
    int32_t join = 0;
    if (LineStyleOf(value, join))
        CurrentState().SetLineJoin(join);
}

void GOContentParser::HandleM(int32_t) {
    RequireOperands(1, 0);
    const double limit = TopNumbers(1)[0];
    DropNumbers(1);
    CurrentState().SetMiterLimit(limit);
}

void GOContentParser::Handled(int32_t) {
    RequireOperands(1, 0);
    // On top there must be an array end with the phase above it. The minimum count keeps both
    // indexes and the start of the walk below from going under zero.
    if (mKindCount < 3 || mKinds[size_t(mKindCount - 1)] != kNumberOperand ||
        mKinds[size_t(mKindCount - 2)] != kArrayEndOperand)
        throw GOSimpleException(kWrongOperandCount);
    // Walk the array's kinds down to its start: its numbers lie right below the phase.
    int32_t start = mKindCount - 3;
    int32_t numbers = 0;
    int32_t names = 0;
    // Stays -1 until the first element that is not a number, then holds how many numbers came
    // before it. For [3 5 /x 7] 0 the dashes are 3 and 5, yet all three numbers leave the stack.
    // An empty array gives no dashes.
    int32_t dashCount = -1;
    while (start > 0 && mKinds[size_t(start)] != kArrayStartOperand) {
        --start;
    }
    if (mKinds[size_t(start)] != kArrayStartOperand)
        throw GOSimpleException(kWrongOperandCount);
    for (int32_t i = start + 1; i < mKindCount - 2; ++i) {
        if (mKinds[size_t(i)] == kNumberOperand) {
            ++numbers;
        } else {
            if (dashCount < 0)
                dashCount = numbers;
            // A skipped object has no entry on the name stack, while a string has one that must be
            // removed below.
            if (mKinds[size_t(i)] == kObjectOperand)
                mContent->AddIssue(kIssueSkippedArrayElement);
            else
                ++names;
        }
    }
    if (dashCount < 0)
        dashCount = numbers;
    if (mNumberCount < numbers + 1 || mNameCount < names)
        throw GOSimpleException(kWrongOperandCount);
    // The extra number is the phase, which was pushed last and so comes after the array's numbers.
    const double* values = TopNumbers(numbers + 1);
    const double phase = values[numbers];
    GTable<double> dashes(values, dashCount);
    mNumberCount -= numbers + 1;
    mNameCount -= names;
    // The array and the phase leave as one block, start mark included; DropNumbers would stop at
    // the end mark.
    mKindCount = start;
    if (mKindCount < 1 || (mNumberCount == 0 && mNameCount == 0))
        mKindCount = 1;
    CurrentState().SetDashPattern(dashes, phase);
}

void GOContentParser::Handlei(int32_t) {
    RequireOperands(1, 0);
    const double flatness = TopNumbers(1)[0];
    DropNumbers(1);
    CurrentState().SetFlatness(flatness);
}

void GOContentParser::Handleri(int32_t) {
    RequireOperands(0, 1);
    const GBuffer intent = TopName();
    DropNames(1);
    CurrentState().SetRenderingIntent(intent);
}

void GOContentParser::Handlegs(int32_t) {
    RequireOperands(0, 1);
    GOResource* resource = mResources->GetExtGState(TopName());
    DropNames(1);
    // A null resource fails the cast too, so the one test covers a missing entry and one of
    // another type.
    auto* parameters = dynamic_cast<GOExtGStateResource*>(resource);
    if (parameters == nullptr)
        throw GOSimpleException(1111000);
    // What this operator sets counts as set by the content itself, so the explicit mask goes
    // along, unlike in ApplyPatternStates.
    parameters->ApplyTo(CurrentState(), ExplicitMask());
}

// Colour operators -------------------------------------------------------------------------

void GOContentParser::SetColor(bool stroke, GOColorSpaceResource* space,
                               std::unique_ptr<GOColorValue> value) {
    // Space and value go in as one pair, so the state does not hold a value that was meant for
    // another space.
    const GOColorSpec color(space, std::move(value));
    if (stroke)
        CurrentState().SetStrokeColor(color);
    else
        CurrentState().SetFillColor(color);
}

// Called when a side gets a new colour space, so that the parameters of an earlier shading pattern
// are not applied to what is painted afterwards.
void GOContentParser::ClearPatternResource(bool stroke) {
    PatternState& entry = mPatternStates.back();
    if (stroke)
        entry.mStrokeResource = nullptr;
    else
        entry.mFillResource = nullptr;
}

void GOContentParser::HandleGray(int32_t token) {
    // Token 25 is the stroking form and 24 the other; the RGB and CMYK handlers tell their pairs
    // apart in the same way.
    const bool stroke = token == 25;
    RequireOperands(1, 0);
    const double gray = TopNumbers(1)[0];
    DropNumbers(1);
    SetColor(stroke, GOObjectFactory::Instance()->GetDeviceGraySpace(),
             std::make_unique<GOTintValue>(gray));
    ClearPatternResource(stroke);
    ExplicitMask() |= stroke ? kStrokeMasks : kFillMasks;
}

void GOContentParser::HandleRGB(int32_t token) {
    const bool stroke = token == 27;
    RequireOperands(3, 0);
    const double* n = TopNumbers(3);
    auto value = std::make_unique<GORGBValue>(n[0], n[1], n[2]);
    DropNumbers(3);
    SetColor(stroke, GOObjectFactory::Instance()->GetDeviceRGBSpace(), std::move(value));
    ClearPatternResource(stroke);
    ExplicitMask() |= stroke ? kStrokeMasks : kFillMasks;
}

void GOContentParser::HandleCMYK(int32_t token) {
    const bool stroke = token == 19;
    RequireOperands(4, 0);
    const double* n = TopNumbers(4);
    auto value = std::make_unique<GOCMYKValue>(n[0], n[1], n[2], n[3]);
    DropNumbers(4);
    SetColor(stroke, GOObjectFactory::Instance()->GetDeviceCMYKSpace(), std::move(value));
    ClearPatternResource(stroke);
    ExplicitMask() |= stroke ? kStrokeMasks : kFillMasks;
}

void GOContentParser::HandleColorSpace(int32_t token) {
    const bool stroke = token == 23;
    RequireOperands(0, 1);
    // A reference into the operand stack, so the lookups come before the name is dropped.
    const GBuffer& name = TopName();
    GOColorSpaceResource* space = nullptr;
    if (name == GBuffer("DeviceGray") || name == GBuffer("DeviceRGB") ||
        name == GBuffer("DeviceCMYK") || name == GBuffer("Pattern"))
        space = mResources->ResolveColorSpace(name);
    else
        space = mResources->GetColorSpace(name, true, true);
    DropNames(1);
    if (space == nullptr)
        throw GOSimpleException(1111001);
    // A space that offers a default value starts with it, so no value of the former space lingers.
    // Otherwise the space alone is replaced.
    std::unique_ptr<GOColorValue> value = space->CreateDefaultValue();
    if (value) {
        SetColor(stroke, space, std::move(value));
    } else if (stroke) {
        CurrentState().SetStrokeColorSpace(space);
    } else {
        CurrentState().SetFillColorSpace(space);
    }
    ClearPatternResource(stroke);
    ExplicitMask() |= stroke ? kStrokeMasks : kFillMasks;
}

// Counts the unbroken run of numbers on top: for 1 /P 2 3 the answer is 2.
int32_t GOContentParser::CountTopNumbers() const {
    int32_t count = 0;
    for (int32_t i = mKindCount - 1; i > 0 && mKinds[size_t(i)] == kNumberOperand; --i)
        ++count;
    // Kinds can outlive their numbers after DropNumbers, so the count is capped by what is really
    // on the stack.
    return count < mNumberCount ? count : mNumberCount;
}

// INT32_MAX stands for no known limit, in which case SetColorNumbers takes the whole run of
// numbers.
int32_t GOContentParser::ComponentLimit(bool stroke) const {
    const GOGraphicsState& state = mStates.back();
    GOColorSpaceResource* space =
        stroke ? state.GetStrokeColor().GetColorSpace() : state.GetFillColor().GetColorSpace();
    if (space == nullptr)
        return INT32_MAX;
    // Here the numbers give the colour for painting the cell, so the base space decides how many
    // there are.
    if (auto* uncolored = dynamic_cast<GOUncoloredTilingColorSpace*>(space)) {
        if (GOTilingBaseSpace* base = uncolored->GetPatternSpace())
            return base->GetComponentCount();
        return INT32_MAX;
    }
    if (auto* uniform = dynamic_cast<GOUniformColorSpace*>(space))
        return uniform->GetComponentCount();
    return INT32_MAX;
}

// The numbers on top of the stack, at most as many as the current space has components, become
// the colour value.
void GOContentParser::SetColorNumbers(bool stroke) {
    RequireOperands(1, 0);
    int32_t count = CountTopNumbers();
    // A number is known to exist, but it may lie under an operand of another kind; then that one
    // number is taken.
    if (count == 0)
        count = 1;
    const int32_t limit = ComponentLimit(stroke);
    // For 0.1 0.2 0.3 0.4 in a space of three components the count falls from 4 to 3: the colour
    // is 0.2 0.3 0.4, and 0.1 stays on the stack. A limit of zero or less is not applied.
    if (limit > 0 && count > limit)
        count = limit;
    const GOColorNValue value(GTable<double>(TopNumbers(count), count));
    DropNumbers(count);
    if (stroke)
        CurrentState().SetStrokeColorValue(value);
    else
        CurrentState().SetFillColorValue(value);
    ExplicitMask() |= stroke ? Bits::StrokeColor : Bits::FillColor;
}

void GOContentParser::HandleColor(int32_t token) {
    SetColorNumbers(token == 21);
}

void GOContentParser::HandleColorN(int32_t token) {
    const bool stroke = token == 30;
    // Exactly one name on the stack selects a pattern. With none, or with several, the operands
    // are read as plain components.
    if (mNameCount == 1)
        SetPatternColor(stroke);
    else
        SetColorNumbers(stroke);
}

void GOContentParser::SetPatternColor(bool stroke) {
    // Done first, since only a shading pattern sets the resource again further down.
    ClearPatternResource(stroke);
    GOGraphicsState& state = CurrentState();
    GOColorSpaceResource* current =
        stroke ? state.GetStrokeColor().GetColorSpace() : state.GetFillColor().GetColorSpace();
    const int32_t type = current ? current->GetType() : 0;
    const bool patternSpace = current && (type == GOColorSpaceResource::kEmptyPattern ||
                                          type == GOColorSpaceResource::kUncoloredTilingPattern ||
                                          type == GOColorSpaceResource::kTilingPattern ||
                                          type == GOColorSpaceResource::kShadingPattern);
    // The issue is noted in both cases, but inside a compatibility section parsing goes on with
    // the pattern.
    if (!patternSpace) {
        mContent->AddIssue(kIssuePatternWithoutSpace);
        if (mCompatibilityDepth <= 0)
            throw GOSimpleException(kNoPatternSpace);
    }
    GOColorSpaceResource* pattern = mResources->GetPattern(TopName());
    DropNames(1);
    if (pattern == nullptr)
        throw GOSimpleException(1111006);
    GOColorSpaceResource* space = pattern;
    if (pattern->GetType() == GOColorSpaceResource::kTilingPattern && current &&
        type == GOColorSpaceResource::kUncoloredTilingPattern) {
        GAObject paintType;
        const GAObject& object = pattern->GetPDFObject();
        const GADict dict =
            object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict() : GADict(object);
        // A PaintType that is missing or not a number is treated like any value other than 1: the
        // pattern takes its colour from the operands, in the base space of the current space.
        if (dict.Get("PaintType").GetType() != GAObjectImp::kNumber ||
            dict.GetNumber("PaintType").GetInt() != 1) {
            auto* uncolored = static_cast<GOUncoloredTilingColorSpace*>(current);
            // A new space is made instead of setting the pattern on the current one, which states
            // saved by q may still refer to.
            GOColorSpaceResource* bound = GOObjectFactory::Instance()->CreateUncoloredTilingSpace(
                uncolored->GetPatternSpace());
            static_cast<GOUncoloredTilingColorSpace*>(bound)->SetPattern(pattern);
            space = bound;
        }
    }
    if (pattern->GetType() == GOColorSpaceResource::kShadingPattern) {
        // The pattern's own parameters apply to what is painted with it.
        PatternState& entry = mPatternStates.back();
        // Kept beside the state and not applied to it: FinishPath applies the parameters to a
        // copy, so they do not outlast the pattern.
        GOResource* parameters = static_cast<GOShadingColorSpace*>(pattern)->GetExtGState();
        if (stroke)
            entry.mStrokeResource = parameters;
        else
            entry.mFillResource = parameters;
    } else if (auto* tiling = dynamic_cast<GOTilingColorSpace*>(pattern)) {
        // The cell starts from the state where its pattern is first painted.
        tiling->SetInitialGraphicsState(state);
    }
    std::unique_ptr<GOColorValue> value;
    // This works because the name was dropped before: for 0.5 0.2 0.1 /P1 scn the three numbers
    // now lie on top and become the components.
    const int32_t count = CountTopNumbers();
    if (count > 0) {
        value = std::make_unique<GOColorNValue>(GTable<double>(TopNumbers(count), count));
        DropNumbers(count);
    } else {
        value = space->CreateDefaultValue();
    }
    SetColor(stroke, space, std::move(value));
    ExplicitMask() |= stroke ? kStrokeMasks : kFillMasks;
}

// Text-state operators ---------------------------------------------------------------------

void GOContentParser::HandleTextState(int32_t token) {
    RequireOperands(1, 0);
    const double value = TopNumbers(1)[0];
    DropNumbers(1);
    GOGraphicsState& state = CurrentState();
    switch (token) {
    case 52:
        state.SetCharSpacing(value);
        break;
    case 58:
        state.SetLeading(value);
        break;
    case 60:
        // Within these bounds the conversion to an integer is well defined; NaN and anything
        // outside leave the mode unchanged.
        if (value > -2147483648.0 && value < 2147483648.0)
            state.SetTextRenderMode(int32_t(value));
        break;
    case 61:
        state.SetTextRise(value);
        break;
    case 62:
        state.SetWordSpacing(value);
        break;
    default:
        // Token 63 is the one left here, and its operand is a percentage: 150 is stored as 1.5.
        state.SetHorizontalScaling(value / 100);
        break;
    }
}

void GOContentParser::HandleTf(int32_t) {
    RequireOperands(1, 1);
    const double size = TopNumbers(1)[0];
    // The size lies above the font name, so the number is dropped first; in that order the kinds
    // come off in step with both stacks.
    DropNumbers(1);
    CurrentState().SetFontSize(size);
    GOResource* resource = mResources->GetFont(TopName());
    DropNames(1);
    auto* font = dynamic_cast<GOFontResource*>(resource);
    if (font == nullptr)
        throw GOSimpleException(1111003);
    CurrentState().SetTextFont(font);
    ExplicitMask() |= Bits::Font | Bits::FontSize;
}

// Paths, painting and clipping --------------------------------------------------------------

void GOContentParser::BeginSubPath() {
    // Empties the buffer without saving it, so an open sub-path has to be flushed before this is
    // called.
    mSubPath.SetLength(0);
    mHasSubPath = true;
}

void GOContentParser::EnsureSubPath() {
    // A line or curve with no open sub-path starts at the current point. After 0 0 m 10 0 l h, the
    // operator 5 5 l opens a new sub-path at 0 0, where the close had put the current point.
    if (!mHasSubPath) {
        BeginSubPath();
        mSubPath.MoveTo(GPointBase<double>(mCurrentX, mCurrentY));
    }
}

// The current point goes back to the sub-path's first point.
void GOContentParser::CloseSubPath() {
    GPointBase<double> first;
    mSubPath.GetFirstPoint(first);
    mCurrentX = first.mX;
    mCurrentY = first.mY;
    mSubPath.ClosePath();
}

void GOContentParser::FlushSubPath() {
    if (!mHasSubPath)
        return;
    mHasSubPath = false;
    GOPathSegments segments;
    segments.Assign(mSubPath.Data(), mSubPath.Length());
    auto subPath = std::make_unique<GOSubPath>(std::move(segments));
    // The path is made with its first finished sub-path, so a null mPath means that none has been
    // finished since the last painting operator.
    if (mPath == nullptr)
        mPath = new GOPath();
    mPath->AddSubPath(subPath.release());
}

void GOContentParser::Handlem(int32_t) {
    RequireOperands(2, 0);
    const double* n = TopNumbers(2);
    const GPointBase<double> point(n[0], n[1]);
    DropNumbers(2);
    // The open sub-path must be saved before BeginSubPath empties the buffer. Two movetos in a row
    // therefore leave a lone-move sub-path, which FinishPath deals with.
    FlushSubPath();
    mCurrentX = point.mX;
    mCurrentY = point.mY;
    BeginSubPath();
    mSubPath.MoveTo(point);
}

void GOContentParser::Handlel(int32_t) {
    RequireOperands(2, 0);
    const double* n = TopNumbers(2);
    const GPointBase<double> point(n[0], n[1]);
    DropNumbers(2);
    // Must come before the current point moves; otherwise a new sub-path would begin at the end of
    // this line.
    EnsureSubPath();
    mCurrentX = point.mX;
    mCurrentY = point.mY;
    mSubPath.LineTo(point);
}

void GOContentParser::HandleCurve(int32_t token) {
    const int32_t count = token == 31 ? 6 : 4;
    RequireOperands(count, 0);
    const double* n = TopNumbers(count);
    const GPointBase<double> a(n[0], n[1]);
    const GPointBase<double> b(n[2], n[3]);
    // The form with six numbers ends at the third point, the two with four numbers at the second,
    // so c is the new current point in all cases.
    const GPointBase<double> c = count == 6 ? GPointBase<double>(n[4], n[5]) : b;
    DropNumbers(count);
    EnsureSubPath();
    mCurrentX = c.mX;
    mCurrentY = c.mY;
    if (token == 31)
        mSubPath.CurveTo(a, b, c);
    else if (token == 32)
        mSubPath.CurveToV(a, b);
    else
        mSubPath.CurveToY(a, b);
}

void GOContentParser::Handleh(int32_t) {
    // With nothing begun at all, a sub-path is made of the current point and closed. Right after a
    // finished sub-path, such as a rectangle, the operator does nothing.
    if (mPath == nullptr && !mHasSubPath)
        EnsureSubPath();
    if (!mHasSubPath)
        return;
    CloseSubPath();
    FlushSubPath();
}

void GOContentParser::Handlere(int32_t) {
    RequireOperands(4, 0);
    const double* n = TopNumbers(4);
    const GPointBase<double> corner(n[0], n[1]);
    const GPointBase<double> size(n[2], n[3]);
    DropNumbers(4);
    FlushSubPath();
    mCurrentX = corner.mX;
    mCurrentY = corner.mY;
    BeginSubPath();
    mSubPath.AddRect(corner, size);
    // A rectangle is a complete sub-path, so it is flushed at once; a line after it begins a new
    // one at the corner.
    FlushSubPath();
}

void GOContentParser::HandleClip(int32_t token) {
    // Only the rule is remembered here. The path becomes a clip at the next painting operator, and
    // a second clip operator before that replaces the first.
    mPendingClip = token == 47 ? kEvenOddClip : kNonzeroClip;
}

void GOContentParser::HandlePaint(int32_t token) {
    bool close = false;
    bool stroke = false;
    // 0 is no fill, 1 even-odd and 2 nonzero. The clip rule in FinishPath numbers the two rules
    // the other way round, so the values must not be mixed.
    int32_t fillMode = 0;
    switch (token) {
    case 44: // S
        stroke = true;
        break;
    case 38: // s
        close = stroke = true;
        break;
    case 43: // f, F
        fillMode = 2;
        break;
    case 42: // f*
        fillMode = 1;
        break;
    case 46: // B
        stroke = true;
        fillMode = 2;
        break;
    case 45: // B*
        stroke = true;
        fillMode = 1;
        break;
    case 40: // b
        close = stroke = true;
        fillMode = 2;
        break;
    case 39: // b*
        close = stroke = true;
        fillMode = 1;
        break;
    default: // n
        break;
    }
    // As for the h operator, except that the flush is left to FinishPath.
    if (close) {
        if (mPath == nullptr && !mHasSubPath)
            EnsureSubPath();
        if (mHasSubPath)
            CloseSubPath();
    }
    // The flags must be in the state before FinishPath, which reads from there whether to fill and
    // stroke.
    SetPaintFlags(stroke, fillMode);
    FinishPath();
    // Token 41 paints nothing, so it uses no part of the state.
    if (token != 41)
        RecordUsage(GOGraphicsState::UsedPartsOfPath(fillMode != 0, stroke));
}

void GOContentParser::SetPaintFlags(bool stroke, int32_t fillMode) {
    GOGraphicsState& state = CurrentState();
    const GOLineState& line = *state.GetLineState();
    // The state is written only where a flag differs.
    if (line.IsStroked() != stroke)
        state.SetStroked(stroke);
    if (line.GetFillMode() != fillMode)
        state.SetFillMode(fillMode);
}

void GOContentParser::FinishPath() {
    FlushSubPath();
    // Taken and cleared before the early return, so a clip operator never carries over to a later
    // path.
    const int32_t pendingClip = mPendingClip;
    mPendingClip = kNoClip;
    if (mPath == nullptr) {
        if (pendingClip != kNoClip)
            mContent->AddIssue(kIssueClipWithoutPath);
        return;
    }
    // The local pointer takes over ownership: a path that is not appended is freed on the way out,
    // and the next path operator starts with a fresh one.
    std::unique_ptr<GOPath> path(mPath);
    mPath = nullptr;

    GSharedObject<GOClipPath> clip;
    if (pendingClip != kNoClip) {
        // Copied before the painting part below removes sub-paths, since clip and painted object
        // drop different ones.
        clip = new GOClipPath(*path);
        DropTrailingLoneMoves(*clip.Get());
        if (clip->GetSubPathCount() == 0) {
            mContent->AddIssue(kIssueClipWithoutPath);
            clip = nullptr;
        } else {
            // Clip rules: 1 nonzero winding (W), 2 even-odd (W*).
            clip->SetFillRule(pendingClip == kNonzeroClip ? 1 : 2);
            clip->SetMatrix(CurrentState().GetMatrix());
            clip->SetCompatibilityLevel(mCompatibilityDepth);
            SetMarkedContentStateOf(*clip);
            // A clip whose sub-paths all shrink to points is noted, yet still takes effect.
            if (AllCollapse(*clip.Get()))
                mContent->AddIssue(kIssueDegenerateClip);
        }
    }

    // A copy, so that pattern parameters reach this object alone and not the state used by later
    // operators.
    GOGraphicsState copy(CurrentState());
    const bool fills = copy.IsFilled();
    const bool strokes = copy.GetLineState()->IsStroked();
    if (pendingClip == kNoClip || fills || strokes) {
        // A fill loses only its trailing moves. A pure stroke loses all collapsed sub-paths unless
        // the cap is 1, the round one, because 5 5 m 5 5 l S with round caps still paints a dot.
        if (fills)
            DropTrailingLoneMoves(*path);
        else if (strokes && copy.GetLineCap() != 1)
            DropCollapsedSubPaths(*path);
        // Removal may have emptied the path, and the n operator neither fills nor strokes; in both
        // cases no object is appended.
        if (path->GetSubPathCount() > 0 && (fills || strokes)) {
            ApplyPatternStates(copy, 2);
            path->SetFromGraphicsState(copy);
            AppendObject(std::move(path));
        }
    }
    // Added last, so the path painted by this same operator is not cut by its own clip; the clip
    // holds for what follows.
    if (!clip.IsNull())
        AddClip(clip.Get());
}
