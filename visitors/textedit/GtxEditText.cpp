/*
 * Keeps a text under edit as one list of owned glyphs, with a start glyph at index 0 and an end
 * glyph last, and keeps the document in step with it. Edits change the glyph list at once and
 * append visitors to a table, in pairs of a selection and an action for most edits, which carry
 * the change to the document's objects. Reflow lets the layout move glyphs and passes its recorded
 * moves on in the same way. The navigator, the selection, the text map and the cached font size
 * depend on the list, so edits must bring them up to date.
 */
#include "visitors/textedit/GtxEditText.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GQuad.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/textedit/GtxEditTextAddVisitor.h"
#include "visitors/textedit/GtxEditTextCharacterGlyph.h"
#include "visitors/textedit/GtxEditTextEmptySpaceGlyph.h"
#include "visitors/textedit/GtxEditTextEndGlyph.h"
#include "visitors/textedit/GtxEditTextJoinGlyphs.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxEditTextReflowVisitor.h"
#include "visitors/textedit/GtxEditTextSpaceGlyph.h"
#include "visitors/textedit/GtxEditTextStartGlyph.h"
#include "visitors/textedit/GtxEditTextUpdateGlyphs.h"
#include "visitors/textedit/GtxEditTextWordBreakGlyph.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxGlyphSortContext.h"
#include "visitors/textedit/GtxLayoutFactory.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/GtxSelectionRange.h"
#include "visitors/textedit/GtxTextDefaults.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTranslateCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char kWordBreakCharacters[] = " !'),./:;<=>?\\]}|-";

// The single ASCII byte the string converts to, or -1.
int32_t SingleAsciiByte(const GString& text) {
    GBuffer bytes;
    if (text.EncodeInto(bytes, GAsciiEncodingGet()) != kEncodingOk || bytes.Length() != 1)
        return -1;
    return static_cast<unsigned char>(bytes.Data()[0]);
}

GPointBase<double> Minus(const GPointBase<double>& a, const GPointBase<double>& b) {
    return {a.mX - b.mX, a.mY - b.mY};
}

double EditLength(const GPointBase<double>& v) {
    return std::hypot(v.mX, v.mY);
}

} // namespace

// With an order, a glyph goes to the slot its text has there, and a text that is missing, out of
// range or aimed at a taken slot throws. As count glyphs need count different slots, no slot is
// left empty once the loop ends. Without an order, the glyphs keep the report's sequence and the
// layout may sort them.
GtxEditText::GtxEditText(const GtxTextInfoReport& source, double angle, const GMatrix& pageMatrix,
                         const GtxLayoutType& layoutType, const GTable<GOTextBase*>* order)
    : mTextMap(5), mNavigator(std::make_unique<GtxGlyphNavigator>(mGlyphs)),
      mSelection(std::make_unique<GtxSelection>(*mNavigator)), mAngle(angle),
      mPageMatrix(pageMatrix), mReportMode(static_cast<uint32_t>(source.GetMode())),
      mFontSize(kNotComputed) {
    try {
        const int32_t count = source.GetCount();
        if (order)
            mGlyphs.Resize(count);
        for (int32_t i = 0; i < count; ++i) {
            const GtxTextInfo& item = *source.GetItem(i);
            auto glyph = std::make_unique<GtxEditTextCharacterGlyph>(item);
            if (!order) {
                mGlyphs.Append(glyph.release());
                continue;
            }
            const int32_t at = order->IndexOf(item.GetText());
            if (at < 0 || at >= count || mGlyphs[at])
                throw std::invalid_argument("the order lacks a text part of the text");
            mGlyphs[at] = glyph.release();
        }
        for (int32_t i = 0; i < mGlyphs.GetCount(); ++i)
            ClassifyGlyph(i);
        mGlyphs.InsertAt(0, new GtxEditTextStartGlyph(*this, GPointBase<double>()));
        mGlyphs.Append(new GtxEditTextEndGlyph(*this));
        SetUpLayout(GtxLayoutFactory::GetInstance().CreateLayout(*this, layoutType, angle), false,
                    order != nullptr, nullptr);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the glyphs
        // gathered so far are deleted here. Slots not yet filled are null, which delete accepts.
        mLayout.reset();
        for (int32_t i = mGlyphs.GetCount() - 1; i >= 0; --i)
            delete mGlyphs[i];
        throw;
    }
    // Built after classification, which replaces glyph objects; a map filled earlier would hold
    // pointers to deleted glyphs.
    RebuildTextMap();
    const int32_t caret = mNavigator->FirstContentIndex();
    mNavigator->SetCaret(caret);
    mSelection->Collapse(caret, 0);
}

