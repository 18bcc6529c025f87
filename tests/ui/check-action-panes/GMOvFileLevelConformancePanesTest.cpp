// The panes of the file-level conformance actions over their real visitors: header bytes, file
// structure, security method, requirements, file specifications and their keys, page scaling,
// stream filters, name and text-string encodings and inline-image syntax. Each bound widget shows
// its action's default, takes one change, the rebuilt pane shows it and an action read from the
// written record holds it; the choices' items, the enabling rules and the wrongly typed keys have
// tables of their own.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAStringEncodingValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckDocEncryption.h"
#include "ui/check-action-panes/GMOvCheckFileSpecs.h"
#include "ui/check-action-panes/GMOvCheckFileStructure.h"
#include "ui/check-action-panes/GMOvCheckFilespecKeys.h"
#include "ui/check-action-panes/GMOvCheckHighASCIIBytesInHeader.h"
#include "ui/check-action-panes/GMOvCheckInlineImageSyntax.h"
#include "ui/check-action-panes/GMOvCheckNameEncoding.h"
#include "ui/check-action-panes/GMOvCheckPDFXStreamFilters.h"
#include "ui/check-action-panes/GMOvCheckRequirements.h"
#include "ui/check-action-panes/GMOvCheckScalingFactor.h"
#include "ui/check-action-panes/GMOvCheckTextStringEncoding.h"
#include "ui/fix-action-panes/GMOvChangeInlineImageSyntax.h"
#include "ui/fix-action-panes/GMOvChangeRemoveFilespecKeys.h"
#include "ui/fix-action-panes/GMOvChangeRequirements.h"
#include "ui/fix-action-panes/GMOvChangeTextStringEncoding.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/conformance/GOCheckFileSpecEnums.h"
#include "visitors/conformance/GOVChangeInlineImageSyntaxValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovfilelevelconformancepanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

// Checks panes against a table that names each bound widget, its key and the value each item
// stores. Shown reads a widget, TextOf reads a key and Drive changes a widget, and they all give
// text of the same form, so one loop can compare pane, action and record for widgets of different
// kinds. Tests on real actions get them from the fixture's Create. Where a test needs a value or
// type of its own choice, it declares the keys on a PaneTestVisitor, which also counts the writes
// made to it. The visitor is declared before its pane, so the pane is destroyed first.
class GMOvFileLevelConformancePanesTest : public panetest::LandedPaneTest {};

// How a bound widget is driven, and what its key holds.
enum class Widget { kCheck, kCombo, kRadio, kText };
// The type under which a key is read. The enum keys have kinds of their own because they are not
// stored as plain longs: the wrong-type table shows that an int32_t under such a key stops the
// build.
enum class Value { kBool, kLong, kBytes, kStringEncoding, kLengthKeyMode, kCriteria, kSyntax };

struct Bound {
    const char* widget; // a radio set's buttons are widget#0, widget#1 and on
    Widget kind;
    // In the tables below the key is the same as the widget's object name. The two are separate
    // fields because one is looked up in the pane and the other in the action.
    const char* key;
    Value value;
    // Combo item i or radio button i stores map[i].
    std::vector<int32_t> map;
    // What a text field is given.
    const char* text;
};

// Brings the numeric kinds to one integer, with true as 1 and false as 0, so that stored values
// can be compared with the entries of a map. SettingOf must be called with the key's exact type,
// hence one branch per enum.
int32_t IntOf(const GOVisitorBase& visitor, const char* key, Value value) {
    switch (value) {
    case Value::kBool:
        return SettingOf<bool>(visitor, key) ? 1 : 0;
    case Value::kStringEncoding:
        return int32_t(SettingOf<GADocParams::StringEncoding>(visitor, key));
    case Value::kLengthKeyMode:
        return int32_t(SettingOf<GOVChangeInlineImageSyntax::LengthKeyMode>(visitor, key));
    case Value::kCriteria:
        return int32_t(SettingOf<GOCheckFileSpecEnums::CheckCriteria>(visitor, key));
    case Value::kSyntax:
        return int32_t(SettingOf<GOVSelectInlineImageSyntax::Type>(visitor, key));
    case Value::kLong:
    case Value::kBytes:
        // Plain longs leave the switch for the common read below. kBytes is listed only to
        // complete the switch, since TextOf handles byte strings before it calls this function.
        break;
    }
    return SettingOf<int32_t>(visitor, key);
}

// Gives a key's value in the form that Shown and Drive use for its widget: a stored true is "1", a
// stored version 8 is "8", and a byte string is its own text.
QString TextOf(const GOVisitorBase& visitor, const Bound& b) {
    if (b.value == Value::kBytes)
        return QStringFromGBuffer(SettingOf<GBuffer>(visitor, b.key));
    return QString::number(IntOf(visitor, b.key, b.value));
}

// Turns a map around, from stored value to item. With {8, 6, 7} the value 6 gives index 1, and a
// value that no item stands for gives -1.
int IndexOf(const std::vector<int32_t>& map, int32_t value) {
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] == value)
            return int(i);
    }
    return -1;
}

// Builds the object name of one button in a set, such as "EmbeddedState#2" for the third. The
// result is null if the pane has no such button.
QAbstractButton* Button(QWidget* pane, const char* name, int id) {
    return pane->findChild<QAbstractButton*>(QString::fromLatin1(name) + QLatin1Char('#') +
                                             QString::number(id));
}

