// The registration-mark select through an action list's run list over the pages pikepdf wrote
// (make_registration_mark_fixtures.py), and its settings and record.
#include "visitors/marks/GOVSelectRegistrationMarks.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace govselectregistrationmarkstest {

using Picks = std::set<int32_t>;

// Wraps a plain value in the shared handle that SetSetting takes. The setting's type is the
// deduced T, so Value(false) makes a bool, Value(100.0) a double and Value(spot) a GOColorSpec; an
// integer literal would make an int32_t-like value instead of a double.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Both ends are included: Range(0, 8) is the nine indices 0 to 8. A first above last gives an
// empty set.
Picks Range(int32_t first, int32_t last) {
    Picks picks;
    for (int32_t i = first; i <= last; ++i)
        picks.insert(i);
    return picks;
}

class GOVSelectRegistrationMarksTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVSelectRegistrationMarksTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // A fatal failure inside the helper only returns from the helper; the wrapper makes it end
        // SetUp too, so nothing goes on without the fixtures.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/marks/make_registration_mark_fixtures.py"));
    }

    // The selected content objects of each page after one run of the select.
    std::vector<Picks> Selected(const GOVisitorBase& select) {
        // Opened anew for each call, so the selection left by an earlier run cannot be counted
        // again. It is declared before the page handles and therefore destroyed after them.
        GODocument document(pikepdffixtures::PathOf(Fixture("marks.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        // Run also fills the list of pages, and the selection is then read from those same page
        // objects.
        Run(entries, document, pages);
        std::vector<Picks> out;
        // Pins the first page to objects 0 to 10. Without this an expected Range(0, 8) could just
        // as well mean that the whole page was selected. It is an EXPECT because the ASSERT macros
        // cannot be used in a function that returns a value; at(0) throws if there are no pages.
        EXPECT_EQ(pages.at(0)->GetContent()->GetCount(), 11);
        for (const GSharedObject<GOPage>& page : pages) {
            Picks picks;
            // A page without content adds an empty set instead of being skipped, so the index in
            // the result stays the page index.
            if (GOContent* content = page->GetContent())
                for (int32_t i = 0; i < content->GetCount(); ++i)
                    if (content->GetAt(i)->IsSelected())
                        picks.insert(i);
            out.push_back(picks);
        }
        return out;
    }

    // The spot colour the candidates page strokes a line with.
    GOColorSpec Spot(GODocument& document) {
        const selectionchain::DocumentScope scope(document);
        GTable<GOVCollectedPath> paths;
        GOVCollectPaths collect(&paths);
        // Index 6 is the seventh page, the one the select with its default settings picks nothing
        // from.
        document.GetPage(6)->Process(collect);
        for (int32_t i = 0; i < paths.GetCount(); ++i) {
            const GOColorSpec& colour = paths[i].path->GetStrokeColor();
            // The colour space is tested for null before its type is asked. The first path stroked
            // in a Separation space decides.
            if (colour.GetColorSpace() &&
                colour.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation)
                return colour;
        }
        // Without such a path the result has no colour space; the caller has to check this before
        // using the colour.
        return GOColorSpec();
    }
};

TEST_F(GOVSelectRegistrationMarksTest, TheLinesOfEverySetAndWhatLiesInsideTheirCrosses) {
    GOVSelectRegistrationMarks select;
    const std::vector<Picks> picks = Selected(select);
    // An ASSERT, since the lines below index up to picks[7].
    ASSERT_EQ(picks.size(), 8u);
    // The eight lines and the square inside the top cross; the square across its edge and the
    // text inside it (object 10) not.
    EXPECT_EQ(picks[0], Range(0, 8));
    // The off-centre cross is found as a Tombo set.
    EXPECT_EQ(picks[1], Range(0, 7));
    // Sixteen lines and the square inside the top-left corner's rectangle.
    EXPECT_EQ(picks[2], Range(0, 16));
    // The filled and the stroked Tombo set.
    EXPECT_EQ(picks[3], Range(0, 15));
    // The fifth page yields nothing even with every default mark colour in use, as do the seventh
    // and the eighth.
    EXPECT_EQ(picks[4], Picks());
    // Sixteen objects, 0 to 15, the same count as on the fourth page.
    EXPECT_EQ(picks[5], Range(0, 15));
    EXPECT_EQ(picks[6], Picks());
    EXPECT_EQ(picks[7], Picks());

    // Without CMYK 100/100/100/100 as a mark colour nothing is found.
    GOVSelectRegistrationMarks none;
    none.SetSetting(GBuffer("DetectCMYK400"), Value(false));
    // The settings are changed first and loaded afterwards; the getters below then show that the
    // one setting reached both the Tombo and the Illustrator style.
    none.LoadSettings();
    EXPECT_FALSE(none.GetTombo().GetDetectCMYK400());
    EXPECT_FALSE(none.GetIllustrator().GetDetectCMYK400());
    // DetectSeparationAll and Detect100PercentBlack are still on here, so the empty pages show
    // that each set found above depends on the CMYK colour. The loop cannot pass for want of
    // pages, because Selected throws when there are none.
    for (const Picks& page : Selected(none))
        EXPECT_TRUE(page.empty());
}

TEST_F(GOVSelectRegistrationMarksTest, IdentityAndDefaults) {
    GOVSelectRegistrationMarks select;
    EXPECT_EQ(select.GetID(), 4704);
    EXPECT_EQ(select.GetSubID(), 1);
    // 20480 is 0x5000, that is 16384 + 4096, two flag bits.
    EXPECT_EQ(select.GetFlags(), 20480u);
    EXPECT_EQ(select.GetVersion(), 1);
    GString name;
    select.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Select registration marks");
    // The three mark colours that are on without any setting being made. The pointer is checked
    // before it is read, and the key is printed to tell which one failed.
    for (const char* key : {"DetectCMYK400", "DetectSeparationAll", "Detect100PercentBlack"}) {
        const bool* value = GetValueAs<bool>(select.GetSetting(GBuffer(key)).Get());
        ASSERT_NE(value, nullptr) << key;
        EXPECT_TRUE(*value) << key;
    }
    // The extra colour is the one mark colour that starts switched off.
    const bool* extra = GetValueAs<bool>(select.GetSetting(GBuffer("DetectExtraColor")).Get());
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(*extra);
    EXPECT_TRUE(select.HasSetting(GBuffer("ExtraColor_Tint")));
    GString why;
    // The untouched defaults count as valid, although no extra colour has been chosen.
    EXPECT_TRUE(select.Validate(why));
}

TEST_F(GOVSelectRegistrationMarksTest, TheRecordAndTheExtraColourInAllThreeStyles) {
    // Declared first and so destroyed last: the colour, the repository and the records below all
    // refer to this document.
    GODocument document(pikepdffixtures::PathOf(Fixture("marks.pdf")));
    const GOColorSpec spot = Spot(document);
    // Stops here if the fixture has no spot colour; otherwise the comparison after reading could
    // succeed with two empty colours.
    ASSERT_TRUE(spot.HasColorSpace());
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    // Each call makes a record on a new indirect dictionary, so tags written by the first visitor
    // cannot show up in the second record. All records share the one repository, which has to
    // outlive them.
    const auto newRecord = [&]() {
        GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                              false);
        record.SetRepository(&repository);
        return record;
    };

    // The extra colour on, black off.
    GOVSelectRegistrationMarks written;
    written.SetSetting(GBuffer("DetectExtraColor"), Value(true));
    written.SetSetting(GBuffer("ExtraColor"), Value(spot));
    written.SetSetting(GBuffer("ExtraColor_Tint"), Value(100.0));
    written.SetSetting(GBuffer("Detect100PercentBlack"), Value(false));
    // Loaded once, after all four settings are in place, so that the flag and its colour are taken
    // together.
    written.LoadSettings();
    EXPECT_TRUE(written.GetTombo().GetDetectExtraColor());
    GOTaggedRecord record = newRecord();
    written.WriteSettings(record);
    bool flag = false;
    // The flag is reused for several tags, so ReadBool is tested first: a value left from an
    // earlier tag cannot pass for one that was read.
    for (int32_t tag : {1, 2})
        EXPECT_TRUE(record.ReadBool(tag, flag) && flag) << tag;
    // Tag 3 carries the extra colour's flag and tag 4 the black one: on and off, as set above and
    // the opposite of their defaults.
    EXPECT_TRUE(record.ReadBool(3, flag) && flag);
    EXPECT_TRUE(record.ReadBool(4, flag) && !flag);
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID));
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));

    // A fresh visitor starts with the extra colour off and black on, so the values checked below
    // can only come from the record.
    GOVSelectRegistrationMarks read;
    ASSERT_TRUE(read.ReadSettings(record));
    // These pointers lead into the visitor itself, which is why the same array can be used again
    // after the second ReadSettings.
    const GORegistrationMarksSupport* styles[] = {&read.GetCenter(), &read.GetIllustrator(),
                                                  &read.GetTombo()};
    for (const GORegistrationMarksSupport* style : styles) {
        EXPECT_TRUE(style->GetDetectExtraColor());
        EXPECT_TRUE(style->GetExtraColor() == spot);
        EXPECT_FALSE(style->GetDetect100PercentBlack());
        // A setting that was never touched also comes back with its default.
        EXPECT_TRUE(style->GetDetectCMYK400());
    }

    // The flag on but no colour: tag 3 false and the DeviceGray entry; reading clears it.
    GOVSelectRegistrationMarks empty;
    empty.SetSetting(GBuffer("DetectExtraColor"), Value(true));
    // Loading turns the flag off in the style when there is no colour to go with it, although the
    // setting itself was set to true.
    empty.LoadSettings();
    EXPECT_FALSE(empty.GetCenter().GetDetectExtraColor());
    GOTaggedRecord emptyRecord = newRecord();
    empty.WriteSettings(emptyRecord);
    EXPECT_TRUE(emptyRecord.ReadBool(3, flag) && !flag);
    EXPECT_TRUE(emptyRecord.Has(GOVisitorIdentity::kMaxID));
    // Read into the visitor that already has the extra colour on, so the final check shows that
    // reading overwrites the flag and does not merely leave a default.
    ASSERT_TRUE(read.ReadSettings(emptyRecord));
    for (const GORegistrationMarksSupport* style : styles)
        EXPECT_FALSE(style->GetDetectExtraColor());
}

} // namespace govselectregistrationmarkstest
