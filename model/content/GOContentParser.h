#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOGraphicsState.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class GAArray;
class GOClippingObject;
class GOColorSpaceResource;
class GOColorValue;
class GOContent;
class GOContentLexer;
class GOContentObject;
class GOInlineImage;
class GOMarkedContentProperty;
class GOPath;
class GOResource;
class GOResourceManager;
class GOSimpleTextParser;
class GOSubPath;

// Reads the content streams of one content (page, form, pattern cell, glyph procedure,
// appearance) into a GOContent: one content object per painting operator, each with the
// graphics state, marked-content state and compatibility level in force where it was drawn.
// Made on the stack for one Parse. Malformed syntax and missing resources end the read with a
// GOSimpleException and leave the content incomplete; limit problems become issue codes. What
// ends only one object becomes an issue code too: an unknown operator (an unknown object, its
// operands skipped outside BX/EX), a dictionary inside an array operand, filtered inline-image
// data that decodes at no "EI", a missing XObject.
class GOContentParser {
public:
    // Operand kinds on the kinds stack.
    enum OperandKind : int32_t {
        kBottomOperand = 0,
        kNumberOperand = 1,
        kNameOperand = 2,
        kArrayStartOperand = 3,
        kArrayEndOperand = 4,
        // An array element that is neither number nor string (a dictionary): only its kind is
        // kept, and the operator that takes the array skips it with issue 13.
        kObjectOperand = 5
    };
    // Pending clip: none, even-odd (W*), nonzero (W).
    enum PendingClip : int32_t { kNoClip = 0, kEvenOddClip = 1, kNonzeroClip = 2 };

    // Issue codes the reader adds to the content.
    static constexpr int32_t kIssueDeepNesting = 5;
    static constexpr int32_t kIssueUnknownOperator = 6;
    static constexpr int32_t kIssueMissingProperties = 7;
    static constexpr int32_t kIssueClipWithoutPath = 8;
    static constexpr int32_t kIssueDegenerateClip = 10;
    static constexpr int32_t kIssuePatternWithoutSpace = 11;
    // A text-showing operator met while no font is set: the text is skipped, the read goes on.
    static constexpr int32_t kIssueTextWithoutFont = 12;
    // An array operand held an element its operator does not take: the element was skipped.
    static constexpr int32_t kIssueSkippedArrayElement = 13;
    // An inline image whose filtered data decodes at no "EI" (a broken JPEG, a filter that
    // cannot be applied): the image keeps the bytes before its first "EI" undecoded, and the
    // read goes on after that "EI".
    static constexpr int32_t kIssueUndecodedInlineImage = 14;
    // Do named an XObject the resources do not hold: the operator was skipped.
    static constexpr int32_t kIssueMissingXObject = 15;

    // Failures.
    static constexpr int32_t kWrongOperandCount = 1110000;
    static constexpr int32_t kBadInlineArray = 1110001;
    static constexpr int32_t kBadInlineDictionary = 1110002;
    static constexpr int32_t kBadInlineImage = 1110003;
    static constexpr int32_t kUnterminatedArray = 1110004;
    static constexpr int32_t kUnknownOperator = 1110005;
    static constexpr int32_t kNoPatternSpace = 1110008;
    // A content stream's data turned undecodable after the content read so far.
    static constexpr int32_t kDamagedStreamData = 1110009;
    static constexpr int32_t kMissingXObject = 1111002;
    static constexpr int32_t kMissingProperties = 1111004;
    static constexpr int32_t kMissingShading = 1111005;
    // The operators whose objects are not part of this reader yet end the read with this id.
    static constexpr int32_t kStagedOperator = 1121015;

    // The q nesting beyond which issue 5 is added.
    static constexpr int32_t kMaxStateNesting = 28;
    // The most bytes a content reads again after inline images that no "EI" ended; past it such
    // an image ends the read with 1110003, so hostile data cannot make the read quadratic.
    static constexpr int32_t kInlineRescanBudget = 8 << 20;
    // Inline dictionaries and arrays nested deeper than this are refused.
    static constexpr int32_t kMaxInlineNesting = 256;
    // Objects appended between two polls of the progress centre.
    static constexpr int32_t kObjectsPerPoll = 1000;

    GOContentParser();
    GOContentParser(const GOContentParser&) = delete;
    GOContentParser& operator=(const GOContentParser&) = delete;
    ~GOContentParser();

