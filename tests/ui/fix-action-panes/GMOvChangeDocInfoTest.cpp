// The document-information fix pane over its real action: the entry, the remove-or-set switch
// and the new value each write their key, the rebuilt pane shows them, the written record reads
// back, and the "Variable" button only shows with a host's text variables.
#include "ui/fix-action-panes/GMOvChangeDocInfo.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangedocinfotest {

// Checks that the document-information pane and its visitor agree in both directions. Build gets a
// pane from the factory, Parts gathers its widgets, and the tests operate these and look up the
// keys "Change", "Remove" and "NewValue" in the visitor. ReadBackStored then passes the settings
// through a written record into a fresh visitor, which shows that they outlast the pane and the
// visitor they were set on. The last test declares one key at a time with the wrong type and
// expects the constructor to throw and the factory to fall back.
class GMOvChangeDocInfoTest : public panetest::LandedPaneTest {
protected:
    // Writes the visitor into a record of a temporary in-memory document and reads that into a new
    // visitor of the same id. Returns null if the id creates no visitor. A failed read is reported
    // but doesn't end the test, so the caller still gets the visitor.
    static std::unique_ptr<GOVisitorBase> ReadBackStored(GOVisitorBase& visitor) {
        std::unique_ptr<GOVisitorBase> fresh = Create<GOVisitorBase>(visitor.GetID());
        if (!fresh)
            return fresh;
        const GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        visitor.WriteHeader(record);
        EXPECT_TRUE(fresh->ReadSettings(record));
        // Must follow ReadSettings, so that what is published are the values read and not the
        // defaults.
        fresh->PublishValues();
        return fresh;
    }
};

// Built without a parent widget, so the returned pointer is the pane's only owner.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// The pane's widgets, found by object name. The pane owns them, so the pointers are good only
// while it lives; a widget that isn't found is null.
struct Parts {
    explicit Parts(const QWidget* pane)
        : entry(pane->findChild<QComboBox*>(QStringLiteral("Change"))),
          remove(pane->findChild<QRadioButton*>(QStringLiteral("Remove"))),
          setTo(pane->findChild<QRadioButton*>(QStringLiteral("SetTo"))),
          newValue(pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("NewValue"))),
          variable(pane->findChild<QPushButton*>(QStringLiteral("Variable"))) {}
    // Asserted before the members are used, since a missing widget would otherwise be
    // dereferenced.
    bool Complete() const { return entry && remove && setTo && newValue && variable; }

    QComboBox* entry;
    QRadioButton* remove;
    QRadioButton* setTo;
    GvvLineEditWithVariable* newValue;
    QPushButton* variable;
};

TEST_F(GMOvChangeDocInfoTest, EachWidgetStoresItsValueAndReadsBack) {
    const auto visitor = Create<GOVisitorBase>(2048);
    ASSERT_NE(visitor, nullptr);
    // Taken from the action, not assumed, so the two radio buttons are tested against whatever its
    // default is.
    const bool removing = SettingOf<bool>(*visitor, "Remove");
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeDocInfo");
        const Parts parts(pane.get());
        ASSERT_TRUE(parts.Complete());
        QStringList items;
        for (int i = 0; i < parts.entry->count(); ++i)
            items << parts.entry->itemText(i);
        // The order is part of the stored format, because the index is what "Change" holds: 3
        // means "author".
        EXPECT_EQ(items,
                  (QStringList{"producer", "title", "subject", "author", "creator", "keywords"}));
        EXPECT_EQ(parts.entry->currentIndex(), SettingOf<int32_t>(*visitor, "Change"));
        EXPECT_EQ(parts.remove->isChecked(), removing);
        EXPECT_EQ(parts.setTo->isChecked(), !removing);
        EXPECT_EQ(parts.newValue->width(), 180);
        // isHidden tells whether the button itself was hidden. The pane is never shown here, so
        // isVisible would be false for every widget in it.
        EXPECT_TRUE(parts.variable->isHidden()) << "no host offers text variables";

        for (int item = 0; item < 6; ++item) {
            parts.entry->setCurrentIndex(item);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "Change"), item);
        }
        // The loop left the popup at 5, so this is a real change, and 3 is what the rebuilt pane
        // and the record must show later.
        parts.entry->setCurrentIndex(3);
        parts.remove->setChecked(true);
        EXPECT_TRUE(SettingOf<bool>(*visitor, "Remove"));
        EXPECT_TRUE(parts.newValue->isEnabled()) << "the value stays editable";
        // Both buttons share the one key: checking this one unchecks "Remove" and so stores false.
        parts.setTo->setChecked(true);
        EXPECT_FALSE(SettingOf<bool>(*visitor, "Remove"));
        // Text outside ASCII, so a conversion that loses characters on the way to the visitor or
        // the record would show.
        parts.newValue->setText(QStringLiteral("Ännchen Müller"));
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "NewValue")),
                  QStringLiteral("Ännchen Müller"));
    }
    {
        const auto rebuilt = Build(visitor.get());
        const Parts parts(rebuilt.get());
        ASSERT_TRUE(parts.Complete());
        EXPECT_EQ(parts.entry->currentText(), QStringLiteral("author"));
        EXPECT_TRUE(parts.setTo->isChecked());
        EXPECT_EQ(parts.newValue->text(), QStringLiteral("Ännchen Müller"));
    }
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "Change"), 3);
    EXPECT_FALSE(SettingOf<bool>(*read, "Remove"));
    EXPECT_EQ(QStringFromGString(SettingOf<GString>(*read, "NewValue")),
              QStringLiteral("Ännchen Müller"));

    // And back to removing, which the record keeps as well.
    {
        const auto pane = Build(visitor.get());
        // The Parts object is gone after this statement, but the button belongs to the pane and
        // stays until the block ends.
        Parts(pane.get()).remove->setChecked(true);
    }
    EXPECT_TRUE(SettingOf<bool>(*ReadBackStored(*visitor), "Remove"));
}

// Keys of another type stop the build with the general exception; the factory shows the action
// without its options.
TEST_F(GMOvChangeDocInfoTest, KeysOfAnotherTypeStopTheBuild) {
    // One key is wrong in each round and the other right, so each type check has to work by
    // itself. In the "Remove" round, "Change" holds the int32_t 0 and "Remove" the int32_t 1 in
    // place of a bool.
    for (const char* wrong : {"Change", "Remove"}) {
        SCOPED_TRACE(wrong);
        PaneTestVisitor visitor(2048);
        // Compared as std::string, since == on two character pointers would compare addresses.
        if (std::string(wrong) == "Change")
            visitor.Declare("Change", true);
        else
            visitor.Declare("Change", int32_t(0));
        if (std::string(wrong) == "Remove")
            visitor.Declare("Remove", int32_t(1));
        else
            visitor.Declare("Remove", true);
        // Declared with its proper type in both rounds, so the key under test is the only cause
        // for a refusal.
        visitor.Declare("NewValue", GString());
        int32_t errorId = 0;
        try {
            // Constructed directly to see the exception itself; the factory below answers the same
            // settings with a GMOvUnknown.
            GMOvChangeDocInfo pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangedocinfotest
