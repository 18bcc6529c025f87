// The panes that add bleed around a contour and clip the artwork to it, over their real actions:
// the bound widgets show the defaults, are driven once and read back from the rebuilt pane and
// the stored record; the compression and colour-space choices are stored in their own types;
// the trim-box and last-pixel boxes enable their groups; inner/outer renames left and right;
// settings of another type refuse the pane.
#include "ui/add-action-panes/GMOvAddBleedAroundContour.h"
#include "ui/fix-action-panes/GMOvChangeClipBleedAroundContour.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddbleedaroundcontourtest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using ColorSpace = GOVComputerVisionAddBleedAroundContourSupport::ColorSpace;

// Adds nothing to its base; it only gives these tests a suite of their own. Each test makes its
// action by number, 4925 for the pane that adds bleed and 4926 for the one that clips.
class GMOvAddBleedAroundContourTest : public panetest::LandedPaneTest {};

// One row of the table-driven test. The class name is compared with the built pane's meta object,
// the texts must each appear on a label or button, and the bound widgets are driven in the order
// listed, since driving one can enable or disable others.
struct PaneCase {
    int32_t id;
    const char* className;
    std::vector<const char*> texts;
    std::vector<Bound> bound;
};

// Builds the table anew on each call. Where a bound row gives a pair of texts, the second has the
// form ValueText returns: "d 6.5" for a length and "d 35" for the threshold, but a plain "450" for
// the resolution.
std::vector<PaneCase> PaneCases() {
    return {
        {4925,
         "GMOvAddBleedAroundContour",
         {"Use trim box as contour",
          "Use inner/outer according to page binding",
          "Add bleed for edges:",
          "Left",
          "Right",
          "Top",
          "Bottom",
          "Add bleed in corners",
          "Bleed offset:",
          "Trim area margin:",
          "Extend line art",
          "Repeat last pixel",
          "White threshold",
          "-",
          "+",
          "%",
          "Image output:",
          "Resolution (PPI):",
          "Color space:",
          "Convert to indexed color space"},
         // The trim box first: it enables the edges; the last pixel last: it disables the
         // image output.
         {{"UseTrimBox", Kind::kBox, "UseTrimBox", {}},
          {"BleedLeft", Kind::kBox, "BleedLeft", {}},
          {"BleedRight", Kind::kBox, "BleedRight", {}},
          {"BleedTop", Kind::kBox, "BleedTop", {}},
          {"BleedBottom", Kind::kBox, "BleedBottom", {}},
          {"UseInnerOuter", Kind::kBox, "UseInnerOuter", {}},
          {"Corners", Kind::kBox, "Corners", {}},
          {"Offset", Kind::kLength, "Offset", {"6.5", "d 6.5"}},
          {"Margin", Kind::kLength, "Margin", {"2.25", "d 2.25"}},
          {"ExtendLineArt", Kind::kBox, "ExtendLineArt", {}},
          {"WhiteTolerance", Kind::kField, "WhiteTolerance", {"35", "d 35"}},
          {"Resolution", Kind::kText, "Resolution", {"450", "450"}},
          {"IndexImages", Kind::kBox, "IndexImages", {}},
          {"ExtendLastPixel", Kind::kBox, "ExtendLastPixel", {}}}},
        {4926,
         "GMOvChangeClipBleedAroundContour",
         {"Use trim box as contour"},
         {{"UseTrimBox", Kind::kBox, "UseTrimBox", {}}}},
    };
}

// Lengths are compared as numbers to within 1e-4, after the two-character prefix is cut off: "d
// 6.5" and "d 6.50004" pass as equal. The size checks keep an empty remainder from reaching
// std::stod, which would throw; such short texts, and values of the other kinds, must match
// exactly.
void ExpectShown(const std::string& shown, const std::string& stored, Kind kind) {
    if (kind == Kind::kLength && shown.size() > 2 && stored.size() > 2)
        EXPECT_NEAR(std::stod(shown.substr(2)), std::stod(stored.substr(2)), 1e-4);
    else
        EXPECT_EQ(shown, stored);
}