// The widget's state as a value of its key's kind: checked, the item's or the checked button's
// value (-1 for none), or the text.
QString Shown(QWidget* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Widget::kCheck: {
        auto* box = pane->findChild<QCheckBox*>(name);
        // "missing" can never equal the number expected from the key, so an absent widget shows up
        // in the failure message instead of ending in a null dereference.
        return box ? QString::number(box->isChecked() ? 1 : 0) : QStringLiteral("missing");
    }
    case Widget::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        if (!combo)
            return QStringLiteral("missing");
        // The counts must agree before the index is used on the map. A popup with four items
        // against a map of three gives "items: 4", which fails the comparison and cannot read past
        // the end.
        if (combo->count() != int(b.map.size()))
            return QStringLiteral("items: ") + QString::number(combo->count());
        const int index = combo->currentIndex();
        // A popup with nothing selected has index -1. That is passed on as "-1" and never used to
        // index the map.
        return QString::number(index < 0 ? -1 : b.map[size_t(index)]);
    }
    case Widget::kRadio:
        // The button's position in the set is also its index in the map, so the first checked
        // button decides the value. If the loop ends without one, the answer is "-1", as for a
        // popup without a selection.
        for (size_t id = 0; id < b.map.size(); ++id) {
            QAbstractButton* button = Button(pane, b.widget, int(id));
            if (!button)
                return QStringLiteral("missing");
            if (button->isChecked())
                return QString::number(b.map[id]);
        }
        return QStringLiteral("-1");
    case Widget::kText: {
        auto* edit = pane->findChild<QLineEdit*>(name);
        return edit ? edit->text() : QStringLiteral("missing");
    }
    }
    // Each widget kind returns inside the switch; this line gives the function a result on the
    // remaining path.
    return QString();
}

// Changes the widget away from the default; returns the value it now stands for.
QString Drive(QWidget* pane, const Bound& b, const QString& shown) {
    // The widget must exist in the pane, since the lookups below are dereferenced at once. The
    // parameter with the shown value matters only for radio sets; the other kinds ask the widget
    // itself.
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Widget::kCheck: {
        auto* box = pane->findChild<QCheckBox*>(name);
        box->setChecked(!box->isChecked());
        return QString::number(box->isChecked() ? 1 : 0);
    }
    case Widget::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        // Moves to the next item and wraps at the end: index 2 of 3 goes to 0. With nothing
        // selected, -1 also goes to 0. The popup needs at least two items for this to be a change.
        const int next = (combo->currentIndex() + 1) % combo->count();
        combo->setCurrentIndex(next);
        return QString::number(b.map[size_t(next)]);
    }
    case Widget::kRadio: {
        // The checked button is worked out from the shown value through the map. From the first
        // button the choice goes to the second, and from any other, or from none, it goes to the
        // first.
        const int current = IndexOf(b.map, shown.toInt());
        const int next = current == 0 ? 1 : 0;
        // click acts as a user would and emits the clicked signal, which setChecked does not. It
        // also does nothing on a disabled button, so the set has to be enabled at this point.
        Button(pane, b.widget, next)->click();
        return QString::number(b.map[size_t(next)]);
    }
    case Widget::kText:
        // The text in the table has to differ from the action's default, because the caller
        // expects the driven value to be a new one.
        pane->findChild<QLineEdit*>(name)->setText(QString::fromUtf8(b.text));
        return QString::fromUtf8(b.text);
    }
    return QString();
}

struct PaneCase {
    int32_t id;
    const char* paneClass;
    // Must list each widget the pane binds, since its size is compared with the pane's handler
    // count. The order is also the order in which the widgets are driven.
    std::vector<Bound> bound;
};

// The requirement types in pane order: thirteen left, twelve right.
const char* const kRequirementKeys[] = {"OCInteract",
                                        "OCAutoStates",
                                        "AcroFormInteract",
                                        "Navigation",
                                        "Markup",
                                        "3DMarkup",
                                        "Multimedia",
                                        "U3D",
                                        "PRC",
                                        "Action",
                                        "EnableJavaScripts",
                                        "Attachment",
                                        "AttachmentEditing",
                                        "Collection",
                                        "CollectionEditing",
                                        "DigSigValidation",
                                        "DigSig",
                                        "DigSigMDP",
                                        "RichMedia",
                                        "Geospatial2D",
                                        "Geospatial3D",
                                        "DPartInteract",
                                        "SeparationSimulation",
                                        "Transitions",
                                        "Encryption"};
// Splits kRequirementKeys into the two columns: indexes 0 to 12, up to "AttachmentEditing", are on
// the left, and 13 to 24, from "Collection" on, are on the right.
constexpr int kLeftRequirementCount = 13;
// Popup order and stored values differ here. "Custom" is item 6 and stores 3, while "None or
// Standard" is item 12 and stores 6. The values 7 and 14 do not occur, which the handler-name test
// uses as types without an item.
const std::vector<int32_t> kEncryptionValues = {0, 1, 2, 8, 10, 12, 3, 4, 5, 9, 11, 13, 6};

// The common row for a check box whose object name is its key. It needs no map, because the
// checked state already is the stored bool, and no text.
Bound Check(const char* key) {
    return {key, Widget::kCheck, key, Value::kBool, {}, nullptr};
}

