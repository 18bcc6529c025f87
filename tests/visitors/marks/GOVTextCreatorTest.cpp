// Label texts made by the text creator in a new document with DejaVu Sans installed: font
// resources shared per encoding, the names decoded as UTF-8 or through the code page, the
// colours and overprint of the labels, and fonts that cannot be used.
#include "visitors/marks/GOVTextCreator.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "tests/visitors/marks/LabelFonts.h"
#include "visitors/marks/GOVSeparationNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govtextcreatortest {

class GOVTextCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fonts have to be in place before the look-up by name at the end of SetUp.
        ASSERT_NO_FATAL_FAILURE(mFonts.Install());
        mDocument = std::make_unique<GODocument>(true);
        mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 300, 300));
        mScope = GOContextStack::SetCurrentDocument(mDocument.get());
        mScoped = true;
        mPage = mDocument->GetPage(0);
        // LoadFontByName returns true when it fails, so false is the good result here.
        ASSERT_FALSE(LoadFontByName(GString(labelfonts::kLabelFont), mFont));
    }
    void TearDown() override {
        // The order matters: the page handle is let go first, then the document is taken off the
        // context stack, and only then is it destroyed.
        mPage = GSharedObject<GOPage>();
        if (mScoped)
            GOContextStack::Pop(mScope);
        mDocument.reset();
    }

    // The label's text as its font decodes its codes.
    static std::string TextOf(GOElement* element) {
        // A null element, or one that is not text, gives an empty string, so a failed label shows
        // up as a text mismatch.
        auto* text = dynamic_cast<GOText*>(element);
        if (text == nullptr)
            return "";
        GString unicode;
        text->GetUnicodeText(unicode);
        return GString::ToStdString(unicode, GUtf8EncodingGet());
    }

    // Declared first and so destroyed last: the installed font manager and its scratch folder
    // outlive the document and the font that came from them.
    labelfonts::LabelFonts mFonts;
    std::unique_ptr<GODocument> mDocument;
    GOContextStack::Token mScope{};
    // TearDown runs even when SetUp stopped at a failed ASSERT; this tells it whether there is a
    // scope to pop.
    bool mScoped = false;
    GSharedObject<GOPage> mPage;
    GFFont mFont;
};

TEST_F(GOVTextCreatorTest, LabelsShareTheFontResourceOfTheirEncoding) {
    GOVTextCreator creator(mDocument.get());
    const GOColorSpec cyan = MakeProcessColorantColor(GBuffer("Cyan"));
    std::vector<GOElement*> labels;
    int32_t status = 0;
    // One creator makes all three labels, since it is the creator that remembers the font
    // resources already made.
    for (const char* name : {"Cyan", "Cyan Two", "Magenta"})
        MakeSeparationLabel(creator, *mPage, GBuffer(name), mFont, 10, true, cyan, labels, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(labels.size(), 3u);
    // Three labels, but one font resource, because their texts can share an encoding.
    EXPECT_EQ(creator.GetFontResourceCount(), 1);
    auto* first = dynamic_cast<GOText*>(labels[0]);
    auto* third = dynamic_cast<GOText*>(labels[2]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    // Compares the resource objects themselves, not just their fonts.
    EXPECT_EQ(first->GetFontResource(), third->GetFontResource());
    EXPECT_EQ(TextOf(labels[2]), "Magenta");
    EXPECT_DOUBLE_EQ(third->GetFontSize(), 10);
    // The labels are not only returned in the list but also placed in the page's content, which
    // was empty before.
    EXPECT_EQ(mPage->GetContent()->GetCount(), 3);
}

// The font resource of an encoding is made once: a later text in the grown encoding (the
// normaliser added codes for it) gives the encoding to that resource again instead of making a
// second one.
TEST_F(GOVTextCreatorTest, AGrownEncodingKeepsItsFontResource) {
    GOVTextCreator creator(mDocument.get());
    std::vector<GOElement*> labels;
    int32_t status = 0;
    MakeSeparationLabel(creator, *mPage, GBuffer("Cyan"), mFont, 12, false, GOColorSpec(), labels,
                        status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(labels.size(), 1u);
    // An encoding of the font as the normaliser could hand it over.
    GOFontResource* font = dynamic_cast<GOText*>(labels[0])->GetFontResource();
    ASSERT_NE(font, nullptr);
    const GSharedObject<GFEncoding> encoding(font->GetEncoding());
    ASSERT_FALSE(encoding.IsNull());
    GBuffer codes;
    // The codes must be made with this very encoding, since the creator is handed codes and
    // encoding as a pair.
    ASSERT_EQ(GString("Cyan").EncodeInto(codes, encoding.Get()), uint32_t(kEncodingOk));
    // Taken after the first label, which has already made a resource of its own.
    const int32_t before = creator.GetFontResourceCount();
    GOVTextCreator::TextList made;
    // The texts now go to a local list. The output is reset below because that list is destroyed
    // before the creator.
    creator.SetOutput(&made);
    EXPECT_TRUE(creator.OnNormalized(codes, encoding, false));
    // The same encoding a second time, now with the last argument true, as for one that has gained
    // codes since the first call.
    EXPECT_TRUE(creator.OnNormalized(codes, encoding, true));
    creator.SetOutput(nullptr);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetFontResource(), made[1]->GetFontResource());
    // Two texts add just one resource: the first call makes it and the second finds it again.
    EXPECT_EQ(creator.GetFontResourceCount(), before + 1);
    // The text made by the second call still decodes properly through the shared resource.
    EXPECT_EQ(TextOf(made[1].get()), "Cyan");
}

TEST_F(GOVTextCreatorTest, NamesAreReadAsUtf8ElseThroughTheCodePage) {
    GOVTextCreator creator(mDocument.get());
    // The byte FC cannot start a UTF-8 sequence, so the second name is read through the code page,
    // where FC is the u with diaeresis, C3 BC in UTF-8. The first two cases thus end in the same
    // text from different bytes.
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8", "Gr\xC3\xBCn", "Gr\xC3\xBCn"},
        {"Windows-1252", "Gr\xFCn", "Gr\xC3\xBCn"},
        {"plain ASCII", "PANTONE 185 C", "PANTONE 185 C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GOElement*> labels;
        int32_t status = 0;
        MakeSeparationLabel(creator, *mPage, GBuffer(c.bytes.data(), int32_t(c.bytes.size())),
                            mFont, 12, false, GOColorSpec(), labels, status);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(TextOf(labels[0]), c.text);
    }
}

TEST_F(GOVTextCreatorTest, ColourAndOverprint) {
    GOVTextCreator creator(mDocument.get());
    const GOColorSpec magenta = MakeProcessColorantColor(GBuffer("Magenta"));
    for (bool coloured : {false, true}) {
        SCOPED_TRACE(coloured);
        std::vector<GOElement*> labels;
        int32_t status = 0;
        MakeSeparationLabel(creator, *mPage, GBuffer("Magenta"), mFont, 12, coloured, magenta,
                            labels, status);
        ASSERT_EQ(labels.size(), 1u);
        auto* text = dynamic_cast<GOText*>(labels[0]);
        ASSERT_NE(text, nullptr);
        // With the switch off the ink's colour is passed in all the same but must not be used;
        // with it on, the fill colour is exactly that colour.
        EXPECT_EQ(text->GetFillColor() == magenta, coloured);
        // Overprint is set whether or not the label is coloured, so a label does not knock out
        // what lies beneath it.
        EXPECT_TRUE(text->GetFillOverprint());
        EXPECT_TRUE(text->GetOverprintMode());
    }
}

TEST_F(GOVTextCreatorTest, FontsThatCannotBeUsed) {
    GFFont font;
    // True means failure. The font is installed and can be found, but it is turned down because it
    // forbids embedding; the next two are an unknown name and an empty one.
    EXPECT_TRUE(LoadFontByName(GString(labelfonts::kRestrictedFont), font));
    EXPECT_TRUE(LoadFontByName(GString("NoSuchFontAnywhere"), font));
    EXPECT_TRUE(LoadFontByName(GString(), font));
    // A text the font has no glyphs for fails the label and adds nothing.
    GOVTextCreator creator(mDocument.get());
    // Two Han characters that DejaVu Sans does not contain; the 0 ends the string.
    const uint16_t han[] = {0x6F22, 0x5B57, 0};
    GString text(han, GUnicodeEncodingGet(), false);
    GBuffer utf8;
    // Passed as valid UTF-8, so that the label fails for its missing glyphs and not while its name
    // is being decoded.
    text.EncodeInto(utf8, GUtf8EncodingGet());
    std::vector<GOElement*> labels;
    int32_t status = 0;
    MakeSeparationLabel(creator, *mPage, utf8, mFont, 12, false, GOColorSpec(), labels, status);
    // The failure is reported through the status alone; neither the list nor the page is left with
    // half a label.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(mPage->GetContent()->GetCount(), 0);
}

} // namespace govtextcreatortest