GtxEditText::~GtxEditText() {
    for (int32_t i = mGlyphs.GetCount() - 1; i >= 0; --i)
        delete mGlyphs[i];
    mGlyphs.RemoveAll();
    mLayout.reset();
}

// Takes ownership of the layout. A null layout is accepted and leaves the text without one, which
// is why other methods test mLayout first. The frame pointer is handed to Setup within this call,
// so a caller's local frame is enough.
void GtxEditText::SetUpLayout(GtxEditTextLayout* layout, bool relayout, bool keepOrder,
                              const GQuad* frame) {
    mLayout.reset(layout);
    if (!mLayout)
        return;
    GtxGlyphSortContext context(nullptr, mGlyphs, keepOrder);
    mLayout->Setup(*this, relayout, context, frame);
}

double GtxEditText::GetAngle() const {
    return mLayout ? mLayout->GetAngle() : mAngle;
}

void GtxEditText::SetLayoutType(const GtxLayoutType& type) {
    if (mLayout && mLayout->GetLayoutType() == type)
        return;
    // Glyphs without text, such as line breaks, belong to the old layout and go, while the start
    // and end glyphs stay. Removing from the back keeps the indexes still to be visited valid.
    for (int32_t i = mGlyphs.GetCount() - 2; i > 0; --i) {
        if ((mGlyphs[i]->GetKind() & GtxEditTextGlyphBase::kTextMask) != 0)
            continue;
        delete mGlyphs[i];
        mGlyphs.RemoveAt(i);
    }
    GQuad frame;
    const bool hadLayout = mLayout != nullptr;
    if (hadLayout)
        frame = mLayout->GetFrame(0);
    // Angle and frame are read while the old layout still exists. Storing the angle in mAngle lets
    // GetAngle give the same answer while there is no layout.
    const double angle = GetAngle();
    mLayout.reset();
    mAngle = angle;
    SetUpLayout(GtxLayoutFactory::GetInstance().CreateLayout(*this, type, angle), true, false,
                hadLayout ? &frame : nullptr);
    ResetFontSize();
}

// Gives one quad per line in the range, with the same height for the lines whichever glyphs they
// hold. Tops and bottoms are offsets from the baseline: tops of 8 and 10 with bottoms of -2 and -3
// give quads from 3 below to 10 above it. Nothing is appended for an invisible range or one
// without a span.
void GtxEditText::GetLineQuads(const GtxSelectionRange& range, GTable<GQuad>& out) const {
    int32_t first = -1;
    int32_t last = -1;
    if (range.mVisible == 0 || !mSelection->SpanOf(range, first, last))
        return;
    double top = 0;
    double bottom = 0;
    for (int32_t i = 0; i + 1 < mGlyphs.GetCount(); ++i) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        if ((glyph->GetKind() & GtxEditTextGlyphBase::kContentOrEndMask) == 0)
            continue;
        top = std::max(top, glyph->GetTop());
        bottom = std::min(bottom, glyph->GetBottom());
    }
    top = std::max(top, mGlyphs[0]->GetTop());
    bottom = std::min(bottom, mGlyphs[0]->GetBottom());
    const GMatrix rotation(GMatrix::kRotation, GetAngle());
    // The baseline direction turned by a quarter turn, so the quads lean with rotated text. At
    // angle 0 this is (0, 1).
    const GPointBase<double> up(-rotation.mB, rotation.mA);
    const auto along = [&up](const GPointBase<double>& p, double by) {
        return GPointBase<double>(p.mX + by * up.mX, p.mY + by * up.mY);
    };
    for (const GtxGlyphNavigator::Line& line : mNavigator->LinesInRange(first, last)) {
        GPointBase<double> s;
        GPointBase<double> e;
        GPointBase<double> unused;
        mGlyphs[line.first]->GetPosition(s, unused);
        mGlyphs[line.second]->GetPosition(unused, e);
        out.Append(GQuad(along(s, bottom), along(e, bottom), along(e, top), along(s, top)));
    }
}

namespace {

// The length of v, negative when v points backwards against the baseline at the angle.
double SignedAlongBaseline(const GPointBase<double>& v, double angle) {
    double direction = std::atan2(v.mY, v.mX) * 57.29577951308232;
    while (direction < angle)
        direction += 360;
    direction -= angle;
    while (direction >= 360)
        direction -= 360;
    const double length = EditLength(v);
    return direction > 90 && direction < 270 ? -length : length;
}

} // namespace

