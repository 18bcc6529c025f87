// The panes of the page-to-bitmap fix, the sandwich render and the shading-to-image fix: the
// defaults of the real actions, each widget writing its setting, the blend target and its
// fallback radios, the compression read once and written whole, the resolution's range and the
// stored record read back.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/fix-action-panes/GMOvChangeRenderPage.h"
#include "ui/fix-action-panes/GMOvChangeRenderSandwich.h"
#include "ui/fix-action-panes/GMOvChangeShadingToImage.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using panetest::PaneTestVisitor;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovrendertoimagepanestest {

using boundwidgets::Build;
using boundwidgets::Find;

// Checks three render panes in two ways. Real actions, created by id, show that the defaults, the
// edits and the stored record agree, while PaneTestVisitor objects with declared settings allow
// odd values, wrong types and counted writes. A pane reads its visitor while it is built and
// writes back on each edit, so a test looks at the defaults first, then edits, then builds a
// second pane or reads the record back. The blend popup, its fallback radios and the two
// compression popups get the closest look, because one edit there writes several settings.
class GMOvRenderToImagePanesTest : public panetest::LandedPaneTest {};

// The widget type stands only in the return type, so the caller has to name it; the object name
// alone cannot select it.
template <class W>
W* Named(const QWidget* pane, const char* name) {
    return Find<W>(pane, QString::fromLatin1(name));
}

// The type has to be given here too, and it must be the one the setting is held as: the
// compression type is read as its enum and not as a number.
template <typename T>
T Held(const GOVisitorBase& visitor, const char* key) {
    return panetest::SettingOf<T>(visitor, key);
}

// QValidator::validate takes both arguments by reference and may change them, hence the local
// copies. Input that is merely incomplete counts as refused, since only Acceptable passes. The
// field must have a validator.
bool Accepts(GvvLineEditWithVariable* field, const char* typed) {
    QString text = QString::fromLatin1(typed);
    int position = 0;
    return field->validator()->validate(text, position) == QValidator::Acceptable;
}

// The radio button checked in the fallback group, by its text; empty for none.
QString CheckedSpace(const QWidget* pane) {
    // The search covers the whole pane and returns the first checked radio, so it relies on no
    // other radio group being there. The checked state does not depend on visibility, which lets
    // the tests read the fallback while its group is hidden.
    for (QRadioButton* radio : pane->findChildren<QRadioButton*>())
        if (radio->isChecked())
            return radio->text();
    return QString();
}

// Declares the settings of both render panes together: the sandwich test finds boxes for
// "KeepLineArt" and "RemoveOverprint", the page test one for "ApplyOverprint". Call it before the
// pane is built, as the pane reads its settings then. A test that wants one setting wrong declares
// that key again afterwards.
void DeclareRender(PaneTestVisitor& visitor, bool pageBlend, int32_t output) {
    visitor.Declare("RenderPPI", int32_t(300));
    visitor.Declare("CompressionType", kGOVImageCompressionFlate);
    visitor.Declare("CompressionQuality", int32_t(8));
    visitor.Declare("ApplyOverprint", false);
    visitor.Declare("KeepLineArt", true);
    visitor.Declare("RemoveOverprint", false);
    visitor.Declare("UseAntiAliasing", true);
    visitor.Declare("UsePageBlendSpace", pageBlend);
    visitor.Declare("OutputSpace", output);
}

using RenderPaneMaker = std::function<std::unique_ptr<QWidget>(GOVisitorBase*)>;

// Lets one test run over several pane classes. The pane gets no parent, so the returned pointer is
// its only owner and has to go before the visitor does.
template <class P>
RenderPaneMaker MakerOf() {
    return [](GOVisitorBase* visitor) { return std::make_unique<P>(visitor, nullptr); };
}