// Looks through all descendants of the pane, not just its direct children, and needs the whole
// text to match, case included.
bool HasText(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    // Check box captions belong to the buttons themselves and are not labels, so a search of the
    // labels alone would miss them.
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

// Stored as an action list gives it: the action takes it in with LoadSettings.
template <typename T>
void Store(GOVisitorBase& visitor, const char* key, const T& value) {
    // T decides the type that is stored, so callers spell it out, as in Store<bool>. A caller that
    // needs several settings stores them all first and then calls LoadSettings once, before it
    // builds the pane.
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// Lets a test check the type and the value of a setting separately: the tests take a null result
// as a wrong type, then read the value through the pointer. The pointer owns nothing, so it is
// read while the visitor lives and before the setting is changed again.
template <typename T>
const T* StoredAs(const GOVisitorBase& visitor, const char* key) {
    return GetValueAs<T>(visitor.GetSetting(GBuffer(key)).Get());
}

// Runs each pane through the same course: compare the widgets with the stored defaults, drive
// them, then compare a second pane and a read-back copy with what was driven. A failed ASSERT
// leaves the whole test, so a failure for 4925 keeps 4926 from running.
TEST_F(GMOvAddBleedAroundContourTest, BoundWidgetsShowDriveAndReadBack) {
    for (const PaneCase& c : PaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        std::vector<std::string> expected;
        {
            // This pane lives only in the inner scope. It is gone before the second one is built,
            // so the second can take its values only from the visitor.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // A refused action still gets a pane, of class GMOvUnknown, so a non-null result alone
            // would not show that the right pane was built.
            ASSERT_STREQ(pane->metaObject()->className(), c.className);
            for (const char* text : c.texts)
                EXPECT_TRUE(HasText(pane.get(), QString::fromUtf8(text))) << text;
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.key);
                // Read before the widget is driven, because it serves twice: as the value the
                // widget must show now, and as the value Drive has to move away from.
                const std::string stored = ValueText(*visitor, b.key);
                ExpectShown(Shown(pane.get(), b), stored, b.kind);
                const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
                // Without this check, a widget that writes nothing could pass the next comparison
                // simply because the wanted value was already stored.
                EXPECT_NE(wanted, stored);
                EXPECT_EQ(ValueText(*visitor, b.key), wanted);
                expected.push_back(wanted);
            }
        }
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        // The expected values were pushed in the order of the bound rows, so one index serves
        // both. Checking only after all widgets were driven also shows that driving a later one,
        // such as the last-pixel box, left the earlier settings alone.
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].key);
            ExpectShown(Shown(rebuilt.get(), c.bound[i]), expected[i], c.bound[i].kind);
            ExpectShown(ValueText(*read, c.bound[i].key), expected[i], c.bound[i].kind);
        }
    }
}

// The compression and the colour space are stored in their own types: the method as a
// compression type, the quality as a long, the space as the colour-space type.
TEST_F(GMOvAddBleedAroundContourTest, CompressionAndColorSpaceKeepTheirTypes) {
    const auto visitor = Create<GOVisitorBase>(4925);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        auto* method = Find<QComboBox>(pane.get(), QStringLiteral("CompressionMethod"));
        auto* quality = Find<QComboBox>(pane.get(), QStringLiteral("CompressionQuality"));
        auto* space = Find<QComboBox>(pane.get(), QStringLiteral("ColorSpace"));
        // Stops the test before a widget that was not found is dereferenced.
        ASSERT_TRUE(method && quality && space);
        // The action's defaults: JPEG at quality 75, CMYK with spot colours.
        EXPECT_EQ(method->currentText(), QStringLiteral("JPEG"));
        EXPECT_EQ(quality->currentText(), QStringLiteral("High"));
        // The order of the items matters as well as their texts, because the item's index selects
        // the stored colour space: index 1, "RGB", is stored as kRGB further down.
        EXPECT_EQ(space->count(), 4);
        EXPECT_EQ(space->itemText(0), QStringLiteral("Grayscale"));
        EXPECT_EQ(space->itemText(1), QStringLiteral("RGB"));
        EXPECT_EQ(space->itemText(2), QStringLiteral("CMYK"));
        EXPECT_EQ(space->currentText(), QStringLiteral("CMYK + spot colors"));

        // This one change writes two settings. The type becomes Flate, which the pane shows as
        // "ZIP", and the quality goes from 75 to 8 although the test never touches the quality
        // box.
        method->setCurrentIndex(2); // ZIP
        const auto* type = StoredAs<GOVImageCompressionType>(*visitor, "CompressionType");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(*type, kGOVImageCompressionFlate);
        ASSERT_NE(StoredAs<int32_t>(*visitor, "CompressionQuality"), nullptr);
        EXPECT_EQ(*StoredAs<int32_t>(*visitor, "CompressionQuality"), 8);

        // The space is changed after the compression, and both are checked again below, so neither
        // choice may undo the other.
        space->setCurrentIndex(1);
        const auto* stored = StoredAs<ColorSpace>(*visitor, "ColorSpace");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, GOVComputerVisionAddBleedAroundContourSupport::kRGB);
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("CompressionMethod"))->currentText(),
              QStringLiteral("ZIP"));
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("ColorSpace"))->currentText(),
              QStringLiteral("RGB"));
    // The types are checked again on the copy that was read back, since a value could keep its
    // number on the way through the stored record and still return as a plain integer.
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(StoredAs<GOVImageCompressionType>(*read, "CompressionType"), nullptr);
    EXPECT_EQ(*StoredAs<GOVImageCompressionType>(*read, "CompressionType"),
              kGOVImageCompressionFlate);
    ASSERT_NE(StoredAs<int32_t>(*read, "CompressionQuality"), nullptr);
    EXPECT_EQ(*StoredAs<int32_t>(*read, "CompressionQuality"), 8);
    ASSERT_NE(StoredAs<ColorSpace>(*read, "ColorSpace"), nullptr);
    EXPECT_EQ(*StoredAs<ColorSpace>(*read, "ColorSpace"),
              GOVComputerVisionAddBleedAroundContourSupport::kRGB);
}

