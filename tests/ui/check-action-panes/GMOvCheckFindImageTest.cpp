// The pane of the find-image check over the real action: its defaults and each bound widget, the
// amount row shown only for its log type, the restriction sentences built from translations
// (the English one when a translation lacks or repeats a placeholder), the reference image's
// preview, and the grab through a host's grab source and the area widgets, with the hooks
// installed and removed by the tests.
#include "ui/check-action-panes/GMOvCheckFindImage.h"
#include "core/localization/GStringTable.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "tests/visitors/framework/RecordFile.h"
#include "ui/paneframework/GMOvImageGrabSource.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/fontsimages/GOVCheckFindImage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVComputerVisionFindImageSupport.h"
#include "visitors/library/GOVComputerVisionImage.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <zlib.h>

#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace gmovcheckfindimagetest {

using boundwidgets::Build;
using boundwidgets::Find;
using Action = GOVCheckFindImage;

// Widgets are found by object name. For a bound widget that is the key of its setting, such as
// "Resolution"; parts like "AmountRow" and "Preview" are found in the same way.
template <class W>
W* Named(const QWidget* pane, const char* name) {
    return Find<W>(pane, QString::fromLatin1(name));
}

// T has to be the type the setting is held in, which is not always a plain number: "LogType" is
// read as the action's enum, "AmountCompareOperator" as int32_t.
template <typename T>
T Held(const GOVisitorBase& visitor, const char* key) {
    return panetest::SettingOf<T>(visitor, key);
}

// Asks the field's validator directly instead of typing, so the field keeps its value. Text the
// validator calls intermediate, meaning that more typing could complete it, counts as not
// accepted. The field must have a validator, as it is used without a check.
bool Accepts(QLineEdit* field, const char* typed) {
    QString text = QString::fromLatin1(typed);
    int position = 0;
    return field->validator()->validate(text, position) == QValidator::Acceptable;
}

// A PNG of the size, as a host's grab would hand it out.
GBuffer PngOf(int width, int height) {
    // A plain colour suffices because the tests compare sizes and whole byte strings, never the
    // picture itself.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    image.save(&device, "PNG");
    return GBuffer(bytes.constData(), int32_t(bytes.size()));
}

// A PNG of 10 x 10 pixels whose header, its checksum made right, claims width x height.
GBuffer PngClaiming(uint32_t width, uint32_t height) {
    // Starts from a valid small file, so the header is the only part that is not genuine; the
    // pixel data remain those of 10 x 10.
    const GBuffer png = PngOf(10, 10);
    std::string bytes(png.Data(), size_t(png.Length()));
    // The signature (8 bytes), then IHDR: length (4), type (4), width and height (4 each).
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first, so the shift runs 24, 16, 8, 0. The
        // width starts at 8 + 4 + 4 = 16 and the height at 20. A width of 60000, hexadecimal EA60,
        // becomes the bytes 00 00 EA 60.
        bytes[16 + i] = char(width >> (24 - 8 * i));
        bytes[20 + i] = char(height >> (24 - 8 * i));
    }
    // A chunk's checksum covers its type and data but not its length field: 4 + 13 = 17 bytes from
    // offset 12. The checksum follows at 12 + 17 = 29. With the old one left in place a decoder
    // could reject the file for its checksum, and the test would not show that the claimed size is
    // what matters.
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char(crc >> (24 - 8 * i));
    return GBuffer(bytes.data(), int32_t(bytes.size()));
}

// A computer-vision engine that takes any grabbed raster but "refuse" as the reference.
class TestImage : public GOVComputerVisionImage {
public:
    // Keeps the bytes it was given, and Encode hands the same bytes back. A test can therefore
    // compare the action's stored content byte by byte with what the grab source delivered.
    explicit TestImage(const GBuffer& bytes) : mBytes(bytes) {}
    void Prepare() override {}
    void Encode(GBuffer& out) const override { out = mBytes; }
    GBuffer mBytes;
};

// Only AcceptReference makes a decision here. The other methods give fixed answers, enough for an
// action to be configured but not to search a document.
class TestFinder : public GOVComputerVisionImageFinder {
public:
    bool AcceptReference(const GOVComputerVisionImageHandle& image) override {
        // The cast gives null for an empty handle or another kind of image, and both are then
        // refused like the "refuse" bytes.
        auto* test = dynamic_cast<TestImage*>(image.Get());
        return test && !(test->mBytes == GBuffer("refuse"));
    }
    int32_t LoadReference(const GOVComputerVisionImageHandle&) override { return 0; }
    bool HasReference() const override { return true; }
    bool Find(const GOVComputerVisionImageHandle&, const GTable<GRectBase<double>>&, bool, int32_t,
              int32_t, const GRange&, const GRange&, GTable<FindImageMatch>&,
              GTable<FindImageMatch>&) override {
        // Reports success and leaves both match tables as they were.
        return true;
    }
    void EndDocument() override {}
};

