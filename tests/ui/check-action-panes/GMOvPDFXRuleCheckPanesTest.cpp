// The panes of the PDF/X rule checks of TrueType fonts, JPEG 2000 images and layers over their
// real actions: the version popup shows the action's default, each item writes its version code,
// the rebuilt pane shows it and the record the action writes reads back; codes the pane does not
// offer show no item; configured through the panes, the image and layer checks judge the files
// the checks' own tests make as the chosen version asks.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/check-action-panes/GMOvCheckPDFXJPXImage.h"
#include "ui/check-action-panes/GMOvCheckPDFXOC.h"
#include "ui/check-action-panes/GMOvCheckPDFXTrueTypeFont.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVCheckPDFXJPXImage.h"
#include "visitors/output/GOVCheckPDFXOC.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpdfxrulecheckpanestest {

using boundwidgets::Build;

constexpr const char* kKey = "PDFXVersion";

struct PaneCase {
    int32_t id;
    const char* paneClass;
    const char* label;
    QStringList items;
    // Item i stores values[i].
    std::vector<int32_t> values;
};

const PaneCase kCases[] = {
    {4379,
     "GMOvCheckPDFXTrueTypeFont",
     "Check if used TrueType font is compliant with",
     {"PDF/X-4", "PDF/X-6"},
     {4, 8}},
    {4396,
     "GMOvCheckPDFXJPXImage",
     "Check if JPEG2000 compressed images are compliant with",
     {"PDF/X-4", "PDF/X-6"},
     {4, 8}},
    {4399,
     "GMOvCheckPDFXOC",
     "Check if layers are compliant with",
     {"PDF/X-4", "PDF/X-4p", "PDF/X-6", "PDF/X-6p"},
     {4, 5, 8, 9}},
};

// What the action's record holds: its settings versions and, when written, tag 1.
struct Written {
    std::vector<int32_t> versions;
    bool hasTag;
    int32_t tag;
};

// The record each action writes for a code.
Written ExpectedRecord(int32_t id, int32_t code) {
    switch (id) {
    case 4379:
        return code == 4 ? Written{{1}, false, 0} : Written{{2}, true, code};
    case 4396:
        return code == 8 ? Written{{2}, true, 8} : Written{{1}, false, 0};
    default:
        break;
    }
    return (code == 4 || code == 5) ? Written{{1, 2}, true, code} : Written{{2}, true, code};
}

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

QComboBox* PopupOf(const GMOvActionPane* pane) {
    return pane ? pane->findChild<QComboBox*>(QString::fromLatin1(kKey)) : nullptr;
}

// The record an action list stores of a visitor, its header with the versions included.
struct Stored {
    Stored()
        : doc(GAMakeInMemoryDocument()),
          record(GADict(doc, GAObjectImp::kCreateIndirect), false, false) {}

    GADoc doc;
    GOTaggedRecord record;
};

// The visitor's stored record read into a fresh action of its id.
template <class T>
std::unique_ptr<T> ReadBackStored(GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    EXPECT_NE(fresh, nullptr);
    if (!fresh)
        return nullptr;
    Stored stored;
    visitor.WriteHeader(stored.record);
    EXPECT_TRUE(fresh->ReadSettings(stored.record));
    fresh->PublishValues();
    T* typed = dynamic_cast<T*>(fresh.get());
    EXPECT_NE(typed, nullptr);
    if (typed)
        fresh.release();
    return std::unique_ptr<T>(typed);
}

class GMOvPDFXRuleCheckPanesTest : public panetest::LandedPaneTest {};

// The pane's layout: a row of the label, the popup and a stretch above a stretch; the popup
// opens on "PDF/X-4", the registry's default, and the build writes nothing.
TEST_F(GMOvPDFXRuleCheckPanesTest, EachPaneOpensOnPDFX4) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, kKey), 4);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
        const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
        ASSERT_NE(visitorPane, nullptr);
        EXPECT_EQ(visitorPane->HandlerCount(), 1);
        EXPECT_EQ(LabelsOf(pane.get()), QStringList{QString::fromUtf8(c.label)});
        QComboBox* combo = PopupOf(pane.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(ItemsOf(combo), c.items);
        EXPECT_EQ(combo->currentText(), QStringLiteral("PDF/X-4"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, kKey), 4) << "the build wrote nothing";

        auto* column = qobject_cast<QVBoxLayout*>(pane->layout());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->contentsMargins(), QMargins());
        ASSERT_EQ(column->count(), 2);
        auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(0)->layout());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->contentsMargins(), QMargins());
        ASSERT_EQ(row->count(), 3);
        EXPECT_NE(qobject_cast<QLabel*>(row->itemAt(0)->widget()), nullptr);
        EXPECT_EQ(row->itemAt(1)->widget(), combo);
        EXPECT_NE(row->itemAt(2)->spacerItem(), nullptr);
        EXPECT_EQ(row->stretch(2), 1);
        EXPECT_NE(column->itemAt(1)->spacerItem(), nullptr);
        EXPECT_EQ(column->stretch(1), 1);
        EXPECT_EQ(combo->parentWidget(), pane.get());
    }
}