// Each controlling box enables its group exactly while checked: the trim box the edges, the
// inner/outer box, the corners and their heading; the last pixel the whole image output.
TEST_F(GMOvAddBleedAroundContourTest, BoxesEnableTheirGroups) {
    // These are object names for Find. The headings are missing here because they are looked up by
    // their text instead.
    const std::vector<QString> trimBoxGroup = {
        QStringLiteral("BleedLeft"),   QStringLiteral("BleedRight"),    QStringLiteral("BleedTop"),
        QStringLiteral("BleedBottom"), QStringLiteral("UseInnerOuter"), QStringLiteral("Corners")};
    const std::vector<QString> imageGroup = {
        QStringLiteral("WhiteTolerance"), QStringLiteral("WhiteToleranceSlider"),
        QStringLiteral("Resolution"),     QStringLiteral("ColorSpace"),
        QStringLiteral("IndexImages"),    QStringLiteral("CompressionMethod")};
    // Each box is tried from both stored states, so the enabling is tested at build time and not
    // only after a click. The group is held by pointer, which also lets the loop below recognise
    // the image group by its address.
    const struct {
        const char* box;
        bool stored;
        const std::vector<QString>* group;
        const char* label;
    } cases[] = {
        {"UseTrimBox", false, &trimBoxGroup, "Add bleed for edges:"},
        {"UseTrimBox", true, &trimBoxGroup, "Add bleed for edges:"},
        {"ExtendLastPixel", true, &imageGroup, "Image output:"},
        {"ExtendLastPixel", false, &imageGroup, "Image output:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " stored " << c.stored);
        const auto visitor = Create<GOVisitorBase>(4925);
        ASSERT_NE(visitor, nullptr);
        Store<bool>(*visitor, c.box, c.stored);
        // Has to come after Store and before Build, so that the pane starts from the stored state
        // of the box.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        QLabel* label = nullptr;
        for (QLabel* candidate : pane->findChildren<QLabel*>())
            if (candidate->text() == QString::fromUtf8(c.label))
                label = candidate;
        ASSERT_NE(label, nullptr);
        // Covers the state at build and the state after one click. With false stored, the pass
        // checks false, clicks, checks true and clicks again, so the box ends as it began and the
        // check after the loop can expect the stored value.
        for (const bool checked : {c.stored, !c.stored}) {
            SCOPED_TRACE(checked);
            EXPECT_EQ(box->isChecked(), checked);
            EXPECT_EQ(label->isEnabled(), checked);
            for (const QString& name : *c.group) {
                auto* widget = Find<QWidget>(pane.get(), name);
                ASSERT_NE(widget, nullptr);
                EXPECT_EQ(widget->isEnabled(), checked) << name.toStdString();
            }
            // The image group lists only the method box of the compression options, so the widget
            // that holds them is found by its type and checked as a whole.
            if (c.group == &imageGroup) {
                EXPECT_EQ(pane->findChild<GMOvCompressionOptionsWidget*>()->isEnabled(), checked);
            }
            box->click();
        }
        // The dependents keep their settings while disabled.
        EXPECT_EQ(ValueText(*visitor, c.box), c.stored ? "true" : "false");
    }
}

// The slider in its middle puts 50 into the field, which writes it.
TEST_F(GMOvAddBleedAroundContourTest, TheSliderMiddleWritesFifty) {
    const auto visitor = Create<GOVisitorBase>(4925);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* slider = Find<QSlider>(pane.get(), QStringLiteral("WhiteToleranceSlider"));
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("WhiteTolerance"));
    ASSERT_TRUE(slider && field);
    // Equal minimum and maximum widths mean that the slider has a fixed width of 200, while the
    // field only has an upper limit.
    EXPECT_EQ(slider->minimumWidth(), 200);
    EXPECT_EQ(slider->maximumWidth(), 200);
    EXPECT_EQ(field->maximumWidth(), 80);
    // The middle is computed from the slider's own limits, so the test does not depend on its
    // range, only on the middle standing for 50.
    slider->setValue((slider->minimum() + slider->maximum()) / 2);
    EXPECT_EQ(field->text(), QStringLiteral("50"));
    EXPECT_EQ(ValueText(*visitor, "WhiteTolerance"), "d 50");
    // Both ends of the range, 0 and 100, are allowed. "12.5" shows that only whole numbers can be
    // typed, although the stored text has the "d 50" form.
    const struct {
        const char* text;
        bool acceptable;
    } typed[] = {{"0", true}, {"100", true}, {"101", false}, {"12.5", false}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.text);
        QString text = QString::fromLatin1(t.text);
        // The validator takes the text and the cursor position by non-const reference, so both
        // must be local variables.
        int position = text.size();
        ASSERT_NE(field->validator(), nullptr);
        // Intermediate and invalid input both count as not acceptable here; the test does not tell
        // them apart.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  t.acceptable);
    }
}

