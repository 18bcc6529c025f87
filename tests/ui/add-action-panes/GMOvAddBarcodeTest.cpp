// The add-barcode pane over its real action, with a barcode support of the tests' own installed
// for each test and the built-in one put back after it: the grouped type list and its rows, the
// Data Matrix tab that comes and goes with the type, the bound widgets driven and read back, the
// width reduction, colours, the Data Matrix sizes, the position and size controls with their
// locks, the area-selection and pick-button hooks, the font picked, and settings of another type.
#include "ui/add-action-panes/GMOvAddBarcode.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"
#include "model/GODocument.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GotFontPickerToolFactory.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/marks/GOVAddBarcode.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddbarcodetest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;

constexpr int32_t kBarcodeId = 4881;
// The tests' support names the types 0 to 119 "Code <id>", all but 50; 120 to 123 it does not
// list. Data Matrix options go with 71 and 92.
constexpr int32_t kNamedTypes = 120;
// Type 50 has an empty name in the support, which makes the pane fall back to showing the id,
// "50".
constexpr int32_t kUnnamedType = 50;
// Two types take the options so that a test can move from one to the other and see that the tab is
// not added a second time.
constexpr int32_t kDataMatrixA = 71;
constexpr int32_t kDataMatrixB = 92;
// The picker tests read this font from disk; their SetUp asserts that it yields at least one
// record, so they fail there when the file is missing.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TestBarcodeSupport : public GOVBarcodeSupport {
public:
    TestBarcodeSupport() {
        // The position in mTypeNames is the type id, so the unnamed type still needs an entry.
        // Appending an empty string for 50 keeps "Code 51" at index 51; skipping it would shift
        // each later name by one.
        for (int32_t i = 0; i < kNamedTypes; ++i)
            mTypeNames.Append(i == kUnnamedType ? GString()
                                                : GString(("Code " + std::to_string(i)).c_str()));
    }
    bool IsAvailable() const override { return true; }
    bool HasDataMatrixOptions(int32_t type) const override {
        return type == kDataMatrixA || type == kDataMatrixB;
    }
};

// The value under the key as text: the action's enumerations as "e <n>", else as the shared
// helper writes it.
std::string Text(const GOVisitorBase& visitor, const char* key) {
    // The shared object has to live as long as the raw pointer taken from it, so it is kept in a
    // local until the text is made.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const GValueImp* value = held.Get();
    // Each cast matches one exact type and gives null for the others, so at most one branch
    // applies. The "e " mark keeps an enumeration apart from other kinds with the same number:
    // kPositionType stored as 1 reads "e 1", a length of 1 reads "d 1".
    if (const auto* e = GetValueAs<GOVAddBarcode::WidthReductionType>(value))
        return "e " + std::to_string(int(*e));
    if (const auto* e = GetValueAs<GOVAddBarcode::RotationType>(value))
        return "e " + std::to_string(int(*e));
    if (const auto* e = GetValueAs<GOVAddBarcode::QuietZoneType>(value))
        return "e " + std::to_string(int(*e));
    if (const auto* e = GetValueAs<GOVAddBarcode::PositionSizeType>(value))
        return "e " + std::to_string(int(*e));
    if (const auto* e = GetValueAs<GOVAddBarcode::PositionType>(value))
        return "e " + std::to_string(int(*e));
    if (const auto* e = GetValueAs<GOVAddBarcode::DataMatrixShape>(value))
        return "e " + std::to_string(int(*e));
    // Strings come back in quotes, so an empty string is still visible as ''. Tests that compare
    // with the bare text shown by a text widget have to add the quotes on that side.
    if (const GString* s = GetValueAs<GString>(value))
        return "'" + GString::ToStdString(*s, GUtf8EncodingGet()) + "'";
    return boundwidgets::ValueText(visitor, key);
}

const std::vector<std::string> kAnchors = {"anchor 0", "anchor 1", "anchor 2",
                                           "anchor 3", "anchor 4", "anchor 5",
                                           "anchor 6", "anchor 7", "anchor 8"};

// The bound widgets of every tab; the quiet zone is specified and its lock released first, so
// that each margin changes alone.
const std::vector<Bound> kBound = {
    {"Value", Kind::kText, "Value", {"ABC-123", "'ABC-123'"}},
    {"TranslateEscapeCharacters", Kind::kBox, "TranslateEscapeCharacters", {}},
    {"IgnoreCheckDigits", Kind::kBox, "IgnoreCheckDigits", {}},
    {"ReductionType", Kind::kRadio, "ReductionType", {"e 0", "e 1"}},
    {"ReductionAbsoluteValue", Kind::kLength, "ReductionAbsoluteValue", {"2.5", "d 2.5"}},
    {"CreateGroup", Kind::kBox, "CreateGroup", {}},
    {"ColorCreateBackground", Kind::kBox, "ColorCreateBackground", {}},
    {"PositionType", Kind::kRadio, "PositionType", {"e 0", "e 1"}},
    {"PositionAbsoluteHorizontal", Kind::kLength, "PositionAbsoluteHorizontal", {"11", "d 11"}},
    {"PositionAbsoluteVertical", Kind::kLength, "PositionAbsoluteVertical", {"12", "d 12"}},
    {"PositionRelativeAlignBarcode", Kind::kCombo, "PositionRelativeAlignBarcode", kAnchors},
    {"PositionRelativeAlignPageBox", Kind::kCombo, "PositionRelativeAlignPageBox", kAnchors},
    // Media, crop, art, trim and bleed box in this order.
    {"PositionRelativePageBox",
     Kind::kCombo,
     "PositionRelativePageBox",
     {"box 1", "box 2", "box 3", "box 4", "box 5"}},
    {"PositionRelativeHorizontal", Kind::kLength, "PositionRelativeHorizontal", {"-7", "d -7"}},
    {"PositionRelativeVertical", Kind::kLength, "PositionRelativeVertical", {"8.5", "d 8.5"}},
    {"SizeWidth", Kind::kLength, "SizeWidth", {"120", "d 120"}},
    {"SizeHeight", Kind::kLength, "SizeHeight", {"60", "d 60"}},
    {"Rotation", Kind::kCombo, "Rotation", {"e 0", "e 1", "e 2", "e 3"}},
    {"QuietZoneType", Kind::kRadio, "QuietZoneType", {"e 0", "e 1"}},
    {"QuietZoneLeft", Kind::kLength, "QuietZoneLeft", {"1", "d 1"}},
    {"QuietZoneRight", Kind::kLength, "QuietZoneRight", {"2", "d 2"}},
    {"QuietZoneTop", Kind::kLength, "QuietZoneTop", {"3", "d 3"}},
    {"QuietZoneBottom", Kind::kLength, "QuietZoneBottom", {"4", "d 4"}},
    {"DataMatrixShape", Kind::kRadio, "DataMatrixShape", {"e 0", "e 1"}},
    // Last, as the selection box takes the position buttons away.
    {"PositionSizeType", Kind::kRadio, "PositionSizeType", {"e 0", "e 1"}},
};

// The number fields, typed as the user's locale writes numbers.
const struct {
    const char* key;
    double typed;
    // The digits written after the decimal separator: 12.5 with 2 is typed as "12.50", or "12,50"
    // where the locale uses a comma, and 14 with 0 as "14". The font size must have 0 here,
    // because its validator refuses a fraction.
    int decimals;
} kNumbers[] = {{"ReductionRelativeValue", 12.5, 2}, {"FontSize", 14, 0}};

