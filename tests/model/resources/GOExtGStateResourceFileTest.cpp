// Graphics-state parameter dictionaries of a file written by pikepdf
// (make_extgstate_fixtures.py): applying each to a graphics state, and the dictionaries the
// setters write, saved and judged by qpdf (--check, and --json through show_extgstates.py).
#include "model/resources/GOExtGStateResource.h"

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/content/GOHalftone.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionIdentity.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goextgstateresourcefiletest {

namespace {

using P = GOGraphicsStateParameters;
using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

// Each test works on its own freshly written extgstate.pdf, opened through the default document
// factory. SetUp and TearDown mirror each other: fixtures, library, document on the way in, then
// document, library on the way out. Resources taken from the factory belong to that one run, so a
// test must not keep them beyond its body.
class GOExtGStateResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Asked for before anything else, since SaveAndShow runs both qpdf and the Python script.
        QZV_NEED_TOOLS("qpdf", kPython);
        pikepdffixtures::WriteFixtures("tests/model/resources/make_extgstate_fixtures.py", mFolder);
        ASSERT_TRUE(GOLibraryStartup());
        mFile = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("extgstate.pdf")),
                                                         GBuffer(), true);
    }
    void TearDown() override {
        // SaveAndShow leaves an empty handle behind, and a failed ASSERT in SetUp still leads here
        // with nothing opened; in both cases there is no document to close.
        if (mFile.IsValid())
            mFile.Close();
        GOLibraryShutdown();
    }

    // Reads Resources straight from the first kid of the root Pages node. The fixture file must
    // therefore keep its page there with a Resources dictionary of its own; nothing is looked up
    // in a parent.
    GADict Resources() const {
        return mFile.GetRoot().GetDict("Pages").GetArray("Kids").GetDict(0).GetDict("Resources");
    }
    // The name must exist under ExtGState in the fixture file. The cast gives null when the
    // factory answers with another kind of resource, and callers use the pointer without testing
    // it. The check lambdas call this again to reach the raw entries behind an applied value.
    GOExtGStateResource* State(const char* name) const {
        return dynamic_cast<GOExtGStateResource*>(GOObjectFactory::Instance()->GetExtGStateResource(
            Resources().GetDict("ExtGState").GetDict(GName(name))));
    }
    // The function lies under Properties merely as a place in the page where the test can find it.
    // It belongs to the same file as the dictionaries it is written into.
    GOFunction* Func() const {
        return GOObjectFactory::Instance()->GetFunction(
            Resources().GetDict("Properties").GetDict("Func"));
    }

    // Saves, checks the file with qpdf and answers what show_extgstates.py prints.
    std::string SaveAndShow() {
        // A name other than extgstate.pdf, because the source document is still open while the
        // copy is written.
        const std::string target = mFolder->Path("saved.pdf");
        mFile.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
        // Resources obtained through State or Func must not be used after this point. The empty
        // handle assigned next also tells TearDown that the document is already closed.
        mFile.Close();
        mFile = GADoc();
        std::string output;
        // qpdf exits with 0 only if it finds neither errors nor warnings, so a mere warning about
        // the written file fails the test. Standard error is merged into the output so that qpdf's
        // message appears with the failure.
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
        EXPECT_EQ(RunCommand(std::string(kPython) +
                                 " " QZV_SOURCE_DIR "/tests/model/resources/show_extgstates.py '" +
                                 target + "' 2>&1",
                             &output),
                  0)
            << output;
        return output;
    }

    // Holds the fixture file and saved.pdf; WriteFixtures fills the pointer.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mFile;
};

// Takes the first C1 number of each transfer function as its fingerprint, which shows both how
// many functions arrived and in which order. Every function must be backed by a dictionary with a
// C1 array, so /Identity cannot be passed through here. No functions give an empty vector.
std::vector<double> C1OfTransfer(const GOGraphicsState& state) {
    GTable<GSharedObject<GOFunction>> functions;
    state.GetTransferFunctions(functions);
    std::vector<double> values;
    for (int32_t i = 0; i < functions.GetCount(); ++i)
        values.push_back(
            GADict(functions[i]->GetPDFObject()).GetArray("C1").GetNumber(0).GetReal());
    return values;
}

