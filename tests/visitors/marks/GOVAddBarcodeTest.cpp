// Adding barcodes run as action lists over pages pikepdf wrote, with a stand-in encoder installed
// that draws a filled rectangle where it is asked to and notes what it was asked: the placement,
// rotation, quiet zones, value and options against the settings, the failed pages, the record's
// versions and tags, validation, expansion and registration. Outputs pass qpdf --check.
#include "visitors/marks/GOVAddBarcode.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GOPathSegments.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/editing/GOVChangeGroup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVBarcodeParameters.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/library/GOVSupportHooks.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace govaddbarcodetest {

using runlistfixture::Entries;

// Turns a GString into a UTF-8 std::string, so that the checks compare plain strings and a failed
// check prints readable text.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// What the stand-in encoder was asked on one call.
struct Call {
    // Both start at -1, which neither a page index nor a type index takes here, since pages and
    // types are counted from 0. CreateBarcode overwrites them before the call is stored.
    int32_t page = -1;
    int32_t type = -1;
    GOVBarcodeParameters parameters;
    // Tells a null options pointer from given options. While it is false, the options member keeps
    // its defaults and says nothing about the call. Parameters and options are copies, so they can
    // still be checked after the run is over and the encoder's arguments are gone.
    bool hasOptions = false;
    GOVDataMatrixOptions options;
};

// Offers "Code 128" (0), "Data Matrix" (1, with options) and "Broken" (2, which fails); draws a
// rectangle over the placement in the foreground colour.
class StandInEncoder : public GOVBarcodeSupport {
public:
    // The order of the names is the type numbering: GOVAddBarcode::mType is an index into this
    // list. A new name has to go at the end, or the type numbers in the cases below and in
    // CreateBarcode and HasDataMatrixOptions would point at another type.
    explicit StandInEncoder(std::vector<Call>* calls) : mCalls(calls) {
        mTypeNames.Append(GString("Code 128"));
        mTypeNames.Append(GString("Data Matrix"));
        mTypeNames.Append(GString("Broken"));
    }
    bool IsAvailable() const override { return true; }
    // Decides whether the action hands over a GOVDataMatrixOptions at all: for type 1
    // CreateBarcode gets a pointer, for type 0 it gets null even when a shape and size are set on
    // the action.
    bool HasDataMatrixOptions(int32_t type) const override { return type == 1; }
    // Notes the call first and then either fails or returns a new path that the caller owns.
    // Failure is a null result together with a text in the last argument, and that text is what
    // the tests later find in the failed page's record.
    std::unique_ptr<GOContentObject> CreateBarcode(GOPage& page, int32_t type,
                                                   const GOVBarcodeParameters& parameters,
                                                   const GOVDataMatrixOptions* options,
                                                   GString& why) override {
        Call call;
        call.page = page.GetPageIndex();
        call.type = type;
        call.parameters = parameters;
        call.hasOptions = options != nullptr;
        if (options)
            call.options = *options;
        // Stored before the type is looked at, so a call that goes on to fail is counted as well.
        // The test with the broken type relies on this when it expects two calls for two pages.
        mCalls->push_back(call);
        if (type == 2) {
            why = GString("cannot encode");
            return nullptr;
        }
        GOPathSegments segments;
        using P = GPointBase<double>;
        const double x = parameters.mX;
        const double y = parameters.mY;
        // Walks the corners from the lower left, to the right, up and back, then closes. For a
        // placement at 30, 40 with width 99.2126 and height 73.7008 the opposite corner is
        // 129.2126, 113.7008. Rotation and quiet zones are noted in the call but have no effect on
        // the drawing.
        segments.MoveTo(P(x, y));
        segments.LineTo(P(x + parameters.mWidth, y));
        segments.LineTo(P(x + parameters.mWidth, y + parameters.mHeight));
        segments.LineTo(P(x, y + parameters.mHeight));
        segments.ClosePath();
        auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
        // Filled and not stroked, so the painted area is exactly the placement and no line width
        // adds to it.
        path->SetPaintFill(1);
        path->SetFillColor(parameters.mForeground);
        path->SetPaintStroke(false);
        return path;
    }

private:
    // Borrowed from the fixture, which has to outlive the encoder. TearDown ends the library, and
    // the encoder with it, while the fixture and its list still exist.
    std::vector<Call>* mCalls;
};

class AddBarcodeTest : public runlistfixture::RunListTest {
protected:
    // The marks visitors stay installed for the whole suite, not for one test. CreateVisitor in
    // the registration test needs them to find the action by its ID.
    static void SetUpTestSuite() { GOVInstallMarksVisitors(); }
    // The folder is a static member, so it is released here and not left to the end of the
    // program. It holds both the fixtures and the files the tests saved.
    static void TearDownTestSuite() {
        sFolder.reset();
        GOVRemoveMarksVisitors();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/marks/make_add_barcode_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        // The raw pointer is handed over, and no code here deletes it. It points at the mCalls of
        // the current fixture object, so an encoder from one test must not stay installed for the
        // next.
        GOVBarcodeSupport::SetInstance(new StandInEncoder(&mCalls));
        RunListTest::SetUp();
    }
    // Undoes SetUp in reverse: the base class lets go of its run first, and the library it ran on
    // ends last.
    void TearDown() override {
        RunListTest::TearDown();
        // The library's end removes the stand-in with the other hooks.
        GOVLibraryShutdown();
    }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // What a run leaves behind: the number of instances of the added and of the failed record, the
    // error texts of the failed instances, the type name stored as a constant of the failed
    // record, and one object count per page. If the expanded list held no GOVAddBarcode entry,
    // everything but the page counts would stay empty or zero.
    struct Outcome {
        int added = 0;
        int failed = 0;
        std::vector<std::string> errors;
        std::string typeConstant;
        std::vector<int32_t> contentCounts;
    };