class GMOvAddBarcodeTest : public panetest::LandedPaneTest {
protected:
    // The support is a single global instance, read by the panes that the test bodies build. It
    // therefore has to be set before the first Build and replaced in TearDown, or the test names
    // would reach tests that run later.
    void SetUp() override { GOVBarcodeSupport::SetInstance(new TestBarcodeSupport); }
    // The built-in support again, as the visitor library installs it.
    void TearDown() override { GOVBarcodeSupport::SetInstance(new GOVBarcodeSupport); }

    // Gives a new action with its own default settings, so tests do not see each other's changes.
    // Tests that need other starting values, or want to count writes, pass it through Mimic.
    static std::unique_ptr<GOVisitorBase> Action() { return Create<GOVisitorBase>(kBarcodeId); }

    static QComboBox* TypeBox(const QWidget* pane) {
        return Find<QComboBox>(pane, QStringLiteral("Type"));
    }
    static QTabWidget* Tabs(const QWidget* pane) {
        return Find<QTabWidget>(pane, QStringLiteral("Tabs"));
    }
    static std::vector<std::string> TabTitles(const QWidget* pane) {
        std::vector<std::string> titles;
        const QTabWidget* tabs = Tabs(pane);
        // Without a tab widget the list stays empty, so a comparison with the expected titles
        // fails instead of dereferencing null.
        for (int i = 0; tabs && i < tabs->count(); ++i)
            titles.push_back(tabs->tabText(i).toStdString());
        return titles;
    }
    // The row of the type in the list, -1 when it has none.
    static int RowOfType(const QComboBox* box, int32_t type) {
        // Rows are recognised by their data and not by their text. The first role is 1 for a type
        // row and 0 for a header, the second holds the type id and is -1 for a header. Checking
        // the first one as well keeps headers out whatever id is asked for.
        for (int row = 0; row < box->count(); ++row) {
            if (box->itemData(row, Qt::UserRole + 1).toInt() == 1 &&
                box->itemData(row, Qt::UserRole + 2).toInt() == type)
                return row;
        }
        return -1;
    }
    static int32_t StoredType(const GOVisitorBase& visitor) {
        return panetest::SettingOf<int32_t>(visitor, "Type");
    }
    // The lengths share their name with the setting they are bound to, so one string serves to
    // reach both the field and the stored value.
    static GvvUnitSpinBoxWithVariable* Length(const QWidget* pane, const char* key) {
        return Find<GvvUnitSpinBoxWithVariable>(pane, QString::fromLatin1(key));
    }
    // A radio button is named after its setting, then "#" and the value it stores: clicking
    // "ReductionType#0" stores 0 in "ReductionType". Check boxes and locks carry the plain setting
    // name.
    static QAbstractButton* Button(const QWidget* pane, const char* name) {
        return Find<QAbstractButton>(pane, QString::fromLatin1(name));
    }
    static bool Hidden(const QWidget* pane, const char* name) {
        const auto* widget = Find<QWidget>(pane, QString::fromLatin1(name));
        // A widget that does not exist counts as hidden too. Visibility is asked relative to the
        // pane, because isVisible() would be false for each child of a pane that is not on screen
        // itself.
        return !widget || !widget->isVisibleTo(pane);
    }
};

const std::vector<std::string> kThreeTabs = {"Barcode", "Color", "Position"};
// The Data Matrix tab is the last one, at index 3, which the tab test relies on when it looks for
// the page.
const std::vector<std::string> kFourTabs = {"Barcode", "Color", "Position", "Data Matrix"};

TEST_F(GMOvAddBarcodeTest, BoundWidgetsShowDriveAndReadBack) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    // Lives outside the block below, so the first pane is gone before the second is built and the
    // values can only have come through the visitor. Entry i belongs to kBound[i].
    std::vector<std::string> expected;
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddBarcode");
        EXPECT_EQ(TabTitles(pane.get()), kThreeTabs);
        auto* zoneLock = Button(pane.get(), "QuietZoneLock");
        ASSERT_NE(zoneLock, nullptr);
        ASSERT_TRUE(zoneLock->isChecked()) << "the action's default";
        // The order matters: the lock is disabled while the default quiet zone is chosen, and
        // click() does nothing on a disabled button. Choosing the specified zone first makes the
        // second click release the lock.
        Button(pane.get(), "QuietZoneType#1")->click();
        zoneLock->click();
        EXPECT_EQ(Text(*visitor, "QuietZoneLock"), "false");
        for (const auto& n : kNumbers) {
            SCOPED_TRACE(n.key);
            auto* field = Find<GvvLineEditWithVariable>(pane.get(), n.key);
            ASSERT_NE(field, nullptr);
            // Number and text meet through the user's locale in both directions, so the test also
            // holds where the decimal separator is a comma.
            EXPECT_DOUBLE_EQ(QLocale().toDouble(field->text()),
                             panetest::SettingOf<double>(*visitor, n.key));
            field->setText(QLocale().toString(n.typed, 'f', n.decimals));
            EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, n.key), n.typed);
        }
        for (const Bound& b : kBound) {
            SCOPED_TRACE(b.key);
            const std::string stored = Text(*visitor, b.key);
            const std::string shown = Shown(pane.get(), b);
            // Shown gives the bare text of a text widget while Text puts strings in quotes, so the
            // quotes are added for that kind alone.
            EXPECT_EQ(b.kind == Kind::kText ? "'" + shown + "'" : shown, stored);
            const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
            // The driven value has to differ from the stored one; otherwise the next check would
            // pass even if the widget wrote nothing.
            EXPECT_NE(wanted, stored);
            EXPECT_EQ(Text(*visitor, b.key), wanted);
            expected.push_back(wanted);
        }
    }
    const auto rebuilt = Build(visitor.get());
    for (size_t i = 0; i < kBound.size(); ++i) {
        SCOPED_TRACE(kBound[i].key);
        const std::string shown = Shown(rebuilt.get(), kBound[i]);
        EXPECT_EQ(kBound[i].kind == Kind::kText ? "'" + shown + "'" : shown, expected[i]);
    }
    // The record holds only the values that apply: each key is read back with the buttons that
    // make it apply, clicked in the rebuilt pane.
    const struct {
        // The clicks add up, as all states act on the same rebuilt pane. The third state depends
        // on "PositionSizeType#1" from the second, without which the position buttons are disabled
        // and "PositionType#1" could not be clicked.
        std::vector<const char*> clicks;
        // The settings of the radio buttons are all checked in the first state, before a click
        // changes them: "ReductionType#0" in the second state may already overwrite what the first
        // pane stored.
        std::set<std::string> keys;
    } states[] = {
        {{},
         {"Value", "TranslateEscapeCharacters", "IgnoreCheckDigits", "ReductionType", "CreateGroup",
          "ColorCreateBackground", "PositionType", "Rotation", "QuietZoneType", "DataMatrixShape",
          "PositionSizeType"}},
        {{"ReductionType#0", "PositionSizeType#1", "QuietZoneType#1"},
         {"ReductionAbsoluteValue", "PositionAbsoluteHorizontal", "PositionAbsoluteVertical",
          "SizeWidth", "SizeHeight", "QuietZoneLeft", "QuietZoneRight", "QuietZoneTop",
          "QuietZoneBottom"}},
        {{"PositionType#1"},
         {"PositionRelativeAlignBarcode", "PositionRelativeAlignPageBox", "PositionRelativePageBox",
          "PositionRelativeHorizontal", "PositionRelativeVertical"}},
    };
    size_t checked = 0;
    for (const auto& state : states) {
        for (const char* click : state.clicks)
            Button(rebuilt.get(), click)->click();
        // The record is written and read again after the clicks of this state, so it holds what
        // applies at this moment.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < kBound.size(); ++i) {
            if (state.keys.count(kBound[i].key) == 0)
                continue;
            SCOPED_TRACE(kBound[i].key);
            EXPECT_EQ(Text(*read, kBound[i].key), expected[i]);
            ++checked;
        }
        // The relative amount is recorded while the relative reduction applies, as at first.
        if (state.clicks.empty()) {
            for (const auto& n : kNumbers) {
                SCOPED_TRACE(n.key);
                EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*read, n.key), n.typed);
            }
        }
    }
    // Guards the table above: 11 + 9 + 5 keys make the 25 entries of kBound. A widget added to
    // kBound but to none of the states would otherwise go unchecked without notice.
    EXPECT_EQ(checked, kBound.size());
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Text(*read, "QuietZoneLock"), "false");
    for (const auto& n : kNumbers) {
        SCOPED_TRACE(n.key);
        // The fields still show what was typed although the absolute reduction has been clicked
        // since: an amount that no longer applies is left out of the record, not wiped from the
        // pane.
        EXPECT_DOUBLE_EQ(
            QLocale().toDouble(Find<GvvLineEditWithVariable>(rebuilt.get(), n.key)->text()),
            n.typed);
    }
}