double GtxEditText::GetCharacterSpacingLength() const {
    if (!mLayout)
        return 0;
    GPointBase<double> character;
    mLayout->GetCharacterSpacing(character);
    return SignedAlongBaseline(character, GetAngle());
}

// What a word space adds beyond character spacing. At angle 0, a word spacing of 4 and a character
// spacing of 1 give 3; a word spacing smaller than the character spacing gives a negative result.
double GtxEditText::GetWordSpacingExcess() const {
    if (!mLayout)
        return 0;
    GPointBase<double> character;
    GPointBase<double> word;
    mLayout->GetCharacterSpacing(character);
    mLayout->GetWordSpacing(word);
    return SignedAlongBaseline(Minus(word, character), GetAngle());
}

void GtxEditText::OrientNewText(GOTextBase& text) const {
    double wanted = GetAngle();
    if (text.IsVertical() || mReportMode == 2)
        wanted += 90;
    const GMatrix element = text.GetMatrix();
    const GMatrix textMatrix = text.GetTextMatrix();
    // The text's x axis carried through the text matrix and then the element matrix, which gives
    // the direction the text now runs in. The element matrix is then turned by the difference: 30
    // wanted and 10 present means a turn of 20 degrees.
    const double x = element.mA * textMatrix.mA + element.mC * textMatrix.mB;
    const double y = element.mB * textMatrix.mA + element.mD * textMatrix.mB;
    const double direction = std::atan2(y, x) * 57.29577951308232;
    if (wanted == direction)
        return;
    GMatrix turned = element;
    turned.Concat(GMatrix(GMatrix::kRotation, wanted - direction));
    text.SetMatrix(turned);
}

// Swaps a plain character glyph for a space or word break glyph with the same text, position and
// metrics. The old object is deleted, so pointers to it must not be kept across this call. A glyph
// without text or readable Unicode stays as it is.
void GtxEditText::ClassifyGlyph(int32_t index) {
    GtxEditTextGlyphBase* glyph = mGlyphs[index];
    if (!glyph || (glyph->GetKind() & GtxEditTextGlyphBase::kTextMask) == 0)
        return;
    GOTextBase* text = glyph->GetText();
    GString unicode;
    if (!text || !text->GetUnicodeText(unicode))
        return;
    const bool space = SingleAsciiByte(unicode) == ' ';
    if (!space && !IsWordBreakCharacter(unicode))
        return;
    GPointBase<double> start;
    GPointBase<double> end;
    glyph->GetPosition(start, end);
    GtxEditTextGlyphBase* replacement;
    // Space is tested first because it is also in the word break list.
    if (space)
        replacement =
            new GtxEditTextSpaceGlyph(text, start, end, glyph->GetFontSize(), glyph->GetCapHeight(),
                                      glyph->GetTop(), glyph->GetBottom());
    else
        replacement = new GtxEditTextWordBreakGlyph(text, start, end, glyph->GetFontSize(),
                                                    glyph->GetCapHeight(), glyph->GetTop(),
                                                    glyph->GetBottom());
    mGlyphs[index] = replacement;
    delete glyph;
}

bool GtxEditText::IsWordBreakCharacter(const GString& text) {
    const int32_t byte = SingleAsciiByte(text);
    // The lower bound matters: strchr also finds the terminating zero, so a zero byte would
    // otherwise count as a word break.
    return byte > 0 && std::strchr(kWordBreakCharacters, byte) != nullptr;
}

namespace {

GOContent* OwningContentOf(GOTextBase* text) {
    GOContentObject* object = text ? text->GetContentObject() : nullptr;
    return object ? object->GetOwnerContent() : nullptr;
}

// The kinds of the objects that own both texts are the same, all three words.
bool SameKindOfOwner(GOTextBase* a, GOTextBase* b) {
    GOObject* first = a->GetObject();
    GOObject* second = b->GetObject();
    return first && second && first->GetKindSet() == second->GetKindSet();
}

// The character as a text in the source's style: its font, its graphics state, its text matrix,
// its content and marked content; none when the font cannot encode the character.
std::unique_ptr<GOText> TextInStyleOf(GOTextBase& source, const GString& character) {
    GOFontResource* font = source.GetFontResource();
    GEncoding* encoding = font ? font->GetEncoding() : nullptr;
    GBuffer codes;
    if (!encoding || character.EncodeInto(codes, encoding) != kEncodingOk)
        return nullptr;
    GOGraphicsState state;
    source.FillGraphicsState(state);
    auto text = std::make_unique<GOText>(character, state);
    text->SetTextMatrix(source.GetTextMatrix());
    if (GOContentObject* carrier = source.GetContentObject()) {
        text->SetOwnerContent(carrier->GetOwnerContent());
        text->SetMarkedContentState(carrier->GetMarkedContentState());
    }
    return text;
}

} // namespace

