// Layers of files written by pikepdf: what the model finds visible under the default
// configuration agrees with what pdftoppm paints at each marked square's centre, before and
// after the states are switched; edits saved by the model pass qpdf --check, and qpdf --json
// shows the dictionaries they should have written.
#include "model/resources/GOOCProperties.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOOCConfigDict.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/OCTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace goocpropertiesfiletest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using pikepdffixtures::PathOf;

// Compares the model with outside tools by way of plain strings. Visible and Painted both answer
// one character per square, in the order /P0, /P1 and on, so a failed comparison shows by position
// which square differs. SaveChecked answers a text dump that Has searches line by line.
class OCFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test
        // reaches the model without a started library.
        ASSERT_TRUE(GOLibraryStartup());
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        pikepdffixtures::WriteFixtures("tests/model/resources/make_oc_fixtures.py", mFolder);
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::string Fixture(const std::string& name) const { return mFolder->Path(name); }

    // What pdftoppm paints at the centre of each square of the first page: '1' dark, '0' light.
    std::string Painted(const std::string& file, int squares) {
        // The prefix is the same for each call, so a later render overwrites an earlier one. That
        // does no harm because the pixels are read before the method returns.
        const std::string prefix = Fixture("render");
        std::string output;
        // At 72 dpi one pixel equals one PDF point, so page coordinates serve as pixel
        // coordinates. With -singlefile no page number is added to the name, which is why the file
        // read next is simply the prefix plus .pgm.
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 72 -gray -singlefile '" + file + "' '" +
                                               prefix + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::ifstream in(prefix + ".pgm", std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maxValue = 0;
        in >> magic >> width >> height >> maxValue;
        // Exactly one whitespace byte parts the PGM header from the pixels. Skipping whitespace
        // with >> instead could also swallow leading pixels whose value happens to be that of a
        // space or newline.
        in.get();
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
        in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
        EXPECT_EQ(magic, "P5");
        std::string painted;
        for (int i = 0; i < squares; ++i) {
            // Centres lie 30 points apart, 20 from the left and 20 above the bottom edge, while
            // PGM rows count from the top. Square 2 on a page 200 high is therefore read at x =
            // 80, y = 180.
            const int x = 20 + 30 * i;
            const int y = height - 20;
            // The checked at() matters when no image could be read: width and height are then
            // zero, the pixel table is empty, and the test fails with an exception instead of
            // reading outside it.
            painted += pixels.at(static_cast<size_t>(y) * width + x) < 128 ? '1' : '0';
        }
        return painted;
    }

    // What the model finds visible for each /P<i> of the first page, under the default
    // configuration's states.
    static std::string Visible(GODocument& doc, GOOCProperties& props, int squares) {
        // Filled anew on each call, so states switched on the default configuration just before
        // are taken into account.
        GDict<GOOCGroup*, bool> state;
        props.FillVisibilityState(state);
        const GADict properties =
            doc.GetPage(0)->GetPageDict().GetDict("Resources").GetDict("Properties");
        std::string visible;
        for (int i = 0; i < squares; ++i) {
            GOOCGroupBase* item = props.GetItem(properties.Get(("P" + std::to_string(i)).c_str()));
            // A property with no item gives '?', which Painted never answers, so a square the
            // model cannot resolve fails the comparison instead of passing as hidden.
            visible += item == nullptr ? '?' : (item->IsVisible(state) ? '1' : '0');
        }
        return visible;
    }

    static int Squares(GODocument& doc) {
        // Counts the entries of /Properties, which equals the number of squares as long as the
        // page names them /P0 up to /P<n-1> and lists nothing else there.
        return doc.GetPage(0)->GetPageDict().GetDict("Resources").GetDict("Properties").GetCount();
    }

    // Saves under a new name; qpdf must accept the file; answers what show_oc.py prints.
    std::string SaveChecked(GODocument& doc, const std::string& name) {
        // The name must differ from that of the fixture the document was opened from; the tests
        // use a new one for each save, and Painted can then render the result.
        const std::string target = Fixture(name);
        const GADocSaveParams params(PathOf(target), 1, 0, 0);
        doc.Save(&params);
        std::string output;
        // Error output is merged into the captured text, so the search for WARNING sees what qpdf
        // reports there, and a failure prints the whole of it.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        std::string shown;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/model/resources/show_oc.py '" +
                                               target + "' 2>&1",
                                           &shown),
                  0)
            << shown;
        return shown;
    }

    static bool Has(const std::string& shown, const std::string& line) {
        // The added newline ties the match to the end of a line: "D.OFF: A" is not found in
        // "D.OFF: A C". The start is not tied, so the expected text should begin with the full
        // label.
        return shown.find(line + "\n") != std::string::npos;
    }

    // Set by WriteFixtures in SetUp. Fixture dereferences it, so no path can be asked for earlier.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(OCFileTest, VisibilityAgreesWithTheRenderer) {
    for (const char* name : {"layers.pdf", "base-off.pdf"}) {
        SCOPED_TRACE(name);
        const std::string file = Fixture(name);
        GODocument doc(PathOf(file));
        GOOCProperties props(&doc, doc.GetPDFDoc().GetRoot().GetDict("OCProperties"));
        const int squares = Squares(doc);
        // Without squares both strings would be empty and equal, and the comparison below would
        // pass without having checked anything.
        ASSERT_GT(squares, 0);
        EXPECT_EQ(Visible(doc, props, squares), Painted(file, squares));
    }
}