// The four groups under their bold headers, which cannot be chosen; the types of group 0 never
// appear; each type row carries its id and shows the support's name, or its id where the support
// names none; the stored type is the current row.
TEST_F(GMOvAddBarcodeTest, TheGroupedTypeList) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    QComboBox* box = TypeBox(pane.get());
    ASSERT_NE(box, nullptr);
    // Being editable, the box lets the user type a type's name; what such text may and may not do
    // is tested further down.
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->maxVisibleItems(), 32);
    // Four headers and the types of the four groups, 123 rows. The header rows below follow from
    // the same numbers: 0, then 0 + 1 + 59 = 60, 60 + 1 + 24 = 85 and 85 + 1 + 28 = 114, with 114
    // + 1 + 8 = 123 as the end.
    ASSERT_EQ(box->count(), 4 + 59 + 24 + 28 + 8);
    // Flags and fonts are read from the items themselves, which needs the concrete model class and
    // not the general interface.
    const auto* model = qobject_cast<const QStandardItemModel*>(box->model());
    ASSERT_NE(model, nullptr);

    const struct {
        int row;
        const char* header;
        int firstType;
    } headers[] = {{0, "1D BARCODES", 1},
                   {60, "2D BARCODES", 92},
                   {85, "POSTAL BARCODES", 63},
                   {114, "GS1 BARCODES", 29}};
    for (const auto& h : headers) {
        SCOPED_TRACE(h.header);
        const QStandardItem* item = model->item(h.row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), h.header);
        EXPECT_TRUE(item->font().bold());
        // Both flags have to be off. Together they keep the mouse and the keyboard in the popup
        // from landing on a header.
        EXPECT_FALSE(item->flags() & Qt::ItemIsSelectable);
        EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(item->data(Qt::UserRole + 1).toInt(), 0);
        // An id of -1 rather than 0, because 0 is an id of its own and must be seen to be absent
        // from the list.
        EXPECT_EQ(item->data(Qt::UserRole + 2).toInt(), -1);
        const QStandardItem* first = model->item(h.row + 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->data(Qt::UserRole + 1).toInt(), 1);
        EXPECT_EQ(first->data(Qt::UserRole + 2).toInt(), h.firstType);
        EXPECT_FALSE(first->font().bold());
        EXPECT_TRUE(first->flags() & Qt::ItemIsSelectable);
    }

    std::set<int32_t> listed;
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemData(row, Qt::UserRole + 1).toInt() == 1) {
            // insert() reports false for an id that is already there, so a type listed in two
            // groups fails here.
            EXPECT_TRUE(listed.insert(box->itemData(row, Qt::UserRole + 2).toInt()).second);
        }
    }
    // 59 + 24 + 28 + 8 = 119 types. Seen from the other side, the ids 0 to 123 are 124, and the
    // five checked next are left out.
    EXPECT_EQ(listed.size(), 119u);
    for (const int32_t hidden : {0, 19, 49, 95, 114})
        EXPECT_EQ(listed.count(hidden), 0u) << hidden;

    const struct {
        // The cases cover an ordinary name, the id 50 with its empty name, 119 as the last id the
        // support knows, and 120 and 123 past the end of its names, where the id is shown as well.
        int32_t type;
        const char* shown;
    } names[] = {{13, "Code 13"},   {1, "Code 1"}, {kUnnamedType, "50"},
                 {119, "Code 119"}, {120, "120"},  {123, "123"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.type);
        const int row = RowOfType(box, n.type);
        ASSERT_GE(row, 0);
        EXPECT_EQ(box->itemText(row).toStdString(), n.shown);
    }
    EXPECT_EQ(box->currentIndex(), RowOfType(box, 13)) << "the action's default type";
    EXPECT_EQ(box->currentText(), QStringLiteral("Code 13"));
}

// A stored type in no group, or a "Type" of another kind, leaves the list without a current row;
// the tabs are those of any type without Data Matrix options, and nothing is written.
TEST_F(GMOvAddBarcodeTest, ATypeTheListDoesNotShow) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    const struct {
        const char* name;
        // The bool has a value but not the type the pane expects for "Type", unlike the two
        // numbers, which are of the right type and merely not in the list.
        GValueImp* type;
    } cases[] = {{"group 0", new GConcreteValueImp<int32_t>(19)},
                 {"beyond the ids", new GConcreteValueImp<int32_t>(500)},
                 {"not a long", new GConcreteValueImp<bool>(true)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GValueImp> held(c.type);
        // Mimic gives a visitor with the action's settings that counts writes in mWriteCount.
        // Declaring a setting does not count, so after the set-up below the counter speaks for the
        // pane alone.
        const auto visitor = Mimic(*action);
        visitor->DeclareValue("Type", held);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddBarcode");
        EXPECT_EQ(TypeBox(pane.get())->currentIndex(), -1);
        EXPECT_EQ(TypeBox(pane.get())->count(), 123);
        EXPECT_EQ(TabTitles(pane.get()), kThreeTabs);
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
}

// Choosing types: the Data Matrix tab comes last with the first type that takes its options,
// stays once for a second such type, and goes with a type that does not take them.
TEST_F(GMOvAddBarcodeTest, TheDataMatrixTabFollowsTheChosenType) {
    // The order carries the test: 71 then 92 would show a tab added twice, 1 then 2 a removal run
    // twice, and 92 again shows that a removed tab can come back.
    const struct {
        int32_t type;
        std::vector<std::string> tabs;
    } steps[] = {
        {kDataMatrixA, kFourTabs}, {kDataMatrixB, kFourTabs}, {1, kThreeTabs},
        {2, kThreeTabs},           {kDataMatrixB, kFourTabs}, {13, kThreeTabs},
    };
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    QComboBox* box = TypeBox(pane.get());
    ASSERT_NE(box, nullptr);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type);
        // The count is compared with the one before the step, as the spy lives through all steps.
        // More than one signal for a choice is accepted, none is not.
        const int before = changed.count();
        box->setCurrentIndex(RowOfType(box, step.type));
        EXPECT_EQ(StoredType(*visitor), step.type);
        EXPECT_GT(changed.count(), before) << "committed";
        EXPECT_EQ(TabTitles(pane.get()), step.tabs);
        // The page can be looked up while its tab is away, because removing a tab does not delete
        // the page. indexOf then gives -1, and 3 while the tab is there. The cast is needed
        // because indexOf takes a pointer to a non-const widget.
        const QWidget* page = Find<QWidget>(pane.get(), QStringLiteral("DataMatrixPage"));
        EXPECT_EQ(Tabs(pane.get())->indexOf(const_cast<QWidget*>(page)),
                  step.tabs.size() == 3 ? -1 : 3);
    }
    // A type stored with Data Matrix options opens with the tab, read back from the record.
    box->setCurrentIndex(RowOfType(box, kDataMatrixA));
    // Goes through the written record and not the live visitor, so the new pane has to work out
    // the tabs from the stored type while it is being built.
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(StoredType(*read), kDataMatrixA);
    const auto rebuilt = Build(read.get());
    EXPECT_EQ(TabTitles(rebuilt.get()), kFourTabs);
    EXPECT_EQ(TypeBox(rebuilt.get())->currentText(), QStringLiteral("Code 71"));
}

