// The concealed- and visible-object selections run as actions of a list over pages pikepdf wrote:
// the objects they select on each case page, and the renderer as the judge: deleting every object
// the concealed selection chooses leaves pdftoppm's render (no anti-aliasing, 150 dpi) the same
// to the pixel, deleting one object the visible selection chooses changes it. Their records,
// settings and run-list expansions.
#include "visitors/geometry/GOVSelectConcealedObjects.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govselectconcealedobjectstest {

using runlistfixture::Entries;
using Indices = std::vector<int>;

void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_concealed_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// The page rendered as pdftoppm renders without anti-aliasing at 150 dpi, as PPM bytes; empty
// when pdftoppm fails.
std::string Render(const std::string& file, int page, const std::string& folder) {
    const std::string stem = folder + "/render";
    const std::string command = "pdftoppm -aa no -aaVector no -r 150 -singlefile -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " '" + file +
                                "' '" + stem + "' 2>&1";
    std::string output;
    if (shellcommand::RunCommand(command, &output) != 0)
        return std::string();
    std::ifstream in(stem + ".ppm", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The page's painted objects in walk order (a form before the objects inside it).
std::vector<selectionchain::Seen> ElementsOf(const std::vector<selectionchain::Seen>& seen,
                                             int page) {
    std::vector<selectionchain::Seen> out;
    for (const selectionchain::Seen& s : seen)
        if (s.page == page && s.Is(GOElement::kKind))
            out.push_back(s);
    return out;
}

Indices SelectedOf(const std::vector<selectionchain::Seen>& elements) {
    Indices out;
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].selected)
            out.push_back(int(i));
    return out;
}

Indices Complement(const Indices& indices, size_t count) {
    Indices out;
    for (size_t i = 0; i < count; ++i)
        if (std::find(indices.begin(), indices.end(), int(i)) == indices.end())
            out.push_back(int(i));
    return out;
}

// The concealed objects of each case page of concealed.pdf, by walk order; the layer page also
// with each layer judged on its own. Deleting the object of the last column, one of the visible
// ones, changes the page's render (-1: none does, as with identical squares).
struct PageCase {
    const char* what;
    int page;
    Indices concealed;
    Indices concealedByLayers;
    int changing;
};

const PageCase kPageCases[] = {
    {"opaque square over a smaller one", 1, {0}, {0}, 1},
    {"white square of alpha 0.5", 2, {}, {}, 0},
    {"multiplied square", 3, {}, {}, 0},
    // The group lets the black square through although the square in it hides it: a knockout
    // group counts as transparent.
    {"square inside a knockout group", 4, {}, {}, 2},
    {"axial shading without extends", 5, {}, {}, 1},
    {"axial shading extended at both ends", 6, {0}, {0}, 1},
    {"sliver narrower than 0.001", 7, {0}, {0}, 1},
    {"identical squares", 8, {0}, {0}, -1},
    // The model keeps no path without paint: the page holds the blue square alone.
    {"path without paint", 9, {}, {}, 0},
    {"empty form and form of concealed objects", 10, {0, 1, 2}, {0, 1, 2}, 3},
    {"empty page", 11, {}, {}, -1},
    {"strokes", 12, {0, 2}, {0, 2}, 3},
    {"clipped square", 13, {}, {}, 0},
    {"opaque image", 14, {0}, {0}, 1},
    {"image with a soft mask", 15, {}, {}, 0},
    {"text", 16, {0}, {0}, 1},
    {"page turned by 90", 17, {0}, {0}, 1},
    {"layers", 18, {0, 2, 4}, {4}, 3},
    {"line of width 0", 20, {}, {}, 0},
    // The word's outline has no size: the map cannot judge it, so it counts as showing.
    {"word in a font without outlines or widths", 21, {}, {}, 0},
    // Nothing opaque is painted after the word: it cannot be hidden, whatever the map makes of
    // its twice-drawn glyphs.
    {"word of glyphs drawn twice", 22, {}, {}, 0},
};

class ConcealedObjectsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string In(const char* name) const { return mFolder + "/" + name; }

    // Runs the actions behind a select-all over the file and answers what each object holds.
    std::vector<selectionchain::Seen> Selected(const std::string& file,
                                               const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(file));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        const selectionchain::DocumentScope scope(document);
        return selectionchain::Collect(document, pages);
    }

    using Chooser = std::function<std::vector<const GOVisitorBase*>(
        GODocument&, const std::vector<GSharedObject<GOPage>>&)>;

    // Runs the actions the chooser names over the opened file, then deletes what they left
    // selected, and saves the result; answers its path.
    std::string RunAndDelete(const std::string& file, const Chooser& choose) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            GODocument document(pikepdffixtures::PathOf(file));
            std::vector<GSharedObject<GOPage>> pages = selectionchain::PagesOf(document);
            GOVDefaultRemove remove;
            std::vector<const GOVisitorBase*> all = choose(document, pages);
            all.push_back(&remove);
            Entries entries;
            runlistfixture::Expand(all, entries);
            Run(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return out;
    }

    std::string RunAndDelete(const std::string& file,
                             const std::vector<const GOVisitorBase*>& actions) {
        return RunAndDelete(
            file, [&](GODocument&, const std::vector<GSharedObject<GOPage>>&) { return actions; });
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
};

TEST_F(ConcealedObjectsTest, EachCasePageSelectsItsConcealedOrVisibleObjects) {
    struct Mode {
        int32_t mode;
        int32_t source;
    };
    for (const Mode m : {Mode{0, 0}, Mode{1, 0}, Mode{0, 1}, Mode{1, 1}}) {
        GOVSelectConcealedObjects action(m.mode, m.source);
        const std::vector<selectionchain::Seen> seen = Selected(In("concealed.pdf"), {&action});
        for (const PageCase& c : kPageCases) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(m.mode) + ", source " +
                         std::to_string(m.source));
            const std::vector<selectionchain::Seen> elements = ElementsOf(seen, c.page);
            const Indices& concealed = m.source == 1 ? c.concealedByLayers : c.concealed;
            const Indices expected =
                m.mode == 1 ? Complement(concealed, elements.size()) : concealed;
            EXPECT_EQ(SelectedOf(elements), expected);
            for (const selectionchain::Seen& s : selectionchain::OfKind(seen, 3)) {
                if (s.page == c.page) {
                    EXPECT_FALSE(s.selected) << "the page itself is never selected";
                }
            }
        }
    }
}

// A page whose extent is not finite (a matrix overflowing to infinity) has no map: neither mode
// selects anything on it, although the same squares are judged on a plain page.
TEST_F(ConcealedObjectsTest, APageWhoseExtentIsNotFiniteSelectsNothing) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GOVSelectConcealedObjects action(mode, 0);
        const std::vector<selectionchain::Seen> seen = Selected(In("concealed.pdf"), {&action});
        const std::vector<selectionchain::Seen> elements = ElementsOf(seen, 19);
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(SelectedOf(elements), Indices());
        EXPECT_EQ(SelectedOf(ElementsOf(seen, 1)), mode == 0 ? Indices({0}) : Indices({1}));
    }
}

// A path with neither fill nor stroke (which no file gives the model, so it is added on top of
// the cover page in memory) has no outline: the concealed mode selects it, the visible one not.
TEST_F(ConcealedObjectsTest, APathWithoutPaintIsConcealed) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GODocument document(pikepdffixtures::PathOf(In("concealed.pdf")));
        std::vector<GSharedObject<GOPage>> pages = selectionchain::PagesOf(document);
        GOGraphicsState state;
        state.SetFillMode(GOPath::FillModeOfRule(0));
        state.SetStroked(false);
        GOPathSegments square;
        square.SetRect(GRectBase<double>(0, 0, 300, 300));
        auto path = std::make_unique<GOPath>(state, square, GMatrix());
        const GOPath* unpainted = path.get();
        ASSERT_FALSE(unpainted->IsFilled() || unpainted->IsStroked());
        pages[0]->GetContent()->Append(std::move(path));
        GOVSelectConcealedObjects action(mode, 0);
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        Run(entries, document, pages);
        const selectionchain::DocumentScope scope(document);
        const std::vector<selectionchain::Seen> elements =
            ElementsOf(selectionchain::Collect(document, pages), 1);
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(elements[2].object, unpainted);
        EXPECT_EQ(SelectedOf(elements), mode == 0 ? Indices({0, 2}) : Indices({1}));
    }
}

