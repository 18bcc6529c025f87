/*
 * Turns Type 3 text into drawn glyph forms while page and form contents are walked. VisitText
 * hands a selected text to Flatten, which asks MakeGlyphForm for a form per character, positions
 * it and inserts it relative to the text. The text stays in place as the insertion anchor and is
 * queued in mFlattened until DeleteFlattened removes it when its content is left. Coloured glyphs
 * share form resources through mGlyphForms, while uncoloured ones are built anew for each use
 * because the text's colour is written into them.
 */
#include "visitors/fontsimages/GOVChangeFlattenType3Fonts.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

namespace flattentype3fonts {

const int32_t kNameMessage = 476320;
const int32_t kRecordMessage = 4312430;
const uint32_t kWorkflowFlags = 0x1F000;
// Areas are told in the space of the content being walked.
const int32_t kChangeAreaSpace = 1;

// In PDF the even text render modes fill the glyphs, so mode 2 (fill and stroke) gives true, while
// mode 1 (stroke) and mode 3 (invisible) give false.
bool FillsText(int32_t mode) {
    return mode == 0 || mode == 2 || mode == 4 || mode == 6;
}

// Uncoloured glyphs paint in the text's fill colour, or not at all when the text does not fill.
void Colour(GOContentObject& object, bool fill, const GOColorSpec& colour) {
    if (auto* path = dynamic_cast<GOPath*>(&object)) {
        // Without fill both paints go off: the object stays in the form but leaves no mark.
        if (!fill) {
            path->SetPaintFill(0);
            path->SetPaintStroke(false);
            return;
        }
        path->SetFillColor(colour);
        // A stroke takes the fill colour too, since an uncoloured glyph is painted in one colour
        // throughout.
        if (path->IsStroked())
            path->SetStrokeColor(colour);
    } else if (auto* text = dynamic_cast<GOText*>(&object)) {
        if (!fill) {
            text->SetTextFill(0);
            text->SetTextStroke(false);
            return;
        }
        text->SetFillColor(colour);
        if (text->IsTextStroked())
            text->SetStrokeColor(colour);
    } else if (auto* image = dynamic_cast<GOImageInterface*>(&object)) {
        // A stencil mask of the glyph paints in the text's fill colour.
        if (fill && colour.HasColorSpace())
            image->SetStencilColor(colour);
    }
}

} // namespace flattentype3fonts

GOVChangeFlattenType3Fonts::GOVChangeFlattenType3Fonts() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(flattentype3fonts::kWorkflowFlags);
}

// mFlattened starts empty as well, so a clone does not delete texts queued by the instance it was
// copied from.
GOVChangeFlattenType3Fonts::GOVChangeFlattenType3Fonts(const GOVChangeFlattenType3Fonts& other)
    : GOVDefaultChange(other) {}

GOVChangeFlattenType3Fonts::~GOVChangeFlattenType3Fonts() = default;

GOVisitorBase* GOVChangeFlattenType3Fonts::Clone() const {
    return new GOVChangeFlattenType3Fonts(*this);
}

void GOVChangeFlattenType3Fonts::GetName(GString& out) const {
    LookupLocalizedString(flattentype3fonts::kNameMessage, out);
}

void GOVChangeFlattenType3Fonts::GetDescription(GString& out) const {
    GetName(out);
}

// There are no settings to keep, so nothing is written and ReadSettings accepts any record.
void GOVChangeFlattenType3Fonts::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeFlattenType3Fonts::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeFlattenType3Fonts::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

void GOVChangeFlattenType3Fonts::ConfigurationCreated() {
    SetMessage(flattentype3fonts::kRecordMessage);
}

void GOVChangeFlattenType3Fonts::VisitText(GOText* text) {
    if (!text || !text->IsSelected())
        return;
    // The text is gone once flattened: its box stands for the area before and after.
    GRectBase<double> box(0, 0, 0, 0);
    if (TracksArea())
        text->GetBBox(box, flattentype3fonts::kChangeAreaSpace);
    // Flatten has to stay on the left: with TracksArea tested first, short-circuiting would skip
    // the flattening itself whenever areas are not tracked.
    if ((Flatten(*text) & kChangedMask) == 0 || !TracksArea())
        return;
    if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
        notifier->Notify(box, box);
    GOVChangeLoggerNull::Instance()->LogChangedArea(*this, box, box);
}