// The output space codes behind the expectations are 2 for gray, 3 for RGB and 4 for CMYK. The
// fallback radios are numbered from 0 in that same order, so "OutputSpace#1" stands for 3.
TEST_F(GMOvRenderToImagePanesTest, RenderPageShowsTheActionsDefaultsAndStoresItsChoices) {
    const auto visitor = Create<GOVisitorBase>(4744);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeRenderPage");
        auto* resolution = Named<GvvLineEditWithVariable>(pane.get(), "RenderPPI");
        auto* method = Named<QComboBox>(pane.get(), "CompressionMethod");
        auto* quality = Named<QComboBox>(pane.get(), "CompressionQuality");
        auto* overprint = Named<GvvCheckBoxWithVariable>(pane.get(), "ApplyOverprint");
        auto* antiAliasing = Named<GvvCheckBoxWithVariable>(pane.get(), "UseAntiAliasing");
        auto* blend = Named<QComboBox>(pane.get(), "BlendTo");
        auto* fallback = Named<QGroupBox>(pane.get(), "BlendFallback");
        // One check covers all seven lookups, so a missing widget ends the test before a null
        // pointer is used.
        ASSERT_TRUE(resolution && method && quality && overprint && antiAliasing && blend &&
                    fallback);
        EXPECT_EQ(resolution->text(), QStringLiteral("600"));
        EXPECT_EQ(resolution->width(), 80);
        EXPECT_EQ(method->currentText(), QStringLiteral("JPEG"));
        // The popup holds steps and not a number: the action's quality of 100 is the item at index
        // 4.
        EXPECT_EQ(quality->currentIndex(), 4) << "quality 100";
        EXPECT_EQ(overprint->text(), QStringLiteral("Apply overprint"));
        EXPECT_TRUE(overprint->isChecked());
        EXPECT_EQ(antiAliasing->text(), QStringLiteral("Use anti-aliasing"));
        EXPECT_TRUE(antiAliasing->isChecked());
        QStringList items;
        for (int i = 0; i < blend->count(); ++i)
            items << blend->itemText(i);
        EXPECT_EQ(items, (QStringList{"Page blending space", "Gray", "RGB", "CMYK"}));
        EXPECT_EQ(blend->currentIndex(), 3) << "CMYK";
        // The pane is never put on screen, so isVisible would be false for all its children.
        // isHidden tells whether the group itself was hidden.
        EXPECT_TRUE(fallback->isHidden());
        EXPECT_EQ(fallback->title(),
                  QStringLiteral("If the page blending space is unavailable, use:"));
        // The hidden group already carries the stored space, so it has a valid choice ready when
        // the page blending space is picked.
        EXPECT_EQ(CheckedSpace(pane.get()), QStringLiteral("CMYK"));

        // From here on the visitor changes; the checks of the action's defaults have to stay above
        // this line.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        resolution->setFocus();
        // Selecting the text makes the typed digits replace the 600 instead of being added to it,
        // and Return ends the entry before the setting is read.
        resolution->selectAll();
        QTest::keyClicks(resolution, QStringLiteral("150"));
        QTest::keyClick(resolution, Qt::Key_Return);
        EXPECT_EQ(Held<int32_t>(*visitor, "RenderPPI"), 150);
        overprint->click();
        EXPECT_FALSE(Held<bool>(*visitor, "ApplyOverprint"));
        method->setCurrentIndex(2); // ZIP
        EXPECT_EQ(Held<GOVImageCompressionType>(*visitor, "CompressionType"),
                  kGOVImageCompressionFlate);
        // Choosing the method also replaced the quality: the 100 that belonged to JPEG became 8.
        EXPECT_EQ(Held<int32_t>(*visitor, "CompressionQuality"), 8);
        blend->setCurrentIndex(0);
        EXPECT_FALSE(fallback->isHidden());
        EXPECT_TRUE(Held<bool>(*visitor, "UsePageBlendSpace"));
        // The page blending space has no output code of its own. The key keeps the code of the
        // checked fallback radio, here CMYK with 4.
        EXPECT_EQ(Held<int32_t>(*visitor, "OutputSpace"), 4);
        Named<QRadioButton>(pane.get(), "OutputSpace#1")->click();
        EXPECT_EQ(Held<int32_t>(*visitor, "OutputSpace"), 3);
        // Five edits were made: resolution, overprint, method, blend target and fallback radio.
        // The count is a lower bound, so an edit may announce itself more than once.
        EXPECT_GE(changed.count(), 5);
    }
    // The rebuilt pane and the stored record show the choices.
    const auto rebuilt = Build(visitor.get());
    // This pane is built from the visitor alone, so it shows the edits only if they were written
    // and not just displayed by the first pane.
    EXPECT_EQ(Named<GvvLineEditWithVariable>(rebuilt.get(), "RenderPPI")->text(),
              QStringLiteral("150"));
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "CompressionMethod")->currentText(),
              QStringLiteral("ZIP"));
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "BlendTo")->currentIndex(), 0);
    EXPECT_EQ(CheckedSpace(rebuilt.get()), QStringLiteral("RGB"));
    // The record is read into another action, which shows that the values survive storing and not
    // only in memory.
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Held<int32_t>(*stored, "RenderPPI"), 150);
    EXPECT_FALSE(Held<bool>(*stored, "ApplyOverprint"));
    EXPECT_EQ(Held<GOVImageCompressionType>(*stored, "CompressionType"), kGOVImageCompressionFlate);
    EXPECT_TRUE(Held<bool>(*stored, "UsePageBlendSpace"));
    EXPECT_EQ(Held<int32_t>(*stored, "OutputSpace"), 3);
}

