// The font-change pane: its two modes and their enabling, the composite handling's rule, the
// settings read once with their types checked, and the font picker's two uses (the name, and a
// font resource made in the scratch document), over the real font change and over stand-ins.
#include "ui/fix-action-panes/GMOvChangeFont.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "fonts/management/GFFileInfoCached.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GotFontPickerToolFactory.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using panetest::SettingOf;

namespace gmovchangefonttest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;

class GMOvChangeFontTest : public panetest::LandedPaneTest {
protected:
    // A stand-in holding the font change's settings, with the given values over its defaults.
    static std::unique_ptr<panetest::PaneTestVisitor> StandIn(int32_t mode, int32_t type,
                                                              bool embed) {
        const std::unique_ptr<GOVisitorBase> action(CreateVisitor(1019));
        EXPECT_NE(action, nullptr);
        auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("Mode", mode);
        visitor->Declare<int32_t>("FontByName_Type", type);
        visitor->Declare<bool>("FontByName_Embed", embed);
        return visitor;
    }
    static QGroupBox* CompositeGroup(QWidget* pane) {
        return Find<QGroupBox>(pane, QStringLiteral("SubsetEmbeddedComposite_Group"));
    }
    static QString Label(QWidget* pane, const char* name) {
        const auto* label = Find<QLabel>(pane, QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("?");
    }
};

// The library's font change keeps a font resource, of which it has none yet.
TEST_F(GMOvChangeFontTest, NewActionShowsTheResourceModeWithoutAResource) {
    const std::unique_ptr<GOVisitorBase> action(CreateVisitor(1019));
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    GMOvChangeFont pane(visitor.get(), nullptr);
    // The picker's client, also by a cast by name.
    EXPECT_EQ(static_cast<QObject*>(&pane)->qt_metacast("GotFontPickerClient"),
              static_cast<void*>(static_cast<GotFontPickerClient*>(&pane)));
    EXPECT_EQ(visitor->mWriteCount, 0);
    EXPECT_TRUE(Find<QRadioButton>(&pane, QStringLiteral("Mode#1"))->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(&pane, QStringLiteral("Mode#0"))->isChecked());
    EXPECT_EQ(Label(&pane, "FontResource_Name"),
              QStringLiteral("No font created yet. Press \"Create Font Resource\""));
    EXPECT_EQ(Label(&pane, "FontResource_Kind"), QString());
    EXPECT_EQ(Label(&pane, "FontResource_Embedding"), QString());
    EXPECT_FALSE(CompositeGroup(&pane)->isEnabled());
    EXPECT_TRUE(Find<QGroupBox>(&pane, QStringLiteral("FontResource_Group"))->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(&pane, QStringLiteral("FontResource_Create"))->isEnabled());
    for (const char* byName : {"FontByName_Name", "FontByName_Select", "FontByName_TypeGroup",
                               "FontByName_SubTypeGroup", "FontByName_Embed"}) {
        SCOPED_TRACE(byName);
        EXPECT_FALSE(Find<QWidget>(&pane, QString::fromLatin1(byName))->isEnabled());
    }
    // The subset button stands for the stored true.
    EXPECT_TRUE(
        Find<QRadioButton>(&pane, QStringLiteral("SubsetEmbeddedComposite#1"))->isChecked());
    // Switching to the search by name enables its widgets and stores 0.
    Find<QRadioButton>(&pane, QStringLiteral("Mode#0"))->click();
    EXPECT_EQ(visitor->Get<int32_t>("Mode"), 0);
    EXPECT_TRUE(Find<QWidget>(&pane, QStringLiteral("FontByName_Name"))->isEnabled());
    EXPECT_FALSE(Find<QGroupBox>(&pane, QStringLiteral("FontResource_Group"))->isEnabled());
}

// The composite handling is enabled by name only for a type other than "Simple" with "Embed" on,
// by resource only for an embedded composite resource.
TEST_F(GMOvChangeFontTest, CompositeRule) {
    const struct {
        int32_t mode;
        int32_t type;
        bool embed;
        const char* button;
        bool enabled;
    } cases[] = {
        {0, 0, true, "FontByName_Type#0", false}, {0, 0, false, "FontByName_Type#0", false},
        {0, 1, true, "FontByName_Type#1", true},  {0, 1, false, "FontByName_Type#1", false},
        {0, 2, true, "FontByName_Type#2", true},  {0, 7, true, "FontByName_Type#2", true},
        {1, 1, true, "FontByName_Type#1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.type) + " " +
                     std::to_string(c.embed));
        const auto visitor = StandIn(c.mode, c.type, c.embed);
        GMOvChangeFont pane(visitor.get(), nullptr);
        // A type outside 0 to 2 checks "Automatic" and is not written.
        EXPECT_TRUE(Find<QRadioButton>(&pane, QString::fromLatin1(c.button))->isChecked());
        EXPECT_EQ(visitor->mWriteCount, 0);
        EXPECT_EQ(visitor->Get<int32_t>("FontByName_Type"), c.type);
        EXPECT_EQ(CompositeGroup(&pane)->isEnabled(), c.enabled);
    }
    // "Simple" to "Composite" with "Embed" on enables the group; "Embed" off disables it again.
    const auto visitor = StandIn(0, 0, true);
    GMOvChangeFont pane(visitor.get(), nullptr);
    Find<QRadioButton>(&pane, QStringLiteral("FontByName_Type#1"))->click();
    EXPECT_EQ(visitor->Get<int32_t>("FontByName_Type"), 1);
    EXPECT_TRUE(CompositeGroup(&pane)->isEnabled());
    Find<GvvCheckBoxWithVariable>(&pane, QStringLiteral("FontByName_Embed"))->click();
    EXPECT_FALSE(visitor->Get<bool>("FontByName_Embed"));
    EXPECT_FALSE(CompositeGroup(&pane)->isEnabled());
}

// One click writes the button switched off, then the one switched on: the last value stays.
TEST_F(GMOvChangeFontTest, CompositeToSimpleStoresZeroInTheEnd) {
    const auto visitor = StandIn(0, 1, true);
    GMOvChangeFont pane(visitor.get(), nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    Find<QRadioButton>(&pane, QStringLiteral("FontByName_Type#0"))->click();
    EXPECT_EQ(visitor->mWriteCount, 2);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(visitor->Get<int32_t>("FontByName_Type"), 0);
    EXPECT_FALSE(CompositeGroup(&pane)->isEnabled());
    // The subtype group likewise.
    Find<QRadioButton>(&pane, QStringLiteral("FontByName_SubType#1"))->click();
    EXPECT_EQ(visitor->Get<int32_t>("FontByName_SubType"), 1);
    Find<QRadioButton>(&pane, QStringLiteral("FontByName_SubType#0"))->click();
    EXPECT_EQ(visitor->Get<int32_t>("FontByName_SubType"), 0);
}

// A typed name is stored as text and read back from the record.
TEST_F(GMOvChangeFontTest, TypedNameReadsBack) {
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1019));
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        Find<QRadioButton>(pane.get(), QStringLiteral("Mode#0"))->click();
        Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("FontByName_Name"))
            ->setText(QStringLiteral("DejaVu Sans"));
    }
    EXPECT_EQ(SettingOf<GString>(*visitor, "FontByName_Name"), GString("DejaVu Sans"));
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<GString>(*read, "FontByName_Name"), GString("DejaVu Sans"));
    EXPECT_EQ(SettingOf<int32_t>(*read, "Mode"), 0);
    const auto rebuilt = Build(read.get());
    EXPECT_EQ(
        Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("FontByName_Name"))->text(),
        QStringLiteral("DejaVu Sans"));
}

