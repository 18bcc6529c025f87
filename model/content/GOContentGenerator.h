#pragma once

#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOVisitor.h"
#include "model/content/GOGeneratorExHandler.h"
#include "model/content/GOProcStrategyGenerator.h"
#include "model/elements/GOGraphicsState.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class GAObjectImp;
class GInStream;
class GOColorSpaceResource;
class GOColorSpec;
class GOContentObject;
class GOElement;
class GOExtGStateResource;
class GOForm;
class GOFormCopies;
class GOMarkedContentProperty;
class GOMarkedContentState;
class GOPathBase;
class GOResourceManager;
class GOSoftMaskDict;
class GOTextBase;

// Writes a content back as the bytes of a content stream. The owner of a changed content builds
// a generator over its resource manager, lets the content process it and then takes the bytes.
// The generator keeps a model of the graphics state the output has established at each "q"
// level and writes only the operators that change something, so that a content written back
// without edits stays close to the size of the stream it replaces. Every resource the output
// names gets its name from the resource manager; the generation that the constructor opens
// there is closed by the destructor, which prunes the names the new content no longer uses.
//
// Texts read from one text object ("BT" ... "ET") wait in a pending list, with the marks that
// stood between them, until something of another kind or a text of another text object comes;
// they are then written into one text object again. Every text carries its own "Tm" and is
// shown with "TJ" only.
class GOContentGenerator : public GOVisitor {
public:
    // The failure of a generation that cannot go on: no content entered, a text without font.
    static constexpr int32_t kCouldNotGenerate = 1121015;
    // At most this many levels are saved above the bottom one.
    static constexpr int32_t kMaxSavedLevels = 20;
    // Beyond this many bytes the output moves to a chunk of its own.
    static constexpr int32_t kChunkLimit = 10000000;
    // Forms painting forms that write themselves back deeper than this are taken as a loop.
    static constexpr int32_t kMaxWriteBackDepth = 100;
    // What a transparency-group form depends on in the state it is painted with, whatever its
    // content uses: blend mode, soft mask, fill alpha, alpha is shape, black-point
    // compensation, black generation and undercolour removal.
    static constexpr uint32_t kGroupPaintingParameters = 0x63700;

    // Borrows the manager, which must outlive the generator.
    explicit GOContentGenerator(GOResourceManager* resources);
    GOContentGenerator(const GOContentGenerator&) = delete;
    GOContentGenerator& operator=(const GOContentGenerator&) = delete;
    // Ends the resource manager's generation first, unless the content was entered and never
    // left: a failed generation prunes nothing.
    ~GOContentGenerator() override;

    // Everything generated as one stream (an empty one when nothing was); the chunks are given
    // away.
    std::unique_ptr<GInStream> TakeStream();
    // One stream per chunk, in output order, put at the front of the list.
    void TakeStreams(std::vector<std::unique_ptr<GInStream>>& streams);
    // The number of chunks waiting to be taken.
    int32_t GetChunkCount() const { return static_cast<int32_t>(mChunks.size()); }
    // The forms written back here share the copies of the generation this one belongs to (a
    // form's content written back while its painter is generated), which must outlive it.
    void ShareFormCopies(GOFormCopies& copies) { mFormCopies = &copies; }

    // Process-wide: whether a form content begins with the complete state of its first element.
    static void SetWriteLeadingState(bool on);
    static bool GetWriteLeadingState();

    // Visitor operations that write; every other one does nothing.
    void EnterTilingPatternContent(GOTilingPatternContent* content) override;
    void EnterType3GlyphContent(GOType3GlyphContent* content) override;
    void VisitShading(GOShading* shading) override;
    void VisitMark(GOMark* mark) override;
    void VisitInlinePS(GOInlinePS* inlinePs) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* content) override;
    void EnterFormContent(GOFormContent* content) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void EnterTextClippingGroup(GOTextClippingGroup* group) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* content) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* content) override;
    void LeavePageContent(GOPageContent* content) override;
    void LeaveFormContent(GOFormContent* content) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* group) override;
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // Operations that write nothing.
    void VisitUnknownObject(GOUnknownObject*) override {}
    void VisitOCGroup(GOOCGroup*) override {}
    void VisitAnnotation(GOAnnotation*) override {}
    void VisitImageResource(GOImageResource*) override {}
    void VisitFormResource(GOFormResource*) override {}
    void VisitXObjectResource(GOXObjectResource*) override {}
    void VisitShadingResource(GOShadingResource*) override {}
    void VisitPropertiesResource(GOPropertiesResource*) override {}
    void EnterType3FontResource(GOType3FontResource*) override {}
    void VisitType1FontResource(GOType1FontResource*) override {}
    void VisitType0FontResource(GOType0FontResource*) override {}
    void VisitTrueTypeFontResource(GOTrueTypeFontResource*) override {}
    void VisitMMFontResource(GOMMFontResource*) override {}
    void VisitFontResource(GOFontResource*) override {}
    void VisitExtGStateResource(GOExtGStateResource*) override {}
    void VisitColorSpaceResource(GOColorSpaceResource*) override {}
    void VisitResource(GOResource*) override {}
    void VisitSubPath(GOSubPath*) override {}
    void VisitPage(GOPage*) override {}
    void VisitDocument(GODocument*) override {}
    void VisitObject(GOObject*) override {}
    void EnterClippingGroup(GOClippingGroup*) override {}
    void LeaveType3FontResource(GOType3FontResource*) override {}
    void LeavePage(GOPage*) override {}
    void LeaveDocument(GODocument*) override {}
    void LeaveForm(GOForm*) override {}
    void LeaveClippingGroup(GOClippingGroup*) override {}

    // The common steps before an element's own operators: levels, clip, sections, parameter
    // dictionary, matrix and rendering intent.
    virtual void PrepareElement(GOElement& element, const GOGraphicsState& state);
    // The construction operators of every sub-path.
    virtual void WritePathSegments(const GOPathBase& path);
    // Text state, font, "Tm" and the "TJ" array of one text.
    virtual void WriteTextRun(GOTextBase& text);
    // Closes and opens compatibility sections and marked-content sequences for the object.
    virtual void SyncElementSections(const GOContentObject& object);

    // Writes every pending text and mark.
    void FlushPendingTexts();

    // State output.
    // Writes "q" when a new level is useful and allowed; answers whether it did.
    bool SaveLevel();
    // Closes the top level: "Q", or the removal of a "q" that nothing followed.
    void RestoreLevel();
    // Closes the levels whose state the element cannot be written on.
    void UnwindForElement(const GOGraphicsState& state);
    void UnwindToFontlessLevel();
    // Makes the current matrix the element's.
    void WriteMatrix(const GMatrix& matrix);
    void WriteFillColor(const GOGraphicsState& state, bool forced);
    void WriteStrokeColor(const GOGraphicsState& state, bool forced);
    void WriteLineState(const GOGraphicsState& state, bool forced);
    void WriteFlatness(const GOGraphicsState& state);
    void WriteTextState(const GOGraphicsState& state, bool forced);
    void WriteTextRenderingMode(const GOGraphicsState& state);
    void WriteRenderingIntent(const GOGraphicsState& state);
    // Modes of the parameter comparisons.
    enum Mode : int32_t { kCompare = 0, kForced = 1, kSkipped = 2 };
    // The parameter dictionary; the filter, when given, rejects parameter bits.
    using ParameterFilter = bool (*)(uint32_t bit, const void* context);
    void WriteExtGState(const GOGraphicsState& state, Mode ordinary, Mode transparency,
                        ParameterFilter filter = nullptr, const void* filterContext = nullptr);
    // Font and size ("Tf").
    void WriteFont(const GOGraphicsState& state, Mode mode);
    // Capture of inherited parameters: the element's value becomes the current one.
    void TakeOverInherited(const GOGraphicsState& state, uint32_t bits);

    // Masks of the parameters the content used from its start (U) and that its forms need (N1,
    // N2), and those a form content may leave to its painter (C).
    uint32_t GetUsedInherited() const { return mUsedInherited; }
    uint32_t GetNestedInherited() const { return mNestedFirst; }
    uint32_t GetSecondNestedInherited() const { return mNestedSecond; }
    uint32_t GetCaptureMask() const { return mCaptureMask; }
    // The open levels, the bottom one included.
    int32_t GetLevelCount() const { return static_cast<int32_t>(mStates.size()); }
    const GOGraphicsState& GetCurrentState() const { return mStates.back(); }

private:
    struct Level {
        GMatrix mCTM;
        uint32_t mSetMask = 0;
        uint32_t mTakenOver = 0;
    };

    void Out(const char* text);
    void OutNumber(double value);
    // A number of a matrix, with the digits its magnitude needs (FormatPDFNumberPrecise).
    void OutMatrixNumber(double value);
    void OutName(const GBuffer& name);
    // "/" and the resource's name from the manager.
    void OutResourceName(GOResource* resource);
    void OutString(const GBuffer& bytes);
    void OutSectionOperator(const char* text);
    void OutInline(const GAObject& object, GBuffer& out);

    void FlushIfLarge();
    void MoveOutputToChunks();
    void ClipForElement(const GOGraphicsState& state);
    void SyncMarkedContent(const GSharedObject<GOMarkedContentState>& target);
    void WriteMarkedContentBegin(const GOMarkedContentProperty& level);
    void WriteMark(GOMark& mark);
    void PutInlineImageColorSpace(GOInlineImage& image, GOColorSpaceResource* space);
    void AdjustInlineImageLength(GOInlineImage& image);
    void WriteColor(const GOGraphicsState& state, bool fill, bool forced);
    void WriteColorSpaceAndColor(const GOColorSpec& color, bool fill);
    void WriteColorValueOnly(const GOColorSpec& color, bool fill);
    void WriteColorComponents(const GOColorSpec& color);
    void WriteSoftMask(const GOGraphicsState& state);
    // What the group of the soft mask relies on from the state it inherits.
    void WriteSoftMaskGroupDependencies(GOSoftMaskDict& mask);
    // The painting of a form: its content written back first when it needs it, the parameters
    // it depends on, "Do".
    void WriteForm(GOForm& form);
    // Writes the form's content back under the state the output has in force where it is
    // painted; the state read for the form takes the parameters its content captured.
    void WriteFormBack(GOForm& form, GOGraphicsState& formState);
    // Default colour spaces: on entering, the content's colours are brought to what the output
    // names (device spaces, or defaults dropped); on leaving, or after a failure, the model
    // names the defaults again.
    void SwapOutDefaultSpaces(GOContent& content);
    void SwapInDefaultSpaces(GOContent& content);
    void RestoreDefaultSpacesAfterFailure();
    GOExtGStateResource& PendingDict();
    void WritePendingDict();
    // Whether the shading patterns the element paints with set the parameter themselves.
    bool ExemptByPatterns(const GOGraphicsState& state, uint32_t bit, int32_t consults) const;
    void MarkSet(uint32_t bit) { mLevels.back().mSetMask |= bit; }
    void MarkUsed(uint32_t bit) {
        if ((mLevels.back().mSetMask & bit) == 0)
            mUsedInherited |= bit;
    }
    bool IsSet(uint32_t bit) const { return (mLevels.back().mSetMask & bit) != 0; }
    GOGraphicsState& Top() { return mStates.back(); }
    void RequireContent() const;

    // Text output.
    void WriteTextBlock();
    void WriteTextInBlock(GOText& text, const GOGraphicsState& state);
    void WriteTextColors(const GOGraphicsState& state);
    // The run under the given text matrix, which a text written inside a text object under
    // another matrix than its own carries instead of a "cm".
    void WriteTextRunAt(GOTextBase& text, const GMatrix& textMatrix);
    void WriteGlyphString(double adjustment);
    bool EndsTextBlock(const GOGraphicsState& state) const;
    // The text matrix that places the text where it belongs under the current matrix.
    GMatrix TextMatrixUnderCurrent(const GOTextBase& text, const GMatrix& elementMatrix) const;
    // The marked content of a text object or text clipping group: "EMC" and the beginnings that
    // bring the output from the current sequences to the block's, which become both the current
    // and the block marked content.
    void EnterBlockMarkedContent(const GSharedObject<GOMarkedContentState>& block);
    void LeaveToBlockMarkedContent();

    // The copies the forms written back go into: shared, or this generation's own.
    GOFormCopies& FormCopies();

    std::vector<std::unique_ptr<GBuffer>> mChunks;
    GBuffer mOutput;
    GOFormCopies* mFormCopies = nullptr;
    std::unique_ptr<GOFormCopies> mOwnFormCopies;
    GOResourceManager* mResources;
    // A resource named so far draws on these resources unnamed: every entry is kept.
    bool mKeepsAllResources = false;
    // The forms and tiling patterns already read for the names they take from these resources.
    std::unordered_set<const GAObjectImp*> mReadForBorrowing;
    GBuffer mNumber;
    std::vector<GOGraphicsState> mStates;
    bool mElementLevelSaved = false;
    std::vector<Level> mLevels;
    GSharedObject<GOMarkedContentState> mMarkedContent;
    int32_t mCompatibilityDepth = 0;
    bool mColorsAllowed = true;
    GSharedObject<GOResource> mPendingDict;
    GOGeneratorExHandler mHandler;
    GOProcStrategyGenerator mStrategy;
    int32_t mEndOfLastSave = -1;
    uint32_t mUsedInherited = 0;
    uint32_t mNestedFirst = 0;
    uint32_t mNestedSecond = 0;
    uint32_t mCaptureMask = 0;
    GOGraphicsState mCapturedState;
    GOContent* mContent = nullptr;
    // The default spaces the entry removed from the content's resources (CMYK, RGB, Gray), and
    // whether the content's colours were turned into device colours.
    GSharedObject<GOColorSpaceResource> mRemovedDefaults[3];
    bool mDevicesReplaced = false;
    bool mEntered = false;
    bool mLeft = false;

    // Text output: the pending texts and the marks between them (content order, borrowed from
    // the content being walked), their text-object number, the text object open in the output.
    GBuffer mGlyphRun;
    GSharedObject<GOMarkedContentState> mBlockMarkedContent;
    int32_t mTextClippingDepth = 0;
    bool mSkipClipTexts = false;
    bool mInTextObject = false;
    int32_t mTextObjectNumber = 0;
    struct PendingObject {
        GOText* mText;
        GOMark* mMark;
    };
    std::vector<PendingObject> mPendingTexts;
    int32_t mSectionsInTextObject = 0;
};