// The stored blend settings as both render panes show them, and what a blend choice writes.
TEST_F(GMOvRenderToImagePanesTest, BlendTargetAndFallbackFollowTheStoredSpace) {
    // Without the page blending space the popup index is the output code less one, so 3 gives item
    // 2. With it the index is 0 whatever the code, and the code decides only which fallback radio
    // is checked.
    const struct {
        bool pageBlend;
        int32_t output;
        int blendIndex;
        const char* checked; // the fallback radio checked, "" for none
    } shown[] = {
        {false, 3, 2, "RGB"},
        {true, 2, 0, "Gray"},
        {false, 2, 1, "Gray"},
        {false, 4, 3, "CMYK"},
        {true, 4, 0, "CMYK"},
        // An output space no radio stands for: CMYK in the blend popup, no radio checked.
        {false, 7, 3, ""},
    };
    // The makers construct their pane class directly and do not ask for a pane by action id, so
    // both can run over a visitor with id 4744.
    const RenderPaneMaker makers[] = {MakerOf<GMOvChangeRenderPage>(),
                                      MakerOf<GMOvChangeRenderSandwich>()};
    for (const RenderPaneMaker& make : makers) {
        for (const auto& c : shown) {
            SCOPED_TRACE(testing::Message() << c.pageBlend << " " << c.output);
            // A new visitor for each row keeps the write count at zero. It is declared before the
            // pane and therefore destroyed after it.
            PaneTestVisitor visitor(4744);
            DeclareRender(visitor, c.pageBlend, c.output);
            const std::unique_ptr<QWidget> pane = make(&visitor);
            EXPECT_EQ(Named<QComboBox>(pane.get(), "BlendTo")->currentIndex(), c.blendIndex);
            // The group is hidden exactly when the page blending space is off, even for a code
            // that has no radio.
            EXPECT_EQ(Named<QGroupBox>(pane.get(), "BlendFallback")->isHidden(), !c.pageBlend);
            EXPECT_EQ(CheckedSpace(pane.get()), QString::fromLatin1(c.checked));
            // The declarations made beforehand do not count as writes, so a count above zero could
            // only come from building the pane.
            EXPECT_EQ(visitor.mWriteCount, 0) << "building writes nothing";
        }
        // "Gray" over a hidden group holding RGB writes 2; the radios keep their state.
        PaneTestVisitor visitor(4744);
        // Starts with RGB stored and the fallback group hidden, so the popup choice and the
        // checked radio can drift apart in the next step.
        DeclareRender(visitor, false, 3);
        const std::unique_ptr<QWidget> pane = make(&visitor);
        auto* blend = Named<QComboBox>(pane.get(), "BlendTo");
        blend->setCurrentIndex(1);
        EXPECT_EQ(visitor.Get<int32_t>("OutputSpace"), 2);
        EXPECT_FALSE(visitor.Get<bool>("UsePageBlendSpace"));
        EXPECT_EQ(CheckedSpace(pane.get()), QStringLiteral("RGB"));
        // Back to the page blending space: the radio choice is the fallback again.
        blend->setCurrentIndex(0);
        EXPECT_TRUE(visitor.Get<bool>("UsePageBlendSpace"));
        // The stored code was 2 a moment ago. It returns to 3 because the radio still on RGB
        // supplies it, not the value that was in the visitor.
        EXPECT_EQ(visitor.Get<int32_t>("OutputSpace"), 3);
        EXPECT_FALSE(Named<QGroupBox>(pane.get(), "BlendFallback")->isHidden());
        // The quality alone rewrites all four of the pane's own settings.
        Named<QComboBox>(pane.get(), "CompressionMethod")->setCurrentIndex(0); // JPEG
        // The steps above have written already, so only the difference from this count says what
        // the quality popup does.
        const int32_t before = visitor.mWriteCount;
        Named<QComboBox>(pane.get(), "CompressionQuality")->setCurrentIndex(1);
        // The four are the compression type, the quality, the page blend flag and the output
        // space. A change to any of them therefore needs all four to be current in the pane, or it
        // would overwrite a setting with an old value.
        EXPECT_EQ(visitor.mWriteCount - before, 4);
        EXPECT_EQ(visitor.Get<GOVImageCompressionType>("CompressionType"), kGOVImageCompressionDCT);
        EXPECT_EQ(visitor.Get<int32_t>("CompressionQuality"), 25);
        EXPECT_TRUE(visitor.Get<bool>("UsePageBlendSpace"));
        EXPECT_EQ(visitor.Get<int32_t>("OutputSpace"), 3);
    }
}