// Wraps data and rasters alike in a TestImage, without decoding them, so even bytes that are no
// picture at all are taken as an image.
class TestGeneral : public GOVComputerVisionSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateImageFromData(GOVComputerVisionImageHandle& out, const GBuffer& bytes,
                             int32_t) override {
        out = new TestImage(bytes);
    }
    void CreateImageFromStream(GOVComputerVisionImageHandle& out, GInStream&, int32_t,
                               int32_t) override {
        // Images from a stream are not provided; the handle is cleared so that the caller does not
        // keep an earlier image.
        out = nullptr;
    }
    void CreateImageFromRaster(GOVComputerVisionImageHandle& out, const GBuffer& raster,
                               const GRectBase<double>&) override {
        out = new TestImage(raster);
    }
};

class TestFinderSupport : public GOVComputerVisionFindImageSupport {
public:
    bool IsAvailable() const override { return true; }
    // Each request gets a finder of its own, so actions made one after the other share nothing.
    void CreateMatcher(GOVComputerVisionImageFinderHandle& out) override { out = new TestFinder; }
};

// Installs the engine for its lifetime; actions made meanwhile have a finder.
class ScopedEngine {
public:
    // Both parts are needed: the first makes images, the second the finder that judges them. The
    // object must exist before the action is created, which is why the tests declare it first.
    ScopedEngine() {
        GOVComputerVisionSupport::SetInstance(new TestGeneral);
        GOVComputerVisionFindImageSupport::SetInstance(new TestFinderSupport);
    }
    ~ScopedEngine() {
        // Taken out in the reverse order of installation, which leaves the process without an
        // engine for the cases that expect none.
        GOVComputerVisionFindImageSupport::SetInstance(nullptr);
        GOVComputerVisionSupport::SetInstance(nullptr);
    }
};

// The host's grab source: its answer, the image it hands out and what it was asked.
class TestGrabSource : public GMOvImageGrabSource {
public:
    // Reports no selection and no text; in this source only the grab is of interest.
    int32_t GetCount() const override { return 0; }
    void CopySelection(GSmartPtr<GOObjectTable>&, bool& owned, GODocument*) override {
        owned = false;
    }
    bool HasText() const override { return false; }
    void CopyText(GSharedObject<GOVGrabbedTextInfo>&) override {}
    bool CanGrab() const override { return mCanGrab; }
    int32_t GrabSelection(int32_t resolution, double minimum, double maximum, GBuffer& image,
                          GRectBase<double>& area) override {
        // Counts and records the call before answering. The image is handed over even when mAnswer
        // reports a failure, so a pane that used the image without looking at the answer would be
        // found out.
        ++mGrabs;
        mResolution = resolution;
        mMinimum = minimum;
        mMaximum = maximum;
        image = mImage;
        area = GRectBase<double>(0, 0, 10, 10);
        return mAnswer;
    }
    // Lets a test announce a change of the source at a moment of its choosing; setting mCanGrab
    // alone tells nobody.
    void Tell() { Notify(); }

    bool mCanGrab = true;
    int32_t mAnswer = kGrabbed;
    GBuffer mImage;
    int32_t mGrabs = 0;
    // The values start at -1, which differs from what the tests expect of a grab (300, 0 and 432),
    // so a recorded call can be told from none.
    int32_t mResolution = -1;
    double mMinimum = -1;
    double mMaximum = -1;
};

// Lends the test's source to the pane. The object behind the hook belongs to the test.
class TestPreviewHook : public GOVPaneObjectHook {
public:
    explicit TestPreviewHook(GMOvSelectionSource* source) : mSource(source) {}
    void* MakeObject(bool& owned) override {
        // The source is a local variable of the test, so the caller must not delete it.
        owned = false;
        return mSource;
    }
    // Held as the base type on purpose. A void pointer has to be cast back to the type it was made
    // from, and with the base pointer stored here the address is that of the GMOvSelectionSource
    // part, not of the derived class.
    GMOvSelectionSource* mSource;
};