    // The action run over the input and saved; its records' instances and the pages' object
    // counts afterwards.
    Outcome RunAndSave(const GOVAddBarcode& add, const std::string& input,
                       const std::string& output) {
        // Input and output are names within the shared folder. Callers have to give an output name
        // that is not a fixture's, because later cases and tests open the same inputs again.
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        // The action is expanded into its run list first, and the records are then asked of the
        // GOVAddBarcode entry found in that list, not of the object the test configured.
        runlistfixture::Expand({&add}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Outcome outcome;
        if (auto* entry = runlistfixture::EntryOf<GOVAddBarcode>(entries)) {
            outcome.added = Instances(document, entry->GetAddedRecord());
            outcome.failed = Instances(document, entry->GetFailedRecord());
            // Goes from each failed instance to its values under BarcodeError and keeps those that
            // are strings. Two failed pages therefore give two texts, in the order of the records.
            for (const GrRecord* record : RecordsOf(document, entry->GetFailedRecord()))
                for (const GrValueRef& value : finding::ValuesUnder(record, "BarcodeError"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        outcome.errors.push_back(Text(text->GetText()));
            // The type name sits on the record's configuration and not on its instances, so there
            // is one for the entry however many pages fail. Each step is checked because the
            // configuration, its constants or the value may be absent, and typeConstant then stays
            // empty.
            const GrRecordConfiguration* failed = entry->GetFailedRecord();
            if (failed && failed->GetConstants())
                if (const auto* name = dynamic_cast<const GrValueString*>(
                        failed->GetConstants()->GetValue(GName("BarcodeType"))))
                    outcome.typeConstant = Text(name->GetText());
        }
        // Objects are counted on the content in memory after the run. Each page's content is then
        // committed, which has to come before Save so that the file qpdf checks contains the
        // barcodes.
        for (const GSharedObject<GOPage>& page : pages) {
            outcome.contentCounts.push_back(page->GetContent()->GetCount());
            page->CommitContent(true);
        }
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        std::string check;
        // qpdf returns 0 only when it has neither errors nor warnings, so a warning fails the test
        // too. Its error output is merged into the text shown on failure.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return outcome;
    }

    // GoogleTest makes a new fixture object for each test, so the list starts empty. Tests that
    // run several cases clear it between them.
    std::vector<Call> mCalls;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddBarcodeTest::sFolder;

// Each case runs one barcode on a one-page file and compares the rectangle the encoder received.
// In the cases with a given size, w and h are the size the action has when the test sets none.
TEST_F(AddBarcodeTest, PlacementFollowsThePositionSettings) {
    const double w = 99.2126;
    const double h = 73.7008;
    const struct {
        const char* name;
        const char* input;
        int32_t positionSizeType;
        int32_t positionType;
        // The case names give the codes: 0 is the centre, 1 lower left, 3 lower right, 4 upper
        // right, 5 left middle, 6 top middle and 8 bottom middle. The barcode's point is laid on
        // the page box's point. In the absolute case the alignments and the page box are set too,
        // and the expected 30, 40 shows that they are ignored.
        int32_t alignBarcode;
        int32_t alignPageBox;
        int32_t pageBox;
        // Added after the alignment. For the upper-right case, the crop box corner 550, 360 less
        // the size is 450.7874, 286.2992, and the offsets -10, -5 move that to 440.7874, 281.2992.
        // The selection-box case gives 7, 7 and expects no shift.
        double offsetX, offsetY;
        // The expected rectangle, with x and y at its lower-left corner. It may lie outside the
        // page: with the left middle on the media box's lower-right corner 600, 0 and offsets 2,
        // 3, the barcode starts at 602, -33.8504, and nothing pulls it back in.
        double x, y, width, height;
    } kCases[] = {
        // The union of the two rectangles on the page.
        {"selection box", "plain.pdf", 0, 1, 0, 0, 1, 7, 7, 50, 60, 190, 110},
        {"absolute", "boxed.pdf", 1, 0, 4, 4, 2, 30, 40, 30, 40, w, h},
        // The upper-right corners meet on the crop box, then the offsets move the barcode.
        {"upper right on crop box", "boxed.pdf", 1, 1, 4, 4, 2, -10, -5, 550 - w - 10, 360 - h - 5,
         w, h},
        {"centres on trim box", "boxed.pdf", 1, 1, 0, 0, 4, 0, 0, 300 - w / 2, 200 - h / 2, w, h},
        {"bottom middle on top middle", "boxed.pdf", 1, 1, 8, 6, 2, 0, 0, 300 - w / 2, 360, w, h},
        {"left middle on lower right", "boxed.pdf", 1, 1, 5, 3, 1, 2, 3, 600 + 2, -h / 2 + 3, w, h},
        {"lower left on media box", "boxed.pdf", 1, 1, 1, 1, 1, 0, 0, 0, 0, w, h},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Without this the calls of earlier cases would remain, and both the count and mCalls[0]
        // below would be wrong from the second case on.
        mCalls.clear();
        GOVAddBarcode add;
        add.mType = 0;
        add.mValue = GString("12345");
        add.mPositionSizeType = static_cast<GOVAddBarcode::PositionSizeType>(c.positionSizeType);
        add.mPositionType = static_cast<GOVAddBarcode::PositionType>(c.positionType);
        add.mAlignBarcode = static_cast<GPositionSupport::Position>(c.alignBarcode);
        add.mAlignPageBox = static_cast<GPositionSupport::Position>(c.alignPageBox);
        add.mPageBox = static_cast<GOPage::PageBoxType>(c.pageBox);
        // Both pairs get the same offsets so that one table serves absolute and relative cases.
        // These cases can't show which pair was read; the record test uses different numbers for
        // that.
        add.mAbsoluteHorizontal = c.offsetX;
        add.mAbsoluteVertical = c.offsetY;
        add.mRelativeHorizontal = c.offsetX;
        add.mRelativeVertical = c.offsetY;
        // Called once the last member is set, and before the action is expanded and run.
        add.PublishValues();
        // The cases on boxed.pdf share one output name and overwrite each other's file. That does
        // no harm because RunAndSave checks the file before it returns.
        const Outcome outcome = RunAndSave(add, c.input, std::string("placed-") + c.input);
        ASSERT_EQ(mCalls.size(), 1u);
        const GOVBarcodeParameters& p = mCalls[0].parameters;
        EXPECT_NEAR(p.mX, c.x, 1e-6);
        EXPECT_NEAR(p.mY, c.y, 1e-6);
        EXPECT_NEAR(p.mWidth, c.width, 1e-6);
        EXPECT_NEAR(p.mHeight, c.height, 1e-6);
        EXPECT_EQ(outcome.added, 1);
        EXPECT_EQ(outcome.failed, 0);
    }
}

// Runs each case over a two-page file and checks the call made for each page, so a setting that
// reached only the first page would show.
TEST_F(AddBarcodeTest, TheEncoderGetsTheSettingsOfEachPage) {
    const struct {
        const char* name;
        int32_t type;
        // Counts quarter turns: 1 becomes 90 degrees, 2 becomes 180 and 3 becomes 270. A value
        // outside that range, such as 7, reaches the encoder as 0 degrees and does not fail the
        // page.
        int32_t rotation;
        int32_t quietZoneType;
        // Chooses which of the two reduction values is passed: 0 takes the absolute 0.25, 1 takes
        // the relative 3. The reduction column holds the result.
        int32_t reductionType;
        int32_t shape;
        // The first case sets shape 1 and size 7 on a Code 128 barcode and still expects no
        // options: the type decides whether options are passed, not the values.
        int32_t size;
        int32_t degrees;
        bool options;
        double reduction;
    } kCases[] = {
        {"code 128 unrotated", 0, 0, 0, 0, 1, 7, 0, false, 0.25},
        {"quarter turn, given quiet zones", 0, 1, 1, 1, 0, 0, 90, false, 3},
        {"half turn", 0, 2, 0, 0, 0, 0, 180, false, 0.25},
        {"three quarters", 0, 3, 0, 0, 0, 0, 270, false, 0.25},
        {"unknown rotation is none", 0, 7, 0, 0, 0, 0, 0, false, 0.25},
        {"data matrix with options", 1, 0, 0, 0, 1, 27, 0, true, 0.25},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        mCalls.clear();
        GOVAddBarcode add;
        add.mType = c.type;
        // The placeholder is replaced per page before the encoder is called, with page numbers
        // that start at 1. The first page's value is "No 1" and the second's "No 2", while the
        // page index noted in the call is 0 and 1.
        add.mValue = GString("No %Page Number%");
        add.mTranslateEscapeCharacters = true;
        add.mIgnoreCheckDigits = true;
        add.mRotation = static_cast<GOVAddBarcode::RotationType>(c.rotation);
        add.mQuietZoneType = static_cast<GOVAddBarcode::QuietZoneType>(c.quietZoneType);
        // Four different numbers, so that two exchanged sides can't pass. They are expected in the
        // parameters in both quiet-zone modes; mDefaultQuietZone alone tells the encoder whether
        // they count.
        add.mQuietZoneLeft = 1;
        add.mQuietZoneRight = 2;
        add.mQuietZoneTop = 3;
        add.mQuietZoneBottom = 4;
        add.mReductionType = static_cast<GOVAddBarcode::WidthReductionType>(c.reductionType);
        add.mReductionAbsoluteValue = 0.25;
        add.mReductionRelativeValue = 3;
        add.mDataMatrixShape = static_cast<GOVAddBarcode::DataMatrixShape>(c.shape);
        add.mDataMatrixSize = c.size;
        add.mFontSize = 7;
        add.mCreateBackground = false;
        // An absolute position takes page boxes and alignment out of the result, so x and y can be
        // compared exactly with 20 and 30.
        add.mPositionType = GOVAddBarcode::kAbsolute;
        add.mAbsoluteHorizontal = 20;
        add.mAbsoluteVertical = 30;
        add.PublishValues();
        const Outcome outcome = RunAndSave(add, "two.pdf", "settings.pdf");
        // One call for each page, in page order. It stops the test on a mismatch because the loop
        // indexes the list.
        ASSERT_EQ(mCalls.size(), 2u);
        for (int32_t page = 0; page < 2; ++page) {
            SCOPED_TRACE(page);
            const Call& call = mCalls[size_t(page)];
            const GOVBarcodeParameters& p = call.parameters;
            EXPECT_EQ(call.page, page);
            EXPECT_EQ(call.type, c.type);
            EXPECT_EQ(Text(p.mValue), "No " + std::to_string(page + 1));
            EXPECT_TRUE(p.mTranslateEscapeCharacters);
            EXPECT_TRUE(p.mIgnoreCheckDigits);
            EXPECT_EQ(p.mFontSize, 7);
            EXPECT_FALSE(p.mCreateBackground);
            EXPECT_EQ(p.mRotation, c.degrees);
            // The rotation travels beside the unrotated rectangle.
            EXPECT_EQ(p.mX, 20);
            EXPECT_EQ(p.mY, 30);
            EXPECT_NEAR(p.mWidth, 99.2126, 1e-9);
            EXPECT_EQ(p.mDefaultQuietZone, c.quietZoneType == 0);
            EXPECT_EQ(p.mQuietZoneLeft, 1);
            EXPECT_EQ(p.mQuietZoneRight, 2);
            EXPECT_EQ(p.mQuietZoneTop, 3);
            EXPECT_EQ(p.mQuietZoneBottom, 4);
            EXPECT_EQ(p.mReductionIsAbsolute, c.reductionType == 0);
            EXPECT_EQ(p.mReduction, c.reduction);
            // The test sets no foreground, so this checks the default colour on its way through
            // the run. The color space has to exist before its type can be asked.
            ASSERT_NE(p.mForeground.GetColorSpace(), nullptr);
            EXPECT_EQ(p.mForeground.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
            EXPECT_EQ(call.hasOptions, c.options);
            if (c.options) {
                // Shape 1 is the rectangular one. The size is passed on as the same number, not
                // translated into rows or columns.
                EXPECT_EQ(call.options.mRectangular, c.shape == 1);
                EXPECT_EQ(call.options.mSize, c.size);
            }
        }
        EXPECT_EQ(outcome.added, 2);
        // The barcode joined each page's two rectangles.
        EXPECT_EQ(outcome.contentCounts, (std::vector<int32_t>{3, 3}));
    }
}

TEST_F(AddBarcodeTest, PagesTheEncoderFailsOnAreReportedAndLeftAlone) {
    GOVAddBarcode broken;
    broken.mType = 2;
    broken.mValue = GString("x");
    // Without grouping and with a given size, the run list ends at the entry that adds the
    // barcode, so no later entry works on a barcode that was never added.
    broken.mCreateGroup = false;
    broken.PublishValues();
    Outcome outcome = RunAndSave(broken, "two.pdf", "broken.pdf");
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(outcome.failed, 2);
    EXPECT_EQ(outcome.errors, (std::vector<std::string>{"cannot encode", "cannot encode"}));
    // The name comes from the encoder's list at index 2.
    EXPECT_EQ(outcome.typeConstant, "Broken");
    EXPECT_EQ(outcome.contentCounts, (std::vector<int32_t>{2, 2}));

    // The built-in encoder makes nothing: every page fails; a type outside its empty list has
    // an empty name.
    GOVBarcodeSupport::SetInstance(new GOVBarcodeSupport);
    // This action keeps its default type 13, since with an empty list no index would have a name.
    GOVAddBarcode add;
    add.mValue = GString("x");
    add.PublishValues();
    outcome = RunAndSave(add, "two.pdf", "built-in.pdf");
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(outcome.failed, 2);
    // Only the number of texts is checked here. Their wording belongs to the built-in encoder.
    EXPECT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(outcome.typeConstant, "");
    EXPECT_EQ(outcome.contentCounts, (std::vector<int32_t>{2, 2}));
    EXPECT_TRUE(mCalls.size() == 2u);
}

TEST_F(AddBarcodeTest, NamesDescriptionValidationAndRegistration) {
    GOVAddBarcode add;
    GString text;
    add.GetName(text);
    EXPECT_EQ(Text(text), "Add barcode");
    add.mType = 1;
    add.GetDescription(text);
    EXPECT_EQ(Text(text), "Add Data Matrix barcode");
    add.mType = 13;
    add.GetDescription(text);
    EXPECT_EQ(Text(text), "Add  barcode");
    // The value is empty at this point. The %1 in the message is left as it is by Validate.
    EXPECT_FALSE(add.Validate(text));
    EXPECT_EQ(Text(text), "Line %1: A value is required");
    const GString variable("SomeVariable");
    // Binding a variable to the Value setting is enough to pass, although mValue itself is still
    // empty. The type is not validated: both this action and the next one pass with type 13, which
    // the encoder does not offer.
    add.GetVariableBindings().Rebind(GName("Value"), &variable);
    EXPECT_TRUE(add.Validate(text));
    GOVAddBarcode valued;
    valued.mValue = GString("1");
    EXPECT_TRUE(valued.Validate(text));

    // CreateVisitor hands over a new object that the caller has to delete. As nothing has been set
    // on it, the checks that follow pin the action's defaults.
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(GOVAddBarcode::kVisitorID));
    ASSERT_NE(visitor, nullptr);
    const auto* prototype = dynamic_cast<const GOVAddBarcode*>(visitor.get());
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetVersion(), 4);
    EXPECT_EQ(prototype->GetFlags(), 0x0C01F080u);
    EXPECT_EQ(prototype->GetKind(), GOVisitorBase::kAdd);
    EXPECT_EQ(prototype->GetCategory(), 2);
    EXPECT_EQ(prototype->mType, 13);
    EXPECT_EQ(prototype->mPositionSizeType, GOVAddBarcode::kPositionAndSize);
    EXPECT_EQ(prototype->mPositionType, GOVAddBarcode::kRelative);
    EXPECT_EQ(prototype->mPageBox, GOPage::kMediaBox);
    EXPECT_TRUE(prototype->mCreateGroup);
    EXPECT_TRUE(prototype->mQuietZoneLock);
    const struct {
        const GOColorSpec* color;
        // The expected fourth component, which is black in DeviceCMYK: 0 for the background and 1
        // for the foreground. The other three components are not compared.
        double black;
    } colors[] = {{&prototype->mBackground, 0}, {&prototype->mForeground, 1}};
    for (const auto& c : colors) {
        ASSERT_NE(c.color->GetColorSpace(), nullptr);
        EXPECT_EQ(c.color->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
        const GOColorValue* value = c.color->GetValue();
        ASSERT_NE(value, nullptr);
        GTable<double> components;
        value->GetComponents(components);
        ASSERT_EQ(components.GetCount(), 4);
        EXPECT_EQ(components[3], c.black);
    }
    // Settings of another value type are not loaded.
    GOVAddBarcode loaded;
    // The keyed value must have exactly the member's type, as nothing is converted. The double 2
    // is not taken for Type, which stays 13, and the int32_t 2 is not taken for Rotation, which
    // has an enumeration type. The double 40 for SizeWidth matches and is loaded.
    loaded.SetSetting(GBuffer("Type"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(2)));
    loaded.SetSetting(GBuffer("Rotation"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    loaded.SetSetting(GBuffer("SizeWidth"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(40)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.mType, 13);
    EXPECT_EQ(loaded.mRotation, GOVAddBarcode::kRotate0);
    EXPECT_EQ(loaded.mSizeWidth, 40);
}

// Works on the list alone, with no document, library startup or encoder, so it does not use the
// fixture.
TEST(AddBarcodeExpansionTest, RunListsFollowThePlacementAndGrouping) {
    const struct {
        const char* name;
        int32_t positionSizeType;
        bool group;
        // The expected entries in order, operators by their code. The rows share the opening op1,
        // set, op7. Grouping appends three entries after the add, while the selection box puts
        // op8, page and op3 before it and closes with op7.
        std::vector<std::string> kinds;
    } kCases[] = {
        {"given size, grouped", 1, true, {"op1", "set", "op7", "add", "last", "group", "op7"}},
        {"given size", 1, false, {"op1", "set", "op7", "add"}},
        {"selection box", 0, false, {"op1", "set", "op7", "op8", "page", "op3", "add", "op7"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddBarcode add;
        add.mPositionSizeType = static_cast<GOVAddBarcode::PositionSizeType>(c.positionSizeType);
        add.mCreateGroup = c.group;
        GTable<GOVisitorBase*> list;
        add.ExpandInto(list);
        std::vector<std::unique_ptr<GOVisitorBase>> owned;
        std::vector<std::string> kinds;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            // ExpandInto fills the list with new objects that the caller owns. Each is put under a
            // unique_ptr before it is inspected, so they are freed however the test ends.
            owned.emplace_back(list[i]);
            GOVisitorBase* entry = list[i];
            // Names each entry by the first type that matches. An entry of a type not listed
            // becomes "?", which shows up as a mismatch in the comparison instead of being passed
            // over.
            if (auto* op = dynamic_cast<GOVSelectOperator*>(entry))
                kinds.push_back("op" + std::to_string(op->GetCode()));
            else if (dynamic_cast<GOVSetLastAdded*>(entry))
                kinds.push_back("set");
            else if (dynamic_cast<GOVAddBarcode*>(entry))
                kinds.push_back("add");
            else if (dynamic_cast<GOVSelectLastAdded*>(entry))
                kinds.push_back("last");
            else if (dynamic_cast<GOVChangeGroup*>(entry))
                kinds.push_back("group");
            else if (auto* page = dynamic_cast<GOVSelectPageIfObjSel*>(entry))
                kinds.push_back(page->GetPageObjectOnly() ? "page" : "page+objects");
            else
                kinds.push_back("?");
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

// The record: versions by what the settings use, the position and quiet-zone tags only in their
// modes, the background colour only when it is drawn, and a read that starts from the reset.
TEST(AddBarcodeRecordTest, VersionsAndTagsFollowTheSettings) {
    // These tests are outside the fixture, so the library is started here and shut down at the end
    // of the test.
    ASSERT_TRUE(GOVLibraryStartup());
    const GADoc doc(GAMakeInMemoryDocument());
    const struct {
        const char* name;
        bool translate;
        const char* value;
        int32_t shape;
        int32_t size;
        // Version 1 is always listed, and each feature in use adds its own: 2 for escape
        // characters, 3 for a placeholder in the value, 4 for a shape or size other than 0. Size 5
        // alone gives 1 and 4, as does shape 1 together with its neighbours in the last case.
        std::vector<int32_t> versions;
    } kCases[] = {
        {"plain", false, "123", 0, 0, {1}},
        {"escapes", true, "123", 0, 0, {1, 2}},
        {"placeholder", false, "%Page Number%", 0, 0, {1, 3}},
        {"data matrix size", false, "123", 0, 5, {1, 4}},
        {"everything", true, "%Page Number%", 1, 0, {1, 2, 3, 4}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddBarcode add;
        add.mTranslateEscapeCharacters = c.translate;
        add.mValue = GString(c.value);
        add.mDataMatrixShape = static_cast<GOVAddBarcode::DataMatrixShape>(c.shape);
        add.mDataMatrixSize = c.size;
        add.mType = 6;
        add.mRotation = GOVAddBarcode::kRotate270;
        add.mPositionType = GOVAddBarcode::kRelative;
        // The two position modes share one horizontal tag. With the relative mode active it has to
        // hold 12, and the 99 of the other mode is not stored, so it reads back as 0.
        add.mRelativeHorizontal = 12;
        add.mAbsoluteHorizontal = 99;
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        add.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        std::vector<int32_t> listed(versions.GetCount());
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            listed[size_t(i)] = versions[i];
        EXPECT_EQ(listed, c.versions);
        // Tags follow the highest version, not the list. With a size of 5 the list is 1 and 4, yet
        // the escapes tag of version 2 is expected too, because 4 is at least 2. With only a
        // placeholder the highest is 3: the escapes tag is written and the data matrix tags are
        // not.
        const int32_t last = c.versions.back();
        EXPECT_EQ(record.Has(GOVAddBarcode::kTranslateEscapesTag), last >= 2);
        EXPECT_EQ(record.Has(GOVAddBarcode::kDataMatrixShapeTag), last >= 4);
        EXPECT_EQ(record.Has(GOVAddBarcode::kDataMatrixSizeTag), last >= 4);
        // Without a font the tag holds nothing.
        EXPECT_FALSE(record.Has(GOVAddBarcode::kFontTag));
        // Quiet zones of the generator's default are not written.
        EXPECT_FALSE(record.Has(GOVAddBarcode::kQuietZoneLeftTag));
        double horizontal = 0;
        ASSERT_TRUE(record.ReadDouble(GOVAddBarcode::kHorizontalTag, horizontal));
        EXPECT_EQ(horizontal, 12);

        GOVAddBarcode read;
        // Set to true before the read, so the false checked below can't be a leftover: reading has
        // to replace what the object held.
        read.mSizeLock = true;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mType, 6);
        EXPECT_EQ(Text(read.mValue), c.value);
        EXPECT_EQ(read.mTranslateEscapeCharacters, c.translate);
        EXPECT_EQ(read.mDataMatrixShape, c.shape);
        EXPECT_EQ(read.mDataMatrixSize, c.size);
        EXPECT_EQ(read.mRotation, GOVAddBarcode::kRotate270);
        EXPECT_EQ(read.mPositionType, GOVAddBarcode::kRelative);
        EXPECT_EQ(read.mRelativeHorizontal, 12);
        EXPECT_EQ(read.mAbsoluteHorizontal, 0);
        EXPECT_FALSE(read.mSizeLock);
    }

    // The selection box writes no position or size tags, and reads back as absolute.
    GOVAddBarcode fromSelection;
    fromSelection.mPositionSizeType = GOVAddBarcode::kFromSelection;
    // Given quiet zones bring out the quiet-zone tags that the cases above expect to be missing.
    fromSelection.mQuietZoneType = GOVAddBarcode::kQuietZoneGiven;
    fromSelection.mQuietZoneTop = 6;
    fromSelection.mReductionType = GOVAddBarcode::kReductionAbsolute;
    fromSelection.mReductionAbsoluteValue = 0.5;
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    fromSelection.WriteSettings(record);
    // Runs over the tag numbers themselves, so it depends on the position and size tags being
    // numbered without other tags among them. The quiet-zone loop below depends on the same.
    for (int32_t tag = GOVAddBarcode::kPositionTypeTag; tag <= GOVAddBarcode::kSizeLockTag; ++tag)
        EXPECT_FALSE(record.Has(tag)) << tag;
    for (int32_t tag = GOVAddBarcode::kQuietZoneLeftTag; tag <= GOVAddBarcode::kQuietZoneLockTag;
         ++tag)
        EXPECT_TRUE(record.Has(tag)) << tag;
    GOVAddBarcode read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.mPositionSizeType, GOVAddBarcode::kFromSelection);
    // A new action starts as relative, but the reset before a read sets absolute. With no position
    // tag in the record the reset value stays, so this mode does not survive a write and a read.
    EXPECT_EQ(read.mPositionType, GOVAddBarcode::kAbsolute);
    EXPECT_EQ(read.mQuietZoneType, GOVAddBarcode::kQuietZoneGiven);
    EXPECT_EQ(read.mQuietZoneTop, 6);
    EXPECT_EQ(read.mReductionType, GOVAddBarcode::kReductionAbsolute);
    EXPECT_EQ(read.mReductionAbsoluteValue, 0.5);

    // A version the action does not know leaves the reset values.
    const GOTaggedRecord future(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Version 9 stands alone in the list, with a type of 3 beside it that must not be picked up.
    // ReadSettings still returns true, and the type ends as 13: neither the 3 of the record nor
    // the 1 the object had.
    future.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{9});
    future.WriteLong(GOVAddBarcode::kTypeTag, 3);
    GOVAddBarcode untouched;
    untouched.mType = 1;
    untouched.mPositionType = GOVAddBarcode::kRelative;
    ASSERT_TRUE(untouched.ReadSettings(future));
    EXPECT_EQ(untouched.mType, 13);
    EXPECT_EQ(untouched.mPositionType, GOVAddBarcode::kAbsolute);
    EXPECT_EQ(untouched.mReductionType, GOVAddBarcode::kReductionRelative);
    GOVLibraryShutdown();
}

} // namespace govaddbarcodetest