TEST_F(GMOvRenderToImagePanesTest, SandwichBoxesResolutionRangeAndMistypedSettings) {
    PaneTestVisitor visitor(4761);
    // Gives "KeepLineArt" true and "RemoveOverprint" false, the reverse of what the real action
    // shows in its own test, so the boxes have to follow the visitor.
    DeclareRender(visitor, false, 2);
    {
        GMOvChangeRenderSandwich pane(&visitor, nullptr);
        auto* keep = Named<GvvCheckBoxWithVariable>(&pane, "KeepLineArt");
        auto* remove = Named<GvvCheckBoxWithVariable>(&pane, "RemoveOverprint");
        ASSERT_TRUE(keep && remove);
        // The setting is declared, yet this pane must not offer it, because it has
        // "RemoveOverprint" instead.
        EXPECT_EQ(pane.findChild<QWidget*>(QStringLiteral("ApplyOverprint")), nullptr);
        EXPECT_EQ(keep->text(), QStringLiteral("Keep line art unchanged"));
        EXPECT_EQ(remove->text(), QStringLiteral("Remove overprint"));
        EXPECT_TRUE(keep->isChecked());
        EXPECT_FALSE(remove->isChecked());
        remove->click();
        EXPECT_TRUE(visitor.Get<bool>("RemoveOverprint"));
        keep->click();
        EXPECT_FALSE(visitor.Get<bool>("KeepLineArt"));
        auto* resolution = Named<GvvLineEditWithVariable>(&pane, "RenderPPI");
        // The resolution goes from 1 up to the largest int32_t. 2147483648 is one more than that
        // and could not be held by the setting.
        for (const char* refused : {"0", "-5", "2147483648"})
            EXPECT_FALSE(Accepts(resolution, refused)) << refused;
        for (const char* accepted : {"1", "300", "2147483647"})
            EXPECT_TRUE(Accepts(resolution, accepted)) << accepted;
    }
    // A compression type or quality of another type shows no compression (2) and quality 0.
    PaneTestVisitor mistyped(4744);
    DeclareRender(mistyped, false, 4);
    // The number 1 is held as int32_t and not as the compression enum, so the pane must not take
    // it for a method.
    mistyped.Declare("CompressionType", int32_t(1));
    mistyped.Declare("CompressionQuality", true);
    // A number where a flag belongs counts as off here, although it is not zero. The blend popup
    // then follows the output space 4 and shows item 3.
    mistyped.Declare("UsePageBlendSpace", int32_t(1));
    {
        GMOvChangeRenderPage pane(&mistyped, nullptr);
        EXPECT_EQ(Named<QComboBox>(&pane, "CompressionMethod")->currentText(),
                  QStringLiteral("None"));
        EXPECT_EQ(Named<QComboBox>(&pane, "BlendTo")->currentIndex(), 3) << "page blend off";
        // A blend choice writes the compression too. The "None" and 0 that were merely shown are
        // now stored, with their proper types, over the mistyped values.
        Named<QComboBox>(&pane, "BlendTo")->setCurrentIndex(2);
        EXPECT_EQ(mistyped.Get<GOVImageCompressionType>("CompressionType"),
                  kGOVImageCompressionNone);
        EXPECT_EQ(mistyped.Get<int32_t>("CompressionQuality"), 0);
    }
    // A check box's or the output space's value of another type is an error of the pane.
    for (const char* key : {"ApplyOverprint", "UseAntiAliasing", "OutputSpace"}) {
        SCOPED_TRACE(key);
        // Each key is spoilt in a visitor of its own, so exactly one wrong setting can be the
        // cause of the exception.
        PaneTestVisitor wrong(4744);
        DeclareRender(wrong, false, 4);
        wrong.Declare(key, GString("x"));
        // The exception has to leave the constructor, so no half-built pane remains. The
        // compression and page blend settings above are treated differently: they fall back to a
        // default.
        EXPECT_THROW(GMOvChangeRenderPage(&wrong, nullptr), GSimpleException);
    }
}

