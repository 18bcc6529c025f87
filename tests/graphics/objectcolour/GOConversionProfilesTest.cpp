// Which profile each side of a conversion takes: an ICC space's own, a PDF/X output intent's of
// the page or document, or the colour settings' working profile; the output-intent lookups they
// rest on; and the conversion object types of page objects.

#include "graphics/objectcolour/GOConversionProfiles.h"

#include "core/text/GName.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GABool.h"
#include "tests/graphics/colour/IccProfileBytes.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goconversionprofilestest {

using namespace objectcolourtest;

// Builds a profile in memory with a header and a description tag but no colour tables. The tests
// tell profiles apart by that description. ICC signatures are four characters long, so callers
// pass "RGB " with its trailing blank, like the "Lab " below.
std::string HeaderProfile(const char* colorSpace, const char* description) {
    iccbytes::Header header;
    header.deviceClass = "prtr";
    header.colorSpace = colorSpace;
    header.connectionSpace = "Lab ";
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription(description)}});
}

// A null handle becomes the word "none", so a test can expect a missing profile with the same
// string comparison it uses for a found one. Keep "none" out of the descriptions given to
// HeaderProfile, or the two outcomes look alike.
std::string DescriptionOf(const ProfileHandle& profile) {
    if (profile.IsNull())
        return "none";
    GString text;
    profile->GetDescription(text);
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Reads the expected description from the profile file itself, so the expectations hold whatever
// text that profile carries.
std::string DescriptionOfFile(const std::string& path) {
    return DescriptionOf(ProfileAt(path));
}

class GOConversionProfilesTest : public ObjectColourTest {
protected:
    // The bytes go in with an empty filter table, meaning as plain data with no decoding to apply.
    // The stream belongs to mPdf, the PDF the fixture works on.
    GAStream ProfileStream(const std::string& bytes) const {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        return GAStream(mPdf, dict, BufferOf(bytes), false, GTable<GAFilter>());
    }
    // An output intent of the subtype; a profile description of "" leaves out the profile.
    static void Fill(GOOutputIntent* intent, const char* subtype, const GAObject& profile) {
        intent->SetSubtype(GBuffer(subtype));
        // What decides is the object passed, not a description: an invalid or null object leaves
        // the intent without a destination profile. The defaults of DocumentIntent and PageIntent,
        // a bare GAObject(), serve that case.
        if (profile.IsValid() && !profile.IsNull())
            intent->SetDestOutputProfile(profile);
    }
    // The intent is created by the document and the caller gets a plain pointer to compare by
    // identity. Don't keep it past the next RemoveAllOutputIntents.
    GOOutputIntent* DocumentIntent(const char* subtype, const GAObject& profile = GAObject()) {
        GOOutputIntent* intent = mDocument->CreateOutputIntent();
        Fill(intent, subtype, profile);
        return intent;
    }
    GOOutputIntent* PageIntent(const char* subtype, const GAObject& profile = GAObject()) {
        GOOutputIntent* intent = mPage->CreateOutputIntent();
        Fill(intent, subtype, profile);
        return intent;
    }
    // The settings hold two lists of rules, and the flag picks one: true for the general objects,
    // false for images, as ObjectTypesChooseTheListOfRules shows. Source and target policies are
    // set separately within a list.
    void SetPolicy(int32_t source, int32_t target, bool general) {
        Settings().SetOverrideSource(source, general);
        Settings().SetOverrideTarget(target, general);
    }
    // Gives both lists and both sides the same policy, so the result of a test no longer depends
    // on the object type or the side it asks for.
    void SetPolicies(int32_t policy) {
        for (const bool general : {true, false})
            SetPolicy(policy, policy, general);
    }
    // Starts from an empty handle, so "none" means the selection left it empty. With a key, the
    // call also fills the half of the device link key that belongs to the chosen side; see
    // DeviceLinkKeyHalves.
    std::string Current(const GCColorSpace& space, int32_t objectType, bool source,
                        GCDeviceLinkKey* key = nullptr) {
        ProfileHandle out;
        SelectCurrentConversionProfile(out, space, objectType, source, key);
        return DescriptionOf(out);
    }
};

// Runs the table once against the document's intents and once against the page's, since both
// overloads of FindOutputIntent must follow the same rules.
TEST_F(GOConversionProfilesTest, OutputIntentLookups) {
    const GAStream first = ProfileStream(HeaderProfile("CMYK", "First"));
    const GAStream second = ProfileStream(HeaderProfile("CMYK", "Second"));
    struct Intent {
        const char* subtype;
        const GAStream* profile;
    };
    struct Case {
        const char* name;
        std::vector<Intent> intents;
        int32_t kind;
        // In this table 0 goes with an intent found, 1 with none that fits, 2 with two PDF/X
        // intents, and 18 with a PDF/A intent whose profile differs from that of the PDF/X intent
        // before it.
        int32_t status;
        int32_t found; // index of the intent found, -1 for none
    } const cases[] = {
        {"none", {}, kGOPDFX4, 1, -1},
        {"one PDF/X", {{"GTS_PDFX", &first}}, kGOPDFX1a2001, 0, 0},
        {"PDF/X without profile", {{"GTS_PDFX", nullptr}}, kGOPDFX6p, 0, 0},
        {"two PDF/X", {{"GTS_PDFX", &first}, {"GTS_PDFX", &second}}, kGOPDFX4, 2, -1},
        {"another subtype only", {{"GTS_PDFE1", &first}}, kGOPDFX32003, 1, -1},
        {"PDF/X before PDF/A, PDF/X asked",
         {{"GTS_PDFX", &first}, {"GTS_PDFA1", &second}},
         kGOPDFX32002,
         0,
         0},
        {"PDF/A after a PDF/X of another profile",
         {{"GTS_PDFX", &first}, {"GTS_PDFA1", &second}},
         kGOPDFA1,
         18,
         -1},
        {"PDF/A after a PDF/X of the same profile",
         {{"GTS_PDFX", &first}, {"GTS_PDFA1", &first}},
         kGOPDFA2,
         0,
         1},
        {"PDF/A after a PDF/X without profile",
         {{"GTS_PDFX", nullptr}, {"GTS_PDFA1", &second}},
         kGOPDFA1,
         0,
         1},
        {"PDF/A without a stream profile", {{"GTS_PDFA1", nullptr}}, kGOPDFA1, 1, -1},
        {"PDF/A: the first with a stream profile",
         {{"GTS_PDFA1", nullptr}, {"GTS_PDFA1", &first}},
         kGOPDFA2,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool onPage : {false, true}) {
            SCOPED_TRACE(onPage ? "page" : "document");
            // Both places are emptied, because intents left from the pass before would add up: one
            // GTS_PDFX left over plus one new would give status 2 instead of 0.
            mDocument->RemoveAllOutputIntents();
            mPage->RemoveAllOutputIntents();
            std::vector<GOOutputIntent*> made;
            for (const Intent& intent : c.intents) {
                // Cases naming the same stream twice hand the same object to both intents, which
                // is what makes their profiles count as equal in the PDF/A lookup.
                const GAObject profile = intent.profile ? GAObject(*intent.profile) : GAObject();
                made.push_back(onPage ? PageIntent(intent.subtype, profile)
                                      : DocumentIntent(intent.subtype, profile));
            }
            // No case expects -7, so a lookup that returns without writing the status fails the
            // comparison below.
            int32_t status = -7;
            GOOutputIntent* found = onPage ? FindOutputIntent(*mPage, c.kind, status)
                                           : FindOutputIntent(*mDocument, c.kind, status);
            EXPECT_EQ(c.status, status);
            // For "PDF/A after a PDF/X without profile", found is 1, so the expected pointer is
            // the second intent made, the GTS_PDFA1 one. For -1 the lookup must return null.
            GOOutputIntent* expected = c.found >= 0 ? made.at(size_t(c.found)) : nullptr;
            EXPECT_EQ(expected, found);
        }
    }
}

// The precedence of the three sources of a profile over the settings' policy and management,
// for a DeviceCMYK side.
TEST_F(GOConversionProfilesTest, DeviceSideProfiles) {
    ManageColours();
    const std::string working = DescriptionOfFile(kCMYKProfile);
    const GAStream cmyk = ProfileStream(HeaderProfile("CMYK", "Intent CMYK"));
    const GAStream pageCmyk = ProfileStream(HeaderProfile("CMYK", "Page CMYK"));
    // An RGB profile can't describe a DeviceCMYK side, so an intent carrying it has to be passed
    // over for the next source.
    const GAStream rgb = ProfileStream(HeaderProfile("RGB ", "Intent RGB"));
    const GCDeviceCMYK space;
    struct Case {
        const char* name;
        // Kept as a function because the intents may only be created after the loop has removed
        // those of the previous case. The lambdas capture the streams by reference, so the streams
        // must outlive the table.
        std::function<void()> arrange;
        int32_t policy;
        bool managed;
        bool onPage;
        std::string expected;
    } const cases[] = {
        {"document intent, policy 1", [&] { DocumentIntent("GTS_PDFX", cmyk); }, 1, true, true,
         "Intent CMYK"},
        {"document intent, policy 2", [&] { DocumentIntent("GTS_PDFX", cmyk); }, 2, true, true,
         working},
        {"document intent, not managed", [&] { DocumentIntent("GTS_PDFX", cmyk); }, 1, false, true,
         "none"},
        {"intent of another kind", [&] { DocumentIntent("GTS_PDFX", rgb); }, 1, true, true,
         working},
        {"two PDF/X intents",
         [&] {
             DocumentIntent("GTS_PDFX", cmyk);
             DocumentIntent("GTS_PDFX", cmyk);
         },
         1, true, true, working},
        {"a PDF/A intent", [&] { DocumentIntent("GTS_PDFA1", cmyk); }, 1, true, true, working},
        {"page intent before the document's",
         [&] {
             DocumentIntent("GTS_PDFX", cmyk);
             PageIntent("GTS_PDFX", pageCmyk);
         },
         1, true, true, "Page CMYK"},
        {"page intent of another kind: the document's",
         [&] {
             DocumentIntent("GTS_PDFX", cmyk);
             PageIntent("GTS_PDFX", rgb);
         },
         1, true, true, "Intent CMYK"},
        {"no page on the context: the document's",
         [&] {
             DocumentIntent("GTS_PDFX", cmyk);
             PageIntent("GTS_PDFX", pageCmyk);
         },
         1, true, false, "Intent CMYK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDocument->RemoveAllOutputIntents();
        mPage->RemoveAllOutputIntents();
        // The layer comes before the policies so that they are written to it and PopLayer drops
        // them again, leaving the next case with the settings it would have had on its own.
        Settings().PushLayer();
        SetPolicies(c.policy);
        if (!c.managed)
            Unmanaged();
        c.arrange();
        // Only the context loses the page. The page object and its "Page CMYK" intent live on, so
        // the case shows that the lookup starts from the context and then goes to the document.
        if (!c.onPage)
            PopPage();
        for (const bool source : {true, false}) {
            SCOPED_TRACE(source ? "source" : "target");
            EXPECT_EQ(c.expected, Current(space, kGOConvertPath, source));
        }
        Settings().PopLayer();
        // Puts the page back with a fresh token in the fixture's own members. A case added after
        // this one would otherwise run without a page.
        if (!c.onPage) {
            mPageToken = GOContextStack::PushPage(mPage.Get());
            mPushedPage = true;
        }
    }
}

// A rendering shows a PDF/A file through its GTS_PDFA1 intent where no GTS_PDFX intent is
// present; the conversions of the checks and fixes keep to PDF/X intents.
TEST_F(GOConversionProfilesTest, RenderingProfilesTakePDFAIntentsInTheAbsenceOfPDFX) {
    ManageColours();
    const std::string working = DescriptionOfFile(kCMYKProfile);
    const GAStream pdfa = ProfileStream(HeaderProfile("CMYK", "PDF/A CMYK"));
    const GAStream pdfx = ProfileStream(HeaderProfile("CMYK", "PDF/X CMYK"));
    const GAStream rgb = ProfileStream(HeaderProfile("RGB ", "PDF/A RGB"));
    const GCDeviceCMYK space;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int32_t policy;
        // The rendering and conversion columns are read from the same arrangement, so a difference
        // between them comes from the selecting function alone.
        std::string rendering;
        std::string conversion;
    } const cases[] = {
        {"document PDF/A intent", [&] { DocumentIntent("GTS_PDFA1", pdfa); }, 1, "PDF/A CMYK",
         working},
        {"document PDF/A intent, policy 2", [&] { DocumentIntent("GTS_PDFA1", pdfa); }, 2,
         working, working},
        {"page PDF/A intent", [&] { PageIntent("GTS_PDFA1", pdfa); }, 1, "PDF/A CMYK", working},
        {"PDF/A intent of another kind", [&] { DocumentIntent("GTS_PDFA1", rgb); }, 1, working,
         working},
        {"PDF/X intent beside it",
         [&] {
             DocumentIntent("GTS_PDFA1", pdfa);
             DocumentIntent("GTS_PDFX", pdfx);
         },
         1, "PDF/X CMYK", "PDF/X CMYK"},
        {"two PDF/X intents: neither, and no PDF/A either",
         [&] {
             DocumentIntent("GTS_PDFA1", pdfa);
             DocumentIntent("GTS_PDFX", pdfx);
             // The second GTS_PDFX intent makes the PDF/X lookup ambiguous, status 2, which is not
             // the same as status 1 for none present. Only the latter lets a rendering go on to
             // the GTS_PDFA1 intent.
             DocumentIntent("GTS_PDFX", pdfx);
         },
         1, working, working},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDocument->RemoveAllOutputIntents();
        mPage->RemoveAllOutputIntents();
        Settings().PushLayer();
        SetPolicies(c.policy);
        c.arrange();
        for (const bool source : {true, false}) {
            SCOPED_TRACE(source ? "source" : "target");
            ProfileHandle out;
            SelectCurrentRenderingProfile(out, space, kGOConvertImage, source);
            EXPECT_EQ(c.rendering, DescriptionOf(out));
            EXPECT_EQ(c.conversion, Current(space, kGOConvertImage, source));
        }
        Settings().PopLayer();
    }
}

TEST_F(GOConversionProfilesTest, ICCSpacesKeepTheirOwnProfile) {
    ManageColours();
    SetPolicies(1);
    // With policy 1 this intent would win for a DeviceCMYK side, which gives the checks below
    // something to resist.
    DocumentIntent("GTS_PDFX", ProfileStream(HeaderProfile("CMYK", "Intent CMYK")));
    const GAutoPtr<GCColorSpace> space = MakeEngineColorSpace(ICCBased(kOtherRGBProfile, 3));
    ASSERT_NE(space.Get(), nullptr);
    EXPECT_EQ(DescriptionOfFile(kOtherRGBProfile), Current(*space, kGOConvertPath, true));
    // The sharper half of the test: this space has the same kind as the intent, four CMYK
    // components, and still must not take the intent's profile.
    const GAutoPtr<GCColorSpace> cmyk = MakeEngineColorSpace(ICCBased(kCMYKProfile, 4));
    ASSERT_NE(cmyk.Get(), nullptr);
    EXPECT_EQ(DescriptionOfFile(kCMYKProfile), Current(*cmyk, kGOConvertImage, false));
}

// Images follow the image rules of the settings, image masks those of all other objects.
TEST_F(GOConversionProfilesTest, ObjectTypesChooseTheListOfRules) {
    ManageColours();
    // Policy 2 leads to the working profile and policy 1 to the output intent. With the general
    // list on 2 and the image list on 1, the description returned tells which list was read.
    SetPolicy(2, 2, true);
    SetPolicy(1, 1, false);
    DocumentIntent("GTS_PDFX", ProfileStream(HeaderProfile("CMYK", "Intent CMYK")));
    const GCDeviceCMYK space;
    const std::string working = DescriptionOfFile(kCMYKProfile);
    struct Case {
        int32_t type;
        std::string expected;
    } const cases[] = {{kGOConvertImage, "Intent CMYK"},
                       {kGOConvertImageMask, working},
                       {kGOConvertPath, working},
                       {kGOConvertShading, working},
                       {kGOConvertOther, working}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.expected, Current(space, c.type, true));
    }
}

