#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharStringConvertor.h"

#include <cstdint>
#include <vector>

class GFReport;

// Appends the Type 2 charstring form of one number: integers in their shortest form from
// -32768 to 32767, other values from -32768 up to (not including) 32768 as 16.16 fixed point.
// False, with nothing appended, for anything else.
bool EncodeType2Number(double value, GBuffer& out);

// Turns the Type 1 charstrings of a font set into flat Type 2 charstrings: merged lazy moves,
// sorted stem hints, hint masks where Type 1 hint replacement or new stems change the hints in
// force, the flex operator for Type 1 flex and counter masks for Type 1 counter control.
class GFCFFCharStringToType2 : public GFCFFCharStringConvertor {
public:
    // One stem hint, shared by its stem list, the hints in force, hint segments and counter
    // masks. The width is never negative.
    class StemInfo : public GRefCount {
    public:
        StemInfo(double position, double width) : position(position), width(width), index(-1) {}
        ~StemInfo() override;

        double position;
        double width;
        int32_t index;
    };
    using Stem = GSharedObject<StemInfo>;
    using StemSet = std::vector<Stem>;

    // The font set is changed in place by ConvertFont.
    explicit GFCFFCharStringToType2(GFCFFFontSet* fontSet);
    ~GFCFFCharStringToType2() override;

    // Converts every charstring, then removes the subroutine entries of the Top DICT and its
    // Private DICT and empties the global subroutines; with check, the result is checked as
    // Type 2 charstrings. Problems go to report.
    bool ConvertFont(GFReport* report, bool check);
    // 0 failure (CharStrings left as they were), 1 nothing to convert, 2 converted.
    int32_t ConvertCharStrings();
    bool ConvertGlyph(int32_t fontDict, const GFCFFIndex* charStrings, int32_t glyph, GBuffer& out);

    void EmitOperator(uint16_t code) override;

private:
    struct Segment {
        GBuffer bytes;
        StemSet stems;
    };

    void ResetGlyph();
    // Reports a number without a Type 2 form as an error.
    bool WriteNumber(double value, GBuffer& out);
    void FlushMove();
    void AddStems(bool horizontal, int32_t pairs);
    Stem FindOrAddStem(double position, double width, bool horizontal);
    bool IsActive(const StemInfo* stem) const;
    void CloseSegment();
    void HandleOtherSubr();
    void CollectCounterArguments();
    void BuildCounterMasks();
    bool ReadCounterGroups(bool horizontal, int32_t& at, std::vector<StemSet>& groups);
    bool ReadCounterGroup(bool horizontal, int32_t& at, StemSet& set);
    bool FinishGlyph(int32_t fontDict, const GFCFFIndex* charStrings, int32_t glyph, GBuffer& out);
    bool WriteStems(int32_t& counter, uint16_t op, std::vector<Stem>& list, GBuffer& out);
    void WriteMask(const StemSet& set, int32_t stemCount, GBuffer& out) const;
    double GetPrivateNumber(int32_t fontDict, uint16_t op, double fallback);
    void StripSubroutineEntries();

    double mDefaultWidth;
    int32_t mDefaultWidthKey;
    double mNominalWidth;
    int32_t mNominalWidthKey;
    std::vector<Stem> mHStems;
    std::vector<Stem> mVStems;
    GBuffer mSegmentBytes;
    StemSet mActive;
    std::vector<Segment> mSegments;
    std::vector<StemSet> mCounterMasks;
    double mMoveX;
    double mMoveY;
    bool mMovePending;
    std::vector<Point> mFlexPoints;
    std::vector<double> mCounterArguments;
    GFCFFFontSet* mTarget;
};