// Unlike the page render, this action starts with the page blending space on, so its fallback
// group is open from the beginning and the radio can be clicked without touching the popup.
TEST_F(GMOvRenderToImagePanesTest, RenderSandwichShowsTheActionsDefaultsAndStoresItsChoices) {
    const auto visitor = Create<GOVisitorBase>(4761);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeRenderSandwich");
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane.get(), "RenderPPI")->text(),
                  QStringLiteral("300"));
        EXPECT_EQ(Named<QComboBox>(pane.get(), "CompressionMethod")->currentText(),
                  QStringLiteral("JPEG"));
        EXPECT_FALSE(Named<GvvCheckBoxWithVariable>(pane.get(), "KeepLineArt")->isChecked());
        EXPECT_TRUE(Named<GvvCheckBoxWithVariable>(pane.get(), "RemoveOverprint")->isChecked());
        EXPECT_TRUE(Named<GvvCheckBoxWithVariable>(pane.get(), "UseAntiAliasing")->isChecked());
        EXPECT_EQ(Named<QComboBox>(pane.get(), "BlendTo")->currentIndex(), 0);
        EXPECT_FALSE(Named<QGroupBox>(pane.get(), "BlendFallback")->isHidden());
        EXPECT_EQ(CheckedSpace(pane.get()), QStringLiteral("RGB"));

        Named<GvvCheckBoxWithVariable>(pane.get(), "KeepLineArt")->click();
        // The third radio stands for code 4; the page blend flag must stay on when it is clicked.
        Named<QRadioButton>(pane.get(), "OutputSpace#2")->click();
        Named<QComboBox>(pane.get(), "CompressionMethod")->setCurrentIndex(3); // none
    }
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(Held<bool>(*stored, "KeepLineArt"));
    // This box and the page blend flag were not touched. They have to come through the writes of
    // their neighbours and the storing unchanged.
    EXPECT_TRUE(Held<bool>(*stored, "RemoveOverprint"));
    EXPECT_TRUE(Held<bool>(*stored, "UsePageBlendSpace"));
    EXPECT_EQ(Held<int32_t>(*stored, "OutputSpace"), 4);
    EXPECT_EQ(Held<GOVImageCompressionType>(*stored, "CompressionType"), kGOVImageCompressionNone);
}