// The preview hook lending the source, and the area hooks, for the lifetime of the object.
class ScopedGrabHooks {
public:
    // Members are set up before the constructor's body runs, so mPreview is complete when its
    // address is installed. The source must be declared before this object and the pane after it,
    // so that both outlive the pane.
    explicit ScopedGrabHooks(GMOvSelectionSource* source) : mPreview(source) {
        SetPreviewWidgetHook(&mPreview);
    }
    // The body of a destructor runs before the members are destroyed, so the hook is removed while
    // mPreview still exists.
    ~ScopedGrabHooks() { SetPreviewWidgetHook(nullptr); }
    // Destroying a copy would remove the hook that the first object still counts on.
    ScopedGrabHooks(const ScopedGrabHooks&) = delete;
    ScopedGrabHooks& operator=(const ScopedGrabHooks&) = delete;

    // Brings the area hooks along, because the pane has no grab button without them.
    panetest::ScopedAreaHooks mArea;
    TestPreviewHook mPreview;
};

// Adds a way to store and reread the action together with its image, and switches the language for
// the tests of the sentences.
class GMOvCheckFindImageTest : public panetest::LandedPaneTest {
protected:
    // What an action list stores of the action, in a document that takes the reference image's
    // stream, read into a fresh action.
    static std::unique_ptr<Action> ReadBackWithImage(const Action& visitor) {
        std::unique_ptr<Action> fresh = Create<Action>(Action::kVisitorID);
        if (!fresh)
            return fresh;
        // The document has to live until the reading is done, as the record refers to its
        // contents.
        recordfile::RecordDocument file;
        const GOTaggedRecord record(file.Record(), false, false);
        // A clone is written, so the caller's action is left as it is and can be passed as const.
        const std::unique_ptr<GOVisitorBase> written(visitor.Clone());
        written->WriteHeader(record);
        // The order matters: the versions are read before the header, and the values are published
        // once both are in.
        EXPECT_GE(fresh->ReadVersions(record), 0);
        EXPECT_TRUE(fresh->ReadHeader(record));
        fresh->PublishValues();
        return fresh;
    }

    // The language applies to the whole process. Resetting it here, not at the end of a test body,
    // also covers a test that stops at a failed ASSERT, so later tests find the English texts
    // again.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }

    // Makes a language whose only texts are the entries; "enUS" keeps the English ones.
    static void UseLanguage(const char* code, const GStringTableBuiltInEntry* entries, int count) {
        // An ASSERT in this helper returns to the caller only; the calling case then goes on with
        // the language that was set before.
        RegisterStringTable(code, "UTF8Encoding", entries, count, false);
        ASSERT_TRUE(SetCurrentLanguage(GString(code)));
    }
};

// The row of a sentence: the texts of its widgets in order, a "[combo]", "[field]" or
// "[spin]" for value widgets and "box:" before a check box's text.
QBoxLayout* RowHolding(QLayout* layout, QWidget* widget) {
    // Searches depth first for the layout that holds the widget as a direct item, not merely
    // somewhere below it. The result is null when the widget is not found, or when its layout is
    // not a box layout.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return qobject_cast<QBoxLayout*>(layout);
        // A row can be a layout nested in another layout, or the layout of a child widget, as with
        // "AmountRow"; both ways down have to be followed.
        if (QLayout* inner = item->layout())
            if (QBoxLayout* found = RowHolding(inner, widget))
                return found;
        if (QWidget* holder = item->widget())
            if (holder->layout())
                if (QBoxLayout* found = RowHolding(holder->layout(), widget))
                    return found;
    }
    return nullptr;
}

QStringList RowOf(const QWidget* pane, QWidget* member) {
    QStringList out;
    QBoxLayout* row = RowHolding(pane->layout(), member);
    // A recognisable entry instead of an empty list, so that a failed comparison says the widget
    // was not found, not that its row was empty.
    if (!row)
        return {"no row"};
    for (int i = 0; i < row->count(); ++i) {
        // Spacers and nested layouts have no widget and are passed over. An empty label, on the
        // other hand, would add an empty string, which is how the tests can tell that no label was
        // made for an empty lead.
        QWidget* widget = row->itemAt(i)->widget();
        if (!widget)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            out << QStringLiteral("box:") + box->text();
        else if (qobject_cast<QComboBox*>(widget))
            out << QStringLiteral("[combo]");
        else if (qobject_cast<GvvUnitSpinBoxWithVariable*>(widget))
            out << QStringLiteral("[spin]");
        else if (qobject_cast<QLineEdit*>(widget))
            out << QStringLiteral("[field]");
        else if (qobject_cast<GMOvSelectAreaWidget*>(widget))
            out << QStringLiteral("[area]");
        else if (auto* label = qobject_cast<QLabel*>(widget))
            out << label->text();
    }
    return out;
}

