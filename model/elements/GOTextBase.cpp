/*
 * Holds a glyph run, made of code segments with displacements and a start matrix, beside a
 * reference-counted text state, and answers questions on geometry, hits, Unicode text and font
 * changes. Setters write to the run or to an unshared text state and then call RunEdited, which
 * drops the cached outline and, when the codes or font changed, the cached character count.
 * Geometry queries refill the outline on demand by walking the glyphs with a text iterator. Points
 * pass through the font, glyph and carrier matrices in that order; content and page space are
 * reached through GOContextStack.
 */
#include "model/elements/GOTextBase.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTextBaselineWalk.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOTextState.h"
#include "model/elements/GOType0FontResource.h"
#include "model/native/GOCompositeTextIteratorImp.h"
#include "model/native/GOGlyphRun.h"
#include "model/native/GOSimpleTextIteratorImp.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Kind that IntersectsQuad looks for on the carrier before it switches the test to the even-odd
// rule.
constexpr int32_t kTextBaseClipTextKind = 26;
constexpr int32_t kTextBaseObjectMode = 0;

// Pops the object context of the text when the computation leaves, also by an exception.
class TextBaseObjectContext {
public:
    // The push happens here and the pop in the destructor, so an instance must be a named local;
    // an unnamed temporary would pop before the glyph walk starts.
    explicit TextBaseObjectContext(GOObject* object)
        : mToken(GOContextStack::PushObject(object, kTextBaseObjectMode)) {}
    ~TextBaseObjectContext() { GOContextStack::Pop(mToken); }
    // A copy would pop the same token a second time.
    TextBaseObjectContext(const TextBaseObjectContext&) = delete;
    TextBaseObjectContext& operator=(const TextBaseObjectContext&) = delete;

private:
    GOContextStack::Token mToken;
};

// The default state's text part is shared, not copied. The first setter goes through
// WritableTextPart, which clones a shared part, so the defaults are not edited through a text.
GSharedObject<GOTextState> TextBaseDefaultTextPart() {
    if (const GOGraphicsState* state = GOGraphicsState::Default())
        if (state->GetTextState() != nullptr)
            return GSharedObject<GOTextState>(state->GetTextState());
    return GSharedObject<GOTextState>(new GOTextState);
}