TEST_F(GMOvRenderToImagePanesTest, ShadingToImageSentenceResolutionAndCompression) {
    const auto visitor = Create<GOVisitorBase>(4847);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        QStringList labels;
        // The sentence is broken into separate labels around the resolution field, so its parts
        // are looked for among all the labels that have text.
        for (QLabel* label : pane->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Rasterize shadings at")))
            << labels.join("|").toStdString();
        EXPECT_TRUE(labels.contains(QStringLiteral("ppi")));
        // This action's resolution key differs from the "RenderPPI" of the two render panes.
        auto* resolution = Named<GvvLineEditWithVariable>(pane.get(), "RenderResolutionPPI");
        auto* method = Named<QComboBox>(pane.get(), "CompressionMethod");
        ASSERT_TRUE(resolution && method);
        EXPECT_EQ(resolution->text(), QStringLiteral("300"));
        EXPECT_EQ(resolution->width(), 80);
        EXPECT_FALSE(Accepts(resolution, "0"));
        EXPECT_TRUE(Accepts(resolution, "1"));
        EXPECT_EQ(method->currentText(), QStringLiteral("JPEG"));

        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        method->setCurrentIndex(1); // JPEG 2000
        EXPECT_EQ(Held<GOVImageCompressionType>(*visitor, "CompressionType"),
                  kGOVImageCompressionJPX);
        Named<QComboBox>(pane.get(), "CompressionQuality")->setCurrentIndex(5);
        // The last quality item is no percentage: index 5 stores -1, which must also survive the
        // record below.
        EXPECT_EQ(Held<int32_t>(*visitor, "CompressionQuality"), -1) << "lossless";
        resolution->setFocus();
        resolution->selectAll();
        QTest::keyClicks(resolution, QStringLiteral("72"));
        QTest::keyClick(resolution, Qt::Key_Return);
        EXPECT_EQ(Held<int32_t>(*visitor, "RenderResolutionPPI"), 72);
        // At least one announcement is expected for each of the three edits: method, quality and
        // resolution.
        EXPECT_GE(changed.count(), 3);
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "CompressionMethod")->currentText(),
              QStringLiteral("JPEG2000"));
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "CompressionQuality")->currentIndex(), 5);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Held<int32_t>(*stored, "RenderResolutionPPI"), 72);
    EXPECT_EQ(Held<GOVImageCompressionType>(*stored, "CompressionType"), kGOVImageCompressionJPX);
    EXPECT_EQ(Held<int32_t>(*stored, "CompressionQuality"), -1);

    // Mistyped compression settings show method 2 and quality 0, and building writes nothing.
    PaneTestVisitor mistyped(4847);
    mistyped.Declare("RenderResolutionPPI", int32_t(300));
    // The 0 is an int32_t and the quality is a text, so neither has the type the pane looks for.
    // The text "95" is not converted.
    mistyped.Declare("CompressionType", int32_t(0));
    mistyped.Declare("CompressionQuality", GString("95"));
    GMOvChangeShadingToImage pane(&mistyped, nullptr);
    EXPECT_EQ(Named<QComboBox>(&pane, "CompressionMethod")->currentText(), QStringLiteral("None"));
    // The fallback is only displayed. Opening the pane must leave the action's own values alone
    // until something is chosen.
    EXPECT_EQ(mistyped.mWriteCount, 0);
    Named<QComboBox>(&pane, "CompressionMethod")->setCurrentIndex(2);
    EXPECT_EQ(mistyped.Get<GOVImageCompressionType>("CompressionType"), kGOVImageCompressionFlate);
    // Both mistyped settings are replaced by one choice: ZIP brings its type and its quality of 8.
    EXPECT_EQ(mistyped.Get<int32_t>("CompressionQuality"), 8);
}

} // namespace gmovrendertoimagepanestest
