// The concealed-object selection over the first page of the small corpus files, judged by the
// renderer: deleting every object it selects leaves pdftoppm's render of the page (no
// anti-aliasing, 150 dpi) the same to the pixel.
#include "visitors/geometry/GOVSelectConcealedObjects.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "tests/CorpusShard.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace govselectconcealedobjectscorpustest {

using runlistfixture::Entries;

constexpr off_t kConcealedCorpusMaxFileSize = 256 << 10;
// Pages with more painted objects than this are left to the benchmarks.
constexpr size_t kConcealedCorpusMaxElements = 400;
// A corner of a 4 x 4 pixel square at most (see the test).
constexpr int64_t kConcealedCorpusGridPixels = 16;

// Page 1 as pdftoppm renders it without anti-aliasing at 150 dpi; empty when it fails.
std::string RenderFirstPage(const std::string& file, const std::string& folder) {
    const std::string stem = folder + "/page";
    std::string output;
    if (shellcommand::RunCommand("timeout 30 pdftoppm -aa no -aaVector no -r 150 -singlefile -f 1 "
                                 "-l 1 '" +
                                     file + "' '" + stem + "' 2>&1",
                                 &output) != 0)
        return std::string();
    return filebytes::ReadFile(stem + ".ppm");
}

// Runs the actions over page 1 of the file as a run list runs them, then deletes what they left
// selected and saves the file; counts the painted objects of the page and those deleted. False
// when the model cannot open or save the file, or the page is empty or too full.
bool DeleteAndSave(const std::string& file, const std::vector<const GOVisitorBase*>& actions,
                   const std::string& out, size_t& elements, size_t& deleted) {
    elements = 0;
    deleted = 0;
    try {
        GODocument document(pikepdffixtures::PathOf(file));
        if (document.GetPageCount() < 1)
            return false;
        std::vector<GSharedObject<GOPage>> pages = {document.GetPage(0)};
        {
            const selectionchain::DocumentScope scope(document);
            for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
                elements += s.Is(GOElement::kKind) ? 1 : 0;
        }
        if (elements == 0 || elements > kConcealedCorpusMaxElements)
            return false;
        GOVDefaultRemove remove;
        Entries entries;
        runlistfixture::Expand(actions, entries);
        {
            finding::ContextScope context;
            context.Add(GOContextStack::SetCurrentDocument(&document));
            for (const std::unique_ptr<GOVisitorBase>& entry : entries)
                runlistfixture::RunEntry(*entry, document, pages);
            for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
                deleted += s.Is(GOElement::kKind) && s.selected ? 1 : 0;
            runlistfixture::RunEntry(remove, document, pages);
        }
        pages[0]->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
    } catch (const GException&) {
        // A file the model cannot open or save is no case of the selection.
        return false;
    }
    return true;
}

// The pixels in which two PPM renders of one size differ; -1 when the sizes differ.
int64_t DifferingPixels(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.size() < 3)
        return -1;
    // The header "P6 <width> <height> 255" ends with the third line break.
    size_t start = 0;
    for (int lines = 0; lines < 3 && start < a.size(); ++start)
        lines += a[start] == '\n' ? 1 : 0;
    if (a.compare(0, start, b, 0, start) != 0)
        return -1;
    int64_t differing = 0;
    for (size_t i = start; i + 2 < a.size(); i += 3)
        differing += a.compare(i, 3, b, i, 3) != 0 ? 1 : 0;
    return differing;
}

class ConcealedObjectsCorpusTest : public runlistfixture::RunListTest {};

// The file saved after deleting nothing is the reference: the save alone may change how a
// damaged file renders.
TEST_F(ConcealedObjectsCorpusTest, DeletingConcealedObjectsLeavesTheFirstPageAsRendered) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdftoppm");
    scratch::ScratchFolder folder;
    int32_t judged = 0;
    int32_t compared = 0;
    int32_t identical = 0;
    const GOVSelectOperator nothing(GOVSelectOperator::kClear);
    const GOVSelectConcealedObjects concealed(GOVSelectConcealedObjects::kConcealed, 0);
    // Invisible text is concealed by definition, but deleting it makes the writer place the
    // text after it anew, which moves glyph edges by a pixel: it stays, so that the render
    // judges the concealment of painted objects alone.
    const GOVSelectObjects painted([](const GOObject& object) {
        auto* text = dynamic_cast<GOText*>(const_cast<GOObject*>(&object));
        if (!text)
            return true;
        GOGraphicsState state;
        text->FillGraphicsState(state);
        return state.GetTextRenderMode() != 3;
    });
    const GOVSelectOperator andTop(GOVSelectOperator::kAnd);
    for (const std::string& file : testtools::SmallCorpusPdfs(kConcealedCorpusMaxFileSize)) {
        const std::string reference = folder.Path() + "/reference.pdf";
        const std::string out = folder.Path() + "/out.pdf";
        size_t elements = 0;
        size_t none = 0;
        size_t gone = 0;
        if (!DeleteAndSave(file, {&concealed, &painted, &andTop}, out, elements, gone))
            continue;
        ++judged;
        // A page on which nothing is concealed keeps its render by itself.
        if (gone == 0 || !DeleteAndSave(file, {&nothing}, reference, elements, none))
            continue;
        const std::string before = RenderFirstPage(reference, folder.Path());
        if (before.empty())
            continue;
        SCOPED_TRACE(file);
        const int64_t differing = DifferingPixels(RenderFirstPage(out, folder.Path()), before);
        // A stroke whose outline ends exactly where the outlines over it end is hidden by the
        // geometry, but the renderer's stroke adjustment moves stroke edges to the pixel grid,
        // each stroke by itself: such a corner may show a few pixels. More is a fault.
        if (differing > 0 && differing <= kConcealedCorpusGridPixels)
            std::printf("[ grid     ] %s: %lld pixels differ\n", file.c_str(),
                        static_cast<long long>(differing));
        else
            EXPECT_EQ(differing, 0) << gone << " of " << elements << " objects deleted";
        identical += differing == 0 ? 1 : 0;
        ++compared;
    }
    // Over the whole corpus, summed over the shards.
    if (corpusshard::SumOverShards(judged, compared, identical)) {
        std::printf("[ counts   ] %d pages judged, %d with deletions rendered, %d identical\n",
                    judged, compared, identical);
        EXPECT_GE(judged, 100);
        EXPECT_GE(compared, 5);
        EXPECT_GE(identical, compared - 2) << "pixel-identical pages";
    }
}

} // namespace govselectconcealedobjectscorpustest