// Index 1 up to the end glyph's own index is accepted, so with 5 glyphs 1 to 4 are valid and the
// new glyph stays between the start and end glyphs. A false result from the checks here leaves the
// glyph list and the table unchanged.
bool GtxEditText::InsertCharacter(const GString& character, int32_t index, GOPage& page,
                                  GOVTable& table) {
    if (index < 1 || index >= mGlyphs.GetCount())
        return false;
    GOTextBase* atIndex = mGlyphs[index]->GetText();
    // Looks backwards for the nearest glyph with text. If there is none, the glyph at index stands
    // in for it, so both candidates are the same.
    int32_t before = mNavigator->FindGlyph(GtxEditTextGlyphBase::kTextMask, index, false);
    if (before < 0)
        before = index;
    GOTextBase* previous = mGlyphs[before]->GetText();
    GOTextBase* source = nullptr;
    // The new character takes its style from the text before it if both neighbours have the same
    // kind of owner, and otherwise from the text at index. If the glyph at index has no text,
    // source stays null and a default sample text is made and turned to the layout's angle.
    if (atIndex && previous && SameKindOfOwner(atIndex, previous))
        source = previous;
    else
        source = atIndex;

    std::unique_ptr<GOText> text;
    if (source) {
        // Typing into a clipping text needs the clipping group of its text object rebuilt;
        // only plain texts take new characters.
        GOObject* owner = source->GetObject();
        if (!owner || !owner->GetKindSet().Intersects(GOObjectKindSet(GOText::kKind)))
            return false;
        text = TextInStyleOf(*source, character);
    } else {
        text = GtxTextDefaults::GetInstance().CreateSampleText(page, character);
        if (text)
            OrientNewText(*text);
    }
    // Reached with null when the source font has no encoding or cannot encode the character, among
    // other cases.
    if (!text)
        return false;
    const bool isSpace = SingleAsciiByte(character) == ' ';
    const bool isWordBreak = isSpace || IsWordBreakCharacter(character);
    return AddGlyphForNewText(std::move(text), source, index, page, table, isSpace, isWordBreak);
}

// Measures the new text by running the gathering visitor over it, builds the matching glyph from
// the reported item, and then queues the visitors that add the text. An empty report returns false
// before the list or table is touched, and the text is freed with its unique_ptr.
bool GtxEditText::AddGlyphForNewText(std::unique_ptr<GOText> text, GOTextBase* source,
                                     int32_t index, GOPage& page, GOVTable& table, bool isSpace,
                                     bool isWordBreak) {
    GtxTextInfoReport report(static_cast<int32_t>(mReportMode));
    GtxGatherTextItemsVisitor gather(0, &report);
    GTable<GOContextStack::Token> entered;
    if (source) {
        // The page, content and object are entered as they would be during a normal visit, since
        // the new text is not yet reached through the document. The tokens are popped in reverse,
        // last entered first.
        entered.Append(GOContextStack::PushPage(&page));
        if (GOContent* content = OwningContentOf(source))
            entered.Append(GOContextStack::PushContent(content));
    }
    entered.Append(GOContextStack::PushObject(text.get(), 0));
    gather.InformTextBase(text.get());
    for (int32_t i = entered.GetCount() - 1; i >= 0; --i)
        GOContextStack::Pop(entered[i]);
    if (report.GetCount() == 0)
        return false;

    const GtxTextInfo& item = *report.GetItem(0);
    GOTextBase* part = text.get();
    std::unique_ptr<GtxEditTextGlyphBase> glyph;
    if (isSpace)
        glyph = std::make_unique<GtxEditTextSpaceGlyph>(part, item.GetStart(), item.GetEnd(),
                                                        item.GetFontSize(), item.GetCapHeight(),
                                                        item.GetTop(), item.GetBottom());
    else if (isWordBreak)
        glyph = std::make_unique<GtxEditTextWordBreakGlyph>(part, item.GetStart(), item.GetEnd(),
                                                            item.GetFontSize(), item.GetCapHeight(),
                                                            item.GetTop(), item.GetBottom());
    else
        glyph = std::make_unique<GtxEditTextCharacterGlyph>(part, item.GetStart(), item.GetEnd(),
                                                            item.GetFontSize(), item.GetCapHeight(),
                                                            item.GetTop(), item.GetBottom());
    if (mLayout) {
        GPointBase<double> spacing;
        // Asked before the insertion, so index still refers to the glyph that the new one will
        // push back.
        mLayout->GetDefaultSpacing(*this, glyph.get(), index, spacing);
        glyph->SetSpacing(spacing);
    }
    GtxEditTextGlyphBase* added = glyph.get();
    mGlyphs.InsertAt(index, glyph.release());

    if (source) {
        GTable<GOObject*> owners;
        if (GOContent* content = OwningContentOf(source))
            owners.Append(content);
        table.AppendVisitor(new GOVSelectObjects(owners));
    } else {
        table.AppendVisitor(new GOVSelectType(GOObjectKindSet(6)));
    }
    // The glyph list now owns the glyph, and ownership of the text moves to the visitor. The
    // glyph's own pointer to the text is unaffected, as moving a unique_ptr does not move the
    // object.
    table.AppendVisitor(new GtxEditTextAddVisitor(*added, std::move(text), mTextMap, source));
    // The caret goes just behind the new glyph, so characters typed one after another come out in
    // order.
    mNavigator->SetCaret(index + 1);
    mSelection->Collapse(index + 1, 0);
    ResetFontSize();
    return true;
}