// Headers are no choice and typed text is no type: whatever the box is made to show, the type
// chosen before stays, is shown again and nothing is stored; the list keeps its rows.
TEST_F(GMOvAddBarcodeTest, HeadersAndTypedTextChooseNothing) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    QComboBox* box = TypeBox(pane.get());
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(RowOfType(box, 7));
    ASSERT_EQ(StoredType(*visitor), 7);
    // The row is remembered as well as the type, since both must be back after each attempt below.
    const int chosen = box->currentIndex();
    QLineEdit* edit = box->lineEdit();
    ASSERT_NE(edit, nullptr);

    // The texts try different ways to go wrong: a name in no row, the text of a header, which does
    // match a row, and "Code 7x", which begins with the name of the current type.
    const char* typed[] = {"No such symbology", "2D BARCODES", "", "Code 7x"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        // A new spy for each text, so the 0 below stands for that text alone.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
        // Leaving the field ends an edit too. The signal is raised by hand to cover that way
        // without moving the focus, and it must do no harm after Return has already been handled.
        QMetaObject::invokeMethod(edit, "editingFinished");
        // An editable combo box by default appends entered text as a new row when Return is
        // pressed. A count of 124 would mean that this was not prevented.
        EXPECT_EQ(box->count(), 123);
        EXPECT_EQ(box->currentIndex(), chosen);
        EXPECT_EQ(edit->text(), QStringLiteral("Code 7"));
        EXPECT_EQ(StoredType(*visitor), 7);
        EXPECT_EQ(changed.count(), 0);
    }
    // A header made current, as a completer could: the type stays.
    box->setCurrentIndex(60);
    // Row 60 is the header of the 2D group. Item flags stop the user in the popup but not
    // setCurrentIndex, so the pane itself has to notice the header and go back to the former row.
    EXPECT_EQ(box->currentIndex(), chosen);
    EXPECT_EQ(StoredType(*visitor), 7);
    // Typed text that names a type chooses it.
    edit->selectAll();
    // The contrast to the refused texts: a full name followed by Return counts as a choice, stores
    // the id and brings the tab as a click in the list would.
    QTest::keyClicks(edit, QStringLiteral("Code 92"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(StoredType(*visitor), 92);
    EXPECT_EQ(TabTitles(pane.get()), kFourTabs);
}

// The left edge of the ink the delegate paints for the row, -1 for none.
// The view passes an item's enabled state as the state of the option.
int InkLeft(QAbstractItemDelegate* delegate, const QModelIndex& index, QStyle::State state,
            int& darkest) {
    // A white image as large as the row, so that whatever is darker afterwards was painted by the
    // delegate.
    QImage image(300, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&image);
        // No view is involved here, so the option is filled by hand. Rectangle, palette and font
        // are the same for each call, and only the state and the index can make two pictures
        // differ.
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 24);
        option.state = state;
        option.palette = QPalette();
        option.font = QFont();
        option.fontMetrics = QFontMetrics(option.font);
        delegate->paint(&painter, option, index);
    }
    int left = -1;
    darkest = 255;
    // Columns are the outer loop, so the first pixel found dark enough gives the leftmost column
    // of the ink. The scan still runs to the end, because the darkest pixel may lie further right.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Below 160 counts as ink. The pale pixels that smoothing leaves at the edge of a
            // glyph stay above it and do not move the left edge, while text drawn too pale as a
            // whole gives -1.
            const int gray = qGray(image.pixel(x, y));
            if (gray < 160 && left < 0)
                left = x;
            darkest = std::min(darkest, gray);
        }
    }
    return left;
}

// Type rows are drawn 20 pixels further in than the headers; the headers in the text colour
// although they are not enabled.
TEST_F(GMOvAddBarcodeTest, TypeRowsAreDrawnIndented) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    QComboBox* box = TypeBox(pane.get());
    ASSERT_NE(box, nullptr);
    QAbstractItemDelegate* delegate = box->itemDelegate();
    ASSERT_NE(delegate, nullptr);
    int headerDark = 255;
    int typeDark = 255;
    // Row 0 is a header and is painted without the enabled state, row 1 is a type and is painted
    // with it, as a view would do for these items.
    const int header = InkLeft(delegate, box->model()->index(0, 0), QStyle::State_None, headerDark);
    const int type = InkLeft(delegate, box->model()->index(1, 0), QStyle::State_Enabled, typeDark);
    ASSERT_GE(header, 0) << "the header is drawn in the text colour";
    ASSERT_GE(type, 0);
    // "1D BARCODES" and "Code 1" differ a little in their first glyphs' bearings.
    EXPECT_GE(type - header, 16);
    // The two bounds allow 4 pixels either way around the indent of 20, enough for the different
    // first letters but not for a missing or doubled indent.
    EXPECT_LE(type - header, 24);
    // Lower is darker: with type text at 0 the header may reach 40 at its darkest. Text in a
    // disabled grey would be clearly lighter and fail.
    EXPECT_LE(headerDark, typeDark + 40) << "the header is not greyed out";
}

// The relative amount takes 0 to 100 with two decimals, the font size whole numbers from 0.
TEST_F(GMOvAddBarcodeTest, AmountAndFontSizeLimits) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const QLocale locale;
    const struct {
        const char* field;
        // Fractions are written through the locale, since the validator reads them that way; a
        // fixed point would be refused where a comma is used, and for the wrong reason.
        QString text;
        bool acceptable;
    } cases[] = {
        {"ReductionRelativeValue", QStringLiteral("0"), true},
        {"ReductionRelativeValue", QStringLiteral("100"), true},
        {"ReductionRelativeValue", locale.toString(12.25, 'f', 2), true},
        {"ReductionRelativeValue", locale.toString(12.255, 'f', 3), false},
        {"ReductionRelativeValue", QStringLiteral("101"), false},
        {"ReductionRelativeValue", QStringLiteral("-1"), false},
        {"FontSize", QStringLiteral("0"), true},
        {"FontSize", QStringLiteral("144"), true},
        {"FontSize", locale.toString(12.5, 'f', 1), false},
        {"FontSize", QStringLiteral("-3"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + std::string(" ") + c.text.toStdString());
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->validator(), nullptr);
        // validate() takes text and position by reference and may change them, so it gets copies
        // and the table stays as it is.
        QString text = c.text;
        int position = text.size();
        // Only Acceptable counts as taken. A validator may call a text Intermediate when more
        // typing could still make it valid, and that has to count as refused here.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.acceptable);
    }
}