// A resolution below 72 is raised to 72 when the user finishes editing.
TEST_F(GMOvAddBleedAroundContourTest, ResolutionsBelowSeventyTwoAreRaised) {
    // The value 72 itself is the lowest one kept, and 600 shows that larger values pass unchanged.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"50", "72"}, {"7", "72"}, {"72", "72"}, {"600", "600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto visitor = Create<GOVisitorBase>(4925);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Resolution"));
        ASSERT_NE(field, nullptr);
        // Selects the default so that the typed digits replace it rather than being added to it.
        field->selectAll();
        // Typing "600" passes through 6 and 60, both below 72. The raise must therefore wait for
        // the Return key below; raising on each keystroke would spoil the number halfway.
        QTest::keyClicks(field, QLatin1String(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), QLatin1String(c.stored));
        EXPECT_EQ(ValueText(*visitor, "Resolution"), c.stored);
    }
}

// A stored colour space outside 0 to 3 shows no item and writes nothing.
TEST_F(GMOvAddBleedAroundContourTest, ColorSpacesOutOfRangeShowNoItem) {
    // Tests both valid ends, the nearest values outside them and one far outside. An index of -1
    // is how QComboBox reports that no item is selected.
    const struct {
        int32_t stored;
        int shown;
    } cases[] = {{0, 0}, {3, 3}, {4, -1}, {-1, -1}, {17, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto action = Create<GOVisitorBase>(4925);
        ASSERT_NE(action, nullptr);
        // The mimic replaces the action here because it lets the test declare a setting with a
        // chosen value and counts the writes made to it.
        const auto visitor = Mimic(*action);
        visitor->Declare<ColorSpace>("ColorSpace", ColorSpace(c.stored));
        const auto pane = Build(visitor.get());
        auto* space = Find<QComboBox>(pane.get(), QStringLiteral("ColorSpace"));
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->currentIndex(), c.shown);
        // Selecting an item while the pane is built must not count as a choice by the user.
        // Otherwise just opening the pane could replace an unknown value such as 17.
        EXPECT_EQ(visitor->mWriteCount, 0);
        EXPECT_EQ(*StoredAs<ColorSpace>(*visitor, "ColorSpace"), ColorSpace(c.stored));
    }
}