// Both requirement panes share these rows: the radio set and the 25 type boxes, 26 in all, or 27
// with the action popup. The radio set's first button stores false and its second true.
std::vector<Bound> RequirementRows(bool withAction) {
    std::vector<Bound> rows = {
        {"CheckRequirements", Widget::kRadio, "CheckRequirements", Value::kBool, {0, 1}, nullptr}};
    // Only the changing pane, 4943, has this popup. Its first item, "Add Requirements", stores
    // false and its second, "Remove Requirements", stores true.
    if (withAction)
        rows.push_back({"RequirementsAction",
                        Widget::kCombo,
                        "RequirementsAction",
                        Value::kBool,
                        {0, 1},
                        nullptr});
    for (const char* key : kRequirementKeys)
        rows.push_back(Check(key));
    return rows;
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Several maps do not follow the item order: a "must be" item comes first and stores 1, so
// its map is {1, 0}. In PDFXVersion items 6 and 7 store 8 and 9, while items 8 and 9 store 6 and
// 7. The row without widgets still has its class and its handler count of zero checked.
const std::vector<PaneCase>& Cases() {
    static const std::vector<PaneCase> cases = {
        {2089,
         "GMOvCheckDocEncryption",
         {{"ReqEncryptionType", Widget::kCombo, "ReqEncryptionType", Value::kLong,
           kEncryptionValues, nullptr},
          {"ReqEncryptionName",
           Widget::kText,
           "ReqEncryptionName",
           Value::kBytes,
           {},
           "Acme.SecureHandler"},
          {"MustBeOption", Widget::kCombo, "MustBeOption", Value::kBool, {1, 0}, nullptr}}},
        {4943, "GMOvChangeRequirements", RequirementRows(true)},
        {4938, "GMOvCheckRequirements", RequirementRows(false)},
        {4403,
         "GMOvCheckFileSpecs",
         {{"EmbeddedState", Widget::kRadio, "EmbeddedState", Value::kLong, {0, 1, 2}, nullptr},
          {"FileSpecTypes", Widget::kCombo, "FileSpecTypes", Value::kLong, {0, 1}, nullptr}}},
        {4753,
         "GMOvCheckFilespecKeys",
         {{"CheckCriteria", Widget::kRadio, "CheckCriteria", Value::kCriteria, {0, 1}, nullptr}}},
        {4953, "GMOvChangeRemoveFilespecKeys", {}},
        {4728,
         "GMOvCheckFileStructure",
         {{"Version", Widget::kCombo, "Version", Value::kLong, {8, 6, 7}, nullptr}}},
        {4610,
         "GMOvCheckHighASCIIBytesInHeader",
         {Check("UsePDFACheck"), Check("UsePDFA2Check"), Check("VersionCheck")}},
        {4395,
         "GMOvCheckNameEncoding",
         {{"NameType", Widget::kCombo, "NameType", Value::kLong, {0, 1, 2, 3}, nullptr}}},
        {4397,
         "GMOvCheckPDFXStreamFilters",
         {{"PDFXVersion",
           Widget::kCombo,
           "PDFXVersion",
           Value::kLong,
           {0, 1, 2, 3, 4, 5, 8, 9, 6, 7},
           nullptr}}},
        {3306,
         "GMOvCheckScalingFactor",
         {{"CheckIsUsed", Widget::kCombo, "CheckIsUsed", Value::kBool, {1, 0}, nullptr},
          Check("CheckFactor"),
          {"CheckEqual", Widget::kCombo, "CheckEqual", Value::kBool, {1, 0}, nullptr},
          {"Factor", Widget::kText, "Factor", Value::kLong, {}, "150"}}},
        {4901,
         "GMOvChangeTextStringEncoding",
         {{"StringEncoding",
           Widget::kCombo,
           "StringEncoding",
           Value::kStringEncoding,
           {0, 1, 2},
           nullptr}}},
        {4933,
         "GMOvCheckTextStringEncoding",
         {{"StringEncoding",
           Widget::kCombo,
           "StringEncoding",
           Value::kStringEncoding,
           {0, 1, 2},
           nullptr}}},
        {4902,
         "GMOvChangeInlineImageSyntax",
         {{"WriteInlineImageLengthKey",
           Widget::kCombo,
           "WriteInlineImageLengthKey",
           Value::kLengthKeyMode,
           {2, 1, 3, 0, 4},
           nullptr}}},
        {4950,
         "GMOvCheckInlineImageSyntax",
         {{"Type", Widget::kCombo, "Type", Value::kSyntax, {1, 0, 2}, nullptr}}},
    };
    return cases;
}

// Every bound widget of every pane once: the default shown, one change stored, the rebuilt pane
// showing it and the written record reading back equal.
TEST_F(GMOvFileLevelConformancePanesTest, EachBoundWidgetShowsStoresAndReadsBack) {
    for (const PaneCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The keys as the action's members hold them, as the pane's build publishes them.
        visitor->PublishValues();
        // The defaults come from the action and not from the pane, so the pane is measured against
        // something it did not produce. They stand in the same order as the bound widgets.
        std::vector<QString> initial;
        for (const Bound& b : c.bound)
            initial.push_back(TextOf(*visitor, b));
        // Filled one entry at a time while the widgets are driven. An entry is read only after its
        // widget has had its turn.
        std::vector<QString> stored(c.bound.size());
        {
            // The first pane ends with this block, before the second is built, so no widget state
            // can carry over.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            // Counts the bindings the pane really made. One that the table does not list fails
            // here, although no row would look for it.
            EXPECT_EQ(pane->GetVisitorPane()->HandlerCount(), int32_t(c.bound.size()));
            for (size_t i = 0; i < c.bound.size(); ++i) {
                SCOPED_TRACE(c.bound[i].widget);
                EXPECT_EQ(Shown(pane.get(), c.bound[i]), initial[i]) << "the default shown";
                // The key is read again after the build, because setting a widget to its start
                // value could otherwise have written to the action.
                EXPECT_EQ(TextOf(*visitor, c.bound[i]), initial[i]) << "the build wrote nothing";
            }
            // One widget after the other: each change stores its own key and no other.
            for (size_t i = 0; i < c.bound.size(); ++i) {
                SCOPED_TRACE(c.bound[i].widget);
                // A new spy for each widget starts from zero, so a signal from an earlier widget
                // cannot count for this one.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                stored[i] = Drive(pane.get(), c.bound[i], Shown(pane.get(), c.bound[i]));
                // Proves that Drive moved away from the default. Without this, a widget that
                // ignored the change could pass the comparisons below with its old value.
                EXPECT_NE(stored[i], initial[i]);
                // A lower bound, since only the fact that the change was announced matters here,
                // not how often.
                EXPECT_GE(changed.count(), 1);
                // Looks at all the pane's keys after each change. With three widgets and i at 1,
                // keys 0 and 1 must hold their new values and key 2 its default, so a widget
                // writing to a neighbour's key is noticed.
                for (size_t k = 0; k < c.bound.size(); ++k)
                    EXPECT_EQ(TextOf(*visitor, c.bound[k]), k <= i ? stored[k] : initial[k])
                        << c.bound[k].key;
            }
        }
        // The rebuilt pane and the action read from the record both start from the changed action.
        // They are two separate ways for the same values to come back.
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].widget);
            // The same text is expected of the widget and of the key read back, which works
            // because Shown and TextOf use one form.
            EXPECT_EQ(Shown(rebuilt.get(), c.bound[i]), stored[i]) << "the rebuilt pane";
            EXPECT_EQ(TextOf(*read, c.bound[i]), stored[i]) << "read back from the record";
        }
    }
}

