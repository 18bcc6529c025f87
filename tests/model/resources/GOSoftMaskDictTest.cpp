// Soft-mask dictionaries: their entries over a file written by pikepdf (make_xobject_fixtures.py)
// with each setter judged by qpdf on the saved file, the graphics state they record, the
// content they build, their copies, the factory's cache of them, and the transparency state's
// soft-mask paths.
#include "model/resources/GOSoftMaskDict.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyReplaceRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionIdentity.h"
#include "model/resources/GOTransparencyState.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPinnedObject.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosoftmaskdicttest {

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

template <class F>
int32_t ModelErrorOf(F&& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

std::vector<double> Backdrop(const GOSoftMaskDict& mask) {
    GTable<double> list;
    list.Append(99);
    mask.GetBackdrop(list);
    std::vector<double> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(list[i]);
    return out;
}

class Clip : public GOPaintedStandIn<GOClippingObject> {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// The model's start gives the default graphics state and the factory.
class SoftMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mModelDoc = std::make_unique<GODocument>(true);
        mDoc = mModelDoc->GetPDFDoc();
    }
    void TearDown() override {
        mDoc = GADoc();
        mModelDoc.reset();
        GOLibraryShutdown();
    }

    GAName Name(const char* name) const {
        return GAName(mDoc, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    // An XObject stream of the subtype (none for null).
    GAStream XObject(const char* subtype) const {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put("Type", Name("XObject"));
        if (subtype)
            dict.Put("Subtype", Name(subtype));
        if (subtype && std::string(subtype) == "Form") {
            const GAArray box(mDoc, GAObjectImp::kCreateDirect);
            for (double v : {0, 0, 10, 10})
                box.Append(GANumber(mDoc, v, GAObjectImp::kCreateDirect));
            dict.Put("BBox", box);
        }
        return GAStream(mDoc, dict, GBuffer(), false, GTable<GAFilter>());
    }
    // A soft-mask dictionary whose G is an XObject of the subtype; no G for an empty subtype.
    GADict MaskDict(const char* subtype) const {
        const GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        dict.Put("S", Name("Alpha"));
        if (std::string(subtype) != "")
            dict.Put("G", XObject(std::string(subtype) == "none" ? nullptr : subtype));
        return dict;
    }
    GOSoftMaskDict* Mask(const GAObject& dict) const {
        return GOObjectFactory::Instance()->GetSoftMaskDict(dict);
    }

    // A document of the model, whose PDF document holds streams.
    std::unique_ptr<GODocument> mModelDoc;
    GADoc mDoc;
};

// ---- Entries over a file

class GOSoftMaskDictFileTest : public SoftMaskTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", kPython);
        pikepdffixtures::WriteFixtures("tests/model/resources/make_xobject_fixtures.py", mFolder);
        SoftMaskTest::SetUp();
        mFile = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("softmask.pdf")),
                                                         GBuffer(), true);
    }
    void TearDown() override {
        if (mFile.IsValid())
            mFile.Close();
        SoftMaskTest::TearDown();
    }

    GADict Resources() const {
        return mFile.GetRoot().GetDict("Pages").GetArray("Kids").GetDict(0).GetDict("Resources");
    }
    GOSoftMaskDict* FileMask(const char* gs) const {
        return Mask(Resources().GetDict("ExtGState").GetDict(GName(gs)).GetDict("SMask"));
    }

    // Saves, checks the file with qpdf and answers what show_xobjects.py prints in the mode.
    std::string SaveAndShow(const std::vector<std::string>& modes) {
        const std::string target = mFolder->Path("saved.pdf");
        mFile.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
        mFile.Close();
        mFile = GADoc();
        std::string output;
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
        std::string all;
        for (const std::string& mode : modes) {
            EXPECT_EQ(RunCommand(std::string(kPython) +
                                     " " QZV_SOURCE_DIR "/tests/model/resources/show_xobjects.py " +
                                     mode + " '" + target + "' 2>&1",
                                 &output),
                      0)
                << output;
            all += output;
        }
        return all;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mFile;
};