constexpr const char* kChangeFontDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The picker over a page tool: two fonts with only a name, and DejaVu Sans with its font file,
// to be embedded.
class GMOvChangeFontPickerTest : public GMOvChangeFontTest {
protected:
    void SetUp() override {
        GTable<GSharedObject<GFFileInfoCached>> records;
        GFFileInfoCached::CreateInfos(GPathName(kChangeFontDejaVu), records, nullptr);
        ASSERT_GT(records.GetCount(), 0);
        mDejaVu = records[0];
        SetFontPickerToolFactory(new fontpickertest::TestToolFactory(
            {GotFont(GString("Page-Font-A"), 0, nullptr, nullptr),
             GotFont(GString("Page-Font-B"), 0, nullptr, nullptr),
             GotFont(GString("DejaVuSans"), GotFont::kEmbed, nullptr, mDejaVu.Get())},
            {}, false));
    }
    void TearDown() override {
        SetFontPickerToolFactory(nullptr);
        GMOvChangeFontTest::TearDown();
    }

    static void SelectRow(GovFontPickerWindow* picker, const char* name) {
        ASSERT_NE(picker->GetPageTab(), nullptr);
        QTreeWidget* list = picker->GetPageTab()->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QString::fromLatin1(name))
                list->setCurrentItem(list->topLevelItem(i));
        }
        ASSERT_NE(list->currentItem(), nullptr) << name;
    }

    GSharedObject<GFFileInfoCached> mDejaVu;
};