TEST_F(GMOvCheckFindImageTest, ShowsTheActionsDefaultsAndStoresEachChoice) {
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // The pane comes from the shared building helper, so its class name is checked first; a
        // pane for unknown actions would have none of the widgets.
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvCheckFindImage");
        auto* logType = Named<QComboBox>(pane.get(), "LogType");
        auto* amountRow = Named<QWidget>(pane.get(), "AmountRow");
        auto* resolution = Named<GvvLineEditWithVariable>(pane.get(), "Resolution");
        auto* label = Named<GvvLineEditWithVariable>(pane.get(), "Label");
        auto* preview = Named<QLabel>(pane.get(), "Preview");
        ASSERT_TRUE(logType && amountRow && resolution && label && preview);
        EXPECT_EQ(logType->count(), 3);
        EXPECT_EQ(logType->currentIndex(), 0);
        // The pane is not shown on screen, and isVisible would be false for any child of an
        // unshown window. isHidden tells only whether the row was hidden explicitly.
        EXPECT_TRUE(amountRow->isHidden());
        EXPECT_EQ(Named<QComboBox>(pane.get(), "AmountCompareOperator")->currentIndex(), 2)
            << "equal to";
        EXPECT_EQ(Named<QComboBox>(pane.get(), "AmountCompareOperator")->count(), 6);
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane.get(), "AmountCompareValue")->text(),
                  QStringLiteral("1"));
        EXPECT_EQ(resolution->text(), QStringLiteral("300"));
        EXPECT_EQ(preview->size(), QSize(256, 256));
        EXPECT_EQ(preview->text(), QStringLiteral("Select content in a PDF"));
        // No hook is installed in this test, so neither the grab button nor an area widget may
        // appear, while the preview is there all the same.
        EXPECT_EQ(pane->findChild<QPushButton*>(QStringLiteral("GrabSelection")), nullptr)
            << "no grab button without the area hook";
        EXPECT_EQ(pane->findChild<GMOvSelectAreaWidget*>(), nullptr);
        for (const char* key : {"RestrictSize", "RestrictRotation", "RestrictThreshold"})
            EXPECT_FALSE(Named<GvvCheckBoxWithVariable>(pane.get(), key)->isChecked()) << key;
        EXPECT_EQ(Named<QComboBox>(pane.get(), "BetweenSize")->currentIndex(), 0);
        EXPECT_EQ(Named<QComboBox>(pane.get(), "ThresholdOperator")->currentIndex(), 1);
        EXPECT_EQ(Named<GvvLineEditWithVariable>(pane.get(), "ThresholdValue")->text(),
                  QStringLiteral("90"));
        // All six belong to restrictions whose check boxes are off, as the loop above found.
        for (const char* key : {"BetweenSize", "MinSize", "MaxSize", "RotationRange",
                                "ThresholdOperator", "ThresholdValue"})
            EXPECT_FALSE(Named<QWidget>(pane.get(), key)->isEnabled()) << key;

        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        logType->setCurrentIndex(2);
        EXPECT_FALSE(amountRow->isHidden());
        EXPECT_EQ(Held<Action::LogType>(*visitor, "LogType"), Action::kLogFoundByAmount);
        Named<QComboBox>(pane.get(), "AmountCompareOperator")->setCurrentIndex(5);
        // The stored operator is the index plus one: index 5 is stored as 6. The same holds for
        // "ThresholdOperator", where index 0 is read back as 1 below.
        EXPECT_EQ(Held<int32_t>(*visitor, "AmountCompareOperator"), 6);
        const struct {
            const char* key;
            const char* typed;
        } fields[] = {{"AmountCompareValue", "4"},
                      {"Resolution", "150"},
                      {"Label", "Logo"},
                      {"RotationRange", "0, 90"},
                      {"ThresholdValue", "75"}};
        // The boxes are ticked before anything is typed, because "RotationRange" and
        // "ThresholdValue" are disabled until then and a disabled field takes no key strokes.
        for (const char* key : {"RestrictSize", "RestrictRotation", "RestrictThreshold"})
            Named<GvvCheckBoxWithVariable>(pane.get(), key)->click();
        for (const auto& f : fields) {
            auto* field = Named<GvvLineEditWithVariable>(pane.get(), f.key);
            field->setFocus();
            // Typing then replaces the default. Without the selection the typed "150" would be
            // joined to the "300" already in the field.
            field->selectAll();
            QTest::keyClicks(field, QString::fromUtf8(f.typed));
            // Return finishes the editing, which is the point at which the field hands over its
            // value.
            QTest::keyClick(field, Qt::Key_Return);
        }
        Named<QComboBox>(pane.get(), "BetweenSize")->setCurrentIndex(1);
        Named<QComboBox>(pane.get(), "ThresholdOperator")->setCurrentIndex(0);
        Named<GvvUnitSpinBoxWithVariable>(pane.get(), "MaxSize")->setValue(144);
        EXPECT_TRUE(Named<QWidget>(pane.get(), "MinSize")->isEnabled());
        EXPECT_TRUE(Named<QWidget>(pane.get(), "RotationRange")->isEnabled());
        EXPECT_TRUE(Named<QWidget>(pane.get(), "ThresholdValue")->isEnabled());
        // The steps above make 13 changes: three boxes, five fields, four popups and one spin box.
        // The lower limit leaves open how often a single step may announce itself.
        EXPECT_GE(changed.count(), 10);
    }
    // Built after the first pane is gone, so the row, the texts and the enabled states come from
    // the action alone.
    const auto rebuilt = Build(visitor.get());
    EXPECT_FALSE(Named<QWidget>(rebuilt.get(), "AmountRow")->isHidden());
    EXPECT_EQ(Named<GvvLineEditWithVariable>(rebuilt.get(), "Label")->text(),
              QStringLiteral("Logo"));
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "BetweenSize")->currentIndex(), 1);
    EXPECT_TRUE(Named<QWidget>(rebuilt.get(), "ThresholdOperator")->isEnabled());
    const auto stored = ReadBackWithImage(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetLogType(), int32_t(Action::kLogFoundByAmount));
    EXPECT_EQ(stored->GetAmountOperator(), 6);
    EXPECT_EQ(stored->GetAmountValue(), 4);
    EXPECT_EQ(stored->GetResolution(), 150);
    EXPECT_EQ(stored->GetLabel(), GString("Logo"));
    EXPECT_TRUE(stored->GetRestrictSize() && stored->GetRestrictRotation() &&
                stored->GetRestrictThreshold());
    // Index 0 of "BetweenSize", the default, stands for a range with two limits; index 1 was
    // chosen, so the flag is false.
    EXPECT_FALSE(stored->GetBetweenSize());
    EXPECT_DOUBLE_EQ(stored->GetMaxSize(), 144);
    // The typed "0, 90" names two separate angles, and each becomes an interval of its own.
    EXPECT_EQ(stored->GetRotationRange().GetIntervalCount(), 2);
    EXPECT_EQ(stored->GetThresholdOperator(), 1);
    EXPECT_EQ(stored->GetThresholdValue(), 75);
}