// Each reduction button enables its own amount; the background colour follows its check box.
TEST_F(GMOvAddBarcodeTest, ReductionAmountsAndTheBackgroundColour) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    // The pane is opened in both states, because the first enabling is done while it is built and
    // the later ones by clicks, and the two have to agree.
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        const auto visitor = Mimic(*action);
        visitor->Declare<GOVAddBarcode::WidthReductionType>(
            "ReductionType", static_cast<GOVAddBarcode::WidthReductionType>(stored));
        // The background box is tied to the same number: off in the first round and on in the
        // second, so both of its opening states are covered without a loop of their own.
        visitor->Declare<bool>("ColorCreateBackground", stored == 1);
        const auto pane = Build(visitor.get());
        auto* absolute = Length(pane.get(), "ReductionAbsoluteValue");
        auto* relative = Find<GvvLineEditWithVariable>(pane.get(), "ReductionRelativeValue");
        auto* colour = Find<GMOvMutatorColorPane>(pane.get(), "ColorBackground");
        auto* background = Button(pane.get(), "ColorCreateBackground");
        ASSERT_TRUE(absolute && relative && colour && background);
        EXPECT_EQ(absolute->isEnabled(), stored == 0);
        EXPECT_EQ(relative->isEnabled(), stored == 1);
        EXPECT_EQ(colour->isEnabled(), stored == 1);
        // Covers both directions from either start. In the second round the first click meets a
        // button that is already checked and must leave everything as it is.
        for (const int id : {1, 0, 1}) {
            Button(pane.get(), id ? "ReductionType#1" : "ReductionType#0")->click();
            EXPECT_EQ(absolute->isEnabled(), id == 0) << id;
            EXPECT_EQ(relative->isEnabled(), id == 1) << id;
            EXPECT_EQ(Text(*visitor, "ReductionType"), "e " + std::to_string(id));
        }
        // Two clicks bring the box back to where it began: with a stored 0 the colour goes on and
        // off again, with a stored 1 off and on.
        background->click();
        EXPECT_EQ(colour->isEnabled(), stored == 0);
        background->click();
        EXPECT_EQ(colour->isEnabled(), stored == 1);
    }
}

std::vector<std::string> SizeTexts(const QComboBox* box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i)
        texts.push_back(box->itemText(i).toStdString());
    return texts;
}

// The shape's size list; a refill after a shape change keeps the size it still lists, else
// "Automatically Detect", and the setting follows what ends up current.
TEST_F(GMOvAddBarcodeTest, DataMatrixSizesFollowTheShape) {
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    const struct {
        const char* name;
        int shape;
        // The size is stored as a number. 0 is the automatic choice, squares use 1 to 24 and
        // rectangles 25 to 30, so a number belongs to one shape at most.
        int32_t size;
        const char* click;
        const char* shownBefore;
        const char* shownAfter;
        int32_t stored;
        // Rows after the refill, the automatic one included: 1 + 6 rectangles make 7, 1 + 24
        // squares make 25.
        size_t count;
    } cases[] = {
        {"12 x 12, then rectangle", 0, 2, "DataMatrixShape#1", "12 x 12", "Automatically Detect", 0,
         7},
        {"8 x 32, rectangle again", 1, 26, "DataMatrixShape#1", "8 x 32", "8 x 32", 26, 7},
        {"8 x 32, then square", 1, 26, "DataMatrixShape#0", "8 x 32", "Automatically Detect", 0,
         25},
        {"144 x 144, square again", 0, 24, "DataMatrixShape#0", "144 x 144", "144 x 144", 24, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Mimic(*action);
        // A type with Data Matrix options, so that the tab with the shape and the sizes is there
        // as the user would see it.
        visitor->Declare<int32_t>("Type", kDataMatrixA);
        visitor->Declare<GOVAddBarcode::DataMatrixShape>(
            "DataMatrixShape", static_cast<GOVAddBarcode::DataMatrixShape>(c.shape));
        visitor->Declare<int32_t>("DataMatrixSize", c.size);
        const auto pane = Build(visitor.get());
        EXPECT_EQ(TabTitles(pane.get()), kFourTabs);
        auto* sizes = Find<QComboBox>(pane.get(), QStringLiteral("DataMatrixSize"));
        ASSERT_NE(sizes, nullptr);
        EXPECT_EQ(sizes->currentText().toStdString(), c.shownBefore);
        // Opening the pane fills the list and makes a row current, which must not be taken for a
        // choice by the user and stored.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Some cases click the shape that is chosen already; the list and the size must then come
        // out the same.
        Button(pane.get(), c.click)->click();
        EXPECT_EQ(sizes->count(), int(c.count));
        EXPECT_EQ(sizes->itemText(0), QStringLiteral("Automatically Detect"));
        EXPECT_EQ(sizes->currentText().toStdString(), c.shownAfter);
        // Size 2 is a square, so after a change to rectangles, which hold 0 and 25 to 30, the
        // first row is current and 0 is stored. Size 26 with the rectangle clicked again is found
        // in the list and stays.
        EXPECT_EQ(panetest::SettingOf<int32_t>(*visitor, "DataMatrixSize"), c.stored);
    }
    // The lists as the symbol sizes go.
    const auto visitor = Mimic(*action);
    const auto pane = Build(visitor.get());
    // The default type has no Data Matrix tab, yet the size box is found: page and widgets exist
    // whether or not the tab is shown.
    auto* sizes = Find<QComboBox>(pane.get(), QStringLiteral("DataMatrixSize"));
    ASSERT_NE(sizes, nullptr);
    // The second argument picks the list, false for rectangles and true for squares; the third is
    // the size to make current.
    GMOvAddBarcode::FillDataMatrixSizes(sizes, false, 0);
    EXPECT_EQ(SizeTexts(sizes),
              std::vector<std::string>({"Automatically Detect", "8 x 18", "8 x 32", "12 x 26",
                                        "12 x 36", "16 x 36", "16 x 48"}));
    // Rectangles do not carry their row number: row 2, "8 x 32", has 26, and row 6, the last, has
    // 30, so the number is the row plus 24.
    EXPECT_EQ(sizes->itemData(6, Qt::UserRole).toInt(), 30);
    // For squares number and row agree, so size 10 makes row 10 current, "32 x 32", and the last
    // row holds 24.
    GMOvAddBarcode::FillDataMatrixSizes(sizes, true, 10);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("32 x 32"));
    EXPECT_EQ(sizes->itemData(24, Qt::UserRole).toInt(), 24);
    EXPECT_EQ(sizes->itemText(24), QStringLiteral("144 x 144"));
    // A stored size the list of the stored shape does not hold shows the first item, unwritten.
    const auto other = Mimic(*action);
    other->Declare<int32_t>("DataMatrixSize", 26);
    const auto shown = Build(other.get());
    EXPECT_EQ(Find<QComboBox>(shown.get(), QStringLiteral("DataMatrixSize"))->currentIndex(), 0);
    // Opening is treated differently from a shape click: the first row is shown, but the stored 26
    // is kept until the user changes something.
    EXPECT_EQ(panetest::SettingOf<int32_t>(*other, "DataMatrixSize"), 26);
    EXPECT_EQ(other->mWriteCount, 0);
}

// The labels are listed along with the fields, since they have to go grey together with them.
const char* const kAbsoluteControls[] = {"HorizontalLabel", "VerticalLabel",
                                         "PositionAbsoluteHorizontal", "PositionAbsoluteVertical"};
const char* const kRelativeControls[] = {"PlaceLabel",
                                         "OfTheBarcodeLabel",
                                         "RelativeToLabel",
                                         "OfTheLabel",
                                         "HorizontalOffsetLabel",
                                         "VerticalOffsetLabel",
                                         "PositionRelativeAlignBarcode",
                                         "PositionRelativeAlignPageBox",
                                         "PositionRelativePageBox",
                                         "PositionRelativeHorizontal",
                                         "PositionRelativeVertical"};
const char* const kSizeControls[] = {"SizeHeading", "WidthLabel", "HeightLabel",
                                     "SizeWidth",   "SizeHeight", "SizeLock"};
// These do not depend on the choice between selection box and specified size, so they are expected
// to be enabled in each case below.
const char* const kAlwaysOn[] = {"QuietZoneType#0", "QuietZoneType#1", "Rotation"};

// Which position and size controls apply, as the pane opens and after each click.
TEST_F(GMOvAddBarcodeTest, PositionControlsFollowTheirButtons) {
    // The size type decides first. With 0 the position type does not matter and all groups are
    // off; with 1 the size controls and both position buttons are on, and the position type picks
    // one of the two remaining groups.
    const struct {
        const char* name;
        int sizeType;
        int positionType;
        const char* click;
        // What is expected to be enabled: the two position buttons, the absolute group, the
        // relative group and the size group.
        bool modes, absolute, relative, size;
    } cases[] = {
        {"selection box", 0, 1, nullptr, false, false, false, false},
        {"specified, absolute", 1, 0, nullptr, true, true, false, true},
        {"specified, relative", 1, 1, nullptr, true, false, true, true},
        {"relative clicked", 1, 0, "PositionType#1", true, false, true, true},
        {"absolute clicked", 1, 1, "PositionType#0", true, true, false, true},
        {"selection box clicked", 1, 1, "PositionSizeType#0", false, false, false, false},
        {"specified clicked", 0, 0, "PositionSizeType#1", true, true, false, true},
    };
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Mimic(*action);
        visitor->Declare<GOVAddBarcode::PositionSizeType>(
            "PositionSizeType", static_cast<GOVAddBarcode::PositionSizeType>(c.sizeType));
        visitor->Declare<GOVAddBarcode::PositionType>(
            "PositionType", static_cast<GOVAddBarcode::PositionType>(c.positionType));
        // The hooks have to be there before Build, as the pane only gets an area widget when it
        // finds them. Declared before the pane, they also outlive it.
        panetest::ScopedAreaHooks hooks;
        const auto pane = Build(visitor.get());
        if (c.click)
            Button(pane.get(), c.click)->click();
        EXPECT_EQ(Button(pane.get(), "PositionType#0")->isEnabled(), c.modes);
        EXPECT_EQ(Button(pane.get(), "PositionType#1")->isEnabled(), c.modes);
        for (const char* name : kAbsoluteControls)
            EXPECT_EQ(Find<QWidget>(pane.get(), name)->isEnabled(), c.absolute) << name;
        // The area widget sets an absolute position, so it goes with that group and is off for a
        // relative one.
        EXPECT_EQ(Find<QWidget>(pane.get(), "AreaWidget")->isEnabled(), c.absolute);
        for (const char* name : kRelativeControls)
            EXPECT_EQ(Find<QWidget>(pane.get(), name)->isEnabled(), c.relative) << name;
        for (const char* name : kSizeControls)
            EXPECT_EQ(Find<QWidget>(pane.get(), name)->isEnabled(), c.size) << name;
        for (const char* name : kAlwaysOn)
            EXPECT_TRUE(Find<QWidget>(pane.get(), name)->isEnabled()) << name;
    }
}

// The size lock keeps the ratio the sizes had before the change; unlocked, a size changes
// alone; a last size of 0 scales nothing. The lock's state is stored, and checking it changes
// no size.
TEST_F(GMOvAddBarcodeTest, TheSizeLockKeepsTheRatio) {
    // The other size is multiplied by new over old. From 100 by 50, a width of 200 gives 50 * 200
    // / 100 = 100, and a height of 25 gives 100 * 25 / 50 = 50. From a width of 0 there is no
    // ratio, so typing 80 leaves the height at 50.
    const struct {
        const char* name;
        double width, height;
        bool locked;
        const char* field;
        double value;
        double wantWidth, wantHeight;
    } cases[] = {
        {"locked width", 100, 50, true, "SizeWidth", 200, 200, 100},
        {"locked height", 100, 50, true, "SizeHeight", 25, 50, 25},
        {"unlocked width", 100, 50, false, "SizeWidth", 50, 50, 50},
        {"locked from a width of 0", 0, 50, true, "SizeWidth", 80, 80, 50},
        {"locked from a height of 0", 40, 0, true, "SizeHeight", 30, 40, 30},
    };
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Mimic(*action);
        visitor->Declare<double>("SizeWidth", c.width);
        visitor->Declare<double>("SizeHeight", c.height);
        visitor->Declare<bool>("SizeLock", c.locked);
        const auto pane = Build(visitor.get());
        EXPECT_EQ(Button(pane.get(), "SizeLock")->isChecked(), c.locked);
        Length(pane.get(), c.field)->setValue(c.value);
        EXPECT_DOUBLE_EQ(Length(pane.get(), "SizeWidth")->value(), c.wantWidth);
        EXPECT_DOUBLE_EQ(Length(pane.get(), "SizeHeight")->value(), c.wantHeight);
        // The stored values are checked next to the fields: a size changed by the lock, and not
        // typed, must reach its setting as well.
        EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, "SizeWidth"), c.wantWidth);
        EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, "SizeHeight"), c.wantHeight);
    }
    // Width 100 by 50, locked: 200 makes the height 100; released, 50 leaves it at 100.
    const auto visitor = Mimic(*action);
    visitor->Declare<double>("SizeWidth", 100);
    visitor->Declare<double>("SizeHeight", 50);
    visitor->Declare<bool>("SizeLock", false);
    const auto pane = Build(visitor.get());
    QAbstractButton* lock = Button(pane.get(), "SizeLock");
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    // This pane opens unlocked, so the click checks the lock. It is announced once, as the setting
    // changes, and since no size moves there is nothing further to announce.
    lock->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(panetest::SettingOf<bool>(*visitor, "SizeLock"));
    EXPECT_DOUBLE_EQ(Length(pane.get(), "SizeHeight")->value(), 50) << "checking scales nothing";
    Length(pane.get(), "SizeWidth")->setValue(200);
    EXPECT_DOUBLE_EQ(Length(pane.get(), "SizeHeight")->value(), 100);
    lock->click();
    EXPECT_FALSE(panetest::SettingOf<bool>(*visitor, "SizeLock"));
    Length(pane.get(), "SizeWidth")->setValue(50);
    EXPECT_DOUBLE_EQ(Length(pane.get(), "SizeHeight")->value(), 100);
    // Locked again, the ratio is the one of that moment, 50 by 100.
    lock->click();
    // The pane now holds 50 by 100, so a height of 50 halves the width to 25. With the ratio from
    // the first locking, 100 by 50, the width would become 100.
    Length(pane.get(), "SizeHeight")->setValue(50);
    EXPECT_DOUBLE_EQ(Length(pane.get(), "SizeWidth")->value(), 25);
}