// Layout moves the glyphs straight away and writes the matching commands into the record, which
// the visitor shares. Both visitors are built before the first is appended, so a failure while
// building them cannot leave a lone selection in the table.
void GtxEditText::Reflow(GOVTable& table) {
    if (!mLayout)
        return;
    auto record = std::make_shared<GtxReflowRecord>();
    mLayout->Layout(*this, *record);
    auto select = std::make_unique<GOVSelectType>(GOObjectKindSet(GOTextBase::kKind));
    auto move = std::make_unique<GtxEditTextReflowVisitor>(*this, record);
    table.AppendVisitor(select.release());
    table.AppendVisitor(move.release());
}

void GtxEditText::AddUpdateGlyphs(GOVTable& table) {
    auto select = std::make_unique<GOVSelectType>(GOObjectKindSet(GOTextBase::kKind));
    auto update = std::make_unique<GtxEditTextUpdateGlyphs>(*this);
    table.AppendVisitor(select.release());
    table.AppendVisitor(update.release());
    ResetFontSize();
}

void GtxEditText::DeleteGlyphs(int32_t first, int32_t last, GOVTable& table) {
    // Clamping protects the start and end glyphs: in a list of 8, a request for 0 to 9 deletes 1
    // to 6.
    const int32_t from = std::max(first, 1);
    const int32_t to = std::min(last, mGlyphs.GetCount() - 2);
    GTable<GOObject*> removed;
    for (int32_t i = to; i >= from; --i) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        const int32_t kind = glyph->GetKind();
        // Line breaks are left for the layout, which takes them out itself when it reflows.
        if (kind == GtxEditTextGlyphBase::kLineBreak)
            continue;
        if (kind & GtxEditTextGlyphBase::kTextMask) {
            mTextMap.Remove(glyph->GetText());
            // The object is collected before the glyph is deleted, because the glyph is what leads
            // to it. The cast relies on glyphs with a kind in the text mask deriving from the
            // character glyph class.
            if (GOObject* object = static_cast<GtxEditTextCharacterGlyph*>(glyph)->GetTextObject())
                removed.Append(object);
        }
        delete glyph;
        mGlyphs.RemoveAt(i);
    }
    auto select = std::make_unique<GOVSelectObjects>(removed);
    auto remove = std::make_unique<GOVDefaultRemove>();
    table.AppendVisitor(select.release());
    table.AppendVisitor(remove.release());
    const int32_t caret = mNavigator->NextContent(first - 1, true);
    mNavigator->SetCaret(caret);
    mSelection->Collapse(caret, 0);
    ResetFontSize();
}

