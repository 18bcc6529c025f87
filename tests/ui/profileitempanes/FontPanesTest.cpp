/*
 * Drives the font check panes of the profile editor against real profile items. A test fills an
 * item with defaults or stored values, builds a pane over it in a fixture window, works the pane's
 * widgets and then reads the settings back from the item by numeric key. The item is the shared
 * state: widgets write into it, and a second pane built over the same item must show what the
 * first one left there. What a pane loads while it is built therefore has to be stored before its
 * constructor runs.
 */
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetFontEmbeddingItems.h"
#include "profiles/items/GpetFontNameItems.h"
#include "profiles/items/GpetFontTypeItems.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/profileitempanes/GpevFontPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A missing setting or a null from GetValueAs records a failure with the key, then yields T()
// instead of crashing the test. A check such as EXPECT_FALSE may pass on that fallback, but the
// test still fails through the expectation in here.
template <typename T>
T FontPanesStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// Callers name T explicitly, because it picks the type of the setting value and has to match the
// type that is read back for the key.
template <typename T>
void FontPanesStore(GpetProfileItem& item, int32_t key, const T& value) {
    item.SetSetting(key, MakeSettingValue<T>(value));
}

// The items' texts as the profile library's start registers them, then the pane texts.
class FontPanesTest : public ItemPaneTest {
protected:
    // Static, so it hides the base version rather than overriding it; the base setup runs because
    // it is called here. The texts are registered once for the suite, before any test builds a
    // pane.
    static void SetUpTestSuite() {
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
    }

    // The two windows differ in the third argument, which permits fixes. As fixture members they
    // outlive the panes that the test bodies create inside them.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
    ItemPaneWindow mNoFixWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

TEST_F(FontPanesTest, LabelPanesShowTheirSentenceAndFix) {
    struct Case {
        const char* label;
        std::function<std::unique_ptr<GpevFontLabelPane>(GpetProfileItem&, QWidget*)> make;
        int32_t fixKey; // 0: no fix
    };
    // The factories return different pane classes, so the generic lambdas are stored behind one
    // std::function whose result converts to the common base pointer.
    const Case cases[] = {
        {"City font is used", [](auto& i, auto* p) { return std::make_unique<GpevFontCity>(i, p); },
         0},
        {"Multiple Master font is used",
         [](auto& i, auto* p) { return std::make_unique<GpevFontMultipleMaster>(i, p); }, 0},
        {"Type 3 font is used",
         [](auto& i, auto* p) { return std::make_unique<GpevFontType3>(i, p); }, 0},
        {"Composite font is completely embedded",
         [](auto& i, auto* p) { return std::make_unique<GpevFontsEmbeddedForComposite>(i, p); }, 0},
        {"Artificial italic style is used",
         [](auto& i, auto* p) { return std::make_unique<GpevFontsFontStyleItalic>(i, p); }, 0},
        {"Artificial bold style is used",
         [](auto& i, auto* p) { return std::make_unique<GpevFontStyleBold>(i, p); }, 0},
        {"Artificial outline style is used",
         [](auto& i, auto* p) { return std::make_unique<GpevFontStyleOutline>(i, p); }, 0},
        {"Embedded font is OpenType",
         [](auto& i, auto* p) { return std::make_unique<GpevFontEmbeddedOpenType>(i, p); }, 18019},
        {"Font is embedded but can be emulated by Acrobat",
         [](auto& i, auto* p) { return std::make_unique<GpevFontsEmbeddedAcrobatFont>(i, p); },
         18015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const bool allowFixes : {true, false}) {
            // A fresh item for each round, so the true written while fixes are allowed does not
            // carry over into the round that forbids them.
            SettingsItem item(0);
            // Starting from false makes the later tick a real change; a check box that is already
            // on would emit no toggle, and nothing would be written.
            if (c.fixKey != 0)
                item.Store<bool>(c.fixKey, false);
            auto pane = c.make(item, allowFixes ? &mWindow : &mNoFixWindow);
            const auto labels = pane->GetCheckPart()->findChildren<QLabel*>();
            // Fatal on purpose, since the next line indexes the first label.
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels[0]->text(), QString(c.label));
            EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
            // A pane without a fix still has a fix part, but it holds no widgets and GetFixBox
            // returns null, so the rest of the round is skipped.
            if (c.fixKey == 0) {
                EXPECT_EQ(pane->GetFixBox(), nullptr);
                EXPECT_TRUE(pane->GetFixPart()->findChildren<QWidget*>().isEmpty());
                continue;
            }
            ASSERT_NE(pane->GetFixBox(), nullptr);
            EXPECT_EQ(pane->GetFixBox()->text(), QString("Unembed font"));
            EXPECT_EQ(pane->GetFixBox()->isEnabled(), allowFixes);
            EXPECT_FALSE(pane->GetFixPart()->toolTip().isEmpty());
            // setChecked also works on a disabled box, so the tick is limited to the round in
            // which a user could make it.
            if (allowFixes) {
                pane->GetFixBox()->setChecked(true);
                EXPECT_TRUE(item.Stored<bool>(c.fixKey));
            }
        }
    }
}

