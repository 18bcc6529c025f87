// The object repository with texts and text clips: stored, saved, checked by qpdf, reopened and
// loaded, they come back with their codes, matrices and clips.
#include "model/GOObjectRepository.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/native/GOGlyphRun.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectrepositorytexttest {

// Takes the common base, so the same check serves the text and the text clip. The codes of all
// segments come back as one string without the positions between them.
std::string Codes(const GOTextBase& text) {
    GBuffer codes;
    text.GetAllCodes(codes);
    return GBuffer::ToStdString(codes);
}

// Compares each of the six entries with an absolute tolerance, since numbers that went through a
// file need not return bit for bit. A NaN in either matrix makes the comparison false.
bool Near(const GMatrix& a, const GMatrix& b) {
    const double tolerance = 1e-4;
    return std::abs(a.mA - b.mA) < tolerance && std::abs(a.mB - b.mB) < tolerance &&
           std::abs(a.mC - b.mC) < tolerance && std::abs(a.mD - b.mD) < tolerance &&
           std::abs(a.mE - b.mE) < tolerance && std::abs(a.mF - b.mF) < tolerance;
}

// Starts the library before each test and shuts it down afterwards, so everything a test creates
// must be gone when its body returns.
class GOObjectRepositoryTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOObjectRepositoryTextTest, TextsAndTextClipsSurviveASaveAndReopen) {
    QZV_NEED_TOOLS("qpdf");
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("stored.pdf");
    const GMatrix textMatrix(1, 0, 0, 1, 10, 20);
    const GMatrix matrix(2, 0, 0, 2, 5, 5);
    {
        // The document is declared first and the repository after the font, texts and path. Locals
        // are destroyed in reverse order, so the repository goes before the objects it was given
        // and before the document it points to.
        GODocument doc(true);
        const GADoc pdf = doc.GetPDFDoc();
        GADict dict(pdf, GAObjectImp::kCreateIndirect);
        dict.Put(GName("Type"), GAName(pdf, GBuffer("Font"), GAObjectImp::kCreateDirect));
        dict.Put(GName("Subtype"), GAName(pdf, GBuffer("Type1"), GAObjectImp::kCreateDirect));
        // Helvetica is one of the standard PDF fonts, so the dictionary needs no embedded font
        // program.
        dict.Put(GName("BaseFont"), GAName(pdf, GBuffer("Helvetica"), GAObjectImp::kCreateDirect));
        auto* font =
            dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(dict));
        ASSERT_NE(font, nullptr);
        const GSharedObject<GOFontResource> keep(font);

        GOText text;
        text.SetFontResource(font);
        text.SetFontSize(12);
        // The text gets two entries: "Hi" placed by the matrix, then "!" with the position -250.
        // The checks after loading expect exactly this split, not one merged string.
        text.AppendSegment(GBuffer("Hi"), textMatrix);
        text.AppendText(GBuffer("!"), -250);
        text.SetMatrix(matrix);

        GOText clipSource;
        clipSource.SetFontResource(font);
        clipSource.SetFontSize(30);
        clipSource.AppendSegment(GBuffer("Clip"), GMatrix(1, 0, 0, 1, 0, 100));
        GSharedObject<GOClipText> clip(new GOClipText(clipSource));
        GOGraphicsState clipped(*GOGraphicsState::Default());
        clipped.SetClipState(clip.Get());
        clipped.SetFillMode(2);
        GOPathSegments box;
        // The clip text has its baseline at y = 100 and size 30, so the box from 90 to 140 reaches
        // 10 below the baseline and 40 above it. The path is there to carry the clip through the
        // file.
        box.AddRect(GPointBase<double>(0, 90), GPointBase<double>(200, 140));
        const GOPath path(clipped, box, GMatrix());

        GOObjectRepository repository(&doc, GRectBase<double>(0, 0, 500, 500), true, true);
        // The repository is created with both saving flags on, so it needs the path before
        // anything is stored.
        repository.SetPath(pikepdffixtures::PathOf(file));
        GTable<GOContentObject*> objects;
        // The table holds plain pointers to locals of this block, which stay alive through the
        // StoreObjects call.
        objects.Append(&text);
        objects.Append(const_cast<GOPath*>(&path));
        repository.StoreObjects(GBuffer("Sample"), objects);
    }
    std::string output;
    // qpdf returns 0 only when it finds neither errors nor warnings; its error output is merged in
    // so that a failure shows the reason.
    const int check = shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output);
    EXPECT_EQ(check, 0) << output;

    GODocument reopened(pikepdffixtures::PathOf(file));
    GOObjectRepository repository(&reopened, GRectBase<double>(0, 0, 500, 500), false, false);
    std::vector<std::unique_ptr<GOContentObject>> loaded;
    repository.LoadObjects(GBuffer("Sample"), loaded);
    // Stops here on a wrong count, since the entries are indexed below in storing order: the text
    // first, then the path.
    ASSERT_EQ(loaded.size(), 2u);
    auto* text = dynamic_cast<GOText*>(loaded[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Codes(*text), "Hi!");
    EXPECT_EQ(text->GetGlyphRun().GetEntryCount(), 2);
    EXPECT_DOUBLE_EQ(text->GetGlyphRun().GetPosition(1), -250);
    EXPECT_DOUBLE_EQ(text->GetFontSize(), 12);
    // Only the combined placement is compared, so the text matrix and the object's matrix may come
    // back divided differently as long as their product is the same.
    GMatrix placed = text->GetTextMatrix();
    placed.Concat(text->GetMatrix());
    GMatrix expected = textMatrix;
    expected.Concat(matrix);
    EXPECT_TRUE(Near(placed, expected));
    auto* path = dynamic_cast<GOPath*>(loaded[1].get());
    ASSERT_NE(path, nullptr);
    // The cast gives null if the path returns without a clip or with one of another type, so the
    // clip must still be text and not merely an outline.
    auto* clipText = dynamic_cast<GOClipText*>(path->GetClipState());
    ASSERT_NE(clipText, nullptr);
    EXPECT_EQ(Codes(*clipText), "Clip");
    EXPECT_DOUBLE_EQ(clipText->GetFontSize(), 30);
}

} // namespace goobjectrepositorytexttest