// Turns A off and B on in the default configuration, then checks the same switch twice: in the
// dictionaries that were saved and in the picture rendered from them.
TEST_F(OCFileTest, SwitchedStatesAreSavedAndRenderedAlike) {
    GODocument doc(PathOf(Fixture("layers.pdf")));
    GOOCProperties props(&doc, doc.GetPDFDoc().GetRoot().GetDict("OCProperties"));
    GOOCGroup* a = props.FindGroupByName(GString("A"), false);
    GOOCGroup* b = props.FindGroupByName(GString("B"), false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    GOOCConfigDict* config = props.GetOCConfig();
    config->SetGroupState(a, false);
    config->SetGroupState(b, true);
    const int squares = Squares(doc);
    // Read before the save, because saving hands the document's objects over to the new file and
    // props is not attached again in this test.
    const std::string visible = Visible(doc, props, squares);
    const std::string shown = SaveChecked(doc, "switched.pdf");
    // B was the sole entry of OFF, as its deletion in the next test shows. Switching therefore has
    // to take B out and put A in, leaving exactly A.
    EXPECT_TRUE(Has(shown, "D.OFF: A")) << shown;
    // Turning B on removes it from OFF and writes no ON array in this configuration.
    EXPECT_TRUE(Has(shown, "D.ON: absent")) << shown;
    // A is listed as locked, yet SetGroupState switches it all the same and leaves the Locked
    // entry as it was.
    EXPECT_TRUE(Has(shown, "D.Locked: A")) << shown;
    EXPECT_EQ(visible, Painted(Fixture("switched.pdf"), squares));
}

// Runs three rounds of edits on one document, each building on the one before: B stays deleted in
// the second file, and the third finds C under its new name Cut.
TEST_F(OCFileTest, EditsWriteTheExpectedDictionaries) {
    GODocument doc(PathOf(Fixture("layers.pdf")));
    // A save hands the document's objects over to the saved file: the optional content is
    // attached again after each one.
    const auto attach = [&] {
        // Assigning the result to props destroys the previous object, so layers are looked up
        // again by name after each attach instead of carrying old pointers over.
        return std::make_unique<GOOCProperties>(&doc,
                                                doc.GetPDFDoc().GetRoot().GetDict("OCProperties"));
    };
    std::unique_ptr<GOOCProperties> props = attach();
    GOOCGroup* b = props->FindGroupByName(GString("B"), false);
    ASSERT_NE(b, nullptr);
    props->DeleteGroup(b);
    std::string shown = SaveChecked(doc, "deleted.pdf");
    EXPECT_TRUE(Has(shown, "OCGs: A C D")) << shown;
    // B was the last layer in OFF, and the key goes with it instead of staying behind as an empty
    // array.
    EXPECT_TRUE(Has(shown, "D.OFF: absent")) << shown;
    // Taking B out keeps the nesting of the others: C stays in its own sub-array and D stays under
    // its label.
    EXPECT_TRUE(Has(shown, "D.Order: A [C] [\"Label\" D]")) << shown;

    props = attach();
    GOOCGroup* c = props->FindGroupByName(GString("C"), false);
    ASSERT_NE(c, nullptr);
    // One call writes in two places, checked below: an /AS entry for the Print event in the
    // configuration, and the Print state in the layer's own usage.
    EXPECT_TRUE(props->GetOCConfig()->SetPrintUsage(c, GOOCGroup::kUsageOff));
    c->SetName(GString("Cut"));
    // The true asks for the layer to be made if none has this name; it then lands at the end of
    // both /OCGs and /Order.
    ASSERT_NE(props->FindGroupByName(GString("Varnish"), true), nullptr);
    shown = SaveChecked(doc, "edited.pdf");
    EXPECT_TRUE(Has(shown, "OCGs: A Cut D Varnish")) << shown;
    EXPECT_TRUE(Has(shown, "D.AS: /Print /Print Cut")) << shown;
    EXPECT_TRUE(Has(shown, "Print Cut: /OFF")) << shown;
    EXPECT_TRUE(Has(shown, "D.Order: A [Cut] [\"Label\" D] Varnish")) << shown;
    EXPECT_TRUE(Has(shown, "C0.Name: All off")) << shown;

    props = attach();
    c = props->FindGroupByName(GString("Cut"), false);
    GOOCGroup* d = props->FindGroupByName(GString("D"), false);
    ASSERT_TRUE(c && d);
    GTable<GOOCConfigDict*> configs;
    props->GetConfigs(configs);
    // The default comes first, so configs[1] is the file's single alternate, shown as C0 in the
    // dump.
    ASSERT_EQ(configs.GetCount(), 2);
    // Here switching on writes an ON entry, whereas turning B on in the default configuration of
    // layers.pdf left ON absent.
    configs[1]->SetGroupState(d, true);
    configs[1]->SetName(GString("Proof"));
    EXPECT_TRUE(props->GetOCConfig()->SetPrintUsage(c, GOOCGroup::kUsageNotSet));
    shown = SaveChecked(doc, "alternate.pdf");
    EXPECT_TRUE(Has(shown, "C0.ON: D")) << shown;
    EXPECT_TRUE(Has(shown, "C0.Name: Proof")) << shown;
    // The expected line ends in a space with no layer after it: the Print entry of /AS stays, and
    // Cut has been taken out of its list.
    EXPECT_TRUE(Has(shown, "D.AS: /Print /Print ")) << shown;
    EXPECT_TRUE(Has(shown, "Print Cut: absent")) << shown;
}

// A file its user may read but not change: renaming a layer and changing its print usage are
// refused before anything is written; the owner may do both.
TEST_F(OCFileTest, LayerEditsNeedThePermissionToChange) {
    const std::string locked = Fixture("locked.pdf");
    std::string output;
    // The first two arguments are the passwords that the loop below opens the file with, and
    // --modify=none withholds changes from whoever opens it with the user one.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none -- '" +
                                           Fixture("layers.pdf") + "' '" + locked + "' 2>&1",
                                       &output),
              0)
        << output;
    // Answers the error id, or 0 when nothing was thrown. An exception of an unrelated type is not
    // caught and fails the test.
    const auto errorOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const GOSimpleException& e) {
            return e.GetErrorId();
        }
        return 0;
    };
    for (const char* password : {"user", "owner"}) {
        SCOPED_TRACE(password);
        const bool owner = std::string(password) == "owner";
        // Opened afresh for each password and never saved, so the owner's pass starts from the
        // name B again.
        GODocument doc(PathOf(locked), GBuffer(password));
        GOOCProperties props(&doc, doc.GetPDFDoc().GetRoot().GetDict("OCProperties"));
        GOOCGroup* b = props.FindGroupByName(GString("B"), false);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(errorOf([&] { b->SetName(GString("Renamed")); }), owner ? 0 : 1122100);
        EXPECT_EQ(errorOf([&] { b->SetPrintUsage(GOOCGroup::kUsageOn); }), owner ? 0 : 1122100);
        EXPECT_EQ(octest::Utf8(b->GetName()), owner ? "Renamed" : "B");
        EXPECT_EQ(b->GetPrintUsage(), owner ? GOOCGroup::kUsageOn : GOOCGroup::kUsageNotSet);
    }
}

} // namespace goocpropertiesfiletest