    // Reads the whole content from the streams (decoded in order as one byte sequence).
    void Parse(const GTable<GAObject>& streams, GOResourceManager& resources, GOContent& content);

    // For the stages that read inline images, marked content, XObjects and text objects.
    void PushNameOperand(const char* bytes, int32_t length);
    void PushNumberOperand(double value);
    // GOSimpleException 1110000 when fewer than n numbers or m names are on the stacks.
    void RequireOperands(int32_t numbers, int32_t names) const;
    // The last n numbers pushed, in pushed order (n <= the count); DropNumbers pops them.
    const double* TopNumbers(int32_t n) const { return mNumbers.data() + (mNumberCount - n); }
    void DropNumbers(int32_t n);
    // The name pushed last; DropNames pops names.
    const GBuffer& TopName() const { return mNames[size_t(mNameCount - 1)]; }
    void DropNames(int32_t n);
    int32_t GetNumberCount() const { return mNumberCount; }
    int32_t GetNameCount() const { return mNameCount; }
    // The kind of the operand pushed last (kBottomOperand when there is none); DropOperandKind
    // pops an array bracket's kind.
    int32_t TopOperandKind() const { return mKinds[size_t(mKindCount - 1)]; }
    void DropOperandKind();
    GOGraphicsState& CurrentState() { return mStates.back(); }
    // The state for a new object: one state per nesting, made when the first object inside it
    // asks, shared by the objects that follow.
    GSharedObject<GOMarkedContentState> CurrentMarkedContentState();
    void AppendObject(std::unique_ptr<GOContentObject> object);
    // which: 0 the fill pattern's graphics-state resource, 1 the stroke pattern's, 2 both.
    void ApplyPatternStates(GOGraphicsState& state, int32_t which) const;
    void RecordUsage(uint32_t usageMask);
    // Takes a reference to the clip.
    void AddClip(GOClippingObject* clip);
    void SetMarkedContentStateOf(GOContentObject& object);
    GOContent* GetContent() const { return mContent; }
    GOResourceManager* GetResourceManager() const { return mResources; }
    GOContentLexer* GetLexer() const { return mLexer; }
    bool IsProcessOnce() const { return mProcessOnce != 0; }
    int32_t GetCompatibilityDepth() const { return mCompatibilityDepth; }
    const GADict& GetPendingInlineDictionary() const { return mInlineDictionary; }
    void ClearPendingInlineDictionary() { mInlineDictionary = GADict(); }

    // The inline dictionary or array that follows "<<" or "[" in the lexer, filled in place.
    void ReadInlineDictionary(const GADict& dictionary, int32_t depth);
    void ReadInlineArray(const GAArray& array, int32_t depth);
    // The inline image after "BI": its dictionary up to "ID", then its data up to the "EI" whose
    // bytes before it the image accepts. GOSimpleException 1110003 when none does.
    // Answers false when the image's filtered data decodes at no "EI": the image then holds the
    // bytes before its first "EI" as they are (issue 14), and the read goes on after it.
    bool ReadInlineImage(GOInlineImage& image);

private:
    using Handler = void (GOContentParser::*)(int32_t token);
    struct DispatchTable;
    struct PatternState {
        GSharedObject<GOResource> mFillResource;
        GSharedObject<GOResource> mStrokeResource;
        uint32_t mExplicitMask = 0;
    };

    static const DispatchTable& Dispatch();
    void Run();
    void Finish();
    void ApplyDefaultSpaces();
    // The text stage sees tokens first while a text object is open; answers whether it took one.
    bool OfferToTextStage(int32_t token);

