// XObject, form and PostScript XObject resources over files written by pikepdf
// (make_xobject_fixtures.py): the factory's choice of class, the form's geometry, entries and
// transparency group, each setter judged by qpdf on the saved file (show_xobjects.py prints
// what qpdf reads).
#include "model/resources/GOFormResource.h"

#include "core/geometry/GMatrix.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyReplaceRes.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOPSXObjectResource.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPinnedObject.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/ResourceManagerTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goformresourcetest {

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using shellcommand::RunCommand;

// The tests reach forms by their names in the first page's XObject resources and get the matching
// resource from the object factory, which keeps one per stream. Getters are checked directly,
// while most setters are checked by saving the document and searching the text an outside script
// prints for it. The fixture writes its PDF into a scratch folder, starts the library and opens
// the file, and TearDown undoes this in reverse. SaveAndShow closes the document and empties mDoc,
// so it has to be a test's last use of the file's objects.
GOObjectKindSet KindsOf(std::initializer_list<int32_t> codes) {
    GOObjectKindSet set;
    // The codes are joined into one set and the tests compare whole sets, so a kind too many fails
    // just as one too few does.
    for (int32_t code : codes)
        set |= GOObjectKindSet(code);
    return set;
}

// The corners are compared in their stored order, so a rectangle with swapped corners fails even
// if it covers the same area.
void ExpectRect(const GRectBase<double>& r, double x0, double y0, double x1, double y1) {
    EXPECT_DOUBLE_EQ(r.mX0, x0);
    EXPECT_DOUBLE_EQ(r.mY0, y0);
    EXPECT_DOUBLE_EQ(r.mX1, x1);
    EXPECT_DOUBLE_EQ(r.mY1, y1);
}

// Answers the error id of a GOSimpleException, or 0 when the call returns normally. Any other
// exception passes through and fails the test, so a wrong kind of failure is not taken for an
// expected one.
template <class F>
int32_t ModelErrorOf(F&& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

class GOFormResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", kPython);
        pikepdffixtures::WriteFixtures("tests/model/resources/make_xobject_fixtures.py", mFolder);
        // The library has to be running before the document is opened. A failed ASSERT here makes
        // GoogleTest skip the test body, yet TearDown still runs.
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("xobjects.pdf")),
                                                        GBuffer(), true);
    }
    void TearDown() override {
        // The document may be empty here, either because SetUp stopped early or because the test
        // has saved and closed it. An open one is closed before the library shuts down.
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    // The path is walked anew on each call, so what a test compares is the object now in the file
    // and not a remembered handle.
    GAStream Stream(const char* name) const {
        return mDoc.GetRoot()
            .GetDict("Pages")
            .GetArray("Kids")
            .GetDict(0)
            .GetDict("Resources")
            .GetDict("XObject")
            .GetStream(GName(name));
    }
    // The pointer belongs to the factory's side and callers here do not delete it. Asking twice
    // for one name gives the same resource, so tests can call this again instead of keeping the
    // pointer.
    GOResource* Resource(const char* name) const {
        return GOObjectFactory::Instance()->GetXObjectResource(Stream(name));
    }
    // A resource of another class gives a null pointer and a failure that names the form. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    GOFormResource* Form(const char* name) const {
        auto* form = dynamic_cast<GOFormResource*>(Resource(name));
        EXPECT_NE(form, nullptr) << name;
        return form;
    }

    // Saves, closes, checks the file with qpdf and answers what show_xobjects.py prints.
    std::string SaveAndShow(const char* mode = "xobjects") {
        const std::string target = mFolder->Path("saved.pdf");
        mDoc.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
        // The document is closed before the outside tools read the file, and the handle is emptied
        // so that TearDown does not close it a second time.
        mDoc.Close();
        mDoc = GADoc();
        std::string output;
        // qpdf ends with a nonzero code for warnings as well as for errors, so a file it merely
        // had to repair fails here too. The quotes keep a path with spaces in one piece.
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
        EXPECT_EQ(RunCommand(std::string(kPython) +
                                 " " QZV_SOURCE_DIR "/tests/model/resources/show_xobjects.py " +
                                 mode + " '" + target + "' 2>&1",
                             &output),
                  0)
            << output;
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    // Empty until SetUp opens the fixture and again after SaveAndShow.
    GADoc mDoc;
};