TEST_F(GOSoftMaskDictFileTest, EntriesAreReadAndWritten) {
    GOSoftMaskDict* luminosity = FileMask("GS1");
    GOSoftMaskDict* alpha = FileMask("GS2");
    EXPECT_FALSE(luminosity->IsAlpha());
    EXPECT_TRUE(alpha->IsAlpha());
    EXPECT_EQ(Backdrop(*luminosity), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(Backdrop(*alpha), std::vector<double>());
    GOFunction* identity = luminosity->GetTransfer();
    ASSERT_NE(dynamic_cast<GOFunctionIdentity*>(identity), nullptr);
    EXPECT_EQ(luminosity->GetTransfer(), identity);
    // /Default names no function: every request says so.
    EXPECT_EQ(ModelErrorOf([&] { alpha->GetTransfer(); }), 1122001);
    EXPECT_EQ(ModelErrorOf([&] { alpha->GetTransfer(); }), 1122001);
    EXPECT_NE(dynamic_cast<GOFormResource*>(luminosity->GetGroupForm()), nullptr);
    EXPECT_EQ(FileMask("GS1"), luminosity);

    luminosity->SetAlpha(true);
    alpha->SetAlpha(false);
    luminosity->SetBackdrop(GTable<double>());
    EXPECT_EQ(Backdrop(*luminosity), std::vector<double>());
    GTable<double> quarter;
    quarter.Append(0.25);
    alpha->SetBackdrop(quarter);
    luminosity->SetTransfer(nullptr);
    EXPECT_EQ(luminosity->GetTransfer(), nullptr);
    alpha->SetTransfer(identity);
    EXPECT_EQ(alpha->GetTransfer(), identity);
    const std::string shown = SaveAndShow({"smasks"});
    EXPECT_NE(shown.find("GS1 <<S /Alpha Type /Mask>> G"), std::string::npos) << shown;
    EXPECT_NE(shown.find("GS2 <<BC [0.25] S /Luminosity TR /Identity Type /Mask>> G"),
              std::string::npos)
        << shown;
}

// The group form is shared with the page: the blending space goes to a copy of its own, with a
// Group dictionary of its own, and the page keeps its form as it was.
TEST_F(GOSoftMaskDictFileTest, TheGroupColorSpaceChangesAFormOfTheMasksOwn) {
    GOSoftMaskDict* mask = FileMask("GS1");
    GOColorSpaceResource* gray = mask->GetGroupColorSpace();
    ASSERT_NE(gray, nullptr);
    EXPECT_TRUE(GAName(gray->GetPDFObject()).EqualsChars("DeviceGray"));
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    mask->SetGroupColorSpace(cmyk);
    EXPECT_EQ(mask->GetGroupColorSpace(), cmyk);
    EXPECT_FALSE(
        GAObject(Resources().GetDict("ExtGState").GetDict("GS1").GetDict("SMask").Get("G")) ==
        GAObject(Resources().GetDict("XObject").Get("Shown")));
    // Without a form to blend in, there is no group space to read or to write.
    GOSoftMaskDict* ps = FileMask("GS2");
    EXPECT_EQ(ps->GetGroupColorSpace(), nullptr);
    ps->SetGroupColorSpace(cmyk);
    const std::string shown = SaveAndShow({"smasks", "xobjects"});
    EXPECT_NE(shown.find("GS1 <<BC [0 0.5 1] S /Luminosity TR /Identity Type /Mask>> G <<BBox "
                         "[0 0 10 10] Group <<CS /DeviceCMYK S /Transparency>>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("GS2 <<S /Alpha TR /Default Type /Mask>> G <<Subtype /PS Type "
                         "/XObject>>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Shown <<BBox [0 0 10 10] Group <<CS /DeviceGray S /Transparency>>"),
              std::string::npos)
        << shown;
}

// An image group is the image's resource, and like any group that is no form it gives an
// empty content.
TEST_F(GOSoftMaskDictFileTest, AnImageGroupIsRefusedClearly) {
    GOSoftMaskDict* mask = FileMask("GS3");
    GOXObjectResource* group = mask->GetGroupForm();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->GetKindSet().Intersects(GOObjectKindSet(45)));
    GOContent* content = mask->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetCount(), 0);
}

// ---- In memory

using GOSoftMaskDictTest = SoftMaskTest;

TEST_F(GOSoftMaskDictTest, WrongValuesPassAsObjectLayerFailures) {
    const GADict dict = MaskDict("");
    dict.Put("S", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    const GAArray backdrop(mDoc, GAObjectImp::kCreateDirect);
    backdrop.Append(GANumber(mDoc, 0.5, GAObjectImp::kCreateDirect));
    backdrop.Append(Name("x"));
    dict.Put("BC", backdrop);
    dict.Put("TR", Name("Sideways"));
    GOSoftMaskDict* mask = Mask(dict);
    EXPECT_THROW(mask->IsAlpha(), GAExWrongObjectType);
    GTable<double> list;
    EXPECT_THROW(mask->GetBackdrop(list), GAExWrongObjectType);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(ModelErrorOf([&] { mask->GetTransfer(); }), 1122001);
    EXPECT_THROW(mask->GetGroupForm(), GAExWrongObjectType);
    // A soft mask over something that is no dictionary answers nothing.
    GOSoftMaskDict* number = Mask(GANumber(mDoc, 3, GAObjectImp::kCreateDirect));
    EXPECT_THROW(number->IsAlpha(), GAExWrongObjectType);
    // Without a G there is no group space; setting one changes nothing.
    GOSoftMaskDict* none = Mask(MaskDict(""));
    EXPECT_EQ(none->GetGroupColorSpace(), nullptr);
    none->SetGroupColorSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace());
    EXPECT_FALSE(GADict(none->GetPDFObject()).HasKey("G"));
    // Nor is there a content to draw: asking again fails again.
    EXPECT_THROW(none->GetContent(), GAExWrongObjectType);
    EXPECT_EQ(none->GetBuiltContent(), nullptr);
    EXPECT_THROW(none->GetContent(), GAExWrongObjectType);
}

// A G that is no form draws nothing; the content is built once.
TEST_F(GOSoftMaskDictTest, TheContentOfAGroupThatIsNoForm) {
    for (const char* subtype : {"PS", "none"}) {
        SCOPED_TRACE(subtype);
        GOSoftMaskDict* mask = Mask(MaskDict(subtype));
        GOContent* content = mask->GetContent();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(mask->GetContent(), content);
        EXPECT_EQ(content->GetCount(), 0);
        EXPECT_TRUE(content->IsComplete());
        EXPECT_TRUE(content->IsTrackingChanges());
        EXPECT_FALSE(content->IsChanged());
        EXPECT_EQ(content->GetContainer(), static_cast<GOContainer*>(mask));
        EXPECT_TRUE(content->GetKindSet().Intersects(GOObjectKindSet(10)));
        EXPECT_EQ(mask->GetResources(), nullptr);

        // The content has no element to switch: the new form only becomes G.
        GOFormResource* form = dynamic_cast<GOFormResource*>(
            GOObjectFactory::Instance()->GetXObjectResource(XObject("Form")));
        ASSERT_NE(form, nullptr);
        mask->SetGroupForm(form);
        EXPECT_EQ(mask->GetGroupForm(), form);
        EXPECT_TRUE(GADict(mask->GetPDFObject()).Get("G") == form->GetStream());
        EXPECT_EQ(mask->GetContent(), content);
        // None empties the cache and leaves G.
        mask->SetGroupForm(nullptr);
        EXPECT_EQ(mask->GetGroupForm(), form);
    }
}