// Removes glyphs from the list without queuing any change to the document and without moving the
// caret or selection. Unlike DeleteGlyphs it also removes line breaks.
void GtxEditText::DropGlyphs(int32_t first, int32_t last) {
    const int32_t from = std::max(first, 1);
    const int32_t to = std::min(last, mGlyphs.GetCount() - 2);
    for (int32_t i = to; i >= from; --i) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        if (glyph->GetKind() & GtxEditTextGlyphBase::kTextMask) {
            GtxEditTextGlyphBase* const* mapped = mTextMap.Find(glyph->GetText());
            // The map holds one glyph per text, so an entry that now points to a different glyph
            // for the same text must survive.
            if (mapped && *mapped == glyph)
                mTextMap.Remove(glyph->GetText());
        }
        delete glyph;
        mGlyphs.RemoveAt(i);
    }
    ResetFontSize();
}

// The join visitor is built while the glyphs still exist; afterwards the list is cut down to its
// start and end glyphs and the map is emptied. A layout of the same type and angle is then set up
// for the empty text, without a frame, and the caret and selection are placed anew.
void GtxEditText::JoinGlyphs(GTable<GOTextBase*>& outTexts, GOVTable& table, bool logChanges) {
    auto join = std::make_unique<GtxEditTextJoinGlyphs>(*this, outTexts);
    join->SetLogChanges(logChanges);
    table.AppendVisitor(join.release());
    for (int32_t i = mGlyphs.GetCount() - 2; i > 0; --i) {
        delete mGlyphs[i];
        mGlyphs.RemoveAt(i);
    }
    mTextMap.RemoveAll();
    ResetFontSize();
    const GtxLayoutType type = mLayout ? mLayout->GetLayoutType() : GtxLayoutType{-1, -1};
    const double angle = GetAngle();
    mLayout.reset();
    mAngle = angle;
    SetUpLayout(GtxLayoutFactory::GetInstance().CreateLayout(*this, type, angle), false, false,
                nullptr);
    const int32_t caret = mNavigator->FirstContentIndex();
    mNavigator->SetCaret(caret);
    mSelection->Collapse(caret, 0);
}

// Compares pointers without reading the glyph, and gives -1 for null or a glyph no longer in the
// list. Layout relies on this to find the caret and selection again after indexes have shifted.
int32_t GtxEditText::IndexOfGlyph(const GtxEditTextGlyphBase* glyph) const {
    for (int32_t i = 0; i < mGlyphs.GetCount(); ++i) {
        if (mGlyphs[i] == glyph)
            return i;
    }
    return -1;
}

void GtxEditText::GetCaretPoint(int32_t index, GPointBase<double>& point) const {
    GPointBase<double> end;
    mGlyphs[index]->GetPosition(point, end);
}

// Answers the size that covers the greatest length of text, and caches it until mFontSize is set
// back to kNotComputed. If glyphs of size 12 add up to 80 and those of size 10 to 30, the answer
// is 12. Equal lengths go to the size met first, and without counted glyphs the start glyph's size
// is used.
double GtxEditText::GetFontSize() {
    if (mFontSize != kNotComputed)
        return mFontSize;
    // Sizes in the order first met; few sizes per text, so a list is enough.
    std::vector<std::pair<double, GPointBase<double>>> sums;
    for (int32_t i = 0; i + 1 < mGlyphs.GetCount(); ++i) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        if ((glyph->GetKind() & GtxEditTextGlyphBase::kContentOrEndMask) == 0)
            continue;
        GPointBase<double> start;
        GPointBase<double> end;
        GPointBase<double> spacing;
        glyph->GetPosition(start, end);
        glyph->GetSpacing(spacing);
        const double size = glyph->GetFontSize();
        auto it = sums.begin();
        while (it != sums.end() && it->first != size)
            ++it;
        if (it == sums.end()) {
            sums.emplace_back(size, GPointBase<double>());
            it = sums.end() - 1;
        }
        // Summed as vectors and measured at the end, so the result also holds for rotated text.
        // The jump between lines does not enter, since a glyph adds just its own width and
        // spacing.
        it->second.mX += end.mX - start.mX + spacing.mX;
        it->second.mY += end.mY - start.mY + spacing.mY;
    }
    if (sums.empty()) {
        mFontSize = mGlyphs[0]->GetFontSize();
        return mFontSize;
    }
    double best = 1e-37;
    double answer = sums.front().first;
    for (const auto& sum : sums) {
        const double length = EditLength(sum.second);
        if (length > best) {
            best = length;
            answer = sum.first;
        }
    }
    mFontSize = answer;
    return mFontSize;
}