// Page box and embedding choice are stored as plain numbers: popup index 4 is written to 18013 as
// 4, while 18017 takes 1 for the subset radio and 0 for the complete one. The radios can be used
// while the fix box is ticked.
TEST_F(FontPanesTest, NotEmbeddedBindsItsSettings) {
    GpetFontNotEmbedded item;
    item.SetDefaults();
    GpevFontNotEmbedded pane(item, &mWindow);
    EXPECT_EQ(pane.GetPageBoxPopup()->currentIndex(), 2) << "trim box by default";
    EXPECT_EQ(pane.GetPageBoxPopup()->itemText(2), QString("trim box"));
    EXPECT_TRUE(pane.GetPageBoxPopup()->isEnabled()) << "whatever the outside box shows";
    EXPECT_TRUE(pane.GetCompletelyRadio()->isChecked());
    EXPECT_FALSE(pane.GetCompletelyRadio()->isEnabled()) << "the fix is off";
    pane.GetStandardBox()->setChecked(true);
    pane.GetEmulatedBox()->setChecked(true);
    pane.GetOutsideBox()->setChecked(true);
    pane.GetPageBoxPopup()->setCurrentIndex(4);
    // Has to come before the radio clicks: click() does nothing on a disabled button, and the
    // radios stay disabled until the fix is on.
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(pane.GetSubsetRadio()->isEnabled());
    pane.GetSubsetRadio()->click();
    EXPECT_TRUE(FontPanesStored<bool>(item, 18010));
    EXPECT_TRUE(FontPanesStored<bool>(item, 18011));
    EXPECT_TRUE(FontPanesStored<bool>(item, 18012));
    EXPECT_EQ(FontPanesStored<int32_t>(item, 18013), 4);
    EXPECT_TRUE(FontPanesStored<bool>(item, 18016));
    EXPECT_EQ(FontPanesStored<int32_t>(item, 18017), 1);
    pane.GetCompletelyRadio()->click();
    EXPECT_EQ(FontPanesStored<int32_t>(item, 18017), 0);
    pane.GetFixBox()->setChecked(false);
    EXPECT_FALSE(pane.GetSubsetRadio()->isEnabled());

    // A second pane over the same item, in the window that forbids fixes. The check side stays
    // usable there; the fix box and its radio do not.
    GpevFontNotEmbedded forbidden(item, &mNoFixWindow);
    EXPECT_FALSE(forbidden.GetFixBox()->isEnabled());
    EXPECT_FALSE(forbidden.GetSubsetRadio()->isEnabled());
    EXPECT_TRUE(forbidden.GetStandardBox()->isEnabled());
}