// The file-specification key removal shows its one text and binds nothing.
TEST_F(GMOvFileLevelConformancePanesTest, FilespecKeyRemovalIsOneText) {
    const auto visitor = Create<GOVisitorBase>(4953);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRemoveFilespecKeys");
    const QList<QLabel*> labels = pane->findChildren<QLabel*>();
    // This has to stop the test on failure, since the next line takes the first label from the
    // list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Remove PDF 2.0 specific file specification keys"));
    EXPECT_EQ(pane->GetVisitorPane()->HandlerCount(), 0);
    // A handler count of zero would not reveal a widget that is present but unbound, so buttons,
    // popups and text fields are each looked for.
    EXPECT_TRUE(pane->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_TRUE(pane->findChildren<QComboBox*>().isEmpty());
    EXPECT_TRUE(pane->findChildren<QLineEdit*>().isEmpty());
}

// A stored value shows its item, or none when no item stands for it.
TEST_F(GMOvFileLevelConformancePanesTest, StoredChoicesShowTheirItems) {
    using Declare = std::function<void(PaneTestVisitor&)>;
    // The rows use values whose position is not obvious: 8 shows "PDF/X-6" and 6 shows "PDF/A-1".
    // Version 5 and PDFXVersion 10 stand for no item. The two rows for "Type" fix that the texts
    // run opposite to the constants: kWithoutLength shows the "have" item and kWithLength the "not
    // have" item.
    const struct {
        int32_t id;
        const char* key;
        // A function and not a value, because the rows store longs, bools and enums, and some
        // panes need more than one key.
        Declare declare;
        const char* shown; // null: no item
    } cases[] = {
        {4728, "Version", [](PaneTestVisitor& v) { v.Declare("Version", int32_t(5)); }, nullptr},
        {4728, "Version", [](PaneTestVisitor& v) { v.Declare("Version", int32_t(8)); }, "PDF/X-6"},
        {4728, "Version", [](PaneTestVisitor& v) { v.Declare("Version", int32_t(6)); }, "PDF/A-1"},
        {4728, "Version", [](PaneTestVisitor& v) { v.Declare("Version", int32_t(7)); }, "PDF/A-2"},
        {4397, "PDFXVersion", [](PaneTestVisitor& v) { v.Declare("PDFXVersion", int32_t(6)); },
         "PDF/A-1"},
        {4397, "PDFXVersion", [](PaneTestVisitor& v) { v.Declare("PDFXVersion", int32_t(8)); },
         "PDF/X-6"},
        {4397, "PDFXVersion", [](PaneTestVisitor& v) { v.Declare("PDFXVersion", int32_t(10)); },
         nullptr},
        {4395, "NameType", [](PaneTestVisitor& v) { v.Declare("NameType", int32_t(3)); },
         "all names"},
        {4403, "FileSpecTypes",
         [](PaneTestVisitor& v) {
             // This pane binds two keys, so the one that is not under test is declared as well.
             v.Declare("EmbeddedState", int32_t(0));
             v.Declare("FileSpecTypes", int32_t(1));
         },
         "URL specifications"},
        {4933, "StringEncoding",
         [](PaneTestVisitor& v) {
             // Declared as the enum itself. An int32_t under this key would stop the build, as the
             // last test shows for the same action.
             v.Declare("StringEncoding", GADocParams::kStringEncodingByVersion);
         },
         "Compatible with current document version"},
        {4901, "StringEncoding",
         [](PaneTestVisitor& v) { v.Declare("StringEncoding", GADocParams::kStringEncodingPDF20); },
         "PDF 2.0 compatible (ASCII or UTF-8)"},
        {4950, "Type",
         [](PaneTestVisitor& v) { v.Declare("Type", GOVSelectInlineImageSyntax::kWithoutLength); },
         "have \"L(ength)\" key"},
        {4950, "Type",
         [](PaneTestVisitor& v) { v.Declare("Type", GOVSelectInlineImageSyntax::kWithLength); },
         "not have \"L(ength)\" key"},
        {4902, "WriteInlineImageLengthKey",
         [](PaneTestVisitor& v) {
             v.Declare("WriteInlineImageLengthKey", GOVChangeInlineImageSyntax::kKeepLengthKey);
         },
         "Keep presence of the Length key"},
        {3306, "CheckEqual",
         [](PaneTestVisitor& v) {
             // All four keys of the pane are declared with their own types. Only CheckEqual
             // decides the text: false belongs to the second item.
             v.Declare("CheckIsUsed", true);
             v.Declare("CheckFactor", true);
             v.Declare("CheckEqual", false);
             v.Declare("Factor", int32_t(100));
         },
         "must not be equal to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        PaneTestVisitor visitor(c.id);
        // The keys have to exist before the pane is built, because the build reads them.
        c.declare(visitor);
        const auto pane = Build(&visitor);
        ASSERT_NE(pane, nullptr);
        // The factory hands out a GMOvUnknown when a build fails. Checking for it here separates
        // that case from a popup that is only missing.
        ASSERT_EQ(qobject_cast<GMOvUnknown*>(pane.get()), nullptr);
        // Declaring keys does not raise the write count, so zero means that filling the widgets
        // sent nothing back to the visitor.
        EXPECT_EQ(visitor.mWriteCount, 0) << "the build writes nothing";
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        if (c.shown) {
            EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown));
        } else {
            // An empty selection is checked by index, since an item with an empty text would look
            // the same by text.
            EXPECT_EQ(combo->currentIndex(), -1);
        }
    }
}