// A form G is drawn by one form element under the state where the mask was set; the content is
// built once, a new G switches its element, and a changed content is written into a new G.
TEST_F(GOSoftMaskDictTest, AFormGroupIsDrawnByOneFormElement) {
    GOSoftMaskDict* mask = Mask(MaskDict("Form"));
    GOGraphicsState state;
    state.SetLineWidth(4);
    state.SetSoftMask(mask);
    GOContent* content = mask->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(mask->GetContent(), content);
    ASSERT_EQ(content->GetCount(), 1);
    auto* element = dynamic_cast<GOForm*>(content->GetAt(0));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetResource(), mask->GetGroupForm());
    GOGraphicsState drawn;
    element->FillGraphicsState(drawn);
    EXPECT_EQ(drawn.GetLineWidth(), 4);
    EXPECT_TRUE(content->IsComplete());

    GOFormResource* other = dynamic_cast<GOFormResource*>(
        GOObjectFactory::Instance()->GetXObjectResource(XObject("Form")));
    ASSERT_NE(other, nullptr);
    mask->SetGroupForm(other);
    EXPECT_EQ(element->GetResource(), other);

    // Unchanged: nothing is written.
    mask->WriteBackContent(1, false);
    EXPECT_EQ(mask->GetGroupForm(), other);
    element->GetContent()->SetChanged();
    content->SetChanged();
    mask->WriteBackContent(1, false);
    EXPECT_NE(mask->GetGroupForm(), other);
    EXPECT_EQ(mask->GetGroupForm(), element->GetResource());
    EXPECT_TRUE(GADict(mask->GetPDFObject()).Get("G") == element->GetFormResource()->GetStream());
    EXPECT_FALSE(other->GetStream().GetDict().HasKey(GName("Filter")));
}

// The mask is drawn in its own coordinates, unclipped and without inherited transparency,
// with the colours, lines and text in force where it was set.
TEST_F(GOSoftMaskDictTest, TheStateWhereTheMaskIsSet) {
    GOSoftMaskDict* mask = Mask(MaskDict("PS"));
    const GOGraphicsState* fallback = GOGraphicsState::Default();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(mask->GetGraphicsStateRef().GetLineState(), fallback->GetLineState());

    GOGraphicsState state;
    state.SetMatrix(GMatrix(2, 0, 0, 3, 10, 20));
    GSharedObject<Clip> clip(new Clip);
    state.AddClip(clip.Get());
    state.SetLineWidth(4);
    state.SetFillAlpha(0.5);
    EXPECT_EQ(state.GetSoftMaskState(), fallback);
    state.SetSoftMask(mask);

    const GOGraphicsState& recorded = mask->GetGraphicsStateRef();
    EXPECT_TRUE(recorded.GetMatrix().IsNearlyEqual(GMatrix()));
    EXPECT_EQ(recorded.GetClipState(), nullptr);
    EXPECT_EQ(recorded.GetTransparencyState(), fallback->GetTransparencyState());
    EXPECT_EQ(recorded.GetLineState(), state.GetLineState());
    EXPECT_DOUBLE_EQ(recorded.GetLineWidth(), 4);
    EXPECT_TRUE(state.GetSoftMaskMatrix().IsNearlyEqual(GMatrix(2, 0, 0, 3, 10, 20)));
    EXPECT_EQ(state.GetSoftMaskState(), &recorded);
    EXPECT_DOUBLE_EQ(state.GetFillAlpha(), 0.5);

    // The container and the content start from the recorded state.
    GOGraphicsState initial;
    mask->GetInitialGraphicsState(initial, 0);
    EXPECT_EQ(initial.GetLineState(), recorded.GetLineState());
    GOGraphicsState fromContent;
    static_cast<GOSoftMaskContent*>(mask->GetContent())->GetInitialState(fromContent);
    EXPECT_EQ(fromContent.GetLineState(), recorded.GetLineState());
    EXPECT_EQ(fromContent.GetMatrixState(), recorded.GetMatrixState());

    // A mask set with a matrix of the caller's records nothing.
    GOSoftMaskDict* other = Mask(MaskDict("PS"));
    state.SetSoftMaskWithMatrix(other, GMatrix(5, 0, 0, 5, 0, 0));
    EXPECT_EQ(other->GetGraphicsStateRef().GetLineState(), fallback->GetLineState());
}

TEST_F(GOSoftMaskDictTest, CopiesOfTheTransparencyStateAndOfTheMask) {
    GOSoftMaskDict* mask = Mask(MaskDict("PS"));
    GOGraphicsState state;
    state.SetLineWidth(7);
    state.SetSoftMask(mask);
    GOTransparencyState* part = state.GetTransparencyState();

    // Copy on write shares the mask; a copy of PDF objects takes one of its own.
    GOCloneStrategyShallow empty;
    EXPECT_EQ(GOTransparencyState::Copy(*part, empty)->GetSoftMask(), mask);
    {
        // Copies within the document, as duplicated page elements are.
        GOCloneStrategyShallow copying(mDoc);
        const GSharedObject<GOTransparencyState> copy = GOTransparencyState::Copy(*part, copying);
        GOSoftMaskDict* copied = copy->GetSoftMask();
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, mask);
        EXPECT_FALSE(copied->GetPDFObject() == mask->GetPDFObject());
        EXPECT_TRUE(copied->GetPDFObject().GetDoc() == GAObject(mDoc));
        EXPECT_TRUE(copied->IsAlpha());
        EXPECT_DOUBLE_EQ(copied->GetGraphicsStateRef().GetLineWidth(), 7);
        EXPECT_EQ(copied->GetBuiltContent(), nullptr);
        EXPECT_TRUE(copy->GetSoftMaskMatrix().IsNearlyEqual(part->GetSoftMaskMatrix()));
    }
}

TEST_F(GOSoftMaskDictTest, TheFactoryKeepsOneMaskPerDictionary) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GADict dict = MaskDict("PS");
    const GADict equal = MaskDict("PS");
    GOSoftMaskDict* mask = Mask(dict);
    EXPECT_EQ(Mask(GAObject(dict)), mask);
    EXPECT_NE(Mask(equal), mask);
    EXPECT_EQ(factory.GetSoftMaskCount(), 2);

    // A purge drops the masks nobody else holds; forgetting the document drops them all.
    GSharedObject<GOSoftMaskDict> held(mask);
    factory.PurgeCache(0, mDoc);
    EXPECT_EQ(factory.GetSoftMaskCount(), 1);
    EXPECT_EQ(Mask(dict), mask);
    factory.PurgeCache(1, mDoc);
    EXPECT_EQ(factory.GetSoftMaskCount(), 1);
    factory.ForgetDocument(mDoc);
    EXPECT_EQ(factory.GetSoftMaskCount(), 0);
    EXPECT_NE(Mask(dict), mask);
}

// The replacing strategy answers the table's replacement, else a copy that it records, so
// that asking again leads to the copy's dictionary.
TEST_F(GOSoftMaskDictTest, TheReplacingStrategyCopiesOrReplacesMasks) {
    const GADict a = MaskDict("PS");
    const GADict b = MaskDict("PS");
    const GADict c = MaskDict("PS");
    GACopyMap table;
    table.Set(GAPinnedObject(a), GAPinnedObject(b));
    GOCloneStrategyReplaceRes strategy(&table, mDoc);
    EXPECT_TRUE(strategy.CloneSoftMask(nullptr).IsNull());
    EXPECT_EQ(strategy.CloneSoftMask(Mask(a)).Get(), Mask(b));

    const GSharedObject<GOSoftMaskDict> copy = strategy.CloneSoftMask(Mask(c));
    ASSERT_FALSE(copy.IsNull());
    EXPECT_FALSE(copy->GetPDFObject() == GAObject(c));
    const GAPinnedObject* recorded = table.Find(GAPinnedObject(c));
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->GetObject() == copy->GetPDFObject());
    EXPECT_TRUE(strategy.CloneSoftMask(Mask(c))->GetPDFObject() == copy->GetPDFObject());
}

} // namespace

} // namespace gosoftmaskdicttest