// Every item of every pane once: "PDFXVersion" takes the item's code, the rebuilt pane shows the
// item, the record holds the versions and tag the action writes for the code and reads into a
// fresh action with the same setting.
TEST_F(GMOvPDFXRuleCheckPanesTest, EachItemStoresItsVersionAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        for (size_t item = 0; item < c.values.size(); ++item) {
            SCOPED_TRACE(item);
            {
                const auto pane = Build(visitor.get());
                QComboBox* combo = PopupOf(pane.get());
                ASSERT_NE(combo, nullptr);
                // From another item, so that every pick is a change.
                combo->setCurrentIndex(int(item + 1) % int(c.values.size()));
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                combo->setCurrentIndex(int(item));
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(SettingOf<int32_t>(*visitor, kKey), c.values[item]);
            }
            const auto rebuilt = Build(visitor.get());
            QComboBox* combo = PopupOf(rebuilt.get());
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->currentIndex(), int(item));
            EXPECT_EQ(combo->currentText(), c.items[int(item)]);

            Stored stored;
            visitor->WriteHeader(stored.record);
            GTable<int32_t> versions;
            stored.record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
            std::vector<int32_t> written;
            for (int32_t i = 0; i < versions.GetCount(); ++i)
                written.push_back(versions[i]);
            const Written expected = ExpectedRecord(c.id, c.values[item]);
            EXPECT_EQ(written, expected.versions);
            EXPECT_EQ(stored.record.Has(1), expected.hasTag);
            int32_t tag = 0;
            if (expected.hasTag) {
                EXPECT_TRUE(stored.record.ReadLong(1, tag));
                EXPECT_EQ(tag, expected.tag);
            }
            const auto fresh = ReadBackStored<GOVisitorBase>(*visitor);
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(SettingOf<int32_t>(*fresh, kKey), c.values[item]);
            const auto freshPane = Build(fresh.get());
            ASSERT_NE(PopupOf(freshPane.get()), nullptr);
            EXPECT_EQ(PopupOf(freshPane.get())->currentIndex(), int(item));
        }
    }
}

// Stored codes the pane offers no item for show no item and stay stored until a pick. The
// layer action itself refuses codes other than 4, 5, 8 and 9 and keeps its own, so its pane is
// tried over a visitor of its id that holds them.
TEST_F(GMOvPDFXRuleCheckPanesTest, VersionsWithoutAnItemShowNone) {
    const struct {
        int32_t id;
        int32_t stored;
    } cases[] = {{4379, 0}, {4379, 5}, {4379, 6},  {4379, 9}, {4379, 10}, {4396, 0}, {4396, 5},
                 {4396, 6}, {4396, 9}, {4396, 10}, {4399, 0}, {4399, 6},  {4399, 7}, {4399, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        std::unique_ptr<GOVisitorBase> visitor;
        if (c.id == 4399) {
            auto* held = new PaneTestVisitor(c.id);
            held->Declare(kKey, c.stored);
            visitor.reset(held);
        } else {
            visitor = Create<GOVisitorBase>(c.id);
            ASSERT_NE(visitor, nullptr);
            visitor->SetSetting(GBuffer(kKey),
                                GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
            // The action takes the value in, as reading a stored list makes it.
            visitor->LoadSettings();
        }
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), c.id == 4379   ? "GMOvCheckPDFXTrueTypeFont"
                                                      : c.id == 4396 ? "GMOvCheckPDFXJPXImage"
                                                                     : "GMOvCheckPDFXOC");
        QComboBox* combo = PopupOf(pane.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), QString());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, kKey), c.stored);
        // The user's pick writes.
        combo->setCurrentIndex(combo->count() - 1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, kKey), c.id == 4399 ? 9 : 8);
    }
}

// A bool under "PDFXVersion" stops the build with the general exception; the factory shows the
// action without its options instead.
TEST_F(GMOvPDFXRuleCheckPanesTest, AVersionOfAnotherTypeStopsTheBuild) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        visitor.Declare(kKey, true);
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            if (c.id == 4379)
                pane = std::make_unique<GMOvCheckPDFXTrueTypeFont>(&visitor, nullptr);
            else if (c.id == 4396)
                pane = std::make_unique<GMOvCheckPDFXJPXImage>(&visitor, nullptr);
            else
                pane = std::make_unique<GMOvCheckPDFXOC>(&visitor, nullptr);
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