TEST_F(GOConversionProfilesTest, DeviceLinkKeyHalves) {
    ManageColours();
    struct Case {
        const char* name;
        GCColorSpace* space;
        // The kind equals neither the component count nor an index: gray is 2, RGB 3 and CMYK 4,
        // while Lab has no kind of its own here and stays at 0.
        int32_t kind;
    } const cases[] = {
        {"gray", new GCDeviceGray, 2},
        {"RGB", new GCDeviceRGB, 3},
        {"CMYK", new GCDeviceCMYK, 4},
        {"Lab", new GCLab, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes over the object the table created with new and deletes it at the end of the pass,
        // so c.space is not to be used afterwards.
        const std::unique_ptr<GCColorSpace> owned(c.space);
        GCDeviceLinkKey key;
        Current(*c.space, kGOConvertPath, true, &key);
        EXPECT_EQ(c.kind, key.GetSourceKind());
        // The source call must leave the target half alone. The same key is then passed for the
        // target side, as a caller building a whole key would do.
        EXPECT_EQ(0, key.GetTargetKind());
        Current(*c.space, kGOConvertPath, false, &key);
        EXPECT_EQ(c.kind, key.GetTargetKind());
        // Device and Lab spaces add no profile description to either half, even though colours are
        // managed and a profile may have been selected.
        EXPECT_TRUE(key.GetSourceDescription().IsEmpty());
        EXPECT_TRUE(key.GetTargetDescription().IsEmpty());
    }
}

// Calibrated spaces go through the XYZ profile of the settings. Without one the selection throws
// instead of returning an empty handle, for CalRGB as source and CalGray as target alike.
TEST_F(GOConversionProfilesTest, CalibratedSidesNeedTheXYZProfile) {
    ManageColours();
    const GCCalRGB& rgb = GetBuiltInCalRGBD50();
    EXPECT_EQ(DescriptionOfFile(kXYZProfile), Current(rgb, kGOConvertPath, true));
    Settings().SetXYZProfile(ProfileHandle());
    try {
        Current(rgb, kGOConvertPath, true);
        // Reached only when nothing was thrown. The failure is not fatal, so the test still runs
        // on to the line that restores the XYZ profile.
        ADD_FAILURE() << "no exception";
    } catch (const GCException& e) {
        EXPECT_EQ(e.GetErrorId(), 1200005);
    }
    try {
        Current(GetBuiltInCalGrayD50(), kGOConvertText, false);
        ADD_FAILURE() << "no exception";
    } catch (const GCException& e) {
        EXPECT_EQ(e.GetErrorId(), 1200005);
    }
    // The profile was cleared without a settings layer around it, so it has to be put back by
    // hand.
    Settings().SetXYZProfile(ProfileAt(kXYZProfile));
}

TEST_F(GOConversionProfilesTest, ConversionObjectTypes) {
    GOPath path;
    GOText text;
    // Built without a shading resource: the type follows from the kind of element, not from what
    // it paints.
    GOShading shading(nullptr);
    GOInlineImage image(mPdf);
    GOInlineImage mask(mPdf);
    // IM is the inline image form of ImageMask. Setting it to true is the one difference between
    // mask and image, and it alone turns the answer into kGOConvertImageMask.
    mask.GetDictionary().Put(GName("IM"), GABool(mPdf, true, GAObjectImp::kCreateDirect));
    EXPECT_EQ(GetConversionObjectType(path), kGOConvertPath);
    EXPECT_EQ(GetConversionObjectType(text), kGOConvertText);
    EXPECT_EQ(GetConversionObjectType(shading), kGOConvertShading);
    EXPECT_EQ(GetConversionObjectType(image), kGOConvertImage);
    EXPECT_EQ(GetConversionObjectType(mask), kGOConvertImageMask);
    // A page is none of the painted kinds above and falls to the catch-all type.
    EXPECT_EQ(GetConversionObjectType(*mPage), kGOConvertOther);
}

} // namespace goconversionprofilestest