// The caller owns the returned form and still has to give it its matrix, graphics state and clip.
// Null also comes back without a current document or form content, and Flatten then passes over
// that character.
std::unique_ptr<GOForm> GOVChangeFlattenType3Fonts::MakeGlyphForm(GOType3FontResource& font,
                                                                  uint8_t code,
                                                                  const GOGraphicsState& state) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return nullptr;
    const bool fill = flattentype3fonts::FillsText(state.GetTextRenderMode());
    const GOColorSpec& colour = state.GetFillColor();
    GRectBase<double> box;
    font.GetGlyphBBox(code, box);
    GOType3GlyphContent* glyph = font.GetGlyphContentInState(code, state);
    if (!glyph)
        return nullptr;
    std::unique_ptr<GOForm> form;
    const auto key = std::make_pair(&font, code);
    if (glyph->IsColored()) {
        // The key holds font and code but no colour, so the lookup is limited to coloured glyphs.
        // An uncoloured glyph used once in red and once in blue needs two separate forms.
        const auto cached = mGlyphForms.find(key);
        if (cached != mGlyphForms.end()) {
            form = std::make_unique<GOForm>(cached->second.second.Get());
            GOVSetLastAdded marker(1);
            form->Process(marker);
            return form;
        }
    }
    form = std::make_unique<GOForm>(*document, box);
    GOContent* content = form->GetContent();
    if (!content)
        return nullptr;
    GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
    for (int32_t i = 0; i < glyph->GetCount(); ++i) {
        GOContentObject* object = glyph->GetAt(i);
        if (!object)
            continue;
        // The glyph content belongs to the font and serves other texts too, so the form gets
        // clones and the recolouring below touches the clones alone.
        std::unique_ptr<GOObject> copy = object->Clone(strategy);
        auto* copied = dynamic_cast<GOContentObject*>(copy.get());
        if (!copied)
            continue;
        // Ownership is released after the cast has succeeded; when the cast fails, copy still owns
        // the clone and frees it.
        copy.release();
        std::unique_ptr<GOContentObject> owned(copied);
        if (!glyph->IsColored())
            flattentype3fonts::Colour(*owned, fill, colour);
        content->Append(std::move(owned));
    }
    if (glyph->IsColored()) {
        // The content goes into the form's own stream, so every later use of the glyph draws
        // that one stream and the saved file holds one form object for it.
        form->MakeUnique(true, true);
        // The value holds a reference to the font beside the form resource, so the raw font
        // pointer in the key cannot come to mean another font while the entry exists. Without a
        // form resource the form is still returned, just not cached.
        if (GOFormResource* resource = form->GetFormResource())
            mGlyphForms[key] = std::make_pair(GSharedObject<GOType3FontResource>(&font),
                                              GSharedObject<GOFormResource>(resource));
    }
    GOVSetLastAdded marker(1);
    form->Process(marker);
    return form;
}