// Each log type shows the amount row only for the third; the value fields' ranges.
TEST_F(GMOvCheckFindImageTest, AmountRowAndValueRanges) {
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckFindImage pane(visitor.get(), nullptr);
    auto* logType = Named<QComboBox>(&pane, "LogType");
    // The pane starts at index 0, so each step is a real change. The row is shown twice and hidden
    // once by index 1 and once by index 0, which covers both ways out of the third type.
    for (int index : {2, 1, 2, 0}) {
        logType->setCurrentIndex(index);
        EXPECT_EQ(Named<QWidget>(&pane, "AmountRow")->isHidden(), index != 2) << index;
    }
    // Takes the values at the limits and the ones just outside: the threshold allows 0 to 100, the
    // resolution starts at 72 and takes 2400, and the amount may be 0 but not negative.
    const struct {
        const char* key;
        const char* typed;
        bool accepted;
    } ranges[] = {
        {"ThresholdValue", "0", true},       {"ThresholdValue", "100", true},
        {"ThresholdValue", "101", false},    {"ThresholdValue", "-1", false},
        {"Resolution", "72", true},          {"Resolution", "71", false},
        {"Resolution", "2400", true},        {"AmountCompareValue", "0", true},
        {"AmountCompareValue", "-1", false},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(Accepts(Named<GvvLineEditWithVariable>(&pane, r.key), r.typed), r.accepted)
            << r.key << " " << r.typed;
    EXPECT_EQ(Named<GvvLineEditWithVariable>(&pane, "Resolution")->validator() != nullptr, true);
}

// The sentences as translated: a broken translation is replaced by the English sentence, a
// further placeholder stays text, an empty lead still gives the check box but no label.
TEST_F(GMOvCheckFindImageTest, SentencesFollowTheirPlaceholderRules) {
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Expected three times: for the English text itself and for the two translations that have to
    // be dropped in its favour.
    const QStringList englishSize{"box:Restrict size", "[combo]", "[spin]", "and", "[spin]"};
    const struct {
        const char* name;
        GStringTableBuiltInEntry text;
        // Any widget that sits directly in the row will do; RowOf finds the row through it and
        // lists all its neighbours.
        const char* member; // a widget of the row
        QStringList row;
    } cases[] = {
        {"English", {5300249, "Restrict size %1 %2 and %3"}, "RestrictSize", englishSize},
        {"lacking %3", {5300249, "Groesse %1 %2 bis"}, "RestrictSize", englishSize},
        {"repeating %1", {5300249, "Groesse %1 %2 und %1"}, "RestrictSize", englishSize},
        {"with %4",
         {5300249, "Groesse %1 %2 bis %3 %4 mm"},
         "RestrictSize",
         {"box:Groesse", "[combo]", "[spin]", "bis", "[spin]", "%4 mm"}},
        {"reordered",
         {5300249, "%3 bis %2 %1 Groesse"},
         "RestrictSize",
         {"box:", "[spin]", "bis", "[spin]", "[combo]", "Groesse"}},
        {"trailing percent",
         {5300238, "Restrict visual similarity to %1 %2%"},
         "RestrictThreshold",
         {"box:Restrict visual similarity to", "[combo]", "[field]", "%"}},
        {"empty lead in a box row",
         {5300242, "%1 Grad"},
         "RestrictRotation",
         {"box:", "[field]", "Grad"}},
        {"empty lead in the amount row",
         {5300240, "%1 %2 gefunden"},
         "AmountCompareOperator",
         {"[combo]", "[field]", "gefunden"}},
    };
    int language = 0;
    for (const auto& c : cases) {
        // The codes run "x0XX", "x1XX" and so on.
        SCOPED_TRACE(c.name);
        // A fresh language per case: a table once registered keeps its texts.
        const std::string code = "x" + std::to_string(language++) + "XX";
        UseLanguage(code.c_str(), &c.text, 1);
        // Built after the language has been switched, since the sentences are put together from
        // the current texts during construction.
        GMOvCheckFindImage pane(visitor.get(), nullptr);
        EXPECT_EQ(RowOf(&pane, Named<QWidget>(&pane, c.member)), c.row)
            << RowOf(&pane, Named<QWidget>(&pane, c.member)).join("|").toStdString();
    }
}

// The preview shows the action's reference image unscaled when it fits, otherwise scaled into
// the preview keeping its proportions.
TEST_F(GMOvCheckFindImageTest, PreviewScalesOnlyLargerImages) {
    // Declared in order of dependence: engine, source, hooks, and then action and pane inside the
    // loop. They are destroyed in the reverse order, so no pane outlives the source it listens to.
    const ScopedEngine engine;
    TestGrabSource source;
    const ScopedGrabHooks hooks(&source);
    // The preview has 250 x 250 pixels to fill. 500 x 100 is halved to 250 x 50, and 100 x 1000 is
    // scaled by a quarter to 25 x 250. 250 x 250 fits exactly and stays, and 100 x 50 is not
    // enlarged.
    const struct {
        int width, height;
        QSize shown;
    } cases[] = {
        {100, 50, {100, 50}},
        {250, 250, {250, 250}},
        {500, 100, {250, 50}},
        {100, 1000, {25, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto visitor = Create<Action>(Action::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        source.mImage = PngOf(c.width, c.height);
        {
            GMOvCheckFindImage pane(visitor.get(), nullptr);
            auto* preview = Named<QLabel>(&pane, "Preview");
            // The label is 256 pixels wide and loses 3 on each side to its frame: 256 - 2 * 3 =
            // 250. The sizes expected in the table depend on this.
            ASSERT_EQ(preview->contentsRect().size(), QSize(250, 250)) << "frame line width 3";
            QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
            Named<QPushButton>(&pane, "GrabSelection")->click();
            EXPECT_EQ(changed.count(), 1);
            EXPECT_EQ(preview->pixmap(Qt::ReturnByValue).size(), c.shown);
        }
        // Compares the bytes, not the size shown: the scaling concerns the preview only, and the
        // action keeps the image in full.
        EXPECT_TRUE(visitor->GetVisualContent() == source.mImage);
        // The rebuilt pane and the stored action show the same image.
        GMOvCheckFindImage rebuilt(visitor.get(), nullptr);
        EXPECT_EQ(Named<QLabel>(&rebuilt, "Preview")->pixmap(Qt::ReturnByValue).size(), c.shown);
        const auto stored = ReadBackWithImage(*visitor);
        ASSERT_NE(stored, nullptr);
        EXPECT_TRUE(stored->GetVisualContent() == source.mImage);
    }
}

// A stored reference image whose header claims far more pixels than any preview needs is not
// decoded: the preview stays empty.
TEST_F(GMOvCheckFindImageTest, PreviewLeavesOutImagesClaimingHugeSizes) {
    const ScopedEngine engine;
    TestGrabSource source;
    const ScopedGrabHooks hooks(&source);
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // The header claims 3.6 thousand million pixels, about 14 GB at four bytes each, while the
    // file itself is tiny. The test engine does not decode images, so it accepts this one and the
    // action stores it.
    source.mImage = PngClaiming(60000, 60000);
    {
        GMOvCheckFindImage pane(visitor.get(), nullptr);
        Named<QPushButton>(&pane, "GrabSelection")->click();
    }
    // Establishes that the image really is in the action. Otherwise the empty preview below could
    // simply mean that there was nothing to show.
    ASSERT_TRUE(visitor->GetVisualContent() == source.mImage);
    GMOvCheckFindImage rebuilt(visitor.get(), nullptr);
    EXPECT_TRUE(Named<QLabel>(&rebuilt, "Preview")->pixmap(Qt::ReturnByValue).isNull());
}

// The grab's answers and the action's: the messages under "Grab image", nothing kept on failure.
TEST_F(GMOvCheckFindImageTest, GrabAnswersGiveTheirMessages) {
    // Answer 0 passes the image on to the action, 1 and 2 have messages of their own, and any
    // other number, here 7, ends the grab silently. The last two rows fail only after a successful
    // grab, in the action.
    const struct {
        const char* name;
        bool engine;
        int32_t grabAnswer;
        const char* image;
        const char* message; // "" for none
        bool kept;
    } cases[] = {
        {"grabbed and taken", true, 0, "png", "", true},
        {"selection too small", true, 1, "png", "The selection is too small", false},
        {"selection too big", true, 2, "png", "The selection is too big", false},
        {"another grab answer", true, 7, "png", "", false},
        {"refused by the engine", true, 0, "refuse",
         "The selection does not contain enough information", false},
        {"no engine", false, 0, "png",
         "Check if visual content exists cannot be configured because computer vision library "
         "is not present",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the action, which gets its finder on creation. An empty pointer stands for a
        // process without a computer-vision engine.
        std::unique_ptr<ScopedEngine> engine(c.engine ? new ScopedEngine : nullptr);
        const auto visitor = Create<Action>(Action::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        TestGrabSource source;
        source.mAnswer = c.grabAnswer;
        // Text other than "png" is used as the raw image bytes; "refuse" is the content that
        // TestFinder turns down.
        source.mImage = std::string(c.image) == "png" ? PngOf(20, 20) : GBuffer(c.image);
        const ScopedGrabHooks hooks(&source);
        uitest::ScopedScriptedUserMessage messages;
        if (*c.message)
            messages->Expect("ShowError", 0);
        {
            GMOvCheckFindImage pane(visitor.get(), nullptr);
            Named<QPushButton>(&pane, "GrabSelection")->click();
            // Checks the preview while the pane lives; the action's own content is checked after
            // the pane is gone.
            EXPECT_EQ(!Named<QLabel>(&pane, "Preview")->pixmap(Qt::ReturnByValue).isNull(), c.kept);
        }
        // One grab in every row, even without an engine: the source is asked first, and the
        // missing library is noticed only when the action is to take the image.
        EXPECT_EQ(source.mGrabs, 1);
        // 300 is the action's default resolution, passed on unchanged together with the size
        // limits.
        EXPECT_EQ(source.mResolution, 300);
        EXPECT_EQ(source.mMinimum, 0.0);
        EXPECT_EQ(source.mMaximum, 432.0);
        EXPECT_EQ(!visitor->GetVisualContent().IsEmpty(), c.kept);
        if (*c.message) {
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Grab image"));
            EXPECT_EQ(messages->Requests()[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(messages->Requests().empty());
        }
    }
    // A mistyped resolution ends the grab with the general message.
    TestGrabSource source;
    const ScopedGrabHooks hooks(&source);
    const auto action = Create<Action>(Action::kVisitorID);
    ASSERT_NE(action, nullptr);
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    GMOvCheckFindImage pane(action.get(), nullptr);
    // Changed behind the pane's back, after it was built, so the construction still finds the
    // right type and only the grab meets the bool where a number belongs.
    action->SetSetting(GBuffer("Resolution"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    Named<QPushButton>(&pane, "GrabSelection")->click();
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].text, QStringLiteral("Unable to grab image"));
    // The resolution is read before the source is asked, so the failure comes without any grab.
    EXPECT_EQ(source.mGrabs, 0);
}

// The grab button follows the source; without a source it stays disabled. The area widgets
// fill the size fields with the larger side of the area, or infinity for an unbounded one, and
// follow "RestrictSize".
TEST_F(GMOvCheckFindImageTest, GrabButtonAndAreaWidgetsFollowTheirHooks) {
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // Installs the area hooks without a preview hook: the grab button is created, but there is
        // no source that could enable it.
        panetest::ScopedAreaHooks areaOnly;
        GMOvCheckFindImage pane(visitor.get(), nullptr);
        auto* grab = Named<QPushButton>(&pane, "GrabSelection");
        ASSERT_NE(grab, nullptr);
        EXPECT_FALSE(grab->isEnabled()) << "no grab source";
        EXPECT_FALSE(Named<QWidget>(&pane, "MinSizeArea")->isEnabled());
        // Each area widget stands directly after the spin box it fills.
        EXPECT_EQ(RowOf(&pane, Named<QWidget>(&pane, "RestrictSize")),
                  (QStringList{"box:Restrict size", "[combo]", "[spin]", "[area]", "and", "[spin]",
                               "[area]"}));
        Named<GvvCheckBoxWithVariable>(&pane, "RestrictSize")->click();
        EXPECT_TRUE(Named<QWidget>(&pane, "MaxSizeArea")->isEnabled());

        areaOnly.mArea.mHasArea = true;
        // The sides are 40 - 10 = 30 and 120 - 20 = 100, so the field receives 100. The area does
        // not start at the origin, so mistaking a coordinate for a length would give 120 instead.
        areaOnly.mArea.mArea = GRectBase<double>(10, 20, 40, 120);
        // The signal is sent by hand in place of a user's choice; the area itself comes from the
        // hook when the pane handles the signal.
        emit Named<GMOvSelectAreaWidget>(&pane, "MinSizeArea")->areaChanged();
        EXPECT_DOUBLE_EQ(Named<GvvUnitSpinBoxWithVariable>(&pane, "MinSize")->value(), 100);
        // Here the width is the larger side, 50 against 30, so both directions are covered. The
        // minimum set before must stay at 100.
        areaOnly.mArea.mArea = GRectBase<double>(0, 0, 50, 30);
        emit Named<GMOvSelectAreaWidget>(&pane, "MaxSizeArea")->areaChanged();
        EXPECT_DOUBLE_EQ(Named<GvvUnitSpinBoxWithVariable>(&pane, "MaxSize")->value(), 50);
        EXPECT_DOUBLE_EQ(Named<GvvUnitSpinBoxWithVariable>(&pane, "MinSize")->value(), 100);
        // No area, or a failing provider: nothing changes.
        areaOnly.mArea.mHasArea = false;
        emit Named<GMOvSelectAreaWidget>(&pane, "MinSizeArea")->areaChanged();
        areaOnly.mArea.mHasArea = true;
        // The provider now throws although it claims to have an area. The exception must not leave
        // the signal's handler, and the field keeps its value.
        areaOnly.mArea.mThrow = true;
        emit Named<GMOvSelectAreaWidget>(&pane, "MinSizeArea")->areaChanged();
        EXPECT_DOUBLE_EQ(Named<GvvUnitSpinBoxWithVariable>(&pane, "MinSize")->value(), 100);
        areaOnly.mArea.mThrow = false;
        // One unbounded side is enough to make the larger side infinite.
        areaOnly.mArea.mArea = GRectBase<double>(0, 0, std::numeric_limits<double>::infinity(), 30);
        emit Named<GMOvSelectAreaWidget>(&pane, "MaxSizeArea")->areaChanged();
        // Compared with the field's own maximum because a spin box cuts any larger value down to
        // it.
        EXPECT_EQ(Named<GvvUnitSpinBoxWithVariable>(&pane, "MaxSize")->value(),
                  Named<GvvUnitSpinBoxWithVariable>(&pane, "MaxSize")->maximum())
            << "infinity, as far as the field goes";
    }
    // The block above has ended and its area hooks are gone; ScopedGrabHooks installs a set of its
    // own.
    TestGrabSource source;
    // Set before the pane is built, so the disabled button shows the state at construction and not
    // the effect of a notification.
    source.mCanGrab = false;
    const ScopedGrabHooks hooks(&source);
    GMOvCheckFindImage pane(visitor.get(), nullptr);
    auto* grab = Named<QPushButton>(&pane, "GrabSelection");
    EXPECT_FALSE(grab->isEnabled());
    source.mCanGrab = true;
    // The pane asks CanGrab again when the source notifies it; changing the flag alone would leave
    // the button as it was.
    source.Tell();
    EXPECT_TRUE(grab->isEnabled());
    source.mCanGrab = false;
    source.Tell();
    EXPECT_FALSE(grab->isEnabled());
}

} // namespace gmovcheckfindimagetest