TEST_F(ConcealedObjectsTest, TheCurrentSelectionLimitsWhatIsJudged) {
    // Only the objects right of x = 50 on the page: the black square without the red one over
    // it, which then hides nothing.
    GOVSelectObjects rightOf50([](const GOObject& object) {
        auto* element = dynamic_cast<GOElement*>(const_cast<GOObject*>(&object));
        if (!element)
            return false;
        GRectBase<double> box;
        element->GetBBox(box, 2);
        return box.mX0 > 50;
    });
    struct Case {
        const char* what;
        const GOVisitorBase* before;
        int32_t mode;
        Indices selected;
    };
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    const Case cases[] = {
        {"concealed of all", &all, 0, {0}},
        {"visible of all", &all, 1, {1}},
        {"concealed of the black square alone", &rightOf50, 0, {}},
        {"visible of the black square alone", &rightOf50, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectConcealedObjects action(c.mode, GOVSelectConcealedObjects::kCurrentSelection);
        // A further entry under the operand shows that the expansion leaves the stack as deep as
        // one selection would.
        GOVSelectOperator clear(GOVSelectOperator::kClear);
        GOVSelectOperator orTop(GOVSelectOperator::kOr);
        const std::vector<selectionchain::Seen> seen =
            Selected(In("concealed.pdf"), {&clear, c.before, &action, &orTop});
        const std::vector<selectionchain::Seen> elements = ElementsOf(seen, 1);
        EXPECT_EQ(SelectedOf(elements), c.selected);
    }
}

TEST_F(ConcealedObjectsTest, DeletingTheConcealedObjectsLeavesEveryRenderAsItWas) {
    const std::string input = In("concealed.pdf");
    for (int32_t source : {0, 1}) {
        SCOPED_TRACE(source);
        GOVSelectConcealedObjects action(GOVSelectConcealedObjects::kConcealed, source);
        const std::string out = RunAndDelete(input, {&action});
        for (const PageCase& c : kPageCases) {
            SCOPED_TRACE(c.what);
            const std::string before = Render(input, c.page, mOut.Path());
            ASSERT_FALSE(before.empty());
            EXPECT_TRUE(Render(out, c.page, mOut.Path()) == before);
        }
        // Something was deleted at all: the objects pikepdf counts on the cover page went down.
        std::string count;
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c \"import pikepdf,sys; p=pikepdf.open(sys.argv[1]);"
                                     "print(len([o for o in pikepdf.parse_content_stream("
                                     "p.pages[0]) if str(o.operator) == 're']))\" '" +
                                     out + "'",
                                 &count);
        EXPECT_EQ(std::stoi(count), 1);
    }
}

TEST_F(ConcealedObjectsTest, DeletingAVisibleObjectChangesTheRender) {
    const std::string input = In("concealed.pdf");
    GOVSelectConcealedObjects visible(GOVSelectConcealedObjects::kVisible, 0);
    const std::vector<selectionchain::Seen> seen = Selected(input, {&visible});
    int tried = 0;
    for (const PageCase& c : kPageCases) {
        const std::vector<selectionchain::Seen> elements = ElementsOf(seen, c.page);
        if (c.changing < 0)
            continue;
        {
            const size_t i = size_t(c.changing);
            SCOPED_TRACE(std::string(c.what) + ", object " + std::to_string(i));
            ASSERT_LT(i, elements.size());
            ASSERT_TRUE(elements[i].selected) << "the object is one of the visible";
            ASSERT_FALSE(elements[i].Is(28)) << "a form goes only with its content";
            // The same document opened again: the object is the i-th element of its page.
            std::unique_ptr<GOVSelectObjects> one;
            GOVSelectOperator clear(GOVSelectOperator::kClear);
            const std::string out = RunAndDelete(
                input, [&](GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
                    std::vector<selectionchain::Seen> fresh;
                    {
                        const selectionchain::DocumentScope scope(document);
                        fresh = ElementsOf(selectionchain::Collect(document, pages), c.page);
                    }
                    GTable<GOObject*> chosen;
                    if (i < fresh.size())
                        chosen.Append(const_cast<GOObject*>(fresh[i].object));
                    one = std::make_unique<GOVSelectObjects>(chosen);
                    return std::vector<const GOVisitorBase*>{&clear, one.get()};
                });
            const std::string before = Render(input, c.page, mOut.Path());
            ASSERT_FALSE(before.empty());
            EXPECT_FALSE(Render(out, c.page, mOut.Path()) == before);
            ++tried;
        }
    }
    EXPECT_EQ(tried, 19);
}

