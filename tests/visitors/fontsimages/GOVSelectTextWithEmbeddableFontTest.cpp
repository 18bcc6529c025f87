// The select of texts with an embeddable font runs as an action list over files pikepdf wrote,
// with a font folder of its own besides the installed fonts. Whether a text should be taken
// comes from fontTools (the names and fsType of the folder's programs) and fc-list (the names
// of the installed fonts): a program that allows embedding carries the font's name, compared in
// lower case without blanks, hyphens, underscores and commas.
#include "visitors/fontsimages/GOVSelectTextWithEmbeddableFont.h"

#include "core/files/GPathName.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselecttextwithembeddablefonttest {

using runlistfixture::Entries;

class GOVSelectTextWithEmbeddableFontTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVSelectTextWithEmbeddableFontTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("fc-list", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_embeddable_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        files->AddFolder(GPathName(Fixture("fonts").c_str()));
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // "1" when a program that allows embedding carries the name, "0" otherwise.
    static std::string Expected(const std::string& fontName) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c 'import glob,os,re,subprocess,sys\n"
                     "from fontTools.ttLib import TTFont\n"
                     "norm=lambda s: re.sub(r\"[ ,_-]\",\"\",s).lower()\n"
                     "target=norm(sys.argv[2])\n"
                     "found=False\n"
                     "for f in glob.glob(os.path.join(sys.argv[1],\"*.ttf\")):\n"
                     "  t=TTFont(f)\n"
                     "  names={norm(str(n)) for n in t[\"name\"].names if n.nameID in (1,4,6)}\n"
                     "  found|=target in names and (t[\"OS/2\"].fsType & 15)!=2\n"
                     "out=subprocess.run([\"fc-list\",\":\",\"family\",\"fullname\","
                     "\"postscriptname\"],capture_output=True,text=True).stdout\n"
                     "for line in out.splitlines():\n"
                     "  if sys.argv[1] in line: continue\n"
                     "  found|=target in {norm(p) for p in re.split(r\"[:,=]\",line)}\n"
                     "print(int(found),end=\"\")' '" +
                     Fixture("fonts") + "' '" + fontName + "'");
    }

    int Selected(const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        const GOVSelectTextWithEmbeddableFont select;
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        int selected = 0;
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(25) || seen.Is(26)) && seen.selected)
                ++selected;
        return selected;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
};

TEST_F(GOVSelectTextWithEmbeddableFontTest, TheInstalledProgramMustCarryTheNameAndAllowEmbedding) {
    struct Case {
        const char* file;
        const char* fontName;
        int selected;
    };
    const Case kCases[] = {
        {"sel-free.pdf", "QzvFree", 1},
        {"sel-free-spelled.pdf", "qzv-free_,", 1},
        {"sel-free-spaced.pdf", "Qzv Free", 1},
        // fsType 0x0002: restricted licence.
        {"sel-restricted.pdf", "QzvRestricted", 0},
        {"sel-missing.pdf", "QzvNoSuchFont", 0},
        // Only a stand-in of another name is installed.
        {"sel-helvetica.pdf", "Helvetica", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Expected(c.fontName), std::to_string(c.selected));
        EXPECT_EQ(Selected(c.file), c.selected);
    }
}

} // namespace govselecttextwithembeddablefonttest
