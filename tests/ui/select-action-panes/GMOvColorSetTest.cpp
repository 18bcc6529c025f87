// The colour-set pane over the real snap and check actions: the black box and the image colour
// are stored and read back, the list editor writes the whole table after every edit, the lists
// follow, and settings of the wrong type refuse the pane.
#include "ui/select-action-panes/GMOvColorSet.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/colour/GOColorSetSettings.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolorsettest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;

class GMOvColorSetTest : public panetest::LandedPaneTest {};

// Both actions are shown by the same pane class, so the two main tests run over each of them.
const int32_t kIds[] = {3192, 3193};

// Returns a copy, so a test must call it again after each edit to see the new table. When the
// setting holds another type, the failure is recorded and an empty table comes back, which avoids
// reading through a null pointer.
GTable<XASnapColor> ColorsOf(const GOVisitorBase& visitor) {
    // Keeps the value alive until the table has been copied out of it.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer("Colors"));
    const auto* colors = GetValueAs<GTable<XASnapColor>>(held.Get());
    EXPECT_NE(colors, nullptr);
    return colors ? *colors : GTable<XASnapColor>();
}

void SetColors(GOVisitorBase& visitor, const GTable<XASnapColor>& colors) {
    visitor.SetSetting(GBuffer("Colors"), GSharedObject<GValueImp>(
                                              new GConcreteValueImp<GTable<XASnapColor>>(colors)));
    visitor.LoadSettings();
}

// Call it before building the pane. The value isn't checked against the table, which lets a test
// store an index that names no entry.
void SetImages(GOVisitorBase& visitor, int32_t images) {
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(images)));
    visitor.LoadSettings();
}

QStringList ListTexts(const QWidget* pane) {
    QStringList texts;
    const auto* list = Find<QListWidget>(pane, QStringLiteral("Colors"));
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The image combo box's items as "text=data", a separator as "-".
QStringList ImageItems(const QWidget* pane) {
    QStringList items;
    const auto* combo = Find<QComboBox>(pane, QStringLiteral("Images"));
    for (int i = 0; combo && i < combo->count(); ++i) {
        // A separator has no data of its own, so an invalid variant tells it apart from a real
        // item, whose data is always a number here, 0 included.
        const QVariant data = combo->itemData(i);
        items << (data.isValid() ? combo->itemText(i) + QLatin1Char('=') + data.toString()
                                 : QStringLiteral("-"));
    }
    return items;
}

// Enters a percentage as a user would finish it. The fatal check needs a void function and leaves
// only this helper, so the calling test goes on after a missing field.
void TypePercent(QWidget* pane, const char* channel, const QString& text) {
    auto* edit = Find<GMOvMutatorColorLineEdit>(pane, QString::fromLatin1(channel));
    ASSERT_NE(edit, nullptr);
    edit->GetLineEdit()->setText(text);
    // Setting the text from code doesn't make Qt emit returnPressed or editingFinished; the key
    // press does, and so completes the entry.
    QTest::keyClick(edit->GetLineEdit(), Qt::Key_Return);
}

TEST_F(GMOvColorSetTest, BlackBoxAndImageColorStoreAndReadBack) {
    for (int32_t id : kIds) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        // The default is read rather than assumed, as the two actions need not agree on it. The
        // test then works from whichever state it finds, and "?" is ruled out because it would not
        // be a value to toggle.
        const std::string black = ValueText(*visitor, "AllowBlack");
        ASSERT_NE(black, "?");
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvColorSet");
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("AllowBlack"))
                          ->isChecked(),
                      black == "true");
            // The defaults: no colours, black only for images.
            EXPECT_TRUE(ListTexts(pane.get()).isEmpty());
            EXPECT_EQ(ValueText(*visitor, "Images"), "-1");
            EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("Images"))->currentIndex(), 0);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("AllowBlack"))->click();
            Find<QComboBox>(pane.get(), QStringLiteral("Images"))->setCurrentIndex(1);
            // One signal for the box and one for the combo box: each edit is reported exactly
            // once.
            EXPECT_EQ(changed.count(), 2);
        }
        // The pane is gone by now, so what follows is read from the action alone. The rebuilt pane
        // and the copy read back then show that the values outlive both the widgets and a round
        // trip through storage.
        const std::string toggled = black == "true" ? "false" : "true";
        EXPECT_EQ(ValueText(*visitor, "AllowBlack"), toggled);
        EXPECT_EQ(ValueText(*visitor, "Images"), "-2");
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(
            Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("AllowBlack"))->isChecked(),
            toggled == "true");
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("Images"))->currentIndex(), 1);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, "AllowBlack"), toggled);
        EXPECT_EQ(ValueText(*read, "Images"), "-2");
    }
}