// With the quiet-zone lock, one margin typed sets the other three, and checking the lock copies
// the left one; the default quiet zone takes margins, labels and lock away.
TEST_F(GMOvAddBarcodeTest, TheQuietZoneLockAndItsButtons) {
    const char* const margins[] = {"QuietZoneLeft", "QuietZoneRight", "QuietZoneTop",
                                   "QuietZoneBottom"};
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // Margins and lock apply only when the zone is specified. With the default zone the fields
    // below would be disabled.
    visitor->Declare<GOVAddBarcode::QuietZoneType>("QuietZoneType", GOVAddBarcode::kQuietZoneGiven);
    visitor->Declare<bool>("QuietZoneLock", true);
    const auto pane = Build(visitor.get());
    auto* top = Length(pane.get(), "QuietZoneTop");
    ASSERT_NE(top, nullptr);
    // The top is typed and not the left one, which shows that any margin can lead while the lock
    // is on and that copying from the left belongs to checking the lock.
    top->setValue(3);
    for (const char* margin : margins) {
        EXPECT_DOUBLE_EQ(Length(pane.get(), margin)->value(), 3) << margin;
        EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, margin), 3) << margin;
    }

    QAbstractButton* lock = Button(pane.get(), "QuietZoneLock");
    lock->click();
    EXPECT_FALSE(panetest::SettingOf<bool>(*visitor, "QuietZoneLock"));
    // Four different values, so that a margin copied from another one shows. The left one gets 1,
    // which all four must have once the lock is checked again.
    const double unlocked[] = {1, 2, 5, 6};
    for (int i = 0; i < 4; ++i)
        Length(pane.get(), margins[i])->setValue(unlocked[i]);
    // Read in a loop of its own after all four are set; a later margin that changed an earlier one
    // would not be noticed if each were read right after its own change.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, margins[i]), unlocked[i]);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    lock->click();
    // The click may change three margins as well as the lock, so more than one signal is accepted.
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(panetest::SettingOf<bool>(*visitor, "QuietZoneLock"));
    for (const char* margin : margins)
        EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, margin), 1) << margin;

    // The default quiet zone, as opened and as clicked.
    const char* const zoneControls[] = {"QuietZoneLeft", "QuietZoneRight", "QuietZoneTop",
                                        "QuietZoneBottom", "QuietZoneLock"};
    Button(pane.get(), "QuietZoneType#0")->click();
    for (const char* name : zoneControls)
        EXPECT_FALSE(Find<QWidget>(pane.get(), name)->isEnabled()) << name;
    // These labels are looked up by their text. Two of the four are enough to show that the labels
    // follow the fields.
    for (const QLabel* label : pane->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Left") || label->text() == QStringLiteral("Bottom")) {
            EXPECT_FALSE(label->isEnabled());
        }
    }
    Button(pane.get(), "QuietZoneType#1")->click();
    for (const char* name : zoneControls)
        EXPECT_TRUE(Find<QWidget>(pane.get(), name)->isEnabled()) << name;
    // Built from the untouched action, whose default is the automatic zone: the controls have to
    // be off from the start and not only after a click.
    const auto fresh = Build(action.get());
    for (const char* name : zoneControls)
        EXPECT_FALSE(Find<QWidget>(fresh.get(), name)->isEnabled()) << name;
}

// The area selected in the host's view sets the absolute position and the size, whole; an
// endless edge makes the size endless (the fields clamp it); no area, or a provider that
// throws, changes nothing. Without the hook there is no area widget.
TEST_F(GMOvAddBarcodeTest, TheSelectedAreaSetsPositionAndSize) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        bool hasArea;
        bool throws;
        GRectBase<double> area;
        bool set;
        // Position is the area's first corner and size the distance to the second: (10, 20, 110,
        // 70) gives 110 - 10 = 100 by 70 - 20 = 50. One endless edge makes both sizes endless,
        // even when the other direction is bounded.
        double x, y, width, height;
    } cases[] = {
        {"bounded", true, false, GRectBase<double>(10, 20, 110, 70), true, 10, 20, 100, 50},
        {"endless right", true, false, GRectBase<double>(10, 20, inf, 70), true, 10, 20, inf, inf},
        {"endless bottom", true, false, GRectBase<double>(10, -inf, 110, 70), true, 10, -inf, inf,
         inf},
        {"no area", false, false, GRectBase<double>(), false, 0, 0, 0, 0},
        {"provider throws", true, true, GRectBase<double>(10, 20, 110, 70), false, 0, 0, 0, 0},
    };
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    // With the lock on, setting the width would normally rescale the height. Running the same
    // cases locked shows that an area's own width and height arrive unscaled.
    for (const bool locked : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (locked ? ", size locked" : ""));
            const auto visitor = Mimic(*action);
            visitor->Declare<bool>("SizeLock", locked);
            panetest::ScopedAreaHooks hooks;
            hooks.mArea.mHasArea = c.hasArea;
            hooks.mArea.mArea = c.area;
            const auto built = Build(visitor.get());
            // The widget asks its provider once while it is built.
            hooks.mArea.mThrow = c.throws;
            // GetSelectedArea belongs to the pane's own class, so the general pane from Build has
            // to be cast; a null here would mean that the factory chose another pane.
            auto* pane = qobject_cast<GMOvAddBarcode*>(built.get());
            ASSERT_NE(pane, nullptr);
            auto* area = Find<GMOvSelectAreaWidget>(pane, QStringLiteral("AreaWidget"));
            ASSERT_NE(area, nullptr);
            const char* const fields[] = {"PositionAbsoluteHorizontal", "PositionAbsoluteVertical",
                                          "SizeWidth", "SizeHeight"};
            // The values before the area arrives, which the cases without a usable area must find
            // unchanged.
            double before[4];
            for (int i = 0; i < 4; ++i)
                before[i] = Length(pane, fields[i])->value();
            double x = -1, y = -1, w = -1, h = -1;
            EXPECT_EQ(pane->GetSelectedArea(x, y, w, h), c.set);
            if (c.set) {
                EXPECT_EQ(x, c.x);
                EXPECT_EQ(y, c.y);
                EXPECT_EQ(w, c.width);
                EXPECT_EQ(h, c.height);
            }
            // Stands for the host reporting a new selection. The pane asks the provider again in
            // response, so a provider that throws is met here a second time and must not let the
            // exception out.
            emit area->areaChanged();
            const double wanted[] = {c.x, c.y, c.width, c.height};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(fields[i]);
                GvvUnitSpinBoxWithVariable* field = Length(pane, fields[i]);
                if (!c.set)
                    EXPECT_DOUBLE_EQ(field->value(), before[i]);
                else if (wanted[i] == inf)
                    EXPECT_DOUBLE_EQ(field->value(), field->maximum());
                else if (wanted[i] == -inf)
                    EXPECT_DOUBLE_EQ(field->value(), field->minimum());
                else
                    EXPECT_DOUBLE_EQ(field->value(), wanted[i]);
                // The setting follows the field and not the area: for an endless width it holds
                // the field's maximum, not infinity.
                EXPECT_DOUBLE_EQ(panetest::SettingOf<double>(*visitor, fields[i]), field->value());
            }
        }
    }
    // The hooks lived inside the loop and are gone by now, so this pane is built without them.
    const auto pane = Build(action.get());
    EXPECT_EQ(pane->findChild<GMOvSelectAreaWidget*>(), nullptr);
}

// A host's single text variable, its name its own text.
class OneVariableSource : public GOVTextVariableSource {
public:
    // With just one variable in the list, a test can accept the picker without choosing a row.
    void ListVariables(GTable<GString>& variables) override {
        variables.Append(GString("%Page Number%"));
    }
    // A value unlike the variable's text. If "3" turned up in the setting, the pane would have
    // stored the result in place of the variable.
    void Evaluate(GString& text) override { text = GString("3"); }
    // Parsing and composing both hand the text through unchanged, so a variable survives the way
    // into the picker and back exactly as listed.
    void ParseVariable(const GString& text, GString& name, Options&) override { name = text; }
    void ComposeVariable(const GString& name, const Options&, GString& text) override {
        text = name;
    }
};

