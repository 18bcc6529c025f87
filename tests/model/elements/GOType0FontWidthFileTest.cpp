// Widths of a composite font that cairo writes (DejaVu Sans as a CID TrueType subset) against
// fontTools' advances of the embedded program, scaled to 1000 units per em
// (make_type0_width_fixture.py).
#include "core/files/GPathName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADoc.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype0fontwidthfiletest {

class GOType0FontWidthFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOType0FontWidthFileTest, WidthsAreTheProgramsAdvances) {
    QZV_NEED_TOOLS("/usr/bin/python3");
    scratch::ScratchFolder folder;
    const std::string pdf = folder.Path() + "/widths.pdf";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/model/make_type0_width_fixture.py '" +
                                           pdf + "' 2>&1",
                                       &output),
              0)
        << output;
    int32_t compared = 0;
    {
        GODocument document{GPathName(pdf.c_str())};
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            SCOPED_TRACE(line);
            std::istringstream fields(line);
            std::string object, cid, width;
            ASSERT_TRUE(std::getline(fields, object, '|') && std::getline(fields, cid, '|') &&
                        std::getline(fields, width));
            auto* font =
                dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(
                    document.GetPDFDoc().GetObject(static_cast<uint32_t>(std::stoul(object)))));
            ASSERT_NE(font, nullptr);
            // cairo writes the advances cut to whole units into W.
            EXPECT_NEAR(font->GetGlyphWidth(std::stoi(cid)), std::stod(width), 1.0);
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}

} // namespace gotype0fontwidthfiletest
