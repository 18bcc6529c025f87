// Forms of a file written by pikepdf are rewritten when their page is committed: qpdf finds the
// saved file sound, pikepdf sees new streams for the rewritten forms and the shared stream of the
// other page untouched, and pdftoppm renders the pages as before.
#include "model/elements/GOForm.h"
#include "tests/FileBytes.h"

#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/resources/GOFormResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goformfiletest {

// One line of form_objects.py: the form under a resource path of a page.
struct FormLine {
    int objectNumber = 0;
    std::string filter;
    bool hasName = false;
    bool hasResources = false;
    int length = 0;
};

class GOFormFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/form_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::string Fixture(const char* name) const { return mFixtures->Path(name); }

    static std::string Run(const std::string& command, int expectedStatus = 0) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), expectedStatus)
            << command << "\n"
            << output;
        return output;
    }
    // "page path" -> what pikepdf reads of the form there.
    static std::map<std::string, FormLine> Forms(const std::string& path) {
        std::istringstream lines(Run(std::string(pikepdffixtures::kPython) +
                                     " " QZV_SOURCE_DIR "/tests/model/form_objects.py '" + path +
                                     "'"));
        std::map<std::string, FormLine> forms;
        std::string page, name, hasName, hasResources;
        FormLine line;
        while (lines >> page >> name >> line.objectNumber >> line.filter >> hasName >>
               hasResources >> line.length) {
            line.hasName = hasName == "Name";
            line.hasResources = hasResources == "Resources";
            forms[page + " " + name] = line;
        }
        return forms;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return filebytes::ReadStream(in);
    }
    // The page rendered by pdftoppm as a PPM.
    std::string Render(const std::string& pdf, int page, const std::string& stem) {
        const std::string out = mFixtures->Path(stem);
        Run("pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
            " -singlefile '" + pdf + "' '" + out + "'");
        return Bytes(out + ".ppm");
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
};

// Every form read on page 1 is rewritten unchanged: the nested form without /Resources gets its
// own, all of them lose /Name and are Flate streams; page 2 keeps the shared stream.
TEST_F(GOFormFileTest, CommittedPageGetsNewFormStreamsAndRendersAlike) {
    const std::string source = Fixture("forms.pdf");
    const std::string saved = Fixture("saved.pdf");
    const std::map<std::string, FormLine> before = Forms(source);
    ASSERT_EQ(before.size(), 5u);
    {
        GODocument doc(pikepdffixtures::PathOf(source));
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        {
            const GSharedObject<GOPage> page = doc.GetPage(0);
            const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
            GOContent* content = page->GetContent();
            int forms = 0;
            for (int32_t i = 0; i < content->GetCount(); ++i) {
                auto* form = dynamic_cast<GOForm*>(content->GetAt(i));
                if (form == nullptr)
                    continue;
                ++forms;
                GOContent* formContent = form->GetContent();
                // Marked changed without an edit: the rewrite must draw the same.
                formContent->SetChanged();
                for (int32_t k = 0; k < formContent->GetCount(); ++k)
                    if (auto* nested = dynamic_cast<GOForm*>(formContent->GetAt(k)))
                        nested->GetContent();
            }
            EXPECT_EQ(forms, 3);
            content->SetChanged();
            page->CommitContent(true);
            GOContextStack::Pop(pageToken);
        }
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        GOContextStack::Pop(docToken);
    }
    Run("qpdf --check '" + saved + "'");
    const std::map<std::string, FormLine> after = Forms(saved);
    ASSERT_EQ(after.size(), 5u);
    // The shared stream stays as it was for page 2 (the saved file numbers objects anew).
    const FormLine& kept = after.at("2 /F1");
    EXPECT_TRUE(kept.hasName);
    EXPECT_EQ(kept.length, before.at("2 /F1").length);
    // qpdf's own view of the objects holds it too.
    const std::string json = Run("qpdf --json=2 --json-key=qpdf '" + saved + "'");
    EXPECT_NE(json.find("\"obj:" + std::to_string(kept.objectNumber) + " 0 R\""),
              std::string::npos);
    int rewritten = 0;
    for (const auto& entry : after) {
        if (entry.first.rfind("1 ", 0) != 0)
            continue;
        SCOPED_TRACE(entry.first);
        ++rewritten;
        EXPECT_EQ(entry.second.filter, "/FlateDecode");
        EXPECT_FALSE(entry.second.hasName);
        EXPECT_TRUE(entry.second.hasResources);
        EXPECT_NE(entry.second.objectNumber, kept.objectNumber);
        EXPECT_NE(json.find("\"obj:" + std::to_string(entry.second.objectNumber) + " 0 R\""),
                  std::string::npos);
    }
    EXPECT_EQ(rewritten, 4);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const std::string was = Render(source, page, "before-" + std::to_string(page));
        const std::string now = Render(saved, page, "after-" + std::to_string(page));
        ASSERT_FALSE(was.empty());
        // Pixel-identical: the rewritten content draws exactly what the old one drew.
        EXPECT_TRUE(was == now);
    }
}

// In a file its user may not change, every change of a form is refused before anything
// changes.
TEST_F(GOFormFileTest, ChangesNeedThePermissionToChange) {
    const std::string locked = Fixture("locked.pdf");
    Run("qpdf --encrypt user owner 256 --modify=none -- '" + Fixture("forms.pdf") + "' '" + locked +
        "'");
    GODocument doc(pikepdffixtures::PathOf(locked), GBuffer("user"));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    GOContent* content = page->GetContent();
    GOForm* form = nullptr;
    for (int32_t i = 0; i < content->GetCount() && form == nullptr; ++i)
        form = dynamic_cast<GOForm*>(content->GetAt(i));
    ASSERT_NE(form, nullptr);
    GOFormResource* resource = form->GetFormResource();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"matrix", [&] { form->SetFormMatrix(GMatrix(2, 0, 0, 2, 0, 0)); }},
        {"OPI", [&] { form->SetOPI(GAObject()); }},
        {"remove OPI", [&] { form->RemoveOPI(); }},
        {"box", [&] { form->CopyResource(GRectBase<double>(0, 0, 1, 1)); }},
        {"box in space", [&] { form->SetBBoxInSpace(GRectBase<double>(0, 0, 1, 1), 0); }},
        {"make group", [&] { form->MakeTransparencyGroup(); }},
        {"remove group", [&] { form->RemoveTransparencyGroup(); }},
        {"knockout", [&] { form->SetKnockout(true); }},
        {"isolated", [&] { form->SetIsolated(true); }},
        {"group space", [&] { form->SetGroupColorSpace(nullptr); }},
        {"rewrite",
         [&] {
             form->GetContent()->SetChanged();
             form->MakeUnique(true, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t error = 0;
        try {
            c.change();
        } catch (const GOSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, 1122100);
        EXPECT_EQ(form->GetFormResource(), resource);
        EXPECT_FALSE(resource->GetStream().GetDict().HasKey(GName("Matrix")));
    }
}

} // namespace goformfiletest
