// The panes of the image re-encoding, re-encoding defaults, resampling, added alternates, image
// filters, removed alternates and tone curves as the action-list editor shows them: each of the
// fourteen actions added from the library (or, where the library offers no row of it, chosen in a
// stored list) gets its own pane; one setting changed through its widget is saved with the list
// and found again when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/GColorCurve.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFilterValue.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/ink/GOVChangeColorCurve.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <memory>
#include <set>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvimagefixpanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

Change Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

template <typename T>
Expect ExpectValue(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value) << key;
    };
}

Expect ExpectToggled(const char* key) {
    return [key](const GOVisitorBase& saved) {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(saved.GetID()));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(StoredSetting<bool>(saved, key), !StoredSetting<bool>(*fresh, key)) << key;
    };
}

// The channel's curve as text; "" when the action has none.
std::string CurveText(const GOVChangeColorCurve& visitor, const std::string& channel) {
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    const GSmartPtr<GColorCurve>* curve = curves.Find(GBuffer(channel.c_str()));
    return curve && !curve->IsNull() ? GBuffer::ToStdString((*curve)->ToText()) : "";
}

// The edited channel and its curve, shared by the change and the check of one case.
struct CurveEdit {
    std::string channel;
    std::string text;
};

// Bends the curve of the action's first channel (of a channel added where it has none) through
// (0.5, 0.25) and finishes the edit.
Change BendFirstCurve(const std::shared_ptr<CurveEdit>& edit) {
    return [edit](GMOvVisitorPane* pane) {
        auto* editor = pane->findChild<GMOvCurvesEditor*>();
        ASSERT_NE(editor, nullptr);
        auto* visitor = dynamic_cast<GOVChangeColorCurve*>(pane->GetVisitor());
        ASSERT_NE(visitor, nullptr);
        GOVChangeColorCurve::Curves curves;
        visitor->GetCurves(curves);
        const int32_t first = curves.Next(0);
        if (first >= 0) {
            edit->channel = GBuffer::ToStdString(curves.KeyAt(first));
        } else {
            // The custom curves start without channels: one is added in the editor.
            edit->channel = "BuiltIn-Cyan";
            GTable<GBuffer> added;
            added.Append(GBuffer(edit->channel.c_str()));
            editor->AddChannels(added);
        }
        int index = -1;
        for (int32_t i = 0; i < editor->GetChannelNames().GetCount(); ++i)
            if (GBuffer::ToStdString(editor->GetChannelNames()[i]) == edit->channel)
                index = i;
        ASSERT_GE(index, 0);
        GTable<GPointBase<double>> knots;
        knots.Append(GPointBase<double>(0.0, 0.0));
        knots.Append(GPointBase<double>(0.5, 0.25));
        knots.Append(GPointBase<double>(1.0, 1.0));
        GMOvCurvesEditor::CurveRef curve = editor->GetChannelCurve(index);
        ASSERT_FALSE(curve.IsNull());
        BuildSplineCurve(knots, *curve, GTable<int32_t>());
        edit->text = GBuffer::ToStdString(curve->ToText());
        emit editor->EditingFinished();
    };
}

Expect ExpectCurve(const std::shared_ptr<CurveEdit>& edit) {
    return [edit](const GOVisitorBase& saved) {
        auto* curves = dynamic_cast<const GOVChangeColorCurve*>(&saved);
        ASSERT_NE(curves, nullptr);
        ASSERT_FALSE(edit->text.empty());
        EXPECT_EQ(CurveText(*curves, edit->channel), edit->text) << edit->channel;
    };
}

class GmvImageFixPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallFontsImagesVisitors();
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
        GOVRemoveFontsImagesVisitors();
    }
};

TEST_F(GmvImageFixPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        Change change;
        Expect expect;
    };
    std::vector<Case> cases = {
        // ZIP keeps the quality popup's "Medium" place as its last item, "8-bit".
        {2092, "GMOvChangeImageCompression", PickItem("ColorFilter", 2),
         [](const GOVisitorBase& saved) {
             const GAFilter filter = StoredSetting<GAFilter>(saved, "ColorFilter");
             ASSERT_TRUE(filter.IsValid());
             EXPECT_EQ(filter.GetFilterType(), GAFilterImp::kFlate);
             EXPECT_EQ(filter.GetFlateFilterBitsPerComponent(), 8);
         }},
        {4786, "GMOvChangeImageCompressionRules", PickItem("JpegQuality", 1),
         ExpectValue<int32_t>("JpegQuality", 25)},
        {2052, "GMOvChangeImageResolution", Click("ThresholdEnabled"),
         ExpectToggled("ThresholdEnabled")},
        {3231, "GMOvChangeAddImageAlt", Click("ConvertToRGB"), ExpectToggled("ConvertToRGB")},
        {4790, "GMOvChangeImageBrightnessContrast", Type("Brightness", "-40"),
         ExpectValue<double>("Brightness", -40.0)},
        {4795, "GMOvChangeImageGaussianBlur", Type("Radius", "7.5"),
         ExpectValue<double>("Radius", 7.5)},
        {4796, "GMOvChangeImageUnsharpMask", Type("Amount", "250"),
         ExpectValue<int32_t>("Amount", 250)},
    };
    {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(3134));
        ASSERT_NE(fresh, nullptr);
        const int32_t other = (StoredSetting<int32_t>(*fresh, "Keep") + 1) % 3;
        cases.push_back({3134, "GMOvChangeRemoveAlternates", PickItem("Keep", other),
                         ExpectValue<int32_t>("Keep", other)});
    }
    for (int32_t id : {4794, 4809, 4810, 4811, 4812, 4813}) {
        const auto edit = std::make_shared<CurveEdit>();
        cases.push_back({id, "GMOvChangeColorCurve", BendFirstCurve(edit), ExpectCurve(edit)});
    }
    std::set<int32_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass) << "the dispatch row";
        const std::unique_ptr<GOVisitorBase> saved =
            LibraryOffers(c.id) ? AddConfigureAndReopen(c.id, c.paneClass, c.change)
                                : ChooseConfigureAndReopen(c.id, 1003, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
        const std::unique_ptr<GMOvActionPane> pane(
            GMOvPaneFactory::Instance().CreateVisitorPane(saved.get(), nullptr));
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->GetVisitorPane()->metaObject()->className(), c.paneClass);
    }
    EXPECT_EQ(covered.size(), 14u);
}

} // namespace gmvimagefixpanesendtoendtest