// The "Variable" button comes with the pick-button hook and puts the picked variable into the
// value; without the hook it is not shown.
TEST_F(GMOvAddBarcodeTest, TheVariableButtonComesWithThePickButtonHook) {
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        EXPECT_TRUE(Hidden(pane.get(), "Variable"));
    }
    OneVariableSource source;
    // Installing gives back the source that was there before. Null here shows that no other test
    // left one behind, and the call at the end must return this one.
    ASSERT_EQ(InstallTextVariableSource(&source), nullptr);
    {
        // A new pane is needed, because the button is shown or hidden according to the hook found
        // while the pane is built.
        const auto pane = Build(visitor.get());
        auto* button = Find<QPushButton>(pane.get(), QStringLiteral("Variable"));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(Hidden(pane.get(), "Variable"));
        // Focus given to the button is passed on to the value field, so the user can go on typing
        // there.
        EXPECT_EQ(button->focusProxy(), Find<QWidget>(pane.get(), QStringLiteral("Value")));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        uitest::ModalDriver<GQUIVariablePickerWindow> driver([](GQUIVariablePickerWindow* window) {
            auto* buttons = window->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        button->click();
        // Without this check a click that opened no picker would leave the driver's own checks
        // unrun and unnoticed.
        EXPECT_TRUE(driver.Ran());
        EXPECT_GE(changed.count(), 1);
        EXPECT_EQ(Text(*visitor, "Value"), "'%Page Number%'");
    }
    // The source is a local object and has to be taken out before the function ends, or the global
    // hook would point to a destroyed one.
    EXPECT_EQ(InstallTextVariableSource(nullptr), &source);
}

// The picker opens on the name shown; a font with a program becomes a font resource of the
// scratch document under "Font", one known by name only an empty resource; the name is shown,
// also by the rebuilt pane.
class GMOvAddBarcodePickerTest : public GMOvAddBarcodeTest {
protected:
    void SetUp() override {
        // The barcode support goes in first and, in TearDown, comes out last, so the picker's
        // factory is there only while the support is.
        GMOvAddBarcodeTest::SetUp();
        GTable<GSharedObject<GFFileInfoCached>> records;
        GFFileInfoCached::CreateInfos(GPathName(kDejaVu), records, nullptr);
        ASSERT_GT(records.GetCount(), 0);
        // Kept in a member because the font handed to the factory gets only the raw pointer; the
        // record must stay alive for as long as the picker can offer that font.
        mDejaVu = records[0];
        // Two fonts that differ in one point: the first has no file record and is known by name
        // only, the second comes with the record read above. The pane has to treat them
        // differently.
        SetFontPickerToolFactory(new fontpickertest::TestToolFactory(
            {GotFont(GString("No-Such-Font-Anywhere"), 0, nullptr, nullptr),
             GotFont(GString("DejaVuSans"), GotFont::kEmbed, nullptr, mDejaVu.Get())},
            {}, false));
    }
    void TearDown() override {
        SetFontPickerToolFactory(nullptr);
        GMOvAddBarcodeTest::TearDown();
    }
    static void SelectRow(GovFontPickerWindow* picker, const char* name) {
        ASSERT_NE(picker->GetPageTab(), nullptr);
        QTreeWidget* list = picker->GetPageTab()->GetList();
        // The rows are matched by the text of their first column, so the test does not depend on
        // the order in which the picker sorts its fonts.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QString::fromLatin1(name))
                list->setCurrentItem(list->topLevelItem(i));
        }
        ASSERT_NE(list->currentItem(), nullptr) << name;
    }

    GSharedObject<GFFileInfoCached> mDejaVu;
};

TEST_F(GMOvAddBarcodePickerTest, PickedFontsBecomeTheFontResource) {
    ASSERT_NE(GODocument::ScratchDocument(), nullptr);
    // The order matters, as both cases use the same visitor: the second pane opens on the name the
    // first one stored, and picking a font without a program then has to replace an existing
    // resource by an empty one.
    const struct {
        const char* font;
        const char* shownBefore;
        bool resource;
    } cases[] = {{"DejaVuSans", "", true}, {"No-Such-Font-Anywhere", "DejaVuSans", false}};
    const auto visitor = Action();
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const auto pane = Build(visitor.get());
        auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontName"));
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->isEnabled());
        EXPECT_EQ(name->text().toStdString(), c.shownBefore);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        {
            uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
                // In the first case no name is shown yet, so there is nothing the picker's preview
                // could be compared with.
                if (*c.shownBefore) {
                    EXPECT_EQ(window->GetPreviewText(), GString(c.shownBefore));
                }
                SelectRow(window, c.font);
                window->GetOkButton()->click();
            });
            Find<QPushButton>(pane.get(), QStringLiteral("SelectFont"))->click();
            EXPECT_TRUE(driver.Ran());
        }
        EXPECT_GE(changed.count(), 1);
        // The setting is there in both cases and has the same type; for a font known by name only
        // the shared object in it is null.
        const auto font = panetest::SettingOf<GSharedObject<GOFontResource>>(*visitor, "Font");
        EXPECT_EQ(font.IsNull(), !c.resource);
        EXPECT_EQ(name->text(), QString::fromLatin1(c.font));
        if (c.resource) {
            GString fontName;
            font->GetFontName(fontName, true);
            EXPECT_EQ(GString::ToStdString(fontName, GUtf8EncodingGet()), "DejaVuSans");
            // A resource with the right name would not be enough: the program from the font file
            // has to be in it.
            EXPECT_TRUE(font->HasFontProgram());
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(
                Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("FontName"))->text(),
                QStringLiteral("DejaVuSans"));
        }
    }
}

// A bound setting of another type stops the build with 2450 and writes nothing; the factory
// shows the action without its options instead.
TEST_F(GMOvAddBarcodeTest, SettingsOfAnotherTypeRefuseThePane) {
    const struct {
        const char* key;
        // Several of these hold an int32_t where an enumeration or a bool is expected. The number
        // 1 would be a valid value for them, so what is refused is the type and not the value.
        GValueImp* wrong;
    } cases[] = {
        {"IgnoreCheckDigits", new GConcreteValueImp<int32_t>(1)},
        {"ReductionAbsoluteValue", new GConcreteValueImp<bool>(true)},
        {"CreateGroup", new GConcreteValueImp<int32_t>(1)},
        {"ColorCreateBackground", new GConcreteValueImp<int32_t>(0)},
        {"PositionSizeType", new GConcreteValueImp<int32_t>(1)},
        {"PositionRelativeAlignBarcode", new GConcreteValueImp<int32_t>(1)},
        {"PositionRelativePageBox", new GConcreteValueImp<int32_t>(1)},
        {"SizeWidth", new GConcreteValueImp<bool>(true)},
        {"Rotation", new GConcreteValueImp<int32_t>(1)},
        {"QuietZoneType", new GConcreteValueImp<int32_t>(1)},
        {"DataMatrixShape", new GConcreteValueImp<int32_t>(1)},
    };
    const auto action = Action();
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        // Holds the value from the table while it is declared in the visitor further down.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(c.key);
        {
            const auto intact = Mimic(*action);
            // The counterpart to the check below: with the same settings, none replaced, the pane
            // is built without an exception, so the error has to come from the one wrong setting.
            EXPECT_NO_THROW(GMOvAddBarcode(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Stays 0 when nothing is thrown, which then fails the comparison with 2450.
        int32_t errorId = 0;
        try {
            // The constructor is called directly, because Build goes through the factory, which
            // answers the same error with another pane and lets no exception reach the test.
            GMOvAddBarcode pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The setting is refused before the pane has written anything, so the action keeps its
        // settings as they were, the wrong one included.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovaddbarcodetest
