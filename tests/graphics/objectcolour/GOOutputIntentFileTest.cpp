// Output intents of a saved file, written by pikepdf and checked by qpdf: the lookups of the
// document and its pages and the profiles conversions take from them.

#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"

#include "graphics/colour/GCColorSpace.h"
#include "model/resources/GOOutputIntent.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gooutputintentfiletest {

using namespace objectcolourtest;

// A Python script writes a two-page PDF, qpdf checks it, and the tests look up its output intents
// through the document, through each page and through the current processing context. Failed
// lookups are turned into the text "none", so found and missing results fit the same case tables.
// Page lookups answer for the page alone; falling back to the document, and then to the working
// profile, happens in the selection made from the context stack. That selection therefore needs
// the document and the page pushed first, and popped in reverse order.
std::string Identifier(GOOutputIntent* intent) {
    if (!intent)
        return "none";
    GString text;
    intent->GetOutputConditionIdentifier(text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Profiles are compared by their description text, so two separate handles to equal profiles count
// as the same. A null handle gives "none".
std::string Description(const ProfileHandle& profile) {
    if (profile.IsNull())
        return "none";
    GString text;
    profile->GetDescription(text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOOutputIntentFileTest : public ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        if (!mDocument)
            return;
        // A fatal failure inside the helper would return from the helper alone; the wrapper ends
        // this set-up too, before a file that was not written is opened.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/objectcolour/output_intent_fixtures.py", mFixtures));
        const std::string path = mFixtures->Path() + "/intents.pdf";
        std::string output;
        // Joining the error stream to the output puts qpdf's own messages in the failure text. Its
        // exit code is also non-zero for mere warnings, so the fixture has to pass without any.
        ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + path + "' 2>&1", &output), 0)
            << output;
        mFile = std::make_unique<GODocument>(pikepdffixtures::PathOf(path));
        ASSERT_EQ(mFile->GetPageCount(), 2);
    }
    void TearDown() override {
        // The document goes before the folder that holds its file, and both go before the base
        // fixture is taken down.
        mFile.reset();
        mFixtures.reset();
        ObjectColourTest::TearDown();
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    std::unique_ptr<GODocument> mFile;
};

TEST_F(GOOutputIntentFileTest, LookupsOfTheDocumentAndItsPages) {
    GSharedObject<GOPage> first = mFile->GetPage(0);
    GSharedObject<GOPage> second = mFile->GetPage(1);
    struct Case {
        const char* name;
        GOPage* page; // null: the document
        int32_t kind;
        int32_t status;
        std::string identifier;
    } const cases[] = {
        {"document, PDF/X-4", nullptr, kGOPDFX4, 0, "FOGRA39"},
        {"document, PDF/X-1a", nullptr, kGOPDFX1a2001, 0, "FOGRA39"},
        // The PDF/X intent names another profile stream than the PDF/A one.
        {"document, PDF/A-1", nullptr, kGOPDFA1, 18, "none"},
        {"page 1, PDF/X-6", first.Get(), kGOPDFX6, 0, "Adobe RGB page"},
        {"page 1, PDF/A-2", first.Get(), kGOPDFA2, 1, "none"},
        {"page 2, PDF/X-6", second.Get(), kGOPDFX6, 1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a lookup that leaves the status unwritten fails the comparison.
        int32_t status = -1;
        // Page 2 yields "none" although the document has a PDF/X intent: the page overload does
        // not consult the document.
        GOOutputIntent* found = c.page ? FindOutputIntent(*c.page, c.kind, status)
                                       : FindOutputIntent(*mFile, c.kind, status);
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(c.identifier, Identifier(found));
    }
}

TEST_F(GOOutputIntentFileTest, ProfilesTakenFromTheIntents) {
    ManageColours();
    // Both values of the flag get the same setting, so the results do not depend on which of the
    // two a lookup reads.
    for (const bool general : {true, false}) {
        Settings().SetOverrideSource(1, general);
        Settings().SetOverrideTarget(1, general);
    }
    GSharedObject<GOPage> first = mFile->GetPage(0);
    GSharedObject<GOPage> second = mFile->GetPage(1);
    // Expected texts are read from the profile files themselves rather than written out here.
    const std::string cmyk = Description(ProfileAt(kCMYKProfile));
    const std::string rgb = Description(ProfileAt(kRGBProfile));
    const std::string pageRGB = Description(ProfileAt(kOtherRGBProfile));
    EXPECT_EQ(cmyk, Description(GetOutputIntentProfile(*mFile, 4)));
    EXPECT_EQ("none", Description(GetOutputIntentProfile(*mFile, 3)));
    EXPECT_EQ(pageRGB, Description(GetPageOutputIntentProfile(*first, 3)));
    // Here 4 asks for a CMYK profile and 3 for an RGB one. Page 1 has just the RGB intent and does
    // not borrow the document's CMYK one, unlike the context selection below.
    EXPECT_EQ("none", Description(GetPageOutputIntentProfile(*first, 4)));

    // On the processing context: page 1's own RGB intent, else the document's CMYK one.
    const GCDeviceRGB deviceRGB;
    const GCDeviceCMYK deviceCMYK;
    struct Case {
        const char* name;
        GOPage* page;
        const GCColorSpace* space;
        std::string expected;
    } const cases[] = {
        {"page 1, RGB", first.Get(), &deviceRGB, pageRGB},
        {"page 1, CMYK", first.Get(), &deviceCMYK, cmyk},
        {"page 2, CMYK", second.Get(), &deviceCMYK, cmyk},
        {"page 2, RGB: the working profile", second.Get(), &deviceRGB, rgb},
    };
    // Pushed once around the loop, because every case needs the document as its fallback behind
    // the page.
    const GOContextStack::Token document = GOContextStack::SetCurrentDocument(mFile.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOContextStack::Token page = GOContextStack::PushPage(c.page);
        // A fresh handle for each case, so a selection that sets nothing reads as "none" and not
        // as the previous profile.
        ProfileHandle out;
        // Neither page nor document is passed in; they come from the stack. For page 2 and RGB,
        // neither has a matching intent, which leaves the working profile.
        SelectCurrentConversionProfile(out, *c.space, kGOConvertPath, true, nullptr);
        EXPECT_EQ(c.expected, Description(out));
        // The check above is non-fatal, so this pop is reached even after a mismatch and the next
        // case starts without this page.
        GOContextStack::Pop(page);
    }
    GOContextStack::Pop(document);
}

} // namespace gooutputintentfiletest