// The items of the popups in their order, with the value each stands for.
TEST_F(GMOvFileLevelConformancePanesTest, PopupItemsInTheirOrder) {
    // The position of each text must match the position of its value in the map given for that key
    // in Cases. The widget loop compares only counts and values, so two swapped texts would go
    // unnoticed there and are caught here.
    const struct {
        int32_t id;
        const char* key;
        std::vector<const char*> items;
    } cases[] = {
        {4902,
         "WriteInlineImageLengthKey",
         {"PDF 1.7 compatible (do not write Length key)", "PDF 2.0 compatible (write Length key)",
          "Compatible with current document version", "Keep presence of the Length key",
          "Fix the Length key"}},
        {4950,
         "Type",
         {"not have \"L(ength)\" key", "have \"L(ength)\" key", "have valid \"L(ength)\" key"}},
        {4397,
         "PDFXVersion",
         {"PDF/X-1a:2001", "PDF/X-3:2002", "PDF/X-1a:2003", "PDF/X-3:2003", "PDF/X-4", "PDF/X-4p",
          "PDF/X-6", "PDF/X-6p", "PDF/A-1", "PDF/A-2"}},
        {4728, "Version", {"PDF/X-6", "PDF/A-1", "PDF/A-2"}},
        {4395, "NameType", {"font names", "separation names", "structure type names", "all names"}},
        {4901,
         "StringEncoding",
         {"PDF 1.7 compatible (PDFDocEncoding or UTF-16BE)", "PDF 2.0 compatible (ASCII or UTF-8)",
          "Compatible with current document version"}},
        {4933,
         "StringEncoding",
         {"PDF 1.7 compatible (PDFDocEncoding or UTF-16BE)", "PDF 2.0 compatible (ASCII or UTF-8)",
          "Compatible with current document version"}},
        {4403, "FileSpecTypes", {"file specifications", "URL specifications"}},
        {2089, "MustBeOption", {"must be", "must not be"}},
        {2089,
         "ReqEncryptionType",
         {"None", "PDF 1.3 (40-bit RC4)", "PDF 1.4 (40-to-128-bit RC4)",
          "PDF 1.5 (40-to-128-bit RC4)", "PDF 1.6/1.7 (AES-128/40-to-128-bit RC4)",
          "PDF 2.0 (AES-256)", "Custom", "None or PDF 1.3 (40-bit RC4)",
          "None or PDF 1.4 (40-to-128-bit RC4)", "None or PDF 1.5 (40-to-128-bit RC4)",
          "None or PDF 1.6/1.7 (AES-128/40-to-128-bit RC4)", "None or PDF 2.0 (AES-256)",
          "None or Standard"}},
        {3306, "CheckIsUsed", {"must be", "must not be"}},
        {3306, "CheckEqual", {"must be equal to", "must not be equal to"}},
        {4943, "RequirementsAction", {"Add Requirements", "Remove Requirements"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        QStringList expected;
        for (const char* item : c.items)
            expected << QString::fromUtf8(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        // Whole lists are compared, so an extra, missing or moved item fails and the message
        // prints both.
        EXPECT_EQ(shown, expected);
    }
}

// "Custom" alone shows the handler name; a type without an item shows none and hides it.
TEST_F(GMOvFileLevelConformancePanesTest, HandlerNameOnlyForCustomEncryption) {
    // Stored 3 sits at position 6 of kEncryptionValues and 13 at position 11. For 7 and 14 there
    // is no position, so the index is -1. Only the row with 3 expects the name to show.
    const struct {
        int32_t stored;
        int index;
        bool nameShown;
    } cases[] = {{3, 6, true},  {7, -1, false}, {14, -1, false},
                 {0, 0, false}, {6, 12, false}, {13, 11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(2089);
        visitor.Declare("ReqEncryptionType", c.stored);
        // The name is set in each row, also where it is hidden, so the text check below shows that
        // it is loaded whatever the type is.
        visitor.Declare("ReqEncryptionName", GBuffer("Acme"));
        visitor.Declare("MustBeOption", false);
        // Built directly and not through the factory, so the test has the wanted pane class
        // without a cast and an exception from the build would surface.
        GMOvCheckDocEncryption pane(&visitor, nullptr);
        EXPECT_EQ(visitor.mWriteCount, 0) << "the build writes nothing";
        auto* type = pane.findChild<QComboBox*>(QStringLiteral("ReqEncryptionType"));
        auto* name = pane.findChild<QLineEdit*>(QStringLiteral("ReqEncryptionName"));
        ASSERT_TRUE(type && name);
        EXPECT_EQ(type->currentIndex(), c.index);
        EXPECT_EQ(name->text(), QStringLiteral("Acme"));
        EXPECT_EQ(name->width(), 120);
        EXPECT_EQ(pane.findChild<QComboBox*>(QStringLiteral("MustBeOption"))->currentText(),
                  QStringLiteral("must not be"));
        // The label is looked up by its text, and the assertion after the loop reports it if the
        // wording no longer matches.
        QLabel* label = nullptr;
        for (QLabel* each : pane.findChildren<QLabel*>()) {
            if (each->text() == QStringLiteral("Name of custom encryption handler:"))
                label = each;
        }
        ASSERT_NE(label, nullptr);
        // isHidden is used because the pane is never shown, which would make isVisible false for
        // each child.
        EXPECT_EQ(!label->isHidden(), c.nameShown);
        EXPECT_EQ(!name->isHidden(), c.nameShown);
        // Choosing "Custom" shows them and stores 3; another item hides them again.
        type->setCurrentIndex(6);
        // In the first row item 6 is already selected, so Qt announces no change and the state
        // left by the build must hold. In the other rows the change itself has to bring the label
        // and the field out.
        EXPECT_FALSE(label->isHidden());
        EXPECT_FALSE(name->isHidden());
        EXPECT_EQ(visitor.Get<int32_t>("ReqEncryptionType"), 3);
        // Item 12 stores 6 and hides the name again, so the rule is tested in both directions from
        // each start value.
        type->setCurrentIndex(12);
        EXPECT_TRUE(label->isHidden());
        EXPECT_TRUE(name->isHidden());
        EXPECT_EQ(visitor.Get<int32_t>("ReqEncryptionType"), 6);
    }
}

// The requirement boxes: thirteen left and twelve right in type order, labelled with the names
// themselves; disabled with their values kept while "CheckRequirements" is false, enabled by the
// second button without a type key changing.
TEST_F(GMOvFileLevelConformancePanesTest, RequirementColumnsFollowTheSecondButton) {
    for (int32_t id : {4938, 4943}) {
        SCOPED_TRACE(id);
        PaneTestVisitor visitor(id);
        visitor.Declare("CheckRequirements", false);
        if (id == 4943)
            visitor.Declare("RequirementsAction", true);
        // One key in each column is true, "U3D" on the left and "DigSig" on the right. A box bound
        // to the wrong key would then show the wrong state.
        for (const char* key : kRequirementKeys)
            visitor.Declare(key, std::string(key) == "U3D" || std::string(key) == "DigSig");
        // The base pointer lets the two pane classes share the checks below, although only one of
        // them has the action popup.
        std::unique_ptr<GMOvVisitorPane> pane;
        if (id == 4938)
            pane = std::make_unique<GMOvCheckRequirements>(&visitor, nullptr);
        else
            pane = std::make_unique<GMOvChangeRequirements>(&visitor, nullptr);
        EXPECT_EQ(visitor.mWriteCount, 0) << "the build writes nothing";

        // The pane's second item is the row of the two columns, after an indent of 18.
        auto* column = qobject_cast<QVBoxLayout*>(pane->layout());
        ASSERT_NE(column, nullptr);
        auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(1)->layout());
        ASSERT_NE(row, nullptr);
        // Item 0 of the row is the indent and items 1 and 2 are the columns, which is why the loop
        // below counts its sides from 1.
        ASSERT_NE(row->itemAt(0)->spacerItem(), nullptr);
        EXPECT_EQ(row->itemAt(0)->spacerItem()->sizeHint().width(), 18);
        QStringList left, right;
        for (int side = 1; side <= 2; ++side) {
            QLayout* boxes = row->itemAt(side)->layout();
            ASSERT_NE(boxes, nullptr);
            for (int i = 0; i < boxes->count(); ++i) {
                // A layout can also hold spacers and nested layouts. For these the widget is null
                // and the cast gives null, so only check boxes are collected.
                if (auto* box = qobject_cast<QCheckBox*>(boxes->itemAt(i)->widget())) {
                    // Object name and label are the same word here, which is also the key. The
                    // lists collected from the labels can therefore be compared with
                    // kRequirementKeys.
                    EXPECT_EQ(box->objectName(), box->text());
                    (side == 1 ? left : right) << box->text();
                }
            }
        }
        QStringList expectedLeft, expectedRight;
        // Rebuilds the expected columns from the one key list: index 12 is the last on the left
        // and 13 the first on the right.
        for (int i = 0; i < 25; ++i)
            (i < kLeftRequirementCount ? expectedLeft : expectedRight)
                << QString::fromLatin1(kRequirementKeys[i]);
        EXPECT_EQ(left, expectedLeft);
        EXPECT_EQ(right, expectedRight);

        QAbstractButton* first = Button(pane.get(), "CheckRequirements", 0);
        QAbstractButton* second = Button(pane.get(), "CheckRequirements", 1);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->text(), id == 4938
                                     ? QStringLiteral("Log if document contains Requirements")
                                     : QStringLiteral("Remove all document Requirements"));
        EXPECT_EQ(
            second->text(),
            id == 4938
                ? QStringLiteral("Log if document contains any of the following Requirement types:")
                : QStringLiteral("Change document Requirements:"));
        EXPECT_TRUE(first->isChecked());
        auto* action = pane->findChild<QComboBox*>(QStringLiteral("RequirementsAction"));
        // The popup must be absent from the checking pane. For that id the pointer is null, hence
        // the tests on it further down.
        EXPECT_EQ(action != nullptr, id == 4943);
        for (const char* key : kRequirementKeys) {
            auto* box = pane->findChild<QCheckBox*>(QString::fromLatin1(key));
            ASSERT_NE(box, nullptr) << key;
            // Disabled and checked are separate states: "U3D" and "DigSig" must still show their
            // stored true while no box can be used.
            EXPECT_FALSE(box->isEnabled()) << key;
            EXPECT_EQ(box->isChecked(), std::string(key) == "U3D" || std::string(key) == "DigSig");
        }
        if (action) {
            EXPECT_FALSE(action->isEnabled());
            EXPECT_EQ(action->currentText(), QStringLiteral("Remove Requirements"));
        }

        second->click();
        EXPECT_TRUE(visitor.Get<bool>("CheckRequirements"));
        for (const char* key : kRequirementKeys) {
            EXPECT_TRUE(pane->findChild<QCheckBox*>(QString::fromLatin1(key))->isEnabled());
            // Enabling a box must not write to it, so the values declared at the start are
            // compared once more after the click.
            EXPECT_EQ(visitor.Get<bool>(key),
                      std::string(key) == "U3D" || std::string(key) == "DigSig")
                << key;
        }
        if (action) {
            EXPECT_TRUE(action->isEnabled());
            EXPECT_TRUE(visitor.Get<bool>("RequirementsAction"));
        }
        // Goes back to the first button to show that the boxes are disabled again and not only at
        // build. The last key in the list is looked at as a sample.
        first->click();
        EXPECT_FALSE(visitor.Get<bool>("CheckRequirements"));
        EXPECT_FALSE(pane->findChild<QCheckBox*>(QStringLiteral("Encryption"))->isEnabled());
    }
}

// "embedded" stands checked before the stored state is read: a state outside 0 to 2 leaves it
// checked and writes nothing; the kind of specification never disables the states.
TEST_F(GMOvFileLevelConformancePanesTest, EmbeddedStateStartsOnEmbedded) {
    // For 5 and -1 no button matches, so the first one, checked beforehand, stays checked. The
    // values 0, 1 and 2 each check the button of the same number.
    const struct {
        int32_t stored;
        int checked;
    } cases[] = {{5, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(4403);
        visitor.Declare("EmbeddedState", c.stored);
        visitor.Declare("FileSpecTypes", int32_t(0));
        GMOvCheckFileSpecs pane(&visitor, nullptr);
        EXPECT_EQ(visitor.mWriteCount, 0) << "the build writes nothing";
        // The key keeps its odd value, such as 5, although the pane displays "embedded". Only a
        // click replaces it.
        EXPECT_EQ(visitor.Get<int32_t>("EmbeddedState"), c.stored);
        const char* const texts[] = {"embedded", "non-embedded", "either"};
        for (int i = 0; i < 3; ++i) {
            QAbstractButton* button = Button(&pane, "EmbeddedState", i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromLatin1(texts[i]));
            // Comparing each button with the expected index also proves that no second button is
            // checked.
            EXPECT_EQ(button->isChecked(), i == c.checked) << i;
        }
        pane.findChild<QComboBox*>(QStringLiteral("FileSpecTypes"))->setCurrentIndex(1);
        EXPECT_EQ(visitor.Get<int32_t>("FileSpecTypes"), 1);
        // Choosing "URL specifications" must leave the three states usable, so they are looked at
        // after the popup has changed.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Button(&pane, "EmbeddedState", i)->isEnabled());
        // Ends each row on 2. In the row that starts there the click changes nothing and the value
        // simply has to stay.
        Button(&pane, "EmbeddedState", 2)->click();
        EXPECT_EQ(visitor.Get<int32_t>("EmbeddedState"), 2);
    }
}

// A stored criterion other than 0 or 1 checks neither button and writes nothing.
TEST_F(GMOvFileLevelConformancePanesTest, FilespecKeyCriterionButtons) {
    // Unlike the embedded state, this set has no button checked beforehand, so a stored 2 leaves
    // both unchecked.
    const struct {
        int32_t stored;
        int checked; // -1: none
    } cases[] = {{0, 0}, {1, 1}, {2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(4753);
        // The number is cast to the enum because the pane needs that type. This also lets the row
        // with 2 store a value that has no button.
        visitor.Declare("CheckCriteria", GOCheckFileSpecEnums::CheckCriteria(c.stored));
        GMOvCheckFilespecKeys pane(&visitor, nullptr);
        EXPECT_EQ(visitor.mWriteCount, 0);
        EXPECT_EQ(Button(&pane, "CheckCriteria", 0)->text(),
                  QStringLiteral("Check for missing required keys"));
        EXPECT_EQ(Button(&pane, "CheckCriteria", 1)->text(),
                  QStringLiteral("Check for PDF 2.0 specific keys"));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Button(&pane, "CheckCriteria", i)->isChecked(), i == c.checked) << i;
        // From any start, including no checked button, a click on the second must store 1.
        Button(&pane, "CheckCriteria", 1)->click();
        EXPECT_EQ(int32_t(visitor.Get<GOCheckFileSpecEnums::CheckCriteria>("CheckCriteria")), 1);
    }
}

// The scaling-factor pane: "must not be" disables the box, the comparison and the factor; with
// "must be", the comparison and the factor follow the box.
TEST_F(GMOvFileLevelConformancePanesTest, ScalingFactorEnabling) {
    const struct {
        bool isUsed;
        bool checkFactor;
        // The box follows the first popup alone, and the comparison needs both the popup and the
        // box. So {true, false} enables the box but not the comparison, and {false, true} enables
        // neither.
        bool boxEnabled, equalEnabled;
    } cases[] = {
        {false, true, false, false},
        {false, false, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isUsed << c.checkFactor);
        PaneTestVisitor visitor(3306);
        visitor.Declare("CheckIsUsed", c.isUsed);
        visitor.Declare("CheckFactor", c.checkFactor);
        visitor.Declare("CheckEqual", true);
        visitor.Declare("Factor", int32_t(100));
        GMOvCheckScalingFactor pane(&visitor, nullptr);
        auto* isUsed = pane.findChild<QComboBox*>(QStringLiteral("CheckIsUsed"));
        auto* box = pane.findChild<QCheckBox*>(QStringLiteral("CheckFactor"));
        auto* equal = pane.findChild<QComboBox*>(QStringLiteral("CheckEqual"));
        auto* factor = pane.findChild<QLineEdit*>(QStringLiteral("Factor"));
        ASSERT_TRUE(isUsed && box && equal && factor);
        EXPECT_EQ(box->text(), QStringLiteral("and page scaling factor"));
        EXPECT_EQ(factor->width(), 30);
        EXPECT_EQ(factor->text(), QStringLiteral("100"));
        // A disabled box keeps showing its stored state, so the {false, true} row has a checked
        // box that cannot be used.
        EXPECT_EQ(box->isChecked(), c.checkFactor) << "the value is kept";
        EXPECT_EQ(box->isEnabled(), c.boxEnabled);
        EXPECT_EQ(equal->isEnabled(), c.equalEnabled);
        EXPECT_EQ(factor->isEnabled(), c.equalEnabled);
        // The other choice of the first popup turns the rule around.
        isUsed->setCurrentIndex(c.isUsed ? 1 : 0);
        // "must be" is item 0 and stores true. The line above picks item 1 when the start was true
        // and item 0 when it was false, so the key must now hold the opposite.
        EXPECT_EQ(visitor.Get<bool>("CheckIsUsed"), !c.isUsed);
        EXPECT_EQ(box->isEnabled(), !c.isUsed);
        // From {false, true} the switch enables the comparison and the factor, and from {false,
        // false} only the box. From a start with true everything is disabled.
        EXPECT_EQ(equal->isEnabled(), !c.isUsed && c.checkFactor);
        EXPECT_EQ(factor->isEnabled(), !c.isUsed && c.checkFactor);
    }
    // The factor takes whole numbers from 0 up.
    PaneTestVisitor visitor(3306);
    visitor.Declare("CheckIsUsed", true);
    visitor.Declare("CheckFactor", true);
    visitor.Declare("CheckEqual", true);
    visitor.Declare("Factor", int32_t(100));
    GMOvCheckScalingFactor pane(&visitor, nullptr);
    // The validator is asked directly, because QLineEdit::setText does not apply it and a text set
    // by the test would be taken as it is.
    const QValidator* validator = pane.findChild<QLineEdit*>(QStringLiteral("Factor"))->validator();
    ASSERT_NE(validator, nullptr);
    // The upper case, 2147483647, is the largest value an int32_t can hold, which is the type of
    // the Factor key.
    const struct {
        const char* typed;
        bool acceptable;
    } typed[] = {{"0", true}, {"2147483647", true}, {"-1", false}, {"1.5", false}, {"x", false}};
    for (const auto& t : typed) {
        // validate takes its text and cursor position by non-const reference, so both have to be
        // variables and not temporaries.
        QString text = QString::fromLatin1(t.typed);
        int at = text.size();
        // Only Acceptable counts as taken. A validator may call a text such as "-1" invalid or
        // merely intermediate, and either answer fits the expected false.
        EXPECT_EQ(validator->validate(text, at) == QValidator::Acceptable, t.acceptable) << t.typed;
    }
}

// A key of another type than its widget needs stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvFileLevelConformancePanesTest, KeysOfAnotherTypeStopTheBuild) {
    using Make = std::function<GMOvVisitorPane*(GOVisitorBase*)>;
    // Each row gives a key a type its widget does not take. Where an action has several rows, they
    // aim at different keys. An enum key stored as int32_t counts as wrong even when the number
    // itself would be valid.
    const struct {
        int32_t id;
        std::function<void(PaneTestVisitor&)> declare;
        Make make;
    } cases[] = {
        {2089, [](PaneTestVisitor& v) { v.Declare("ReqEncryptionType", true); },
         [](GOVisitorBase* v) { return new GMOvCheckDocEncryption(v, nullptr); }},
        {2089,
         [](PaneTestVisitor& v) {
             v.Declare("ReqEncryptionType", int32_t(3));
             v.Declare("ReqEncryptionName", GBuffer("x"));
             // The two keys before this one have their proper types, so the long stored where a
             // bool belongs is what stops the build.
             v.Declare("MustBeOption", int32_t(1));
         },
         [](GOVisitorBase* v) { return new GMOvCheckDocEncryption(v, nullptr); }},
        {4943, [](PaneTestVisitor& v) { v.Declare("OCInteract", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvChangeRequirements(v, nullptr); }},
        {4943,
         [](PaneTestVisitor& v) {
             // The type keys and CheckRequirements are all proper bools here, which leaves
             // RequirementsAction as the wrong one.
             for (const char* key : kRequirementKeys)
                 v.Declare(key, false);
             v.Declare("CheckRequirements", true);
             v.Declare("RequirementsAction", int32_t(0));
         },
         [](GOVisitorBase* v) { return new GMOvChangeRequirements(v, nullptr); }},
        {4938,
         [](PaneTestVisitor& v) {
             for (const char* key : kRequirementKeys)
                 v.Declare(key, false);
             // Here the type keys are right and the radio set's own key is wrong, since it has to
             // be a bool.
             v.Declare("CheckRequirements", int32_t(1));
         },
         [](GOVisitorBase* v) { return new GMOvCheckRequirements(v, nullptr); }},
        {4403, [](PaneTestVisitor& v) { v.Declare("EmbeddedState", true); },
         [](GOVisitorBase* v) { return new GMOvCheckFileSpecs(v, nullptr); }},
        {4403,
         [](PaneTestVisitor& v) {
             v.Declare("EmbeddedState", int32_t(0));
             v.Declare("FileSpecTypes", GBuffer("URL"));
         },
         [](GOVisitorBase* v) { return new GMOvCheckFileSpecs(v, nullptr); }},
        {4753, [](PaneTestVisitor& v) { v.Declare("CheckCriteria", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckFilespecKeys(v, nullptr); }},
        {4728, [](PaneTestVisitor& v) { v.Declare("Version", 8.0); },
         [](GOVisitorBase* v) { return new GMOvCheckFileStructure(v, nullptr); }},
        {4610, [](PaneTestVisitor& v) { v.Declare("UsePDFACheck", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckHighASCIIBytesInHeader(v, nullptr); }},
        {4395, [](PaneTestVisitor& v) { v.Declare("NameType", true); },
         [](GOVisitorBase* v) { return new GMOvCheckNameEncoding(v, nullptr); }},
        {4397, [](PaneTestVisitor& v) { v.Declare("PDFXVersion", GBuffer("PDF/A-1")); },
         [](GOVisitorBase* v) { return new GMOvCheckPDFXStreamFilters(v, nullptr); }},
        {3306, [](PaneTestVisitor& v) { v.Declare("CheckIsUsed", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckScalingFactor(v, nullptr); }},
        {4901, [](PaneTestVisitor& v) { v.Declare("StringEncoding", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvChangeTextStringEncoding(v, nullptr); }},
        {4933, [](PaneTestVisitor& v) { v.Declare("StringEncoding", int32_t(2)); },
         [](GOVisitorBase* v) { return new GMOvCheckTextStringEncoding(v, nullptr); }},
        {4902, [](PaneTestVisitor& v) { v.Declare("WriteInlineImageLengthKey", int32_t(2)); },
         [](GOVisitorBase* v) { return new GMOvChangeInlineImageSyntax(v, nullptr); }},
        {4950, [](PaneTestVisitor& v) { v.Declare("Type", int32_t(0)); },
         [](GOVisitorBase* v) { return new GMOvCheckInlineImageSyntax(v, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        c.declare(visitor);
        // Stays 0 if the build throws nothing, so that case fails the comparison below as well.
        int32_t errorId = 0;
        try {
            // The constructor is expected to throw inside make, before the smart pointer gets
            // anything to own. The language frees the storage of a new expression whose
            // constructor throws.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The same visitor goes to the factory after the failed build. The factory catches the
        // problem and returns a GMOvUnknown with its one message, so the caller still gets a pane
        // to show.
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovfilelevelconformancepanestest
