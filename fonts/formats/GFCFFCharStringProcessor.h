#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharStringState.h"
#include "fonts/formats/GFReportCFF.h"

#include <cstdint>
#include <memory>

class GFCFFCharsetMap;
class GFCFFDict;
class GFCFFFontSet;
class GFCFFIndex;

// Interprets the Type 1 and Type 2 charstrings of a font held in the CFF object model: numbers,
// operand counts, arithmetic, storage, stem hints and masks, subroutine calls, accent components
// and the Type 1 othersubr protocol. It draws nothing; subclasses learn what it meets through
// OnOperator, OnWidth and OnOperand. Every error stops the glyph being interpreted.
class GFCFFCharStringProcessor : public GFReportCFF {
public:
    // A glyph nests at most this many subroutine calls, the limit of both charstring formats.
    static constexpr int32_t kMaxSubrNesting = 10;
    // Numbers and operators a glyph may execute, components included: far above any real glyph,
    // low enough that fan-out through subroutines ends quickly.
    static constexpr int64_t kMaxTokensPerGlyph = 1000000;

    explicit GFCFFCharStringProcessor(const GFCFFFontSet* fontSet);
    ~GFCFFCharStringProcessor() override;

    using GFReportCFF::ReportError;
    void ReportError(const GLocalizedMessage& message) override;

    virtual bool ProcessCharString(const GFCFFIndex* index, int32_t element, int32_t fontDict);
    virtual void OnOperator(uint16_t code);
    virtual void OnWidth(double width);
    virtual void OnOperand(double value);

    bool ProcessGlyph(int32_t glyph);
    bool ProcessGlyph(int32_t glyph, GFReport* report);
    bool ProcessAllGlyphs(GFReport* report);

    const GFCFFIndex* GetCharStrings();
    bool GetFontDictIndex(int32_t glyph, int32_t& fontDict);
    int32_t GetCharstringType(int32_t fontDict);
    const GFCFFIndex* GetLocalSubrs(int32_t fontDict);
    int32_t GetNestingDepth() const { return mNestingDepth; }
    void SetWeightVector(const GTable<double>& weights);

    static void EncodeFDSelectFormat0(const GTable<uint8_t>& fontDicts, GBuffer& out);

protected:
    const GFCFFFontSet* mFont;
    GTable<double> mWeights;
    GFCFFCharStringState mState;
    // During the hintmask and cntrmask events: a view of the mask bytes.
    GBuffer mHintMask;
    int32_t mNestingDepth;
    bool mStop;
    bool mWidthSeen;

private:
    const GFCFFDict* FindTopDict();
    // The Top DICT's or a font DICT's entry value for the operator; null when the DICT has no
    // such entry. False after a reported problem with the FDArray.
    bool FindFontDict(const GFCFFDict* top, int32_t fontDict, const GFCFFDict*& found);
    void BuildFDSelect();
    void DecodeFDSelect(const GFCFFObject* data, int32_t glyphs, GFReportCFF& report);
    // Interprets the bytes of one element; false when they end in error.
    bool Run(const uint8_t* bytes, int32_t length, int32_t type, int32_t fontDict);
    // The operator at bytes[at] (at past its last byte on return); false on an error.
    bool RunOperator(const uint8_t* bytes, int32_t length, int32_t& at, int32_t fontDict,
                     bool& done);
    bool IsInteger(int32_t depthFromTop) const;
    bool NeedIntegers(int32_t count, int32_t integers);
    void Corrupt();
    void TakeWidth(bool odd);
    void AddStems();
    bool CallSubr(const GFCFFIndex* subrs, int32_t fontDict);
    void RunAccent();
    void ProcessAccentComponent(int32_t code);
    void Arithmetic(uint8_t op);
    void Roll(int32_t n, int32_t j);
    void CallOtherSubr(int32_t number, int32_t n);
    void MoveToOtherSubrStack();
    void PopFromOtherSubrStack();

    GTable<int32_t> mFontDicts;
    std::unique_ptr<GFReport> mFDSelectReport;
    std::unique_ptr<GFCFFCharsetMap> mCharsetMap;
    GFReport mCharsetReport;
    // Limits that keep hostile charstrings finite.
    int32_t mSubrDepth;
    int32_t mComponentDepth;
    int64_t mTokens;
};