// An empty table: nothing to edit, the image choice holds black and CMYK only.
TEST_F(GMOvColorSetTest, EmptyTableDisablesTheEditor) {
    const struct {
        // -1 is Black in row 0 and -2 is CMYK in row 1. 0 and 7 would be entry indexes, but the
        // table is empty, so neither can match and both are shown in row 1.
        int32_t images;
        int shown;
    } cases[] = {{-1, 0}, {-2, 1}, {0, 1}, {7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.images);
        const auto visitor = Create<GOVisitorBase>(3192);
        SetImages(*visitor, c.images);
        const auto pane = Build(visitor.get());
        EXPECT_TRUE(ListTexts(pane.get()).isEmpty());
        EXPECT_FALSE(Find<QWidget>(pane.get(), QStringLiteral("ColorEditor"))->isEnabled());
        EXPECT_FALSE(Find<QPushButton>(pane.get(), QStringLiteral("RemoveColor"))->isEnabled());
        EXPECT_TRUE(Find<QPushButton>(pane.get(), QStringLiteral("NewColor"))->isEnabled());
        EXPECT_EQ(ImageItems(pane.get()), (QStringList{"Black=-1", "CMYK=-2"}));
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("Images"))->currentIndex(), c.shown);
        // An image colour naming no item is shown as CMYK and not rewritten.
        EXPECT_EQ(ValueText(*visitor, "Images"), std::to_string(c.images));
    }
}

// "New" twice, the first selected; a spot colour made of it, named, then made a process colour
// again; the table is written whole each time and "Images" never changes.
TEST_F(GMOvColorSetTest, ListEditorWritesTheWholeTable) {
    for (int32_t id : kIds) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        // Differs from the default of -1, so an edit that wrongly reset the image colour would
        // show up.
        SetImages(*visitor, -2);
        const auto pane = Build(visitor.get());
        auto* newColor = Find<QPushButton>(pane.get(), QStringLiteral("NewColor"));
        auto* list = Find<QListWidget>(pane.get(), QStringLiteral("Colors"));
        auto* spot = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("SpotColor"));
        auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SpotColorName"));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        newColor->click();
        newColor->click();
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(ColorsOf(*visitor).GetCount(), 2);
        EXPECT_EQ(list->currentRow(), 1);
        const QString zero = QStringLiteral("CMYK(0%C, 0%M, 0%Y, 0%K)");
        EXPECT_EQ(ListTexts(pane.get()), (QStringList{zero, zero}));
        // Moves the selection back from the entry added last. Choosing a row only loads the editor
        // and is no change to the action, so the signal count has to stay at 2.
        list->setCurrentRow(0);
        EXPECT_EQ(changed.count(), 2);
        for (const char* channel : {"Cyan", "Magenta", "Yellow", "Black"})
            EXPECT_EQ(Find<GMOvMutatorColorLineEdit>(pane.get(), QString::fromLatin1(channel))
                          ->GetValue(),
                      0.0);
        EXPECT_FALSE(spot->isChecked());
        EXPECT_FALSE(name->isEnabled());
        EXPECT_TRUE(Find<QPushButton>(pane.get(), QStringLiteral("RemoveColor"))->isEnabled());

        // The first entry becomes a spot colour without a name, then "Orange".
        spot->click();
        EXPECT_TRUE(ColorsOf(*visitor)[0].IsSpot());
        // The prefix is the spot colour's name. While that is empty the text begins at the
        // bracket, which distinguishes it from a process colour's "CMYK".
        EXPECT_EQ(ListTexts(pane.get())[0], QStringLiteral("(0%C, 0%M, 0%Y, 0%K)"));
        // The image choice repeats the whole list text, inks included, so it has to be rebuilt
        // when a percentage changes and not only when the name does. The data 0 is the entry's
        // index in the table.
        EXPECT_EQ(ImageItems(pane.get()),
                  (QStringList{"Black=-1", "CMYK=-2", "-", "(0%C, 0%M, 0%Y, 0%K)=0"}));
        EXPECT_TRUE(name->isEnabled());
        TypePercent(pane.get(), "Magenta", QStringLiteral("12.5"));
        // More digits than the field keeps: 33.333 becomes 33.33, which is stored as 0.3333. The
        // narrow tolerance further down would not accept 0.33333.
        TypePercent(pane.get(), "Yellow", QStringLiteral("33.333"));
        // Unlike the percentages, the name needs no Return key; the change of text alone has to
        // store it.
        name->setText(QStringLiteral("Orange"));
        const QString orange = QStringLiteral("Orange(0%C, 12.5%M, 33.33%Y, 0%K)");
        EXPECT_EQ(ListTexts(pane.get()), (QStringList{orange, zero}));
        EXPECT_EQ(ImageItems(pane.get()), (QStringList{"Black=-1", "CMYK=-2", "-", orange + "=0"}));
        EXPECT_EQ(name->text(), QStringLiteral("Orange"));
        {
            // Reads the stored form rather than the live action, so the spot flag, the name and
            // the rounded inks are proved to survive being written. The second entry must come
            // back untouched, since each edit writes the table as a whole.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            const GTable<XASnapColor> colors = ColorsOf(*read);
            ASSERT_EQ(colors.GetCount(), 2);
            EXPECT_TRUE(colors[0].IsSpot());
            EXPECT_EQ(QStringFromGString(colors[0].GetName()), QStringLiteral("Orange"));
            EXPECT_NEAR(colors[0].GetM(), 0.125, 1e-9);
            // Two decimals of a percentage are kept.
            EXPECT_NEAR(colors[0].GetY(), 0.3333, 1e-9);
            EXPECT_FALSE(colors[1].IsSpot());
        }
        // Images choose the spot entry, its index stored.
        Find<QComboBox>(pane.get(), QStringLiteral("Images"))->setCurrentIndex(3);
        // Row 3 comes after Black, CMYK and the separator. What is stored is not the row but the
        // entry's index, 0.
        EXPECT_EQ(ValueText(*visitor, "Images"), "0");
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "Images"), "0");
        // Unchecking keeps the percentages and drops the entry from the image choice, which then
        // shows CMYK without rewriting "Images".
        spot->click();
        EXPECT_FALSE(ColorsOf(*visitor)[0].IsSpot());
        EXPECT_NEAR(ColorsOf(*visitor)[0].GetM(), 0.125, 1e-9);
        EXPECT_EQ(ListTexts(pane.get())[0], QStringLiteral("CMYK(0%C, 12.5%M, 33.33%Y, 0%K)"));
        EXPECT_EQ(ImageItems(pane.get()), (QStringList{"Black=-1", "CMYK=-2"}));
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("Images"))->currentIndex(), 1);
        EXPECT_EQ(ValueText(*visitor, "Images"), "0");
        EXPECT_FALSE(name->isEnabled());
        // Removing the first entry leaves none current; "Images" stays.
        Find<QPushButton>(pane.get(), QStringLiteral("RemoveColor"))->click();
        EXPECT_EQ(ColorsOf(*visitor).GetCount(), 1);
        // One entry is left, but no row is selected, and the editor is disabled for that reason.
        // The user has to pick a row before editing again.
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_FALSE(Find<QWidget>(pane.get(), QStringLiteral("ColorEditor"))->isEnabled());
        EXPECT_EQ(ValueText(*visitor, "Images"), "0");
        const auto read = ReadBackStored(*visitor);
        EXPECT_EQ(ColorsOf(*read).GetCount(), 1);
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(ListTexts(rebuilt.get()), (QStringList{zero}));
    }
}