// The checks configured through their panes, saved and read back as an action list keeps them,
// then run over the files the checks' own tests make.
class GMOvPDFXRuleChecksOnFixturesTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
    }

    // A new action of the id with the pane's item of that text chosen, as its list stores it.
    template <class T>
    static std::unique_ptr<T> Configured(int32_t id, const char* item) {
        const auto visitor = Create<T>(id);
        if (!visitor)
            return nullptr;
        {
            const auto pane = Build(visitor.get());
            QComboBox* combo = PopupOf(pane.get());
            EXPECT_NE(combo, nullptr);
            if (!combo)
                return nullptr;
            const int index = combo->findText(QString::fromLatin1(item));
            EXPECT_GE(index, 0) << item;
            // From the other end, so that every pick is a change.
            combo->setCurrentIndex(index == 0 ? combo->count() - 1 : 0);
            combo->setCurrentIndex(index);
        }
        return ReadBackStored<T>(*visitor);
    }

    // The instances the configuration filed for the document and its pages.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return 0;
        size_t count = 0;
        if (slice->GetRecordCollection())
            count += finding::IDsUnder(slice->GetRecordCollection()->FindRecord(configuration),
                                       "Instances")
                         .size();
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice->GetPageSlice(document.GetPage(page).Get());
            if (!pageSlice.IsNull())
                count += finding::IDsUnder(pageSlice->GetRecord(configuration), "Instances").size();
        }
        return int(count);
    }

    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

// Two colour specifications, one of them METH 1 with APPROX 1: PDF/X-4 reports them on its
// colour-spaces record, PDF/X-6 accepts them.
TEST_F(GMOvPDFXRuleChecksOnFixturesTest, ImageCheckJudgesTwoColourBoxesByTheChosenVersion) {
    QZV_NEED_TOOLS("opj_compress", pikepdffixtures::kPython);
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/output/make_pdfx_font_jpx_fixtures.py", folder));
    const struct {
        const char* item;
        int32_t code;
        int colourSpaces;
    } cases[] = {{"PDF/X-4", 4, 1}, {"PDF/X-6", 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto check = Configured<GOVCheckPDFXJPXImage>(4396, c.item);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->GetVersionCode(), c.code);
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->CreateSharedState();
        runlistfixture::Entries entries;
        runlistfixture::Expand({check.get()}, entries);
        auto* entry = runlistfixture::EntryOf<GOVCheckPDFXJPXImage>(entries);
        ASSERT_NE(entry, nullptr);
        GODocument document(pikepdffixtures::PathOf(folder->Path("jpx-two-colr.pdf")));
        runlistfixture::RunOverPages(entries, document);
        int total = 0;
        for (int32_t finding = 0; finding < GOVCheckPDFXJPXImage::kFindingCount; ++finding) {
            const int found = Instances(document, entry->GetConfiguration(finding));
            EXPECT_EQ(found, finding == GOVCheckPDFXJPXImage::kColorSpaces ? c.colourSpaces : 0)
                << finding;
            total += found;
        }
        EXPECT_EQ(entry->IsViolated(), total > 0);
    }
}

// A configuration with an /AS usage entry: PDF/X-4 runs the usage test (checks 120), PDF/X-6
// does not (checks 56).
TEST_F(GMOvPDFXRuleChecksOnFixturesTest, LayerCheckAsksForTheUsageTestByTheChosenVersion) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/visitors/output/make_layer_fixtures.py", folder));
    const struct {
        const char* item;
        int32_t checks;
        int usage;
    } cases[] = {{"PDF/X-4", 120, 1}, {"PDF/X-6", 56, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto check = Configured<GOVCheckPDFXOC>(4399, c.item);
        ASSERT_NE(check, nullptr);
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->CreateSharedState();
        runlistfixture::Entries entries;
        runlistfixture::Expand({check.get()}, entries);
        auto* layers = runlistfixture::EntryOf<GOVCheckOptionalContent>(entries);
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(layers->GetChecksToPerform(), c.checks);
        GODocument document(pikepdffixtures::PathOf(folder->Path("usage.pdf")));
        runlistfixture::RunOverPages(entries, document);
        EXPECT_EQ(Instances(document, layers->GetApplicationUsageConfiguration()), c.usage);
        EXPECT_EQ(Instances(document, layers->GetMissingNameConfiguration()), 0);
        EXPECT_EQ(check->IsViolated(), c.usage > 0);
    }
}

} // namespace gmovpdfxrulecheckpanestest