// Returns 0 and leaves everything untouched when the font is not Type 3 or when no document or
// content is at hand.
int32_t GOVChangeFlattenType3Fonts::Flatten(GOText& text) {
    auto* font = dynamic_cast<GOType3FontResource*>(text.GetFontResource());
    GODocument* document = GOContextStack::CurrentDocument();
    GOContent* content = GOContextStack::TopContent();
    if (!content)
        content = text.GetOwnerContent();
    if (!font || !document || !content)
        return 0;
    std::unique_ptr<GOForm> group;
    // With text knockout, overlapping glyphs of one text must not show through each other.
    // Separate forms would composite one by one, so they are gathered in a knockout group. A
    // single character has nothing to overlap and is inserted directly.
    if (text.GetTextKnockout() && text.GetCharCount() > 1) {
        GRectBase<double> box;
        text.GetBBox(box, 1);
        GMatrix inverse = GOContextStack::TopContentMatrix();
        inverse.Invert();
        box.Transform(inverse);
        group = std::make_unique<GOForm>(*document, box);
        group->MakeTransparencyGroup();
        group->SetKnockout(true);
    }
    GOGraphicsState state;
    text.FillGraphicsState(state);
    // The forms draw no text of the font: their state does not name it.
    GOGraphicsState formState(state);
    formState.SetTextFont(nullptr);
    double f[6];
    font->GetFontMatrix(f);
    GOTextIterator glyphs = text.CreateTextIterator();
    GBuffer code;
    while (glyphs.Next()) {
        glyphs.GetCode(code);
        if (code.Length() == 0)
            continue;
        // The order matters: the font matrix takes glyph space to text space, then the glyph's own
        // placement and the text matrix follow. With 0.001 on the font matrix diagonal, a glyph
        // coordinate of 500 becomes 0.5 before the other two apply.
        GMatrix matrix(f[0], f[1], f[2], f[3], f[4], f[5]);
        matrix.Concat(glyphs.GetGlyphMatrix());
        matrix.Concat(text.GetMatrix());
        // Type 3 fonts use one-byte codes, so the first byte identifies the glyph. The full state
        // is passed here, not formState, because the glyph needs the text's render mode and fill
        // colour.
        std::unique_ptr<GOForm> form = MakeGlyphForm(*font, uint8_t(code.Data()[0]), state);
        if (!form)
            continue;
        form->SetFromGraphicsState(formState);
        form->SetMatrix(matrix);
        form->SetMarkedContentState(text.GetMarkedContentState());
        form->SetCompatibilityLevel(text.GetCompatibilityLevel());
        // The glyph form is the object the finding names.
        const GOContextStack::Token token = GOContextStack::PushObject(form.get(), 0);
        AddOwnInstance();
        if (group) {
            // The text's clip goes on the group as a whole, so the members carry none.
            form->SetClipState(nullptr);
            group->GetContent()->Append(std::move(form));
        } else {
            form->SetClipState(text.GetClipState());
            content->InsertRelative(&text, std::move(form), true);
        }
        GOContextStack::Pop(token);
    }
    if (group) {
        group->SetClipState(text.GetClipState());
        content->InsertRelative(&text, std::move(group), true);
    }
    // Deletion waits until the content is left, because the text served as the anchor for the
    // insertions and is still being visited.
    mFlattened.push_back(&text);
    return 3;
}

void GOVChangeFlattenType3Fonts::DeleteFlattened(GOContent* content) {
    // Walking from the back keeps the remaining indices valid: erasing entry 1 of 3 moves entry 2
    // down, and that one has already been checked.
    for (size_t i = mFlattened.size(); i-- > 0;) {
        GOText* text = mFlattened[i];
        // Texts of an enclosing content stay queued while a nested form is left, and go when their
        // own content is left.
        if (content && text->GetOwnerContent() == content) {
            // The entry goes before the object does, so the list holds no pointer to a deleted
            // text.
            mFlattened.erase(mFlattened.begin() + std::ptrdiff_t(i));
            content->Delete(text);
        }
    }
}

void GOVChangeFlattenType3Fonts::EnterPageContent(GOPageContent* content) {
    GOVDefaultChange::EnterPageContent(content);
}

void GOVChangeFlattenType3Fonts::LeavePageContent(GOPageContent* content) {
    // The queued texts are removed before the base class closes the content.
    DeleteFlattened(content);
    GOVDefaultChange::LeavePageContent(content);
}

void GOVChangeFlattenType3Fonts::EnterFormContent(GOFormContent* content) {
    GOVDefaultChange::EnterFormContent(content);
}

void GOVChangeFlattenType3Fonts::LeaveFormContent(GOFormContent* content) {
    DeleteFlattened(content);
    GOVDefaultChange::LeaveFormContent(content);
}

void CreateChangeFlattenType3Fonts(GOVisitorRegistration&) {
    Register(new GOVChangeFlattenType3Fonts());
}
