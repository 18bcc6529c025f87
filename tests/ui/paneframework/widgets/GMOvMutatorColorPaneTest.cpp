// The mutator colour pane bound by its handler to a fill colour and its nine component
// percentages: which fields take variables for which colour, bindings dropped and restored with
// the family, the written settings and their record, the disabled pane and the handler's keys.
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"

#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/ui/paneframework/ColorSettingsVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvColorPane.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvVariableNameButton.h"

#include <QComboBox>
#include <QSignalSpy>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovmutatorcolorpanetest {

using panetest::ColorSettingsVisitor;

class GMOvMutatorColorPaneTest : public panetest::PaneModuleTest {};

// The order follows the setting keys shifted by one: key 0 is the colour itself, so field i
// belongs to key i + 1. Cyan, for example, is field 4 and key 5. The expected tables below use the
// same order.
const char* const kFieldNames[9] = {"grayField",   "redField",   "greenField",
                                    "blueField",   "cyanField",  "magentaField",
                                    "yellowField", "blackField", "tintField"};

// Takes the key's index, not the field's; bindings are looked up by the resulting name.
GName KeyName(int32_t index) {
    GName name;
    name.Assign(GBuffer(ColorSettingsVisitor::Key(index)));
    return name;
}

// Components are fractions from 0 to 1, while the component settings hold percentages from 0 to
// 100.
GOColorSpec CMYK(double c, double m, double y, double k) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                       std::make_unique<GOCMYKValue>(c, m, y, k));
}

// A visitor pane with the mutator colour pane bound to the visitor's fill colour.
struct ColorPane {
    // With allKeys false the last key, the tint's, is left empty and the other nine are passed as
    // usual. The visitor must outlive this struct; the widget is a child of the pane and is
    // deleted with it.
    explicit ColorPane(ColorSettingsVisitor* visitor, bool allKeys = true)
        : pane(visitor, nullptr) {
        widget = new GMOvMutatorColorPane(&pane);
        GBuffer keys[10];
        for (int32_t i = 0; i < 10; ++i)
            keys[i] = GBuffer(ColorSettingsVisitor::Key(i));
        if (!allKeys)
            keys[9] = GBuffer();
        handler = new GalvColorPaneHandler(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5],
                                           keys[6], keys[7], keys[8], keys[9], widget);
        pane.AddHandler(handler);
        // Variables on, as a pane whose visitor has a binding starts.
        pane.SetEnabled(true);
    }
    GvvLineEditWithVariable* Field(int32_t i) const {
        return widget->findChild<GvvLineEditWithVariable*>(QString::fromLatin1(kFieldNames[i]));
    }
    // Which fields currently take a variable.
    std::vector<bool> Open() const {
        // A field counts as open when its variables are not disabled and at least one of its two
        // buttons, for setting a variable or for showing its name, is not hidden. The test is
        // isHidden and not isVisible, because the pane is never shown and isVisible would be false
        // for every button.
        std::vector<bool> open;
        for (int32_t i = 0; i < 9; ++i)
            open.push_back(!Field(i)->IsVariablesDisabled() &&
                           (!Field(i)->GetSetVariableButton()->isHidden() ||
                            !Field(i)->GetNameButton()->isHidden()));
        return open;
    }
    QComboBox* Popup() const {
        return widget->findChild<QComboBox*>(QStringLiteral("colorKindPopup"));
    }
    GMOvVisitorPane pane;
    GMOvMutatorColorPane* widget;
    GalvColorPaneHandler* handler;
};