TEST(ConcealedObjectsUnitTest, IdentityRecordSettingsAndExpansion) {
    struct Case {
        int32_t mode;
        int32_t source;
        int32_t id;
        const char* name;
        int32_t operands;
        std::vector<const char*> expansion;
    };
    const Case cases[] = {
        {0, 0, 4858, "Select concealed objects", 0, {"self"}},
        {1, 1, 4864, "Select visible objects", 0, {"self"}},
        {0, 2, 4858, "Select concealed objects", 1, {"self", "and"}},
        {1, 2, 4864, "Select visible objects", 1, {"self", "roll", "remove top"}},
    };
    GADoc doc(GAMakeInMemoryDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.source);
        GOVSelectConcealedObjects action(c.mode, c.source);
        EXPECT_EQ(action.GetID(), c.id);
        EXPECT_EQ(action.GetSubID(), 3);
        EXPECT_EQ(action.GetFlags(), 0x4000u);
        GString name;
        action.GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
        action.GetDescription(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
        EXPECT_EQ(action.OperandCount(), c.operands);
        EXPECT_EQ(action.StackLevelChange(), c.operands);

        GTable<GOVisitorBase*> list;
        action.ExpandInto(list);
        ASSERT_EQ(list.GetCount(), int32_t(c.expansion.size()));
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const std::string kind = c.expansion[size_t(i)];
            if (kind == "self") {
                auto* clone = dynamic_cast<GOVSelectConcealedObjects*>(list[i]);
                ASSERT_NE(clone, nullptr);
                EXPECT_EQ(clone->GetMode(), c.mode);
                EXPECT_EQ(clone->GetSourceSelection(), c.source);
                EXPECT_EQ(clone->GetID(), c.id);
            } else if (kind == "roll") {
                auto* roll = dynamic_cast<GOVSelectOperatorRoll*>(list[i]);
                ASSERT_NE(roll, nullptr);
                EXPECT_EQ(roll->GetStackDepth(), 2);
                EXPECT_EQ(roll->GetRollDistance(), 1);
            } else {
                auto* op = dynamic_cast<GOVSelectOperator*>(list[i]);
                ASSERT_NE(op, nullptr);
                EXPECT_EQ(op->GetCode(),
                          kind == "and" ? GOVSelectOperator::kAnd : GOVSelectOperator::kRemoveTop);
            }
            delete list[i];
        }

        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        action.WriteSettings(record);
        int32_t stored = -1;
        EXPECT_TRUE(record.ReadLong(GOVSelectConcealedObjects::kSourceSelectionTag, stored));
        EXPECT_EQ(stored, c.source);
        GOVSelectConcealedObjects read(c.mode, 0);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetSourceSelection(), c.source);
        const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        read.ReadSettings(empty);
        EXPECT_EQ(read.GetSourceSelection(), 0);
    }

    GOVSelectConcealedObjects loaded(0, 2);
    const GBuffer key("SourceSelection");
    const int32_t* published = GetValueAs<int32_t>(loaded.GetSetting(key).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(*published, 2);
    loaded.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetSourceSelection(), 1);
    loaded.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<double>(2)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetSourceSelection(), 0);
}

TEST(ConcealedObjectsUnitTest, MapMatrixInverses) {
    struct Case {
        GMatrix matrix;
        GMatrix inverse;
    };
    const Case cases[] = {
        {GMatrix(65536, 0, 0, 65536, 0, 0), GMatrix(1 / 65536.0, 0, 0, 1 / 65536.0, 0, 0)},
        {GMatrix(2, 0, 0, 4, 10, 20), GMatrix(0.5, 0, 0, 0.25, -5, -5)},
        {GMatrix(0, 2, -2, 0, 0, 0), GMatrix(0, -0.5, 0.5, 0, 0, 0)},
        {GMatrix(1e-31, 0, 0, 1, 0, 0), GMatrix()},
        {GMatrix(1, 1, 1, 1, 0, 0), GMatrix()},
    };
    for (const Case& c : cases) {
        const GMatrix got = GOVSelectConcealedObjects::InvertMapMatrix(c.matrix);
        EXPECT_NEAR(got.mA, c.inverse.mA, 1e-12);
        EXPECT_NEAR(got.mB, c.inverse.mB, 1e-12);
        EXPECT_NEAR(got.mC, c.inverse.mC, 1e-12);
        EXPECT_NEAR(got.mD, c.inverse.mD, 1e-12);
        EXPECT_NEAR(got.mE, c.inverse.mE, 1e-12);
        EXPECT_NEAR(got.mF, c.inverse.mF, 1e-12);
    }
}

} // namespace govselectconcealedobjectstest