// The class follows Subtype and Subtype2; the factory builds each resource once.
TEST_F(GOFormResourceTest, TheFactoryChoosesTheClassBySubtype) {
    struct Case {
        const char* name;
        GOObjectKindSet kinds;
    };
    // FPS and PS expect the same kinds: a form can be marked as PostScript by its second subtype
    // and is then no longer treated as a form.
    const Case cases[] = {
        {"Fgroup", KindsOf({1, 31, 43, 44})},
        {"FPS", KindsOf({1, 31, 43, 46})},
        {"PS", KindsOf({1, 31, 43, 46})},
        {"Plain", KindsOf({1, 31, 43})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOResource* resource = Resource(c.name);
        ASSERT_NE(resource, nullptr);
        EXPECT_TRUE(resource->GetKindSet() == c.kinds);
        // These routes must all lead to the one resource already built for the stream. A second
        // resource for the same stream would keep state of its own and miss changes made through
        // the first.
        EXPECT_EQ(Resource(c.name), resource);
        EXPECT_EQ(GOObjectFactory::Instance()->GetResource(Stream(c.name)), resource);
        EXPECT_EQ(resource->CreateFromObject(Stream(c.name)), resource);
        EXPECT_TRUE(resource->GetPDFObject() == Stream(c.name));
    }
    EXPECT_NE(dynamic_cast<GOPSXObjectResource*>(Resource("FPS")), nullptr);
    // Images come with their own class.
    EXPECT_TRUE(Resource("Img")->GetKindSet() == KindsOf({1, 31, 43, 45}));
    // A plain dictionary is no XObject, and both the factory and an existing resource have to
    // refuse it.
    const GADict notAStream(mDoc, GAObjectImp::kCreateDirect);
    EXPECT_THROW(GOObjectFactory::Instance()->GetXObjectResource(notAStream), GAExWrongObjectType);
    EXPECT_THROW(Resource("Plain")->SetPDFObject(notAStream), GAExWrongObjectType);
    // A stream the cache holds as a resource of another family is refused, not mistaken.
    GOObjectFactory::Instance()->RegisterResource(
        new resmantest::FakeResource(KindsOf({1, 31, 42}), Stream("Fpat")));
    // Fpat has not been asked for earlier in this test, so the registered fake is what the lookup
    // finds. Its kinds mark it as no XObject, and the lookup ends in an error instead of a bad
    // cast.
    EXPECT_EQ(ModelErrorOf([&] { Resource("Fpat"); }), 1111008);
}

TEST_F(GOFormResourceTest, LengthAndDecodedData) {
    auto* form = static_cast<GOXObjectResource*>(Resource("Fgroup"));
    std::ifstream lengthFile(mFolder->Path("fgroup-length.txt"));
    // The value stays -1 if the file cannot be opened, and no real length can equal that. The
    // expected length comes from the script that wrote the fixture, not from the code under test.
    int32_t expectedLength = -1;
    lengthFile >> expectedLength;
    EXPECT_EQ(form->GetLength(), expectedLength);
    // The caller owns the opened stream, and the auto pointer deletes it at the end of the test.
    GAutoPtr<GInStream> data(form->OpenData());
    GBuffer bytes;
    data->CopyAllTo(bytes);
    // These are the 16 bytes of the decoded content, whatever the stored length is.
    EXPECT_EQ(GBuffer::ToStdString(bytes), "0 0 m 10 10 l S\n");
}

TEST_F(GOFormResourceTest, GeometryIsNormalisedAndMappedThroughTheMatrix) {
    GOFormResource* turned = Form("Fgroup");
    GRectBase<double> box;
    turned->GetBBox(box);
    // The file holds BBox [10 10 0 0]; the getter sorts the corners and answers 0 0 10 10.
    ExpectRect(box, 0, 0, 10, 10);
    turned->GetTransformedBBox(box);
    // Matrix [0 1 -1 0 0 0] sends (x, y) to (-y, x). The corner (10, 10) goes to (-10, 10) and the
    // origin stays, so the box spans -10 to 0 across and 0 to 10 up.
    ExpectRect(box, -10, 0, 0, 10);
    GMatrix matrix;
    // Fother has no Matrix, which counts as the identity and is no error. A missing BBox has no
    // such default, as Fbare shows next.
    Form("Fother")->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix()));
    EXPECT_EQ(ModelErrorOf([&] { Form("Fbare")->GetBBox(box); }), 1115000);
    EXPECT_EQ(ModelErrorOf([&] { Form("Fbare")->GetTransformedBBox(box); }), 1115000);

    // The existing Matrix array is refilled in place, a missing one made.
    const GAArray before = Stream("Fgroup").GetDict().GetArray("Matrix");
    turned->SetMatrix(GMatrix(0, 1, -1, 0, 5, 0));
    EXPECT_TRUE(Stream("Fgroup").GetDict().GetArray("Matrix") == before);
    // The box is given as it should look after the matrix, so the matrix has to be set first. With
    // x' = 5 - y and y' = x, the range -5 to 5 in x' gives y from 0 to 10, and 0 to 10 in y' gives
    // x from 0 to 10; BBox becomes [0 0 10 10].
    turned->SetBBoxForTransformed(GRectBase<double>(-5, 0, 5, 10));
    Form("Fbare")->SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    // The matrix doubles both axes, so 20 by 40 is halved and stored as [0 0 10 20].
    Form("Fbare")->SetBBoxForTransformed(GRectBase<double>(0, 0, 20, 40));
    const std::string shown = SaveAndShow();
    EXPECT_NE(shown.find("Fgroup <<BBox [0 0 10 10] Group"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Matrix [0 1 -1 0 5 0]"), std::string::npos) << shown;
    // The unreadable date stays as it was: changing the geometry does not touch LastModified.
    EXPECT_NE(shown.find("Fbare <<BBox [0 0 10 20] LastModified u:yesterday Matrix [2 0 0 2 0 0] "
                         "Subtype /Form Type /XObject>>"),
              std::string::npos)
        << shown;
}

// Damaged geometry ends in the form's own failures, never in a made-up box or matrix.
TEST_F(GOFormResourceTest, DamagedGeometryFailsClearly) {
    struct Case {
        const char* what;
        const char* key;
        std::initializer_list<double> numbers;
        // The added name brings the array to its proper count, 4 for BBox and 6 for Matrix. A
        // check of the length alone would let it through, so the type of each element matters as
        // well.
        bool nameAtEnd;
        int32_t bboxError;
        int32_t matrixError;
    };
    const Case cases[] = {
        {"BBox of three numbers", "BBox", {0, 0, 1}, false, 1115000, 0},
        {"BBox with a name", "BBox", {0, 0, 1}, true, 1115000, 0},
        {"Matrix of five numbers", "Matrix", {1, 0, 0, 1, 0}, false, 0, 1115003},
        {"Matrix with a name", "Matrix", {1, 0, 0, 1, 0}, true, 0, 1115003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double v : c.numbers)
            array.Append(GANumber(mDoc, v, GAObjectImp::kCreateDirect));
        if (c.nameAtEnd)
            array.Append(GAName(mDoc, GBuffer("x"), GAObjectImp::kCreateDirect));
        // The array goes into the dictionary behind the resource's back. The factory answers the
        // same resource as before, so the getters must read the dictionary again and not a kept
        // value.
        Stream("Fother").GetDict().Put(GName(c.key), array);
        GRectBase<double> box;
        GMatrix matrix;
        EXPECT_EQ(ModelErrorOf([&] { Form("Fother")->GetBBox(box); }), c.bboxError);
        EXPECT_EQ(ModelErrorOf([&] { Form("Fother")->GetMatrix(matrix); }), c.matrixError);
        // The transformed box needs both entries, so damage to either one surfaces here, while
        // each plain getter fails only for its own.
        EXPECT_EQ(ModelErrorOf([&] { Form("Fother")->GetTransformedBBox(box); }),
                  c.bboxError != 0 ? c.bboxError : c.matrixError);
        Stream("Fother").GetDict().Remove(GName("Matrix"));
        // The form is mended for the next case, which expects the other entry to read without
        // error. SetBBox starts from an array of no elements here, so it must be able to fill one
        // and not only overwrite four numbers.
        Stream("Fother").GetDict().Put(GName("BBox"), GAArray(mDoc, GAObjectImp::kCreateDirect));
        Form("Fother")->SetBBox(GRectBase<double>(0, 0, 10, 10));
    }
}

TEST_F(GOFormResourceTest, TheTransparencyGroup) {
    struct Case {
        const char* name;
        bool group;
        bool knockout;
        bool isolated;
    };
    // Fother does have a Group, but one of another kind, and so answers like Fbare, which has
    // none.
    const Case cases[] = {
        {"Fgroup", true, true, false},
        {"Fother", false, false, false},
        {"Fbare", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOFormResource* form = Form(c.name);
        EXPECT_EQ(form->IsTransparencyGroup(), c.group);
        EXPECT_EQ(form->IsKnockout(), c.knockout);
        EXPECT_EQ(form->IsIsolated(), c.isolated);
        // A form resource is neither a page nor a content form, so both questions get a null
        // pointer.
        EXPECT_EQ(form->GetPage(), nullptr);
        EXPECT_EQ(form->GetForm(), nullptr);
    }
    // A uniform space is kept; a pattern space is looked up each time and never answered.
    GOColorSpaceResource* rgb = Form("Fgroup")->GetGroupColorSpace();
    ASSERT_NE(rgb, nullptr);
    EXPECT_TRUE(rgb->GetPDFObject().GetType() == GAObjectImp::kName);
    EXPECT_TRUE(GAName(rgb->GetPDFObject()).EqualsChars("DeviceRGB"));
    // The second call must answer the very same resource, not an equal one.
    EXPECT_EQ(Form("Fgroup")->GetGroupColorSpace(), rgb);
    EXPECT_EQ(Form("Fpat")->GetGroupColorSpace(), nullptr);
    EXPECT_EQ(Form("Fpat")->GetGroupColorSpace(), nullptr);
    EXPECT_EQ(Form("Fbare")->GetGroupColorSpace(), nullptr);

    // A group of another kind is no transparency group: it stays on removal, and a setter
    // makes it one.
    Form("Fother")->RemoveTransparencyGroup();
    EXPECT_TRUE(Stream("Fother").GetDict().HasKey("Group"));
    // The setter turns the foreign group into a transparency group: the saved file shows S
    // /Transparency in place of /Other, with K beside it.
    Form("Fother")->SetKnockout(true);
    EXPECT_TRUE(Form("Fother")->IsTransparencyGroup());
    // The colour space was answered and kept above, so clearing it must drop the kept resource as
    // well as the CS entry. Otherwise the next getter would still answer DeviceRGB.
    Form("Fgroup")->SetGroupColorSpace(nullptr);
    EXPECT_EQ(Form("Fgroup")->GetGroupColorSpace(), nullptr);
    Form("Fgroup")->SetIsolated(true);
    // Fbare has no group, so the setter has to make one before it can store the colour space.
    Form("Fbare")->SetGroupColorSpace(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    EXPECT_EQ(Form("Fbare")->GetGroupColorSpace(),
              GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    Form("Fpat")->RemoveTransparencyGroup();
    const std::string shown = SaveAndShow();
    // K was already true and remains so next to the new I. BBox is still [10 10 0 0], because
    // reading a box sorts the corners only in the answer.
    EXPECT_NE(shown.find("Fgroup <<BBox [10 10 0 0] Group <<I True K True S /Transparency>>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Fother <<BBox [0 0 10 10] Group <<K True S /Transparency>>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Fbare <<Group <<CS /DeviceCMYK S /Transparency>>"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Fpat <<BBox [0 0 10 10] Subtype /Form Type /XObject>>"),
              std::string::npos)
        << shown;
}

TEST_F(GOFormResourceTest, PieceInfoOpiAndStructParents) {
    GOFormResource* form = Form("Fgroup");
    EXPECT_TRUE(form->HasPieceInfo());
    const GAObject app = form->GetPieceInfo(GName("App"));
    ASSERT_EQ(app.GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(GADict(app).GetName("Private").EqualsChars("Mine"));
    // An unknown application and a form without any PieceInfo give the same null object, so a
    // caller needs no check beforehand.
    EXPECT_TRUE(form->GetPieceInfo(GName("Other")).IsNull());
    EXPECT_FALSE(Form("Fbare")->HasPieceInfo());
    EXPECT_TRUE(Form("Fbare")->GetPieceInfo(GName("App")).IsNull());
    EXPECT_EQ(form->GetOPI().GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(Form("Fother")->GetOPI().IsNull());

    const GADict opi(mDoc, GAObjectImp::kCreateDirect);
    opi.Put("Version", GANumber(mDoc, 1.3, GAObjectImp::kCreateDirect));
    Form("Fother")->SetOPI(opi);
    form->RemoveOPI();
    form->RemoveStructParents();
    // The plural key was removed from the form above; this is the singular one, which the base
    // class handles, so it is tried on a PostScript XObject.
    static_cast<GOXObjectResource*>(Resource("PS"))->RemoveStructParent();
    const std::string shown = SaveAndShow();
    // The text covers the dictionary from its first key to its last, which shows that OPI and
    // StructParents are gone and that the other entries, PieceInfo among them, were left alone.
    EXPECT_NE(shown.find("Fgroup <<BBox [10 10 0 0] Group <<CS /DeviceRGB I False K True S "
                         "/Transparency>> LastModified u:D:20200102030405Z Matrix [0 1 -1 0 0 0] "
                         "PieceInfo <<App <<Private /Mine>>>> Resources <<>> Subtype /Form Type "
                         "/XObject>>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("PS <<Subtype /PS Type /XObject>>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Fother <<BBox [0 0 10 10] Group <<S /Other>> OPI <<Version 1.3>>"),
              std::string::npos)
        << shown;
}

// A valid date is read; without one the answer is the current time.
TEST_F(GOFormResourceTest, LastModified) {
    GDate date;
    // The stored date is D:20200102030405Z, which splits into 2020, 1, 2, 3, 4 and 5.
    Form("Fgroup")->GetLastModified(date);
    EXPECT_EQ(date.GetYear(), 2020);
    EXPECT_EQ(date.GetMonth(), 1);
    EXPECT_EQ(date.GetDay(), 2);
    EXPECT_EQ(date.GetHour(), 3);
    EXPECT_EQ(date.GetMinute(), 4);
    EXPECT_EQ(date.GetSecond(), 5);
    // Fbare holds a date that cannot be read and Fother holds none; both must fall back in the
    // same way.
    for (const char* name : {"Fbare", "Fother"}) {
        SCOPED_TRACE(name);
        // The answer is caught between two readings of the clock. The variable still holds the
        // year 2020 or the previous answer, so a getter that left it unchanged would fall before
        // the first reading.
        const GDate before(true);
        Form(name)->GetLastModified(date);
        const GDate after(true);
        EXPECT_LE(before.Compare(date), 0);
        EXPECT_LE(date.Compare(after), 0);
        // The fallback is given in universal time, whatever zone the machine is set to.
        EXPECT_EQ(date.GetZoneHours(), 0);
        EXPECT_EQ(date.GetZoneMinutes(), 0);
    }
}

// The next save writes the time of saving, as the clock of the checking script sees it.
TEST_F(GOFormResourceTest, AFormMarkedModifiedGetsTheDateOfTheSave) {
    // Fother starts without LastModified, so the entry the script finds can only come from this
    // mark and the save after it.
    Form("Fother")->MarkModified();
    const std::string target = mFolder->Path("saved.pdf");
    mDoc.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
    mDoc.Close();
    mDoc = GADoc();
    std::string output;
    // The script strips the printed string's two-character prefix and reads the fourteen digits
    // after D: as universal time, then takes off the zone offset. With a zone of +02'00', 12:00
    // becomes 12:00 less 7200 seconds, or 10:00 UTC. The result may differ from the present by
    // less than 60 seconds, which leaves time for the save and the start of Python.
    const std::string script =
        "import sys, calendar, time\n"
        "sys.path.insert(0, '" QZV_SOURCE_DIR "/tests/model/resources')\n"
        "from show_resources import load, resolve\n"
        "o = load(sys.argv[1])\n"
        "page = resolve(o, resolve(o, resolve(o, o['trailer']['/Root'])['/Pages'])['/Kids'][0])\n"
        "x = resolve(o, resolve(o, page['/Resources'])['/XObject'])\n"
        "d = resolve(o, x['/Fother'])['/LastModified'][2:]\n"
        "t = calendar.timegm(time.strptime(d[2:16], '%Y%m%d%H%M%S'))\n"
        "if d[16:17] in '+-':\n"
        "    sign = 1 if d[16] == '+' else -1\n"
        "    t -= sign * (int(d[17:19]) * 3600 + int(d[20:22]) * 60)\n"
        "print(abs(time.time() - t) < 60)\n";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the script before Python is started on it.
    std::ofstream(mFolder->Path("age.py")) << script;
    ASSERT_EQ(RunCommand(std::string(kPython) + " '" + mFolder->Path("age.py") + "' '" + target +
                             "' 2>&1",
                         &output),
              0)
        << output;
    // Error output is captured too, so a stray warning fails the exact comparison and is shown
    // with it.
    EXPECT_EQ(output, "True\n");
}

TEST_F(GOFormResourceTest, ANewFormResource) {
    // The fixture's file is not needed here; emptying the handle keeps TearDown from closing it
    // again.
    mDoc.Close();
    mDoc = GADoc();
    GODocument document(true);
    GOFormResource* form = new GOFormResource(document, GRectBase<double>(0, 0, 30, 20));
    // The holder keeps the new resource alive through the test. It is declared after the document,
    // so it lets go of the resource before the document is destroyed.
    GSharedObject<GOResource> held(form);
    EXPECT_TRUE(form->GetKindSet() == KindsOf({1, 31, 43, 44}));
    const GADict dict = form->GetStream().GetDict();
    EXPECT_TRUE(dict.GetName("Type").EqualsChars("XObject"));
    EXPECT_TRUE(dict.GetName("Subtype").EqualsChars("Form"));
    EXPECT_EQ(dict.GetNumber("FormType").GetInt(), 1);
    // Resources has to exist although it is empty, so that entries can be added to it later.
    EXPECT_EQ(dict.GetDict("Resources").GetCount(), 0);
    GRectBase<double> box;
    form->GetBBox(box);
    ExpectRect(box, 0, 0, 30, 20);
    GAutoPtr<GInStream> data(form->OpenData());
    GBuffer bytes;
    // A new form has an empty stream, which can be opened and read like any other and yields 0
    // bytes.
    EXPECT_EQ(data->CopyAllTo(bytes), 0);
}

// The replacing strategy: a form whose own object has a replacement gives way to the factory's
// resource of it; another is copied once, and the copy answers from then on.
TEST_F(GOFormResourceTest, TheReplacingStrategyReplacesOrCopiesForms) {
    // The table maps the object of Fother to that of Fgroup. The strategy gets a pointer to it, so
    // the table is declared first and outlives the strategy.
    GACopyMap table;
    table.Set(GAPinnedObject(Stream("Fother")), GAPinnedObject(Stream("Fgroup")));
    GOCloneStrategyReplaceRes strategy(&table, mDoc);
    // The answer is the factory's own resource for Fgroup, not a copy of it.
    EXPECT_EQ(strategy.CloneResource(Resource("Fother")), Resource("Fgroup"));

    GOResource* copy = strategy.CloneResource(Resource("Fbare"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Resource("Fbare"));
    EXPECT_NE(dynamic_cast<GOFormResource*>(copy), nullptr);
    // The copy must have a stream of its own; sharing the object would let a change to the copy
    // alter Fbare.
    EXPECT_FALSE(copy->GetPDFObject() == Stream("Fbare"));
    // Asking again gives the first copy, so a form used in several places is not copied once for
    // each use.
    EXPECT_EQ(strategy.CloneResource(Resource("Fbare")), copy);
    // The copy is a stream of the file, saved as such.
    mDoc.GetRoot()
        .GetDict("Pages")
        .GetArray("Kids")
        .GetDict(0)
        .GetDict("Resources")
        .GetDict("XObject")
        .Put(GName("Copy"), copy->GetPDFObject());
    const std::string shown = SaveAndShow();
    // The entries come over unchanged, even the date that cannot be read.
    EXPECT_NE(shown.find("Copy <<LastModified u:yesterday Subtype /Form Type /XObject>>"),
              std::string::npos)
        << shown;
}

// Visitor failures go to the visitor's handler; the form reaches its own visitor operation.
TEST_F(GOFormResourceTest, ProcessCallsTheOperationOfTheClass) {
    // The visit is recorded before the exception is thrown, so the list of calls includes the
    // visit that failed.
    class Throwing : public GORecordingVisitor {
    public:
        void VisitFormResource(GOFormResource* form) override {
            GORecordingVisitor::VisitFormResource(form);
            throw GOSimpleException(1115000);
        }
    };
    Throwing visitor;
    // The exception thrown in this visit must not leave Process: it goes to the visitor's handler,
    // and the two calls after it still run.
    Resource("Fgroup")->Process(visitor);
    Resource("PS")->Process(visitor);
    Resource("Plain")->Process(visitor);
    const std::vector<std::string> expected = {"VisitFormResource", "VisitXObjectResource",
                                               "VisitXObjectResource"};
    EXPECT_EQ(visitor.mCalls, expected);
    // Only the form's operation throws, so the handler is reached once for the three resources.
    EXPECT_EQ(visitor.mHandled, 1);
    // With this set, the handler passes the failure on, and Process has to let it reach the
    // caller.
    visitor.mRethrow = true;
    EXPECT_THROW(Resource("Fgroup")->Process(visitor), GOSimpleException);
}

} // namespace

} // namespace goformresourcetest