// Each row names a dictionary of the fixture file, the exact parameter bits that applying it must
// report, and a check of the resulting state. The second half applies a dictionary with a bad
// entry and works out from its storage order what must have been set before the failure.
TEST_F(GOExtGStateResourceFileTest, EachDictionaryAppliesItsEntries) {
    const struct {
        const char* name;
        uint32_t bits;
        std::function<void(const GOGraphicsState&)> check;
    } cases[] = {
        {"Typical",
         P::FillAlpha | P::StrokeAlpha | P::BlendMode | P::SoftMask | P::FillOverprint |
             P::StrokeOverprint | P::OverprintMode,
         [](const GOGraphicsState& s) {
             // 0.5 and 0.25 have exact binary forms, so plain equality holds; 0.02 further down
             // has none and is compared with EXPECT_DOUBLE_EQ.
             EXPECT_EQ(s.GetFillAlpha(), 0.5);
             EXPECT_EQ(s.GetStrokeAlpha(), 0.25);
             GTable<GBuffer> modes;
             s.GetBlendModes(modes);
             ASSERT_EQ(modes.GetCount(), 1);
             EXPECT_EQ(GBuffer::ToStdString(modes[0]), "Multiply");
             // Null together with the SoftMask bit means the dictionary asked for no mask, which
             // differs from not mentioning a mask.
             EXPECT_EQ(s.GetSoftMask(), nullptr);
             EXPECT_FALSE(s.GetFillOverprint());
             EXPECT_TRUE(s.GetStrokeOverprint());
             EXPECT_EQ(s.GetOverprintMode(), 1);
         }},
        {"Font", P::Font | P::FontSize,
         [this](const GOGraphicsState& s) {
             // ASSERT leaves just this lambda, which keeps the lines below from using a null font;
             // the loop then goes on with the next dictionary.
             ASSERT_NE(s.GetTextFont(), nullptr);
             EXPECT_EQ(s.GetTextFont()->GetFontType(), 3);
             EXPECT_TRUE(GADict(s.GetTextFont()->GetPDFObject()) ==
                         GADict(State("Font")->GetPDFObject()).GetArray("Font").GetDict(0));
             EXPECT_EQ(s.GetFontSize(), 12);
             // The width comes from the same dictionary, yet the expected bits name the font and
             // its size alone: line parameters are set without being reported.
             EXPECT_EQ(s.GetLineWidth(), 3);
         }},
        {"Mask", P::SoftMask,
         [this](const GOGraphicsState& s) {
             ASSERT_NE(s.GetSoftMask(), nullptr);
             EXPECT_TRUE(s.GetSoftMask()->GetPDFObject() ==
                         GADict(State("Mask")->GetPDFObject()).GetDict("SMask"));
             EXPECT_FALSE(s.GetSoftMask()->IsAlpha());
         }},
        {"Devices",
         P::BlackGeneration | P::UndercolorRemoval | P::Transfer | P::Halftone | P::HalftonePhase |
             P::HalftoneOrigin,
         [](const GOGraphicsState& s) {
             EXPECT_EQ(s.GetBlackGeneration(), nullptr);
             EXPECT_NE(dynamic_cast<GOFunctionIdentity*>(s.GetUndercolorRemoval()), nullptr);
             // Four distinct C1 values, so a swapped or repeated function would be noticed.
             EXPECT_EQ(C1OfTransfer(s), (std::vector<double>{0.9, 0.8, 0.7, 0.6}));
             ASSERT_NE(s.GetHalftone(), nullptr);
             EXPECT_EQ(s.GetHalftone()->GetHalftoneType(), 1);
             uint16_t x = 0, y = 0;
             s.GetHalftonePhase(x, y);
             EXPECT_EQ(x, 3);
             // The phase is kept in 16 bits: 70000 arrives as 70000 - 65536 = 4464. The dictionary
             // itself keeps 70000, as the Devices line of the next test shows.
             EXPECT_EQ(y, 70000 - 65536);
             double ox = 0, oy = 0;
             s.GetHalftoneOrigin(ox, oy);
             // The state's matrix was not touched, so the origin arrives as written; the in-memory
             // tests cover a scaled matrix.
             EXPECT_EQ(ox, 10);
             EXPECT_EQ(oy, 20);
         }},
        {"Lines", P::StrokeAdjustment | P::Smoothness,
         [](const GOGraphicsState& s) {
             EXPECT_EQ(s.GetLineCap(), 0);
             EXPECT_EQ(s.GetLineJoin(), 2);
             EXPECT_EQ(s.GetMiterLimit(), 4);
             EXPECT_EQ(s.GetFlatness(), 0.5);
             EXPECT_EQ(s.GetDashArray().GetCount(), 2);
             EXPECT_EQ(s.GetDashPhase(), 1);
             EXPECT_EQ(GBuffer::ToStdString(s.GetRenderingIntent()), "Saturation");
             // The state's 2 corresponds to SA true, the same number SetStrokeAdjustment takes to
             // write it.
             EXPECT_EQ(s.GetStrokeAdjustment(), 2);
             EXPECT_DOUBLE_EQ(s.GetSmoothness(), 0.02);
         }},
    };
    // State and flags are new for each row, so no value or bit can leak from the previous
    // dictionary.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state;
        uint32_t flags = 0;
        State(c.name)->ApplyTo(state, flags);
        EXPECT_EQ(flags, c.bits);
        c.check(state);
    }
    GOExtGStateResource* typical = State("Typical");
    EXPECT_EQ(typical->GetFillAlpha(), 0.5);
    EXPECT_EQ(typical->GetStrokeAlpha(), 0.25);
    EXPECT_FALSE(typical->GetFillOverprint());
    EXPECT_TRUE(typical->GetStrokeOverprint());

    // The entries before the name in ML, in the dictionary's own order, are applied; those
    // after it are not.
    GOExtGStateResource* wrong = State("Wrong");
    // These record which good entries the iterator meets before ML. The order is that of the
    // storage, so the test reads it instead of assuming it.
    bool lineWidthFirst = false;
    bool smoothnessFirst = false;
    GADictIterator it{GADict(wrong->GetPDFObject())};
    GName key;
    GAObject value;
    while (it.Next(key, value) && key != GName("ML")) {
        lineWidthFirst = lineWidthFirst || key == GName("LW");
        smoothnessFirst = smoothnessFirst || key == GName("SM");
    }
    GOGraphicsState state;
    uint32_t flags = 0;
    try {
        // Must throw; the next line is reached only if the name was accepted as a number.
        wrong->ApplyTo(state, flags);
        ADD_FAILURE() << "a name was applied as the miter limit";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1113000);
    }
    // 1 and -1 are what a fresh state holds, so they show that the entry was not reached.
    EXPECT_EQ(state.GetLineWidth(), lineWidthFirst ? 2 : 1);
    EXPECT_DOUBLE_EQ(state.GetSmoothness(), smoothnessFirst ? 0.3 : -1);
    // LW has no bit of its own, hence an applied line width leaves the flags at 0.
    EXPECT_EQ(flags, smoothnessFirst ? uint32_t(P::Smoothness) : 0u);
}

// Five empty dictionaries are filled through the setters, Devices has existing entries replaced,
// and Empty6 stays untouched as a control. The expected text comes from a separate reader, so an
// error shared by this library's writer and reader cannot hide.
TEST_F(GOExtGStateResourceFileTest, TheSettersDictionariesAsQpdfReadsThem) {
    GOFunction* func = Func();
    GTable<GSharedObject<GOFunction>> four;
    GTable<GSharedObject<GOFunction>> two;
    for (int32_t i = 0; i < 4; ++i)
        four.Append(GSharedObject<GOFunction>(func));
    two.Append(GSharedObject<GOFunction>(func));
    two.Append(GSharedObject<GOFunction>(func));
    const auto names = [](std::vector<const char*> list) {
        GTable<GBuffer> table;
        for (const char* n : list)
            table.Append(GBuffer(n));
        return table;
    };

    GOExtGStateResource* first = State("Empty1");
    first->SetAlphaIsShape(true);
    first->SetTextKnockout(false);
    first->SetFillAlpha(0.25);
    first->SetStrokeAlpha(0.75);
    first->SetSmoothness(0.02);
    // The first argument goes to OP for strokes, the second to op for fills.
    first->SetOverprint(true, false);
    first->SetOverprintMode(1);
    first->SetHalftoneOrigin(10, 20);
    first->SetHalftonePhase(-3, 5);

    // Null arguments write an explicit value instead of removing the entry: /Default for the
    // halftone and BG2, /None for the soft mask.
    GOExtGStateResource* second = State("Empty2");
    second->SetHalftone(GAObject());
    second->SetBlackGeneration(nullptr);
    second->SetUndercolorRemoval(func);
    second->SetTransferFunctions(four);
    second->SetBlendModes(names({"Multiply", "Screen", "Multiply"}));
    second->SetSoftMask(nullptr);
    second->SetStrokeAdjustment(2);
    second->SetBlackPointCompensation(1);

    // Shows calls that leave no entry: two transfer functions are neither one nor four, and a
    // stroke adjustment of 1 means no SA. The expected line for Empty3 has neither TR nor SA.
    GOExtGStateResource* third = State("Empty3");
    third->SetBlendModes(names({"Compatible", "Normal"}));
    third->SetTransferFunctions(two);
    third->SetStrokeAdjustment(1);
    third->SetHalftone(GADict(State("Devices")->GetPDFObject()).GetDict("HT"));
    third->SetSoftMask(GOObjectFactory::Instance()->GetSoftMaskDict(
        GADict(State("Mask")->GetPDFObject()).GetDict("SMask")));
    third->SetFillOverprint(true);

    GOExtGStateResource* fourth = State("Empty4");
    fourth->SetBlendMode(GBuffer("Compatible"));
    fourth->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
    fourth->SetStrokeAdjustment(0);
    fourth->SetBlackPointCompensation(0);

    // 7 and 9 are values the setters do not know. The first must leave the /ON written by 2 in
    // place, the second must not create an SA entry.
    GOExtGStateResource* fifth = State("Empty5");
    fifth->SetTransferFunction(func);
    fifth->SetBlackPointCompensation(2);
    fifth->SetBlackPointCompensation(7);
    fifth->SetStrokeAdjustment(9);

    // Devices already holds entries of these pairs, so writing one key must also remove its
    // partner: TR2 must not stand beside an old TR.
    GOExtGStateResource* devices = State("Devices");
    devices->SetBlackGeneration(func);
    devices->SetTransferFunction(nullptr);
    devices->SetUndercolorRemoval(nullptr);

    const std::string fn = "<<C0 [0] C1 [1] Domain [0 1] FunctionType 2 N 1>>";
    const std::string halftone =
        "<<Angle 45 Frequency 60 HalftoneType 1 SpotFunction /Round Type /Halftone>>";
    const std::string shown = SaveAndShow();
    for (const std::string& line : std::vector<std::string>{
             "Empty1 <<AIS true CA 0.75 HTO [10 20] HTP [-3 5] OP true OPM 1 SM 0.02 TK false "
             "ca 0.25 op false>>",
             "Empty2 <<BG2 /Default BM [/Multiply /Screen] HT /Default SA true SMask /None TR [" +
                 fn + " " + fn + " " + fn + " " + fn + "] UCR " + fn + " UseBlackPtComp /Default>>",
             "Empty3 <<BM /Normal HT " + halftone +
                 " SMask <<G stream<<BBox [0 0 10 10] Group <<CS /DeviceGray S /Transparency>> "
                 "Subtype /Form Type /XObject>> "
                 "S /Luminosity Type /Mask>> op true>>",
             "Empty4 <<BM /Normal SA false TR2 /Default UseBlackPtComp /OFF>>",
             "Empty5 <<TR " + fn + " UseBlackPtComp /ON>>",
             "Empty6 <<>>",
             "Devices <<BG " + fn + " HT " + halftone +
                 " HTO [10 20] HTP [3 70000] TR2 /Default UCR2 /Default>>",
         }) {
        // The newline closes the match, so surplus entries at the end of a dictionary are caught.
        // Searching instead of comparing the whole output lets the other fixture dictionaries be
        // printed around these.
        EXPECT_NE(shown.find(line + "\n"), std::string::npos) << line << "\nin\n" << shown;
    }
}

} // namespace

} // namespace goextgstateresourcefiletest