    // Operands.
    void HandleName(int32_t token);
    void HandleString(int32_t token);
    void HandleNumber(int32_t token);
    void HandleArray(int32_t token);
    void HandleInlineDictionary(int32_t token);
    void HandleUnknown(int32_t token);
    void HandleIgnored(int32_t token);
    void HandleBX(int32_t token);
    void HandleEX(int32_t token);
    void HandleET(int32_t token);
    // Graphics state.
    void Handleq(int32_t token);
    void HandleQ(int32_t token);
    void Handlecm(int32_t token);
    void Handlew(int32_t token);
    void HandleJ(int32_t token);
    void Handlej(int32_t token);
    void HandleM(int32_t token);
    void Handled(int32_t token);
    void Handlei(int32_t token);
    void Handleri(int32_t token);
    void Handlegs(int32_t token);
    // Colour.
    void HandleGray(int32_t token);
    void HandleRGB(int32_t token);
    void HandleCMYK(int32_t token);
    void HandleColorSpace(int32_t token);
    void HandleColor(int32_t token);
    void HandleColorN(int32_t token);
    // Text state.
    void HandleTextState(int32_t token);
    void HandleTf(int32_t token);
    // Paths, painting and clipping.
    void Handlem(int32_t token);
    void Handlel(int32_t token);
    void HandleCurve(int32_t token);
    void Handleh(int32_t token);
    void Handlere(int32_t token);
    void HandleClip(int32_t token);
    void HandlePaint(int32_t token);
    // Text objects, marked content, XObjects, shadings, inline images, PostScript and glyph
    // metrics.
    void HandleBT(int32_t token);
    void HandleBMC(int32_t token);
    void HandleBDC(int32_t token);
    void HandleMP(int32_t token);
    void HandleDP(int32_t token);
    void HandleEMC(int32_t token);
    void HandleDo(int32_t token);
    void Handlesh(int32_t token);
    void HandlePS(int32_t token);
    void HandleBI(int32_t token);
    void Handled0(int32_t token);
    void Handled1(int32_t token);
    // The property list of BDC and DP: the pending inline dictionary, else the properties
    // resource named on top of the name stack (a missing one adds issue 7 and leaves the tag
    // alone); the tag is popped too. resource is set for a resource, inline for a dictionary.
    void PopPropertyOperands(GBuffer& tag, GSharedObject<GOResource>& resource, GADict& inlineList);
    // Inline image steps. ReadInlineImageData answers false when no "EI" gave data the image
    // accepted: the image keeps the bytes before the first one, the bytes after it go back to
    // the lexer.
    void ReadInlineImageDictionary(const GADict& dictionary);
    bool InlineImageIsAsciiEncoded(const GADict& dictionary);
    bool ReadInlineImageData(GOInlineImage& image);
    void PushOperandKind(int32_t kind);

    // Colour helpers.
    void SetColor(bool stroke, GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value);
    void ClearPatternResource(bool stroke);
    void SetColorNumbers(bool stroke);
    int32_t CountTopNumbers() const;
    int32_t ComponentLimit(bool stroke) const;
    void SetPatternColor(bool stroke);
    uint32_t& ExplicitMask() { return mPatternStates.back().mExplicitMask; }

    // Path helpers.
    void EnsureSubPath();
    void BeginSubPath();
    void CloseSubPath();
    void FlushSubPath();
    // Paint flags are set in the state only when they change, so that the line part stays
    // shared with the paths before.
    void SetPaintFlags(bool stroke, int32_t fillMode);
    void FinishPath();
    void PushInitialState();

    // Inline objects.
    GAObject ReadInlineValue(int32_t token, int32_t depth, bool inDictionary);

    uint8_t mInTextObject;
    GOPath* mPath;
    // The current sub-path's segments, gathered here and copied to their length into a
    // GOSubPath when the sub-path is added to the path.
    GOPathSegments mSubPath;
    bool mHasSubPath;
    double mCurrentX;
    double mCurrentY;
    GADict mInlineDictionary;
    int32_t mCompatibilityDepth;
    GOContent* mContent;
    int32_t mAppendedCount;
    uint8_t mProcessOnce;
    GOResourceManager* mResources;
    // The open marked-content properties, innermost last, and how many of them the newest
    // state was made for.
    std::vector<GSharedObject<GOMarkedContentProperty>> mOpenProperties;
    int32_t mCapturedCount;
    std::vector<GSharedObject<GOMarkedContentState>> mMarkedContentStates;
    std::vector<GOGraphicsState> mStates;
    std::vector<PatternState> mPatternStates;
    GOContentLexer* mLexer;
    // The text-operator stage, made with the lexer for one Parse.
    std::unique_ptr<GOSimpleTextParser> mTextStage;
    // The bytes gathered while the end of an inline image's data is searched.
    GBuffer mInlineData;
    // What is left of kInlineRescanBudget.
    int32_t mInlineRescanBudget;
    std::vector<double> mNumbers;
    int32_t mNumberCount;
    std::vector<GBuffer> mNames;
    int32_t mNameCount;
    std::vector<int32_t> mKinds;
    int32_t mKindCount;
    int32_t mPendingClip;
    uint32_t mInheritedMask;
    uint32_t mPassThroughMask;
    // The state the content starts from, restored by an unmatched Q.
    GOGraphicsState mInitialState;
};