// Only the fields of the colour's own family may take a variable. DeviceCMYK opens fields 4 to 7,
// DeviceRGB 1 to 3, CalGray the gray field and Separation the tint field. Lab has no field among
// the nine, so nothing opens.
TEST_F(GMOvMutatorColorPaneTest, FieldsOfTheFamilyTakeVariables) {
    GODocument model(true);
    // The calibrated, separation and Lab spaces are created in a document, so the model is
    // declared first and outlives the colours made from it.
    const GADoc doc = model.GetPDFDoc();
    const std::vector<bool> none(9, false);
    const struct {
        const char* name;
        GOColorSpec colour;
        std::vector<bool> open;
    } cases[] = {
        {"DeviceCMYK", CMYK(0.1, 0.2, 0.3, 0.4), {0, 0, 0, 0, 1, 1, 1, 1, 0}},
        {"DeviceRGB",
         GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                     std::make_unique<GORGBValue>(0.1, 0.2, 0.3)),
         {0, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"CalGray",
         GOColorSpec(GOObjectFactory::CreateCalGraySpace(doc), std::make_unique<GOTintValue>(0.5)),
         {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Separation",
         GOColorSpec(GOObjectFactory::CreateSeparationSpace(doc, GBuffer("Gold"), 0, 0.2, 0.9, 0),
                     std::make_unique<GOTintValue>(0.5)),
         {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Lab", GOColorSpec(GOObjectFactory::CreateLabSpace(doc, true)), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColorSettingsVisitor visitor(nullptr, c.colour);
        ColorPane pane(&visitor);
        // The table is applied on the first change of the value.
        pane.widget->SetValue(c.colour);
        EXPECT_EQ(pane.Open(), c.open);
    }
}

// A cyan binding goes with the CMYK family and comes back with it; a bound field disables its
// slider.
TEST_F(GMOvMutatorColorPaneTest, BindingFollowsTheFamily) {
    ColorSettingsVisitor visitor(nullptr, CMYK(0.1, 0.2, 0.3, 0.4));
    ColorPane pane(&visitor);
    pane.widget->SetValue(CMYK(0.1, 0.2, 0.3, 0.4));
    GvvLineEditWithVariable* cyan = pane.Field(4);
    auto* cyanSlider = pane.widget->findChild<GQUIColoredSlider*>(QStringLiteral("cyanSlider"));
    ASSERT_NE(cyanSlider, nullptr);
    EXPECT_TRUE(cyanSlider->isEnabled());
    cyan->SetVariable(QStringLiteral("Coverage"));
    // Key 5 is the cyan percentage, the setting of field 4.
    const GString* bound = visitor.GetVariableBindings().Find(KeyName(5));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(*bound == GString("Coverage"));
    EXPECT_FALSE(cyanSlider->isEnabled());

    // Entry 2 switches the colour to RGB. Cyan closes, and its binding leaves both the visitor and
    // the field's display.
    pane.Popup()->setCurrentIndex(2);
    EXPECT_EQ(pane.Open(), (std::vector<bool>{0, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(visitor.GetVariableBindings().Find(KeyName(5)), nullptr);
    EXPECT_TRUE(cyan->GetVariableId().isEmpty());

    // Entry 3 is CMYK again. The variable's name was kept while the family was away, so it returns
    // without being set anew.
    pane.Popup()->setCurrentIndex(3);
    EXPECT_EQ(pane.Open(), (std::vector<bool>{0, 0, 0, 0, 1, 1, 1, 1, 0}));
    // Looked up afresh because the entry found earlier was removed in between; the old pointer
    // must not be used again.
    bound = visitor.GetVariableBindings().Find(KeyName(5));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(*bound == GString("Coverage"));
    EXPECT_EQ(cyan->GetVariableId(), QStringLiteral("Coverage"));

    // A colour change within the family keeps the binding without announcing it again.
    QSignalSpy changed(&pane.pane, SIGNAL(VisitorChanged()));
    pane.widget->SetValue(CMYK(0.5, 0.2, 0.3, 0.4));
    // One signal for the new colour; a second would mean that the binding had been announced as
    // well.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(visitor.GetVariableBindings().Find(KeyName(5)), nullptr);

    // An empty variable removes the binding for good, and the slider can be moved again.
    cyan->SetVariable(QString());
    EXPECT_EQ(visitor.GetVariableBindings().Find(KeyName(5)), nullptr);
    EXPECT_TRUE(cyanSlider->isEnabled());
}

TEST_F(GMOvMutatorColorPaneTest, DisabledPaneTakesNoVariables) {
    ColorSettingsVisitor visitor(nullptr, CMYK(0.1, 0.2, 0.3, 0.4));
    ColorPane pane(&visitor);
    pane.widget->SetValue(CMYK(0.1, 0.2, 0.3, 0.4));
    pane.Field(7)->SetVariable(QStringLiteral("Black"));
    ASSERT_NE(visitor.GetVariableBindings().Find(KeyName(8)), nullptr);
    // This disables the colour widget itself through Qt, not the variables through the pane's
    // SetEnabled. The binding must go all the same and return when the widget is enabled.
    pane.widget->setEnabled(false);
    EXPECT_EQ(pane.Open(), std::vector<bool>(9, false));
    // Open also reports false when both buttons are merely hidden, so the disabled state is
    // checked on its own for each field.
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_TRUE(pane.Field(i)->IsVariablesDisabled()) << kFieldNames[i];
    EXPECT_EQ(visitor.GetVariableBindings().Find(KeyName(8)), nullptr);
    pane.widget->setEnabled(true);
    EXPECT_EQ(pane.Open(), (std::vector<bool>{0, 0, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_NE(visitor.GetVariableBindings().Find(KeyName(8)), nullptr);
}

// Writing stores the colour and its percentages; the visitor's record of the ten settings reads
// back equal into a fresh visitor.
TEST_F(GMOvMutatorColorPaneTest, WrittenColourAndItsRecord) {
    GODocument model(true);
    // Declared after the model and before the visitors that use it, so it is destroyed after them
    // and before the model.
    GOObjectRepository repository(&model, GRectBase<double>(0, 0, 500, 500), false, false);
    const GADoc doc = model.GetPDFDoc();
    ColorSettingsVisitor visitor(&repository, CMYK(0, 0, 0, 1));
    ColorPane pane(&visitor);
    const GOColorSpec calRGB(GOObjectFactory::CreateCalRGBSpace(doc),
                             std::make_unique<GORGBValue>(0.2, 0.4, 0.6));
    QSignalSpy changed(&pane.pane, SIGNAL(VisitorChanged()));
    pane.widget->SetValue(calRGB);
    // The colour and its nine percentages are written together but announced once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(visitor.Get<GOColorSpec>(ColorSettingsVisitor::Key(0)) == calRGB);
    // The components 0.2, 0.4 and 0.6 become 20, 40 and 60 in the red, green and blue places. All
    // other families get 0, black included, though the colour before was full black.
    const double percent[9] = {0, 20, 40, 60, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(visitor.TypeOf(ColorSettingsVisitor::Key(i + 1)), 14);
        // Compared with a tolerance, since a fraction scaled to a percentage need not come out
        // exact in binary.
        EXPECT_NEAR(visitor.Get<double>(ColorSettingsVisitor::Key(i + 1)), percent[i], 1e-9)
            << ColorSettingsVisitor::Key(i + 1);
    }
    EXPECT_TRUE(visitor.mFill == calRGB) << "the visitor loaded the written colour";

    GADict recordDict(doc, GAObjectImp::kCreateIndirect);
    const GOTaggedRecord record(recordDict, false, false);
    visitor.WriteSettings(record);
    // Starts without a colour of its own, so what it holds after reading comes from the record. It
    // shares the repository with the visitor that wrote it.
    ColorSettingsVisitor read(&repository);
    EXPECT_TRUE(read.ReadSettings(record));
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(read.Get<double>(ColorSettingsVisitor::Key(i + 1)), percent[i]);
    const GOColorSpec readColour = read.Get<GOColorSpec>(ColorSettingsVisitor::Key(0));
    // Stops the test here if no colour space was read, as the next line dereferences it.
    ASSERT_TRUE(readColour.HasColorSpace());
    EXPECT_EQ(readColour.GetColorSpace()->GetType(), GOColorSpaceResource::kCalRGB);
    EXPECT_TRUE(readColour.IsEquivalent(calRGB));
}

TEST_F(GMOvMutatorColorPaneTest, EnsureValidColorGivesAnEmptyColourDeviceGray) {
    GMOvMutatorColorPane widget(nullptr);
    QSignalSpy spy(&widget, SIGNAL(ValueChanged()));
    widget.EnsureValidColor();
    // Replacing the empty colour is a change of value and is announced as one.
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(widget.GetValue().HasColorSpace());
    EXPECT_EQ(widget.GetValue().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    GTable<double> components;
    widget.GetValue().GetValue()->GetComponents(components);
    // DeviceGray has a single component, and 0.0 is black.
    ASSERT_EQ(components.GetCount(), 1);
    EXPECT_DOUBLE_EQ(components[0], 0.0);
    widget.SetValue(CMYK(0.5, 0, 0, 0));
    // Drops what SetValue announced, so the count below covers EnsureValidColor alone, which must
    // leave a valid colour untouched and silent.
    spy.clear();
    widget.EnsureValidColor();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(widget.GetValue() == CMYK(0.5, 0, 0, 0));
}

TEST_F(GMOvMutatorColorPaneTest, HandlerKeysAndForeignSettings) {
    ColorSettingsVisitor visitor(nullptr, CMYK(0.1, 0.2, 0.3, 0.4));
    // The tint key left empty: its field stays unconnected.
    ColorPane pane(&visitor, false);
    GBuffer key;
    EXPECT_TRUE(pane.handler->GetKeyForWidget(pane.widget, key));
    EXPECT_EQ(GBuffer::ToStdString(key), "FillColor");
    EXPECT_TRUE(pane.handler->GetKeyForWidget(pane.Field(5), key));
    EXPECT_EQ(GBuffer::ToStdString(key), "FillColor_Magenta");
    // The tint field is still the handler's own, so the call succeeds, but the key it returns is
    // empty. A true result therefore does not promise a usable key.
    EXPECT_TRUE(pane.handler->GetKeyForWidget(pane.Field(8), key));
    EXPECT_EQ(key.Length(), 0);
    // The surrounding visitor pane is not one of the handler's widgets.
    EXPECT_FALSE(pane.handler->GetKeyForWidget(&pane.pane, key));
    EXPECT_NE(pane.Field(4)->GetEnabler(), nullptr);
    // A field without a key is given no enabler, in contrast to the cyan field above, which has
    // both.
    EXPECT_EQ(pane.Field(8)->GetEnabler(), nullptr);
    EXPECT_EQ(pane.Field(4)->GetResultType(), 0);

    panetest::PaneTestVisitor foreign;
    // The setting has the right name but holds a double. With the nine component keys empty, the
    // colour is the one setting left that can raise the exception.
    foreign.Declare("FillColor", 0.5);
    GMOvVisitorPane other(&foreign, nullptr);
    auto* widget = new GMOvMutatorColorPane(&other);
    const GBuffer empty;
    try {
        other.AddHandler(new GalvColorPaneHandler(GBuffer("FillColor"), empty, empty, empty, empty,
                                                  empty, empty, empty, empty, empty, widget));
        FAIL() << "a double was read as a colour";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
}

} // namespace gmovmutatorcolorpanetest