// Compares squared distances to the glyphs' start points, which is enough for ranking and saves a
// square root. The range is clamped to the list, ties go to the lower index, and a range without a
// candidate returns the next content glyph from first.
int32_t GtxEditText::FindNearestGlyph(int32_t first, int32_t last,
                                      const GPointBase<double>& point) const {
    int32_t answer = mNavigator->NextContent(first, true);
    double best = 1e37;
    const int32_t from = first < 0 ? 0 : first;
    const int32_t to = last < GetGlyphCount() ? last : GetGlyphCount() - 1;
    for (int32_t i = from; i <= to; ++i) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        if ((glyph->GetKind() & GtxEditTextGlyphBase::kContentOrEndMask) == 0)
            continue;
        GPointBase<double> start;
        GPointBase<double> end;
        glyph->GetPosition(start, end);
        const double dx = start.mX - point.mX;
        const double dy = start.mY - point.mY;
        const double distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            answer = i;
        }
    }
    return answer;
}

// Turns the distances between neighbouring text glyphs into spacing, or into empty space glyphs
// where they are too wide. The limit is a third of the smaller cap height: with 9 and 6 it is 2,
// so a gap of 1.5 becomes spacing while a gap of 5 gets its own glyph. After a real space even a
// wide gap stays spacing.
void GtxEditText::InsertGapGlyphs() {
    constexpr int32_t kText = GtxEditTextGlyphBase::kTextMask;
    if (mNavigator->CountGlyphs(kText) == 0)
        return;
    GPointBase<double> spaceSum;
    int32_t spaces = 0;
    std::vector<std::pair<int32_t, GPointBase<double>>> wideGaps;
    int32_t previous = -1;
    for (int32_t i = mNavigator->FindGlyph(kText, 0, true); i >= 0;
         i = mNavigator->FindGlyph(kText, i, true)) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        GPointBase<double> start;
        GPointBase<double> end;
        glyph->GetPosition(start, end);
        if (glyph->GetKind() == GtxEditTextGlyphBase::kSpace) {
            spaceSum.mX += end.mX - start.mX;
            spaceSum.mY += end.mY - start.mY;
            ++spaces;
        }
        if (previous >= 0) {
            GtxEditTextGlyphBase* before = mGlyphs[previous];
            GPointBase<double> beforeStart;
            GPointBase<double> beforeEnd;
            before->GetPosition(beforeStart, beforeEnd);
            const GPointBase<double> gap = Minus(start, beforeEnd);
            const double limit = std::fmin(before->GetCapHeight(), glyph->GetCapHeight()) / 3;
            if (EditLength(gap) <= limit || before->GetKind() == GtxEditTextGlyphBase::kSpace) {
                before->SetSpacing(gap);
            } else {
                // The gap glyph is given the whole distance, so keeping it as spacing too would
                // count it twice.
                before->SetSpacing(GPointBase<double>());
                wideGaps.emplace_back(previous, gap);
            }
        }
        previous = i;
    }
    // The mean width of the real spaces is passed to the gap glyphs; it stays zero when the text
    // has none.
    GPointBase<double> average;
    if (spaces > 0)
        average = GPointBase<double>(spaceSum.mX / spaces, spaceSum.mY / spaces);
    // Inserting from the back keeps the recorded indexes valid, as an insertion shifts only what
    // follows it.
    for (auto it = wideGaps.rbegin(); it != wideGaps.rend(); ++it)
        mGlyphs.InsertAt(it->first + 1, new GtxEditTextEmptySpaceGlyph(*mGlyphs[it->first], average,
                                                                       it->second, *this));
}

// If two glyphs share a text, the later one ends up in the map; DropGlyphs allows for that when it
// removes entries.
void GtxEditText::RebuildTextMap() {
    mTextMap.RemoveAll();
    for (int32_t i = 0; i < mGlyphs.GetCount(); ++i) {
        GtxEditTextGlyphBase* glyph = mGlyphs[i];
        if (glyph->GetKind() & GtxEditTextGlyphBase::kTextMask)
            mTextMap.Set(glyph->GetText(), glyph);
    }
}

// Moves the glyph by the difference between the two points, so from (10, 0) to (12, 0) is a shift
// of (2, 0), whatever its actual position. Null or a move within the tolerance returns false and
// records nothing. Glyphs without text move too, but get no command, as there is no text to move
// in the document.
bool GtxEditText::MoveGlyphTo(GtxEditTextGlyphBase* glyph, GtxReflowRecord& record,
                              const GPointBase<double>& from, const GPointBase<double>& to) {
    if (!glyph || (GComparisonTolerance::IsNearlyEqual(from.mX, to.mX) &&
                   GComparisonTolerance::IsNearlyEqual(from.mY, to.mY)))
        return false;
    const double dx = to.mX - from.mX;
    const double dy = to.mY - from.mY;
    glyph->Translate(dx, dy);
    if (glyph->GetKind() & GtxEditTextGlyphBase::kTextMask)
        record.Add(glyph, new GtxTranslateCommand(dx, dy));
    return true;
}

void GtxEditText::AddCommand(GtxReflowRecord& record, GtxEditTextGlyphBase* glyph,
                             GtxEditTextReflowCommand* command) {
    record.Add(glyph, command);
}

// The width covers the visible glyphs and the spacing between them; the advance adds the last
// visible glyph's spacing and the trailing glyphs with theirs. Three visible glyphs of 10 with
// spacing 1, followed by a space of 5 with spacing 1, give a width of 32 and an advance of 39.
// Indexes outside the list are skipped.
GtxWordSpan& GtxEditText::MakeWordSpan(GtxWordSpan& span, int32_t first, int32_t lastVisible,
                                       int32_t last, const GMatrix& rotation) const {
    span = GtxWordSpan();
    span.mFirst = first;
    span.mLastVisible = lastVisible;
    span.mLast = last;
    const int32_t count = GetGlyphCount();
    auto measure = [&](int32_t i, GPointBase<double>& width, GPointBase<double>& spacing) {
        GPointBase<double> start;
        GPointBase<double> end;
        mGlyphs[i]->GetPosition(start, end);
        mGlyphs[i]->GetSpacing(spacing);
        width = Minus(end, start);
    };
    GPointBase<double> width;
    GPointBase<double> spacing;
    for (int32_t i = std::max(first, 0); i <= lastVisible && i < count; ++i) {
        measure(i, width, spacing);
        span.mWidthVector.mX += width.mX;
        span.mWidthVector.mY += width.mY;
        if (i < lastVisible) {
            span.mWidthVector.mX += spacing.mX;
            span.mWidthVector.mY += spacing.mY;
        }
    }
    span.mAdvanceVector = span.mWidthVector;
    if (lastVisible >= 0 && lastVisible < count) {
        measure(lastVisible, width, spacing);
        span.mAdvanceVector.mX += spacing.mX;
        span.mAdvanceVector.mY += spacing.mY;
    }
    for (int32_t i = std::max(lastVisible + 1, 0); i <= last && i < count; ++i) {
        measure(i, width, spacing);
        span.mAdvanceVector.mX += width.mX + spacing.mX;
        span.mAdvanceVector.mY += width.mY + spacing.mY;
    }
    // Projects both vectors on the rotated frame's x axis, the same measure BreakLines compares
    // with the line width.
    span.mWidth = span.mWidthVector.mX * rotation.mA + span.mWidthVector.mY * rotation.mC;
    span.mAdvance = span.mAdvanceVector.mX * rotation.mA + span.mAdvanceVector.mY * rotation.mC;
    return span;
}

// Tells whether a vector runs back along the rotated x axis by more than one unit. Without
// rotation, x of -0.5 is still accepted here, while ProjectsBelowZero already reports it.
bool GtxEditText::ProjectsBelowMinusOne(double x, double y, const GMatrix& rotation) {
    return x * rotation.mA + y * rotation.mC < -1;
}

bool GtxEditText::ProjectsBelowZero(double x, double y, const GMatrix& rotation) {
    return x * rotation.mA + y * rotation.mC < 0;
}

// A zero component of v gives a ratio of 0 instead of a division by zero. For horizontal text, v
// of (10, 0) and w of (15, 0) give 1.5 and 0.
void GtxEditText::ComponentRatios(const GPointBase<double>& v, const GPointBase<double>& w,
                                  double& rx, double& ry) {
    rx = v.mX == 0 ? 0 : w.mX / v.mX;
    ry = v.mY == 0 ? 0 : w.mY / v.mY;
}

void GtxEditText::WidthRatios(GtxEditTextGlyphBase& glyph, const GPointBase<double>& w, double& rx,
                              double& ry) {
    GPointBase<double> start;
    GPointBase<double> end;
    glyph.GetPosition(start, end);
    ComponentRatios(Minus(end, start), w, rx, ry);
}