// The list texts, independent of the pane's state.
TEST_F(GMOvColorSetTest, ListTextDropsTrailingZeros) {
    // Percentages are rounded to two decimals and then lose their trailing zeros: 0.33333 gives
    // 33.33, 0.125 gives 12.5 and 0.5 gives 50. Zeros before the decimal point stay, so a full ink
    // is still 100.
    const struct {
        XASnapColor color;
        const char* text;
    } cases[] = {{XASnapColor(0, 1, 0, 0), "CMYK(0%C, 100%M, 0%Y, 0%K)"},
                 {XASnapColor(0.125, 0.33333, 0.5, 0.0101), "CMYK(12.5%C, 33.33%M, 50%Y, 1.01%K)"},
                 {XASnapColor(GString("Gold"), 0, 0.2, 1, 0.1), "Gold(0%C, 20%M, 100%Y, 10%K)"}};
    for (const auto& c : cases)
        EXPECT_EQ(GMOvColorSet::ColorText(c.color), QString::fromLatin1(c.text));
}

TEST_F(GMOvColorSetTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(3192);
    ASSERT_NE(action, nullptr);
    // One setting at a time gets the wrong type while the other two stay intact, so the refusal
    // can be traced to that key.
    for (const char* key : {"AllowBlack", "Colors", "Images"}) {
        SCOPED_TRACE(key);
        {
            // The stand-in as it is builds the pane.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvColorSet(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        // The wrong type depends on the key. "Images" is a number and therefore gets a bool;
        // "AllowBlack" and "Colors" are a bool and a table, so a number is wrong for both.
        if (std::string(key) == "Images")
            visitor->Declare<bool>(key, true);
        else
            visitor->Declare<int32_t>(key, 1);
        // Stays 0 when the constructor throws nothing, and the comparison below then fails instead
        // of passing unnoticed.
        int32_t errorId = 0;
        try {
            GMOvColorSet pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal has to come before the pane stores anything, so the action keeps its
        // settings as they were.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Built through the factory, the same settings raise no exception for the caller: the
        // refused pane is replaced by the one for actions without options.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovcolorsettest
