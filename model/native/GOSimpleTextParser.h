#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

#include <cstdint>
#include <memory>

class GOContentLexer;
class GOContentParser;
class GOText;
class GOTextBase;
class GOTextClippingGroup;

// The text-operator stage of the content parser. From BT to ET the parser offers it every token
// but the array opener; the stage consumes the text operators and their operands and builds the
// texts of the content, merging consecutive text-showing operators with nothing between them
// into one text with one glyph run. Every token it does not consume first hands the pending
// text over, and the parser then handles the token itself. A text shown while no font is set
// cannot be measured or drawn: it is skipped with issue 12 on the content, and the read goes on.
//
// The text matrix after a shown text is taken lazily from the text's glyphs, only when a later
// text of the block needs its start; in a process-once content, where an appended object is
// processed and deleted at once, it is taken at every hand-over.
class GOSimpleTextParser {
public:
    GOSimpleTextParser(GOContentParser& parser, GOContentLexer& lexer);
    GOSimpleTextParser(const GOSimpleTextParser&) = delete;
    GOSimpleTextParser& operator=(const GOSimpleTextParser&) = delete;
    // A pending text and clipping group that were never handed over are deleted.
    virtual ~GOSimpleTextParser();

    // True when the stage consumed the token; false when the parser must handle it.
    bool HandleToken(int32_t token);

    // The text matrix and the text line matrix as the stage keeps them.
    const GMatrix& GetTextMatrix() const { return mTm; }
    const GMatrix& GetTextLineMatrix() const { return mTlm; }

private:
    void BeginTextObject();
    void EndTextObject();
    void MoveLine(double tx, double ty);
    void NextLine();
    void MatrixIsSet();
    void SetTextMatrixOperator();
    void MoveOperator(bool setLeading);
    void QuoteOperator();
    void DoubleQuoteOperator();
    // Without a font a text cannot be measured or drawn: the caller takes the text's operands
    // off the stacks, and the text is skipped with an issue on the content.
    bool HasFont() const;
    void SkipTextWithoutFont();
    // The elements of the TJ array on top of the stacks into the scratch tables, last first.
    void PopArrayElements();
    void ShowString();
    void ShowArray();
    GOText& PendingText();
    void MakeCurrent();
    void StoreEntry(const GBuffer& codes);
    // What one thousandth of a TJ number moves the text by, in text space: the font size, times
    // the horizontal scaling in horizontal writing.
    double DisplacementUnit() const;
    // A TJ number, kept in the unit of the text state it is shown in.
    void AddPendingDisplacement(double amount);
    void RecordTextUsage();
    void Flush();
    // The operand on top of its stack, popped; the caller has checked that there is one.
    double PopNumber();
    GBuffer PopName();
    static GMatrix EndMatrixOf(const GOTextBase& text);

    GOContentParser& mParser;
    GOContentLexer& mLexer;
    std::unique_ptr<GOText> mPendingText;
    // Borrowed: a text of the content, or a clip text of the pending group, of this block.
    const GOTextBase* mEndMatrixSource = nullptr;
    GSharedObject<GOTextClippingGroup> mClipGroup;
    GMatrix mTm;
    double mPendingDisplacement = 0.0;
    // The displacement unit of the state the pending displacement was shown in.
    double mPendingUnit = 0.0;
    bool mMatrixCurrent = true;
    GMatrix mTlm;
    int32_t mTextObjectNumber = 0;
    // Scratch of ShowArray: the elements of a TJ array as they came off the stacks.
    GTable<int32_t> mArrayKinds;
    GTable<double> mArrayNumbers;
    GTable<GBuffer> mArrayStrings;
};