// The fix text and tooltip depend on the kind in 18014. With 0 stored the box reads "Subset font";
// choosing index 1 - 0 = 1 writes 1 and must change both texts. The old tooltip is kept for that
// comparison.
TEST_F(FontPanesTest, EmbeddedCompletelyNamesItsFix) {
    const struct {
        int32_t stored;
        const char* fix;
    } cases[] = {{0, "Subset font"}, {1, "Completely embed font"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GpetFontsEmbeddedCompletely item;
        item.SetDefaults();
        FontPanesStore<int32_t>(item, 18014, c.stored);
        GpevFontsEmbeddedCompletely pane(item, &mWindow);
        EXPECT_EQ(pane.GetFixBox()->text(), QString(c.fix));
        const QString tip = pane.GetFixPart()->toolTip();
        pane.GetKindPopup()->setCurrentIndex(1 - c.stored);
        EXPECT_EQ(FontPanesStored<int32_t>(item, 18014), 1 - c.stored);
        EXPECT_NE(pane.GetFixBox()->text(), QString(c.fix));
        EXPECT_NE(pane.GetFixPart()->toolTip(), tip);
        pane.GetFixBox()->setChecked(true);
        EXPECT_TRUE(FontPanesStored<bool>(item, 18018));
    }
}

TEST_F(FontPanesTest, FontKindSectionsAndOptions) {
    const struct {
        int32_t type;
        const char* title;
        int32_t section;
        int32_t composite;
        int32_t openType;
    } cases[] = {{85, "TrueType font is used", 18000, 18004, 18005},
                 {86, "Type 1 font is used", 18001, 18006, 18007}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<GpetProfileItem> item;
        if (c.type == 85)
            item = std::make_unique<GpetFontTrueType>();
        else
            item = std::make_unique<GpetFontType1>();
        item->SetDefaults();
        // Captures by reference, so a later call builds another pane over the same item and shows
        // what the earlier pane stored.
        auto make = [&]() -> std::unique_ptr<GpevFontTypePane> {
            if (c.type == 85)
                return std::make_unique<GpevFontTrueType>(*item, &mWindow);
            return std::make_unique<GpevFontType1>(*item, &mWindow);
        };
        auto pane = make();
        EXPECT_TRUE(pane->GetSection()->IsExpanded());
        // The section may contain other labels too, so one match among them is enough.
        bool titled = false;
        for (auto* label : pane->GetSection()->findChildren<QLabel*>())
            titled = titled || label->text() == c.title;
        EXPECT_TRUE(titled);
        EXPECT_EQ(pane->GetCompositeBox()->text(), QString("Ignore composite fonts"));
        pane->GetCompositeBox()->setChecked(true);
        pane->GetOpenTypeBox()->setChecked(true);
        pane->GetSection()->SetExpanded(false);
        EXPECT_TRUE(FontPanesStored<bool>(*item, c.composite));
        EXPECT_TRUE(FontPanesStored<bool>(*item, c.openType));
        EXPECT_FALSE(FontPanesStored<bool>(*item, c.section));
        // The new pane is built before the assignment destroys the old one. It finds the section
        // collapsed and the OpenType box ticked because both were written to the item at the
        // moment they changed.
        pane = make();
        EXPECT_FALSE(pane->GetSection()->IsExpanded());
        EXPECT_TRUE(pane->GetOpenTypeBox()->isChecked());
    }
}

TEST_F(FontPanesTest, CompositeCorruptAndVendor) {
    GpetFontComposite composite;
    composite.SetDefaults();
    GpevFontComposite compositePane(composite, &mWindow);
    EXPECT_EQ(compositePane.GetTypePopup()->currentIndex(), 2);
    EXPECT_EQ(compositePane.GetTypePopup()->itemText(0), QString("Restrict to TrueType fonts"));
    compositePane.GetTypePopup()->setCurrentIndex(1);
    EXPECT_EQ(FontPanesStored<int32_t>(composite, 18008), 1);

    // Here 0 is a real setting key, unlike in the label table above, where it marks a pane without
    // a fix.
    GpetFontCorrupt corrupt;
    corrupt.SetDefaults();
    GpevFontCorrupt corruptPane(corrupt, &mWindow);
    EXPECT_TRUE(corruptPane.GetSubsettedBox()->isChecked());
    corruptPane.GetSubsettedBox()->setChecked(false);
    EXPECT_FALSE(FontPanesStored<bool>(corrupt, 0));

    GpetFontFromVendor vendor;
    vendor.SetDefaults();
    GpevFontFromVendor vendorPane(vendor, &mWindow);
    EXPECT_EQ(vendorPane.GetConditionPopup()->itemText(1), QString("is not"));
    vendorPane.GetConditionPopup()->setCurrentIndex(1);
    // Sends key events as typing would, instead of setting the text directly. The result equals
    // "Acme" because the field starts out empty after SetDefaults.
    QTest::keyClicks(vendorPane.GetVendorField(), "Acme");
    EXPECT_EQ(FontPanesStored<int32_t>(vendor, 18002), 1);
    EXPECT_EQ(FontPanesStored<GString>(vendor, 18003), GString("Acme"));
    GpevFontFromVendor rebuilt(vendor, &mWindow);
    EXPECT_EQ(rebuilt.GetVendorField()->text(), QString("Acme"));
}

} // namespace
