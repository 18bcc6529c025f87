#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/textedit/GtxLayoutType.h"

#include <cstdint>
#include <memory>

class GOPage;
class GOText;
class GOTextBase;
class GOVTable;
class GQuad;
class GString;
class GtxEditTextGlyphBase;
class GtxEditTextLayout;
class GtxEditTextReflowCommand;
class GtxGlyphNavigator;
class GtxReflowRecord;
class GtxSelection;
struct GtxSelectionRange;
class GtxTextInfoReport;

// A run of glyphs measured for line breaking: from first over its last visible glyph to last
// (the spaces after the word), as vectors and as components along the baseline.
struct GtxWordSpan {
    int32_t mFirst = 0;
    int32_t mLastVisible = 0;
    int32_t mLast = 0;
    GPointBase<double> mWidthVector;
    GPointBase<double> mAdvanceVector;
    double mWidth = 0;
    double mAdvance = 0;
};

// Text of a page held as editable glyphs: one glyph per gathered text item between a start
// glyph and an end glyph. The glyph sequence changes at once; the page changes only through the
// visitors its edits queue.
class GtxEditText : public GNonCopyable {
public:
    using GlyphTable = GTable<GtxEditTextGlyphBase*>;
    using TextMap = GDict<GOTextBase*, GtxEditTextGlyphBase*>;

    // One glyph per item of the report: spaces and word-break characters get glyphs of their
    // own kinds. With an order, an item's glyph goes to the index of its text part in it, which
    // must hold the text part of every item, and the layout keeps that order. The layout of the
    // type, turned by the angle in degrees, is made and set up over the glyphs; a type with no
    // layout class leaves the text without a layout.
    GtxEditText(const GtxTextInfoReport& source, double angle, const GMatrix& pageMatrix,
                const GtxLayoutType& layoutType = GtxLayoutType(),
                const GTable<GOTextBase*>* order = nullptr);
    virtual ~GtxEditText();

    int32_t GetGlyphCount() const { return mGlyphs.GetCount(); }
    GtxEditTextGlyphBase* GetGlyph(int32_t index) const { return mGlyphs[index]; }
    // The table itself, for the layouts and edits that insert and remove glyphs.
    GlyphTable& GetGlyphs() { return mGlyphs; }
    GtxGlyphNavigator& GetNavigator() const { return *mNavigator; }
    GtxSelection& GetSelection() const { return *mSelection; }
    const GMatrix& GetMatrix() const { return mPageMatrix; }
    uint32_t GetReportMode() const { return mReportMode; }
    const TextMap& GetTextMap() const { return mTextMap; }
    // Null when the layout type has no layout class.
    GtxEditTextLayout* GetLayout() const { return mLayout.get(); }
    // The layout's angle, else the angle the text was made with.
    double GetAngle() const;

    // A new layout of the type with the old one's angle and frame; the glyphs that are neither
    // characters, word breaks nor spaces go first. Nothing happens for the current type.
    void SetLayoutType(const GtxLayoutType& type);
    // One quad per line of the range, all as high as the whole text; none for an invisible
    // range.
    void GetLineQuads(const GtxSelectionRange& range, GTable<GQuad>& out) const;
    // The layout's average character spacing, and its word spacing beyond that, as lengths
    // signed by their direction against the baseline; 0 without a layout.
    double GetCharacterSpacingLength() const;
    double GetWordSpacingExcess() const;
    // Turns a text made from the defaults to the layout's direction (a quarter turn more for
    // vertical writing or a report of mode 2).
    void OrientNewText(GOTextBase& text) const;

    // Inserts the character before the glyph at index in the style of the text around it (the
    // text at the insertion point when the text before it is of another kind), or as the text
    // defaults' hook makes it when no text gives a style, and queues the placing of its text
    // object on the page. False, with nothing changed, when no text object could be made: the
    // style's font cannot encode the character, there is neither a style nor a hook, or the
    // style is a clipping text.
    bool InsertCharacter(const GString& character, int32_t index, GOPage& page, GOVTable& table);
    // The glyph for the owned new text object, measured where its source is, goes in at index;
    // its placing on the page is queued. False, with nothing changed, when the text measures
    // to nothing.
    bool AddGlyphForNewText(std::unique_ptr<GOText> text, GOTextBase* source, int32_t index,
                            GOPage& page, GOVTable& table, bool isSpace, bool isWordBreak);

    // Lays the glyphs out again and queues the moves of their text objects: a selection of the
    // texts, then the move-text visitor with the record of the moves. Nothing is queued without
    // a layout.
    void Reflow(GOVTable& table);
    // Queues the glyphs' catching up with the page: a selection of the texts, then the
    // update-glyphs visitor.
    void AddUpdateGlyphs(GOVTable& table);
    // Deletes the glyphs from first to last (line breaks stay) and queues the removal of their
    // text objects from the page; the caret goes to the next content glyph.
    void DeleteGlyphs(int32_t first, int32_t last, GOVTable& table);
    // Takes the glyphs from first to last out of the table without queueing anything: for
    // glyphs of new texts that will never reach the page, before their texts go.
    void DropGlyphs(int32_t first, int32_t last);
    // Queues the joining of the glyphs' texts back into few texts per line (the texts that
    // remain go to out texts when the table has run) and empties the editable text, which gets a
    // fresh layout of the same type and angle.
    void JoinGlyphs(GTable<GOTextBase*>& outTexts, GOVTable& table, bool logChanges);

    // -1 when the glyph is not in the table.
    int32_t IndexOfGlyph(const GtxEditTextGlyphBase* glyph) const;
    void GetCaretPoint(int32_t index, GPointBase<double>& point) const;
    // The size whose glyphs advance furthest together; cached until an edit resets it.
    double GetFontSize();
    void ResetFontSize() { mFontSize = kNotComputed; }
    // The content-or-end glyph from first to last whose start is nearest to the point.
    int32_t FindNearestGlyph(int32_t first, int32_t last, const GPointBase<double>& point) const;
    // Fills every gap wider than a third of the smaller cap height around it with an
    // empty-space glyph, unless the glyph before it is a space.
    void InsertGapGlyphs();
    void RebuildTextMap();

    // Moves the glyph from one point to another and, for a character, word break or space,
    // records the move for its text object. False, with nothing moved, when the points are
    // equal under the comparison tolerance.
    bool MoveGlyphTo(GtxEditTextGlyphBase* glyph, GtxReflowRecord& record,
                     const GPointBase<double>& from, const GPointBase<double>& to);
    // The record takes the command.
    static void AddCommand(GtxReflowRecord& record, GtxEditTextGlyphBase* glyph,
                           GtxEditTextReflowCommand* command);
    // The width of first..lastVisible with the spacing inside it, and the advance on to the end
    // of last; rotation maps the page into the baseline's frame.
    GtxWordSpan& MakeWordSpan(GtxWordSpan& span, int32_t first, int32_t lastVisible, int32_t last,
                              const GMatrix& rotation) const;

    // Components along the baseline (x a + y c of the rotation).
    static bool ProjectsBelowMinusOne(double x, double y, const GMatrix& rotation);
    static bool ProjectsBelowZero(double x, double y, const GMatrix& rotation);
    // w.x / v.x and w.y / v.y, each 0 where the divisor is exactly 0.
    static void ComponentRatios(const GPointBase<double>& v, const GPointBase<double>& w,
                                double& rx, double& ry);
    // The same against the glyph's width vector.
    static void WidthRatios(GtxEditTextGlyphBase& glyph, const GPointBase<double>& w, double& rx,
                            double& ry);

    // The string is exactly one ASCII character of the word-break set.
    static bool IsWordBreakCharacter(const GString& text);

private:
    static constexpr double kNotComputed = 1e37;

    void ClassifyGlyph(int32_t index);
    void SetUpLayout(GtxEditTextLayout* layout, bool relayout, bool keepOrder, const GQuad* frame);

    GlyphTable mGlyphs;
    TextMap mTextMap;
    std::unique_ptr<GtxGlyphNavigator> mNavigator;
    std::unique_ptr<GtxSelection> mSelection;
    std::unique_ptr<GtxEditTextLayout> mLayout;
    double mAngle;
    GMatrix mPageMatrix;
    uint32_t mReportMode;
    double mFontSize;
};