// "Select Font Name": the picked name goes into the field (whose slot stores it) and is stored
// once more directly; Cancel changes nothing.
TEST_F(GMOvChangeFontPickerTest, PickedNameIsStoredThroughTheFieldAndDirectly) {
    const auto visitor = StandIn(0, 2, true);
    GMOvChangeFont pane(visitor.get(), nullptr);
    auto* name = Find<GvvLineEditWithVariable>(&pane, QStringLiteral("FontByName_Name"));
    ASSERT_NE(name, nullptr);
    {
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Select Font Name"));
            SelectRow(window, "Page-Font-A");
            window->GetOkButton()->click();
        });
        Find<QPushButton>(&pane, QStringLiteral("FontByName_Select"))->click();
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(visitor->mWriteCount, 2) << "once through the field, once directly";
    EXPECT_EQ(visitor->Get<GString>("FontByName_Name"), GString("Page-Font-A"));
    EXPECT_EQ(name->text(), QStringLiteral("Page-Font-A"));

    const int32_t writes = visitor->mWriteCount;
    {
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            SelectRow(window, "Page-Font-B");
            window->GetButtons()->button(QDialogButtonBox::Cancel)->click();
        });
        Find<QPushButton>(&pane, QStringLiteral("FontByName_Select"))->click();
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(visitor->mWriteCount, writes);
    EXPECT_EQ(visitor->Get<GString>("FontByName_Name"), GString("Page-Font-A"));
    EXPECT_EQ(name->text(), QStringLiteral("Page-Font-A"));
}

// "Create Font Resource" over the picked TrueType program: a font resource in the scratch
// document whose kind and embedding the labels show as pdffonts reads them; a font of which
// no resource can be made, and Cancel, change nothing.
TEST_F(GMOvChangeFontPickerTest, PickedProgramBecomesTheFontResource) {
    QZV_NEED_TOOLS("pdffonts");
    ASSERT_NE(GODocument::ScratchDocument(), nullptr);
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1019));
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* create = Find<QPushButton>(pane.get(), QStringLiteral("FontResource_Create"));
    ASSERT_NE(create, nullptr);
    // Cancel, then a name of no installed font: no resource.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Select Font"));
            SelectRow(window, "Page-Font-B");
            window->GetButtons()
                ->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok)
                ->click();
        });
        create->click();
        EXPECT_TRUE(driver.Ran());
        EXPECT_TRUE(SettingOf<GSharedObject<GOFontResource>>(*visitor, "FontResource").IsNull());
        EXPECT_EQ(Label(pane.get(), "FontResource_Name"),
                  QStringLiteral("No font created yet. Press \"Create Font Resource\""));
    }
    {
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            SelectRow(window, "DejaVuSans");
            window->GetOkButton()->click();
        });
        create->click();
        EXPECT_TRUE(driver.Ran());
    }
    const GSharedObject<GOFontResource> resource =
        SettingOf<GSharedObject<GOFontResource>>(*visitor, "FontResource");
    ASSERT_FALSE(resource.IsNull());
    EXPECT_EQ(Label(pane.get(), "FontResource_Name"), QStringLiteral("DejaVuSans"));
    // An embedded program becomes a composite font over a TrueType descendant.
    EXPECT_EQ(Label(pane.get(), "FontResource_Kind"), QStringLiteral("Composite TT"));
    EXPECT_EQ(Label(pane.get(), "FontResource_Embedding"), QStringLiteral("Completely Embedded"));
    // An embedded composite font: its handling is offered.
    EXPECT_TRUE(CompositeGroup(pane.get())->isEnabled());

    // The resource, copied onto a page of a document of its own and saved, as pdffonts lists it.
    scratch::ScratchFolder folder;
    GODocument document(true);
    GOCloneStrategyDeepRes strategy(document.GetPDFDoc(), false);
    auto* copy = dynamic_cast<GOFontResource*>(strategy.CloneResource(resource.Get()));
    ASSERT_NE(copy, nullptr);
    const GSharedObject<GOFontResource> held(copy);
    const GADoc& doc = document.GetPDFDoc();
    document.InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
    const GADict fonts(doc, GAObjectImp::kCreateDirect);
    fonts.Put("F0", copy->GetPDFObject());
    const GADict resources(doc, GAObjectImp::kCreateDirect);
    resources.Put("Font", fonts);
    document.GetPage(0)->GetPageDict().Put("Resources", resources);
    const std::string file = folder.Path("font.pdf");
    GPathName path;
    path.SetNativePath(GString::FromStdString(file, GUtf8EncodingGet()));
    const GADocSaveParams params(path, 0, 0, 0);
    document.Save(&params);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("pdffonts '" + file + "' 2>&1", &output), 0) << output;
    std::istringstream lines(output);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    ASSERT_TRUE(static_cast<bool>(std::getline(lines, line))) << output;
    std::vector<std::string> tokens;
    std::istringstream words(line);
    for (std::string word; words >> word;)
        tokens.push_back(word);
    ASSERT_GE(tokens.size(), 8u) << line;
    EXPECT_EQ(tokens[0], "DejaVuSans");
    EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
    // emb yes, sub no: "Completely Embedded".
    EXPECT_EQ(tokens[tokens.size() - 5], "yes") << line;
    EXPECT_EQ(tokens[tokens.size() - 4], "no") << line;
}

} // namespace gmovchangefonttest