// Row-vector convention: x takes mA, mC and mE, y takes mB, mD and mF. The matrix 2 0 0 3 10 20
// maps (1, 1) to (12, 23).
GPointBase<double> TextBaseMapPoint(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

// The box of the rectangle's corners through the matrix.
GRectBase<double> TextBaseMapBox(const GRectBase<double>& box, const GMatrix& m) {
    // All four corners are needed because a rotation can make any of them an extreme. Under 0 1 -1
    // 0 0 0 the unit box becomes -1 0 0 1, while its lower left corner stays at the origin.
    const GPointBase<double> corners[4] = {
        TextBaseMapPoint(m, box.mX0, box.mY0), TextBaseMapPoint(m, box.mX1, box.mY0),
        TextBaseMapPoint(m, box.mX1, box.mY1), TextBaseMapPoint(m, box.mX0, box.mY1)};
    // Seeded from a corner and not from zeros, so the origin does not enter the box unless a
    // corner lies there.
    GRectBase<double> out(corners[0].mX, corners[0].mY, corners[0].mX, corners[0].mY);
    for (const GPointBase<double>& p : corners) {
        // fmin and fmax return the other operand when one is NaN, so a later NaN corner does not
        // spoil the result.
        out.mX0 = std::fmin(out.mX0, p.mX);
        out.mY0 = std::fmin(out.mY0, p.mY);
        out.mX1 = std::fmax(out.mX1, p.mX);
        out.mY1 = std::fmax(out.mY1, p.mY);
    }
    return out;
}

// An exact comparison on all four edges. A box of no width at x = 5 is not a zero box and still
// counts in the outline.
bool TextBaseIsZeroBox(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a. For (0,0), (1,0), (0,1) it is 1.
double TextBaseCross(const GPointBase<double>& o, const GPointBase<double>& a,
                     const GPointBase<double>& b) {
    return (a.mX - o.mX) * (b.mY - o.mY) - (a.mY - o.mY) * (b.mX - o.mX);
}

// Each segment's ends must lie strictly on opposite sides of the other. The diagonals (0,0)-(2,2)
// and (0,2)-(2,0) give -4, 4, 4, -4 and cross. A zero product, from an end on the other line or
// from collinear segments, is no crossing.
bool TextBaseSegmentsCross(const GPointBase<double>& p1, const GPointBase<double>& p2,
                           const GPointBase<double>& q1, const GPointBase<double>& q2) {
    const double d1 = TextBaseCross(q1, q2, p1);
    const double d2 = TextBaseCross(q1, q2, p2);
    const double d3 = TextBaseCross(p1, p2, q1);
    const double d4 = TextBaseCross(p1, p2, q2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two four-corner outlines overlap: a corner of one inside the other, or crossing
// edges.
bool TextBaseQuadsMeet(const GQuad& a, const GQuad& b) {
    // The corner tests find a quad that lies wholly within the other, where no edges cross.
    for (const GPointBase<double>& p : a.mPoints)
        if (b.Contains(p))
            return true;
    for (const GPointBase<double>& p : b.mPoints)
        if (a.Contains(p))
            return true;
    // The edge tests find overlaps without an enclosed corner, such as a wide flat quad and a tall
    // narrow one forming a plus. The modulo closes the outline from corner 3 back to corner 0.
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            if (TextBaseSegmentsCross(a.mPoints[i], a.mPoints[(i + 1) % 4], b.mPoints[j],
                                      b.mPoints[(j + 1) % 4]))
                return true;
    return false;
}

} // namespace

// A count of -1 means not counted yet; GetCharCount fills it on the first call.
GOTextBase::GOTextBase()
    : mCharCount(-1), mRun(std::make_unique<GOGlyphRun>()), mTextPart(TextBaseDefaultTextPart()) {}

// The run is duplicated but the text part is shared, to be split by the first setter on either
// text. The caches can be carried over because both texts show the same glyphs at this point.
GOTextBase::GOTextBase(const GOTextBase& other)
    : mOutline(other.mOutline), mCharCount(other.mCharCount),
      mRun(std::make_unique<GOGlyphRun>(*other.mRun)), mTextPart(other.mTextPart) {}

// The strategy decides how the text part is cloned, so the character count is not taken over from
// the source but computed again when asked for.
GOTextBase::GOTextBase(const GOTextBase& other, GOCloneStrategy& strategy)
    : mCharCount(-1), mRun(std::make_unique<GOGlyphRun>(*other.mRun)),
      mTextPart(other.mTextPart->Clone(strategy)) {}

GOTextBase::GOTextBase(const GShortString& codes, GOFontResource* font)
    : mCharCount(-1), mRun(std::make_unique<GOGlyphRun>()), mTextPart(TextBaseDefaultTextPart()) {
    WritableTextPart().SetFont(font);
    GBuffer bytes;
    codes.ToBuffer(bytes);
    mRun->AppendEntry(bytes, GMatrix());
}

GOTextBase::GOTextBase(const GString& text, GOFontResource* font)
    : mCharCount(-1), mRun(std::make_unique<GOGlyphRun>()), mTextPart(TextBaseDefaultTextPart()) {
    WritableTextPart().SetFont(font);
    GBuffer bytes;
    // Without a font or an encoding the bytes stay empty, yet one empty segment is still appended.
    if (font != nullptr)
        if (GFEncoding* encoding = font->GetEncoding())
            text.EncodeInto(bytes, encoding);
    mRun->AppendEntry(bytes, GMatrix());
}

GOTextBase::~GOTextBase() = default;

const GOObjectKindSet& GOTextBase::GetKindSet() const {
    static const GOObjectKindSet kinds(kKind);
    return kinds;
}

// RunEdited calls this as its last step, after the caches are dropped; at this level there is
// nothing more to do.
void GOTextBase::Changed() {}

// Copy on write: text setters must get the part here, because other texts and graphics states may
// hold the same object. With a reference count of 2, a font change clones the part first and the
// other holder keeps its old font. A null part is created with its defaults.
GOTextState& GOTextBase::WritableTextPart() {
    if (mTextPart.IsNull()) {
        mTextPart = new GOTextState;
    } else if (mTextPart->GetRefCount() > 1) {
        GOCloneStrategyShallow strategy;
        GSharedObject<GOTextState> own = mTextPart->Clone(strategy);
        mTextPart = own;
    }
    return *mTextPart;
}

// Pass true when the codes or the font changed, since both affect the number of characters; false
// is enough for size, spacing, matrix and displacement edits. The flags are cleared before Changed
// runs, so whatever reacts to it does not read an old outline.
void GOTextBase::RunEdited(bool codes) {
    mOutline.mValid = 0;
    if (codes)
        mCharCount = -1;
    Changed();
}

// Glyph-run editing.

void GOTextBase::AppendText(const GBuffer& codes, double displacement) {
    // The displacement must go in before the append: it is added to the run's last position while
    // the new segment does not exist yet, and so separates the old text from the new codes.
    mRun->AddToLastPosition(displacement);
    // An empty run starts with the identity matrix; otherwise the run's own start matrix is passed
    // on, so the new codes continue the same text.
    mRun->AppendEntry(codes, mRun->GetEntryCount() == 0 ? GMatrix() : mRun->GetStartMatrix());
    RunEdited(true);
}

void GOTextBase::AppendSegment(const GBuffer& codes, const GMatrix& matrix) {
    mRun->AppendEntry(codes, matrix);
    RunEdited(true);
}

// Adds space before the code at the given byte offset. For a segment of 5 bytes, offset 2 splits
// it into 2 and 3 bytes with the amount between them, offset 0 adds to the position before the
// segment, and offset 5 or more adds to the position after it. With multi-byte codes the caller
// must pass an offset on a code boundary.
void GOTextBase::InsertDisplacement(int32_t segment, int32_t offset, double amount) {
    const GBuffer* codes = mRun->FindEntry(segment);
    const int32_t length = codes != nullptr ? codes->Length() : 0;
    if (offset > 0 && offset < length) {
        // Both halves are built before SetEntry replaces the entry that the codes pointer refers
        // to.
        const GBuffer head(codes->Data(), offset);
        const GBuffer tail(codes->Data() + offset, length - offset);
        mRun->SetEntry(segment, head);
        mRun->InsertEntry(segment + 1, tail, amount);
    } else if (offset <= 0) {
        mRun->SetPosition(segment, mRun->GetPosition(segment) + amount);
    } else {
        // This branch also takes a positive offset for a segment that FindEntry does not know,
        // because its length counts as 0.
        mRun->SetPosition(segment + 1, mRun->GetPosition(segment + 1) + amount);
    }
    RunEdited(true);
}

void GOTextBase::AdvanceEnd(double amount) {
    // Just the end of the run moves, so the character count stays valid and the outline alone is
    // dropped.
    mRun->AddToLastPosition(amount);
    RunEdited(false);
}

int32_t GOTextBase::GetSegmentCount() const {
    return mRun->GetEntryCount();
}

const GBuffer& GOTextBase::GetSegmentCodes(int32_t index) {
    return mRun->GetEntry(index);
}

void GOTextBase::CopySegmentCodes(int32_t index, GBuffer& out) const {
    const GBuffer* codes = mRun->FindEntry(index);
    // An index without an entry gives an empty buffer, so the caller cannot tell it from an empty
    // segment.
    out = codes != nullptr ? *codes : GBuffer();
}

void GOTextBase::SetSegmentCodes(int32_t index, const GBuffer& codes) {
    mRun->SetEntry(index, codes);
    RunEdited(true);
}

void GOTextBase::RemoveSegment(int32_t index) {
    mRun->RemoveEntry(index);
}

double GOTextBase::GetDisplacement(int32_t index) const {
    return mRun->GetPosition(index);
}

void GOTextBase::SetDisplacement(int32_t index, double value) {
    mRun->SetPosition(index, value);
    RunEdited(false);
}

// Joins the segments without separators and ignores the displacements between them: segments AB
// and C give ABC. Segment boundaries cannot be recovered from the result.
void GOTextBase::GetAllCodes(GBuffer& out) const {
    out = GBuffer();
    for (int32_t i = 0; i < mRun->GetEntryCount(); ++i)
        out += *mRun->FindEntry(i);
}

GMatrix GOTextBase::GetTextMatrix() const {
    return mRun->GetStartMatrix();
}

void GOTextBase::SetTextMatrix(const GMatrix& matrix) {
    mRun->SetStartMatrix(matrix);
    RunEdited(false);
}

// Text parameters.

GOFontResource* GOTextBase::GetFontResource() const {
    // Null stands both for a missing text part and for a part without a font; callers in this
    // class test for it before using the font.
    return mTextPart.IsNull() ? nullptr : mTextPart->GetFont();
}

void GOTextBase::SetFontResource(GOFontResource* font) {
    WritableTextPart().SetFont(font);
    // The codes stay as they are, but the count is dropped too, because the font decides which
    // iterator splits them into characters.
    RunEdited(true);
}

double GOTextBase::GetFontSize() const {
    return mTextPart.IsNull() ? 0 : mTextPart->GetFontSize();
}

void GOTextBase::SetFontSize(double size) {
    WritableTextPart().SetFontSize(size);
    RunEdited(false);
}

double GOTextBase::GetCharSpacing() const {
    return mTextPart.IsNull() ? 0 : mTextPart->GetCharSpacing();
}

double GOTextBase::GetWordSpacing() const {
    return mTextPart.IsNull() ? 0 : mTextPart->GetWordSpacing();
}

double GOTextBase::GetHorizontalScaling() const {
    // The scaling is a factor, so the neutral answer without a text part is 1, where the spacings
    // and the rise answer 0.
    return mTextPart.IsNull() ? 1 : mTextPart->GetHorizontalScaling();
}

double GOTextBase::GetTextRise() const {
    return mTextPart.IsNull() ? 0 : mTextPart->GetTextRise();
}

// Character spacing as a fraction of the font size: 0.6 at size 12 gives 0.05. A size of 0 answers
// 0 instead of dividing by it.
double GOTextBase::GetRelativeCharSpacing() const {
    const double size = GetFontSize();
    return size == 0 ? 0 : GetCharSpacing() / size;
}

void GOTextBase::SetRelativeCharSpacing(double value) {
    GOTextState& part = WritableTextPart();
    // The fraction is turned into an absolute spacing with the font size at the time of the call,
    // 0.05 at size 12 being stored as 0.6. Set the font size first when both change.
    part.SetCharSpacing(value * part.GetFontSize());
    RunEdited(false);
}

double GOTextBase::GetRelativeWordSpacing() const {
    const double size = GetFontSize();
    return size == 0 ? 0 : GetWordSpacing() / size;
}

// Works like the character spacing: the fraction is multiplied by the current font size, so at
// size 0 the stored spacing is 0 whatever the argument.
void GOTextBase::SetRelativeWordSpacing(double value) {
    GOTextState& part = WritableTextPart();
    part.SetWordSpacing(value * part.GetFontSize());
    RunEdited(false);
}

bool GOTextBase::IsVertical() const {
    GOFontResource* font = GetFontResource();
    // Fonts of another type answer false without being asked for their writing direction.
    return font != nullptr && font->GetFontType() == 3 && font->IsVertical();
}

// The output is assigned only after the whole run has converted; on a false return it keeps its
// earlier content.
bool GOTextBase::GetUnicodeText(GString& out) const {
    GOFontResource* font = GetFontResource();
    if (font == nullptr)
        return false;
    GSharedObject<GFEncoding> encoding(font->GetEncoding());
    if (encoding.IsNull())
        return false;
    GBuffer codes;
    GetAllCodes(codes);
    GBuffer text;
    if (encoding->ToUnicode(codes, GUnicodeEncodingGet(), text) != kEncodingOk)
        return false;
    out.Assign(text, GUnicodeEncodingGet(), false);
    return true;
}

// Graphics state.

void GOTextBase::SetFromGraphicsState(const GOGraphicsState& state) {
    // The part is shared with the state, not copied. A state without a text part leaves the
    // current one in place.
    if (state.GetTextState() != nullptr)
        mTextPart = state.GetTextState();
    ClearCaches();
}

void GOTextBase::FillGraphicsState(GOGraphicsState& state) const {
    state.SetTextState(mTextPart.Get());
    // The matrix handed over is the carrier's; the run's start matrix is not in it.
    // GlyphsTouchQuad relies on this, since its glyph matrices already bring in the text matrix.
    state.SetMatrix(GetMatrix());
}

// Geometry.

namespace {
namespace textbasexheight {

const char* const kXHeightGlyphs[] = {"x", "u", "v", "w", "z"};

bool IsNearlyZero(double value) {
    return GComparisonTolerance::IsNearlyEqual(value, 0);
}

double BoxHeight(const GRectBase<double>& box) {
    // An infinite box gives infinity, which is not nearly zero and so ends the search through the
    // glyph names.
    return box.IsInfinite() ? std::numeric_limits<double>::infinity() : box.mY1 - box.mY0;
}

// The descriptor's XHeight, else the height of the first of the glyphs the font has (through
// its encoding, then in the program by name); 0 when none gives one.
double FontXHeight(GOFontResource& font) {
    double x = 0;
    const GAObject descriptor = font.GetFontDescriptor();
    if (descriptor.IsValid() && descriptor.GetType() == GAObjectImp::kDict) {
        const GAObject value = GADict(descriptor).Get("XHeight");
        if (value.IsValid() && value.GetType() == GAObjectImp::kNumber)
            x = GANumber(value).GetReal();
    }
    // A usable descriptor value wins without any glyph being measured, and without a font program
    // there are no glyphs to measure.
    if (!IsNearlyZero(x) || !font.HasFontProgram())
        return x;
    if (GFEncoding* encoding = font.GetEncoding()) {
        for (const char* name : kXHeightGlyphs) {
            if (!IsNearlyZero(x))
                break;
            GShortString code;
            encoding->GlyphNameToCode(GBuffer(name), code);
            GFGlyph glyph;
            // An empty code means the encoding has no code for the name. The glyph is fetched only
            // for a code the encoding reports as present.
            if (!code.IsEmpty() && encoding->GetCodeStatus(code) == GFEncoding::kGlyphPresent &&
                encoding->TryGetGlyph(code, glyph))
                x = BoxHeight(glyph.GetBBox());
        }
    }
    GFFont program;
    // The lookup by name in the program runs only when the encoding gave no height.
    if (IsNearlyZero(x) && font.GetFontProgram(program)) {
        for (const char* name : kXHeightGlyphs) {
            if (!IsNearlyZero(x))
                break;
            int32_t index = 0;
            if (program.FindGlyph(GBuffer(name), 0, index)) {
                GFGlyph glyph;
                program.GetGlyph(glyph, index);
                x = BoxHeight(glyph.GetBBox());
            }
        }
    }
    return x;
}

} // namespace textbasexheight
} // namespace

// Measures the x-height in page space, at right angles to the transformed baseline, so a slant
// does not lengthen it. False means there is no font, no height or no usable baseline; the output
// is then untouched.
bool GOTextBase::GetXHeight(double& out) const {
    GOFontResource* font = GetFontResource();
    if (font == nullptr)
        return false;
    const double x = textbasexheight::FontXHeight(*font);
    if (textbasexheight::IsNearlyZero(x))
        return false;
    // Concat adds the next step on the right, so a point passes the font, text, carrier and page
    // matrices in this order.
    GMatrix t = FontMatrix();
    t.Concat(GetTextMatrix());
    t.Concat(GetMatrix());
    t.Concat(GOContextStack::TopPageMatrix());
    const double s = GetFontSize();
    const auto map = [&t](double px, double py, double& qx, double& qy) {
        qx = t.mA * px + t.mC * py + t.mE;
        qy = t.mB * px + t.mD * py + t.mF;
    };
    double ox = 0;
    double oy = 0;
    double px = 0;
    double py = 0;
    double ex = 0;
    double ey = 0;
    map(0, 0, ox, oy);
    // None of the matrices joined above contains the font size, so it is multiplied in here.
    map(0, x * s, px, py);
    map(1, 0, ex, ey);
    const double dx = ex - ox;
    const double dy = ey - oy;
    // The test that follows is written as a negated comparison so that a NaN length is rejected
    // too.
    const double length = std::sqrt(dx * dx + dy * dy);
    // A flat matrix has no baseline to measure across.
    if (!(length > 0) || !std::isfinite(length))
        return false;
    // Distance of the mapped x-height point from the baseline through the origin. With a total
    // scale of 2, x = 0.5 and size 10, the point is (0, 10) and the baseline vector (2, 0), which
    // gives 20 / 2 = 10.
    out = std::fabs((oy - py) * dx - (ox - px) * dy) / length;
    return true;
}

GMatrix GOTextBase::FontMatrix() const {
    GOFontResource* font = GetFontResource();
    if (font == nullptr)
        return GMatrix();
    // Starts as the identity, so entries the font does not write keep their identity values.
    double m[6] = {1, 0, 0, 1, 0, 0};
    font->GetFontMatrix(m);
    return GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
}

GOTextIterator GOTextBase::CreateTextIterator() const {
    GOFontResource* font = GetFontResource();
    if (font != nullptr &&
        font->GetKindSet().Intersects(GOObjectKindSet(GOType0FontResource::kKind)))
        return GOTextIterator(std::make_unique<GOCompositeTextIteratorImp>(*this));
    return GOTextIterator(std::make_unique<GOSimpleTextIteratorImp>(*this));
}

// Unites the glyph boxes in the text's own axes and transforms the result once at the end. Rotated
// text therefore gets a tilted quad that follows its baseline, not an upright box around it.
void GOTextBase::ComputeOutline() {
    const TextBaseObjectContext context(GetObject());
    const GMatrix fontMatrix = FontMatrix();
    const GMatrix textMatrix = mRun->GetStartMatrix();
    GMatrix inverse = textMatrix;
    const double det = textMatrix.mA * textMatrix.mD - textMatrix.mB * textMatrix.mC;
    if (std::fabs(det) > 1e-30)
        textMatrix.Inverted(inverse);
    GRectBase<double> united;
    bool any = false;
    GOTextIterator it = CreateTextIterator();
    while (it.Next()) {
        const GRectBase<double>& box = it.GetGlyphBox();
        // Zero boxes are left out; they would pull the glyph's origin into the union.
        if (TextBaseIsZeroBox(box))
            continue;
        GMatrix m = fontMatrix;
        m.Concat(it.GetGlyphMatrix());
        // The glyph matrix already includes the text matrix. The inverse takes it out again, so
        // that the boxes are united in the text's unrotated axes.
        m.Concat(inverse);
        const GRectBase<double> mapped = TextBaseMapBox(box, m);
        // The first box is taken as it is, so the default-constructed rectangle never takes part
        // in the union.
        if (!any) {
            united = mapped;
            any = true;
        } else {
            united.mX0 = std::fmin(united.mX0, mapped.mX0);
            united.mY0 = std::fmin(united.mY0, mapped.mY0);
            united.mX1 = std::fmax(united.mX1, mapped.mX1);
            united.mY1 = std::fmax(united.mY1, mapped.mY1);
        }
    }
    GMatrix toCarrier = textMatrix;
    toCarrier.Concat(GetMatrix());
    if (!any) {
        // With no glyph box to unite, the outline shrinks to a single point, the text origin in
        // the carrier's space.
        const GPointBase<double> origin = TextBaseMapPoint(toCarrier, 0, 0);
        mOutline = GQuad(origin, origin, origin, origin);
        return;
    }
    GQuad quad(
        GPointBase<double>(united.mX0, united.mY0), GPointBase<double>(united.mX1, united.mY0),
        GPointBase<double>(united.mX1, united.mY1), GPointBase<double>(united.mX0, united.mY1));
    quad.Transform(toCarrier);
    // Marks the cache as filled; later calls reuse this quad until RunEdited clears the flag.
    quad.mValid = 1;
    mOutline = quad;
}

void GOTextBase::GetQuad(GQuad& quad, int32_t mode) {
    if (!mOutline.mValid)
        ComputeOutline();
    // The cache is kept in the carrier's space. Modes 1 and 2 transform the caller's copy by the
    // content or page matrix on top of the context stack; other values return the carrier's space
    // unchanged. Changes to those matrices therefore need no new outline.
    quad = mOutline;
    if (mode == 1)
        quad.Transform(GOContextStack::TopContentMatrix());
    else if (mode == 2)
        quad.Transform(GOContextStack::TopPageMatrix());
}

void GOTextBase::GetBoundingRect(GRectBase<double>& rect, int32_t mode) {
    // Reset first, so that nothing the caller left in the rectangle enters the box. For tilted
    // text the box is larger than the quad it encloses.
    rect = GRectBase<double>();
    GQuad quad;
    if (mode == 0) {
        if (!mOutline.mValid)
            ComputeOutline();
        quad = mOutline;
    } else {
        GetQuad(quad, mode);
    }
    for (const GPointBase<double>& p : quad.mPoints)
        rect.AddPoint(p);
}

bool GOTextBase::GetBaseline(GPointBase<double>& start, GPointBase<double>& end) const {
    return GOTextBaselineWalk(*this).GetBaseline(start, end);
}

// The font size times the length of the mapped vertical unit vector, in the carrier's space. Size
// 1 with a text matrix of scale 12 and a carrier scale of 2 gives 24.
double GOTextBase::GetScaledFontSize() const {
    GMatrix m = mRun->GetStartMatrix();
    m.Concat(GetMatrix());
    return GetFontSize() * std::hypot(m.mC, m.mD);
}

void GOTextBase::SetScaledFontSize(double size) {
    const double current = GetScaledFontSize();
    const double factor = size / current;
    // Dividing doubles by zero gives infinity or NaN and does not trap, so the factor can be
    // computed before this test. The text then stays unchanged.
    if (current == 0 || !std::isfinite(factor))
        return;
    // The scale comes before the start matrix, so the text origin stays put. Going from 24 to 12
    // gives factor 0.5 and turns 12 0 0 12 100 200 into 6 0 0 6 100 200. The font size in the text
    // part is not touched.
    GMatrix m(factor, 0, 0, factor, 0, 0);
    m.Concat(mRun->GetStartMatrix());
    SetTextMatrix(m);
}

double GOTextBase::GetRenderedCapHeight() const {
    GOFontResource* font = GetFontResource();
    if (font == nullptr)
        return 0;
    const double cap = font->GetCapHeight();
    GMatrix m = FontMatrix();
    m.Concat(GMatrix(GetFontSize(), 0, 0, GetFontSize(), 0, 0));
    m.Concat(mRun->GetStartMatrix());
    m.Concat(GetMatrix());
    // The cap height is mapped as a vector, so translations do not count. Cap 700 with a font
    // matrix of scale 0.001, size 10 and the other matrices identity gives 7.
    return std::hypot(m.mC * cap, m.mD * cap);
}

int32_t GOTextBase::GetCharCount() {
    // Zero is a valid cached answer for an empty run; only -1 starts a count.
    if (mCharCount == -1) {
        // Counted aside: a text whose glyphs fail to read part way keeps no partial count, so
        // every later call fails as the first did instead of answering a wrong number.
        int32_t count = 0;
        GOTextIterator it = CreateTextIterator();
        while (it.Next())
            ++count;
        mCharCount = count;
    }
    return mCharCount;
}

bool GOTextBase::IntersectsQuad(const GQuad& quad) {
    return IntersectsQuad(quad, false);
}

bool GOTextBase::IntersectsQuad(const GQuad& quad, bool fill) {
    const TextBaseObjectContext context(GetObject());
    GOGraphicsState state;
    FillGraphicsState(state);
    GOObject* carrier = GetObject();
    // The fill flag matters only for a carrier of the clip text kind; for others, or without a
    // carrier, the state goes to the test as the text filled it.
    if (fill && carrier != nullptr &&
        carrier->GetKindSet().Intersects(GOObjectKindSet(kTextBaseClipTextKind)))
        state.SetFillMode(GOLineState::kEvenOdd);
    return GlyphsTouchQuad(quad, state);
}

// Stops at the first glyph that touches the quad. Glyphs with an outline are tested as painted
// paths, the others by their transformed box.
bool GOTextBase::GlyphsTouchQuad(const GQuad& quad, const GOGraphicsState& state) const {
    const GMatrix fontMatrix = FontMatrix();
    const GMatrix carrierMatrix = GetMatrix();
    GOTextIterator it = CreateTextIterator();
    while (it.Next()) {
        GMatrix m = fontMatrix;
        m.Concat(it.GetGlyphMatrix());
        if (const GOPathSegments* outline = it.GetGlyphOutline()) {
            // The outline in text space, painted through the state's matrix (the carrier's).
            // The path's exact test is asked directly: its box check would compare the box in
            // text space with the quad in the carrier's space.
            GOPath probe(state, *outline, m);
            if (probe.IntersectsQuad(quad))
                return true;
            continue;
        }
        // The box test has no graphics state to apply the carrier's matrix, so it is added here;
        // for the outline above, it would be applied twice.
        m.Concat(carrierMatrix);
        const GRectBase<double>& box = it.GetGlyphBox();
        const GQuad glyph(
            TextBaseMapPoint(m, box.mX0, box.mY0), TextBaseMapPoint(m, box.mX1, box.mY0),
            TextBaseMapPoint(m, box.mX1, box.mY1), TextBaseMapPoint(m, box.mX0, box.mY1));
        // A zero box is not skipped here: its corners fall on one point, which counts as a hit
        // when the quad contains it.
        bool inside = true;
        for (const GPointBase<double>& p : glyph.mPoints)
            inside = inside && quad.Contains(p);
        if (inside || TextBaseQuadsMeet(glyph, quad))
            return true;
    }
    return false;
}

void GOTextBase::ProcessFont(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // The font offered stays alive while a replacement takes its place in the text part.
    const GSharedObject<GOFontResource> font(GetFontResource());
    // The order of the conditions matters: the font is offered to the strategy even for an
    // unselected text, and the selection only decides whether a replacement is asked for.
    if (font.IsNull() || !FirstVisitOfFont(*font, visitor) || !IsSelected())
        return;
    const GSharedObject<GOResource> replacement = strategy.ReplaceResource(font.Get());
    // A null replacement, or a resource that is not a font, leaves the text as it was.
    auto* replacementFont = dynamic_cast<GOFontResource*>(replacement.Get());
    if (replacementFont == nullptr)
        return;
    // The codes are not converted to the new font's encoding, in contrast to ChangeFont.
    SetFontResource(replacementFont);
    strategy.Stop();
    ClearCaches();
    Changed();
}

bool GOTextBase::FirstVisitOfFont(GOFontResource& font, GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    auto* type3 = dynamic_cast<GOType3FontResource*>(&font);
    if (type3 == nullptr)
        return strategy.FirstVisitOfResource(&font, visitor);
    // Uncoloured glyphs paint in the colour of the text that shows them.
    GOGraphicsState state;
    FillGraphicsState(state);
    // The scope must stay a named local so that it lasts through the visit on the next line.
    const GOType3FontResource::ShowingScope showing(*type3, state);
    return strategy.FirstVisitOfResource(&font, visitor);
}

// Changing the font.

namespace {

// A rectangle's width; infinite when an edge is.
double TextBaseRectWidth(const GRectBase<double>& rect) {
    // Tested before subtracting, because the difference of two equal infinities is NaN.
    if (std::isinf(rect.mX0) || std::isinf(rect.mX1) || std::isinf(rect.mY0) ||
        std::isinf(rect.mY1))
        return std::numeric_limits<double>::infinity();
    return rect.mX1 - rect.mX0;
}

// The segment's codes in the target encoding: directly when the target takes the source's codes
// completely, else through UTF-16. The ChangeFont code of a failure, 0 on success.
int32_t TextBaseConvertSegment(const GBuffer& codes, GFEncoding* source, GFEncoding* target,
                               GBuffer& out) {
    if (target == nullptr)
        return GOTextBase::kChangeFontNotEncodable;
    // The direct way needs no Unicode mapping in the source, so it can succeed where the detour
    // through UTF-16 would fail.
    if (source != nullptr && target->ConvertFrom(codes, source, out) == kEncodingOk)
        return GOTextBase::kChangeFontOk;
    GBuffer utf16;
    // The two failures are kept apart: here the old codes have no Unicode value, below the new
    // font cannot encode the Unicode text.
    if (source == nullptr || source->ToUnicode(codes, GUnicodeEncodingGet(), utf16) != kEncodingOk)
        return GOTextBase::kChangeFontNoUnicode;
    if (target->ConvertFrom(utf16, GUnicodeEncodingGet(), out) != kEncodingOk)
        return GOTextBase::kChangeFontNotEncodable;
    return GOTextBase::kChangeFontOk;
}

bool TextBaseIsIdentityCMapName(const GBuffer& name) {
    return name == GBuffer("Identity-H") || name == GBuffer("Identity-V");
}

} // namespace

// Converts and checks every segment before touching the text, so a failure in that phase leaves it
// unchanged. Then it swaps font and codes and compares the widths. A width change is reported in
// the code either way, but the result is false only when the old font was put back; so true can
// come with a code other than kChangeFontOk.
bool GOTextBase::ChangeFont(GOFontResource* font, bool acceptMissingMetrics,
                            bool revertOnWidthChange, int32_t& code) {
    code = kChangeFontOk;
    if (font == nullptr) {
        code = kChangeFontNotEncodable;
        return false;
    }
    GOFontResource* oldFont = GetFontResource();
    // Both encodings are held: asking one font may let the other's cached encoding go.
    GSharedObject<GFEncoding> source(oldFont != nullptr ? oldFont->GetEncoding() : nullptr);
    GSharedObject<GFEncoding> target(font->GetEncoding());
    const int32_t count = GetSegmentCount();
    std::vector<GBuffer> converted(static_cast<size_t>(count));
    // Segments are converted one by one, so their number stays the same and the displacements
    // between them keep their places.
    for (int32_t i = 0; i < count; ++i) {
        GBuffer codes;
        CopySegmentCodes(i, codes);
        GBuffer& out = converted[static_cast<size_t>(i)];
        code = TextBaseConvertSegment(codes, source.Get(), target.Get(), out);
        if (code != kChangeFontOk)
            return false;
        // Checked on the converted codes, since those are what the new font will be asked to show.
        if (!acceptMissingMetrics && font->HasMissingGlyphs(out)) {
            code = kChangeFontMissingMetrics;
            return false;
        }
    }

    // Must be measured before the swap, which drops the outline of the old font.
    GRectBase<double> oldRect;
    GetBoundingRect(oldRect, 0);
    // The text part may hold the last reference to the old font; this one keeps it alive for a
    // possible revert.
    const GSharedObject<GOFontResource> keptFont(oldFont);
    std::vector<GBuffer> oldSegments;
    if (revertOnWidthChange) {
        oldSegments.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            CopySegmentCodes(i, oldSegments[static_cast<size_t>(i)]);
    }
    // Used for the swap and for the revert. Its RunEdited call clears the cached outline, so the
    // next GetBoundingRect measures the new glyphs.
    const auto replaceRun = [this](GOFontResource* with, const std::vector<GBuffer>& segments) {
        WritableTextPart().SetFont(with);
        for (size_t i = 0; i < segments.size(); ++i)
            mRun->SetEntry(static_cast<int32_t>(i), segments[i]);
        RunEdited(true);
    };
    replaceRun(font, converted);

    GRectBase<double> newRect;
    GetBoundingRect(newRect, 0);
    if (IsNearlyEqual(TextBaseRectWidth(newRect), TextBaseRectWidth(oldRect), 5.0,
                      GComparisonTolerance::GetRelative()))
        return true;
    code = kChangeFontWidthChanged;
    if (!revertOnWidthChange)
        return true;
    // The code stays at kChangeFontWidthChanged, so the caller can still tell why the font was put
    // back.
    replaceRun(keptFont.Get(), oldSegments);
    return false;
}

void GOTextBase::GetChangeFontMessage(int32_t code, GString& out) {
    out = GString();
    switch (code) {
    case kChangeFontMissingMetrics:
        out = GetLocalizedString(GOFontResource::kMissingFontMetrics);
        break;
    case kChangeFontNoUnicode:
    case kChangeFontNotEncodable: {
        const GString codes = GetLocalizedString(1114008);
        const GString unicode = GetLocalizedString(1114009);
        // One template serves both failures, with its arguments swapped: from codes to Unicode
        // when the old text has no Unicode value, from Unicode to codes when the new font cannot
        // encode it. Codes without a message give an empty string.
        out = GetLocalizedString(1114007);
        if (code == kChangeFontNoUnicode)
            out.ReplaceArgs(codes, unicode);
        else
            out.ReplaceArgs(unicode, codes);
        break;
    }
    case kChangeFontWidthChanged:
        out = GetLocalizedString(1114019);
        break;
    default:
        break;
    }
}

// Converts the text with and without the font's ToUnicode map and compares the results. Before
// that, it answers false for a font of another type, a non-composite encoding, a CMap that is not
// an identity one, or text that does not convert at all.
bool GOTextBase::UnicodeDependsOnToUnicode() const {
    GOFontResource* font = GetFontResource();
    if (font == nullptr || font->GetFontType() != 3)
        return false;
    GSharedObject<GFEncoding> encoding(font->GetEncoding());
    if (encoding.IsNull())
        return false;
    GBuffer codes;
    GetAllCodes(codes);
    GBuffer text;
    if (encoding->ToUnicode(codes, GUnicodeEncodingGet(), text) != kEncodingOk)
        return false;
    auto* composite = dynamic_cast<GFEncodingComposite*>(encoding.Get());
    if (composite == nullptr)
        return false;
    GBuffer name;
    composite->GetCMap().GetName(name);
    if (!TextBaseIsIdentityCMapName(name))
        return false;
    GBuffer registry;
    GBuffer ordering;
    composite->GetRegistry(registry);
    composite->GetOrdering(ordering);
    // This test comes before the comparison, so for the Adobe Identity collection the answer is
    // false even if the two conversions would differ.
    if (registry == GBuffer("Adobe") && ordering == GBuffer("Identity"))
        return false;
    // The map is removed from a private copy; the font's own encoding keeps it for other users.
    GSharedObject<GFEncodingComposite> bare(new GFEncodingComposite(*composite));
    bare->RemoveToUnicodeCMap();
    GBuffer bareText;
    // Text that no longer converts at all reads differently too.
    return bare->ToUnicode(codes, GUnicodeEncodingGet(), bareText) != kEncodingOk ||
           bareText != text;
}