// While inner/outer is checked, left and right read "Inner" and "Outer"; the keys stay.
TEST_F(GMOvAddBleedAroundContourTest, InnerOuterRenamesLeftAndRight) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        const auto visitor = Create<GOVisitorBase>(4925);
        ASSERT_NE(visitor, nullptr);
        // The inner/outer box belongs to the trim-box group and is disabled without this setting,
        // and click() does nothing on a disabled button.
        Store<bool>(*visitor, "UseTrimBox", true);
        Store<bool>(*visitor, "UseInnerOuter", stored);
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* innerOuter =
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UseInnerOuter"));
        auto* left = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("BleedLeft"));
        auto* right = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("BleedRight"));
        auto* top = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("BleedTop"));
        ASSERT_TRUE(innerOuter && left && right && top);
        // The captions are checked as built and again after one click. The second click brings the
        // box back to its stored state.
        for (const bool mirrored : {stored, !stored}) {
            SCOPED_TRACE(mirrored);
            EXPECT_EQ(left->text(), mirrored ? QStringLiteral("Inner") : QStringLiteral("Left"));
            EXPECT_EQ(right->text(), mirrored ? QStringLiteral("Outer") : QStringLiteral("Right"));
            EXPECT_EQ(top->text(), QStringLiteral("Top"));
            innerOuter->click();
        }
        // With true stored, the box reads "Inner" at this point, yet clicking it must still change
        // BleedLeft.
        const std::string leftBefore = ValueText(*visitor, "BleedLeft");
        left->click();
        EXPECT_NE(ValueText(*visitor, "BleedLeft"), leftBefore);
    }
}

// Constructs the pane without going through Build, so that an exception from the constructor
// reaches the caller. The pane is a temporary and is destroyed at the end of its statement. Any id
// other than 4925 gives the clip pane.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    if (id == 4925)
        GMOvAddBleedAroundContour(visitor, nullptr);
    else
        GMOvChangeClipBleedAroundContour(visitor, nullptr);
}

// A setting of another type makes the pane's build throw 2450, the compression's included; the
// factory then shows that the action has no options to offer.
TEST_F(GMOvAddBleedAroundContourTest, WrongTypesRefuseThePane) {
    // Names the type to declare, since Declare takes it as a template argument and a table row can
    // only carry a value.
    enum class As { kLong, kBool, kDouble };
    const struct {
        int32_t id;
        const char* key;
        As as;
    } cases[] = {
        {4925, "CompressionType", As::kLong},
        {4925, "CompressionQuality", As::kBool},
        {4925, "CompressionQuality", As::kDouble},
        {4925, "ColorSpace", As::kLong},
        {4925, "ColorSpace", As::kBool},
        {4925, "UseTrimBox", As::kLong},
        {4925, "Offset", As::kBool},
        {4925, "IndexImages", As::kLong},
        {4926, "UseTrimBox", As::kLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        {
            // Builds the pane from an unaltered mimic first. This shows that a later refusal comes
            // from the changed setting and not from the mimic itself.
            const auto intact = Mimic(*action);
            const auto pane = Build(intact.get());
            EXPECT_EQ(qobject_cast<GMOvUnknown*>(pane.get()), nullptr);
        }
        const auto visitor = Mimic(*action);
        // The values are ordinary ones, so the type is what causes the refusal: 75.0 equals the
        // default quality as a number and is still refused as a double.
        if (c.as == As::kLong)
            visitor->Declare<int32_t>(c.key, 1);
        else if (c.as == As::kBool)
            visitor->Declare<bool>(c.key, true);
        else
            visitor->Declare<double>(c.key, 75.0);
        // Stays 0 if nothing is thrown, so a build that wrongly succeeds fails the comparison with
        // 2450.
        int32_t errorId = 0;
        try {
            BuildDirectly(c.id, visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // A refused build must leave the settings untouched, including those it had already bound
        // before it met the wrong type.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same visitor now goes through Build, which must not let the exception out but return
        // the substitute pane with its message.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovaddbleedaroundcontourtest
