// The panes of the metadata and XMP actions over their real visitors: metadata consistency
// (fix, check, select), metadata types (check, select), the fix of metadata that is not
// well-formed, the PDF/A version key and XMP schemas (fix, check), the trapped flag (fix,
// select) and the inline-image syntax select. Each pane shows its action's defaults, each bound
// widget writes the value it stands for, the rebuilt pane shows it and the written record reads
// back; a PDF/A version-key fix chosen on its pane writes the identification exiftool reads.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckMetadataConsistent.h"
#include "ui/check-action-panes/GMOvCheckMetadataType.h"
#include "ui/check-action-panes/GMOvCheckPDFAVersionKey.h"
#include "ui/check-action-panes/GMOvCheckPDFAXMPSchemas.h"
#include "ui/fix-action-panes/GMOvChangeMetadataConsistent.h"
#include "ui/fix-action-panes/GMOvChangePDFAVersionKey.h"
#include "ui/fix-action-panes/GMOvChangePDFAXMPSchemas.h"
#include "ui/fix-action-panes/GMOvChangeRemoveNonWellFormedMetadata.h"
#include "ui/fix-action-panes/GMOvChangeTrappedFlag.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/select-action-panes/GMOvSelectByTrappedFlag.h"
#include "ui/select-action-panes/GMOvSelectInlineImageSyntax.h"
#include "ui/select-action-panes/GMOvSelectMetadataConsistent.h"
#include "ui/select-action-panes/GMOvSelectMetadataType.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovmetadatapanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

using InlineType = GOVSelectInlineImageSyntax::Type;

// What a bound widget is and holds.
enum class Kind { kPopup, kInlineTypePopup, kCheckBox };

// Ties one setting key to the widget bound to it. The key is also the widget's object name,
// through which findChild reaches it, so both have to change together. The kind decides under
// which C++ type the setting is stored.
struct Bound {
    const char* key;
    Kind kind;
    // Popups: the items, item i storing values[i]. Check boxes: no items, values {0, 1}.
    QStringList items;
    // Entries may be years or codes in any order, so an index has to go through this list to
    // become a stored value. For check boxes index and value agree, which lets the same index code
    // serve all kinds.
    std::vector<int32_t> values;
};

// What one pane must look like: its labels in the order findChildren returns them, and one Bound
// for each handler it reports. bound must not be empty, because KeysOfAnotherTypeStopTheBuild
// takes its first entry.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    QStringList labels;
    std::vector<Bound> bound;
};

const QStringList kLocations = {"XMP metadata stream", "info dictionary", "any metadata location"};
const QStringList kXMPVersions = {"XMP 2004", "XMP 2005", "XMP 2016"};
const QStringList kPDFAKeys = {"PDF/A-1a", "PDF/A-1b", "PDF/A-2a", "PDF/A-2b", "PDF/A-2u"};
const QStringList kPDFAParts = {"PDF/A-1", "PDF/A-2"};
// Here "both metadata locations" is item 3. kLocations has no such item, so a stored 3 can be
// shown by the "ReadFrom" popup but not by a "Location" popup.
const QStringList kSources = {"most recent metadata location", "XMP metadata stream",
                              "info dictionary", "both metadata locations",
                              "any metadata location"};
// This is the text of a check box and not of a QLabel, so it does not appear in the labels of the
// cases that hold kStandard.
const char* const kStandardText =
    "Standard metadata key must be present in both metadata locations if it is present in";

const Bound kCreators = {"AllowMultipleAuthors", Kind::kCheckBox, {}, {0, 1}};
const Bound kStandard = {"CheckStandardList", Kind::kCheckBox, {}, {0, 1}};
const Bound kLocation = {"Location", Kind::kPopup, kLocations, {0, 1, 2}};
// The stored value is the year itself and not the position: picking the second item stores 2005.
const Bound kXMPVersion = {"Version", Kind::kPopup, kXMPVersions, {2004, 2005, 2016}};

// The entries copy the constants above. Objects in one source file are initialised in the order of
// their definition, so a shared constant has to stay above this array. Popup values need not
// follow the item order: in 3109 the items "unknown", "not trapped" and "trapped" store 1, 3 and
// 2. A new id here also needs an entry in PaneMakers.
const PaneCase kCases[] = {
    {4382, "GMOvChangeMetadataConsistent", {}, {kCreators}},
    {4381, "GMOvCheckMetadataConsistent", {}, {kStandard, kLocation, kCreators}},
    {4380, "GMOvSelectMetadataConsistent", {}, {kStandard, kLocation, kCreators}},
    {4746,
     "GMOvCheckMetadataType",
     {"Check document XMP metadata types conform the namespaces of"},
     {kXMPVersion}},
    {4745,
     "GMOvSelectMetadataType",
     {"Check document XMP metadata types conform the namespaces of"},
     {kXMPVersion}},
    {4798,
     "GMOvChangeRemoveNonWellFormedMetadata",
     {"Fix non well-formed XMP metadata"},
     {{"RemoveIfUnfixable", Kind::kCheckBox, {}, {0, 1}}}},
    {4749,
     "GMOvChangePDFAVersionKey",
     {"Change PDF/A version key to"},
     {{"Version", Kind::kPopup, kPDFAKeys, {0, 1, 2, 3, 4}}}},
    {4741,
     "GMOvChangePDFAXMPSchemas",
     {"Change XMP schema definitions for"},
     {{"Version", Kind::kPopup, kPDFAParts, {6, 7}}}},
    {4750,
     "GMOvCheckPDFAVersionKey",
     {"PDF/A version key must be"},
     {{"Version", Kind::kPopup, kPDFAKeys, {0, 1, 2, 3, 4}}}},
    {4613,
     "GMOvCheckPDFAXMPSchemas",
     {"Check XMP schema definitions for"},
     {{"Version", Kind::kPopup, kPDFAParts, {6, 7}}}},
    {2049,
     "GMOvChangeTrappedFlag",
     {"Change trapped flag to"},
     {{"TrappedFlag", Kind::kPopup, {"unknown", "true", "false"}, {1, 2, 3}},
      {"OnlyIfUnknown", Kind::kCheckBox, {}, {0, 1}}}},
    {3109,
     "GMOvSelectByTrappedFlag",
     {"Select if trapped flag equals", "Read value from"},
     {{"TrappedFlagCondition", Kind::kPopup, {"unknown", "not trapped", "trapped"}, {1, 3, 2}},
      {"ReadFrom", Kind::kPopup, kSources, {0, 1, 2, 3, 4}}}},
    {4945,
     "GMOvSelectInlineImageSyntax",
     {"Select inline images"},
     {{"Type",
       Kind::kInlineTypePopup,
       {"without \"L(ength)\" key", "with \"L(ength)\" key", "with invalid \"L(ength)\" key"},
       {0, 1, 2}}}},
};

// An unknown id marks the test as failed but still returns the first case, because a reference has
// to refer to something; the caller then goes on with that case.
const PaneCase& CaseOf(int32_t id) {
    for (const PaneCase& c : kCases) {
        if (c.id == id)
            return c;
    }
    ADD_FAILURE() << "no case for " << id;
    return kCases[0];
}

// Reads the setting under the type its widget uses, then brings it to an int32_t so that the tests
// can compare all kinds alike. The inline-image key holds an InlineType and has to be read as one
// before it is converted.
int32_t ValueOf(const GOVisitorBase& visitor, const Bound& b) {
    switch (b.kind) {
    case Kind::kCheckBox:
        return SettingOf<bool>(visitor, b.key) ? 1 : 0;
    case Kind::kInlineTypePopup:
        return int32_t(SettingOf<InlineType>(visitor, b.key));
    case Kind::kPopup:
        break;
    }
    return SettingOf<int32_t>(visitor, b.key);
}

// Counterpart of ValueOf: wraps the number in a holder of the type that belongs to the kind, since
// a bool or enum key filled with an int32_t would stop the pane's build. It changes the setting
// alone; the tests on real actions call LoadSettings afterwards.
void Store(GOVisitorBase& visitor, const Bound& b, int32_t value) {
    GSharedObject<GValueImp> held;
    if (b.kind == Kind::kCheckBox)
        held = GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value != 0));
    else if (b.kind == Kind::kInlineTypePopup)
        held = GSharedObject<GValueImp>(new GConcreteValueImp<InlineType>(InlineType(value)));
    else
        held = GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
    visitor.SetSetting(GBuffer(b.key), held);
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

// Turns a stored value into the index a popup should show: 2016 in kXMPVersion gives 2. A value
// without an item gives -1, the number QComboBox uses for no current item, so the result can be
// compared with Shown directly.
int IndexOf(const Bound& b, int32_t value) {
    for (size_t i = 0; i < b.values.size(); ++i) {
        if (b.values[i] == value)
            return int(i);
    }
    return -1;
}

// What the widget shows, as the index of the value it stands for (check boxes: 0 or 1).
int Shown(const GMOvActionPane* pane, const Bound& b) {
    // A widget that is not found gives -2. That differs from the real indexes and from the -1 of a
    // popup showing no item, so it cannot pass for a valid state.
    if (b.kind == Kind::kCheckBox) {
        const auto* box = pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(b.key));
        EXPECT_NE(box, nullptr) << b.key;
        return box ? (box->isChecked() ? 1 : 0) : -2;
    }
    const auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(b.key));
    EXPECT_NE(combo, nullptr) << b.key;
    return combo ? combo->currentIndex() : -2;
}

// Makes the widget show the index's value as the user would.
void Drive(GMOvActionPane* pane, const Bound& b, int index) {
    // setChecked and setCurrentIndex signal a change only when the state really changes. Driving a
    // widget to what it already shows does nothing, so a caller that expects a signal must start
    // from another value.
    if (b.kind == Kind::kCheckBox) {
        auto* box = pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(b.key));
        ASSERT_NE(box, nullptr) << b.key;
        box->setChecked(index == 1);
        return;
    }
    auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(b.key));
    ASSERT_NE(combo, nullptr) << b.key;
    combo->setCurrentIndex(index);
}

// Each pane class built directly, without the factory's fallback.
using PaneMaker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;
// Turns a pane class into a function that builds it without a parent. The caller owns the returned
// pane; the tests put it into a unique_ptr at once.
template <class P>
PaneMaker MakerOf() {
    return [](GOVisitorBase* visitor) -> GMOvVisitorPane* { return new P(visitor, nullptr); };
}
// Filled on the first call and kept for the whole run. The tests look ids up with at, which throws
// std::out_of_range for an id without an entry, so the ids here must cover those of kCases.
const std::map<int32_t, PaneMaker>& PaneMakers() {
    static const std::map<int32_t, PaneMaker> makers = {
        {4382, MakerOf<GMOvChangeMetadataConsistent>()},
        {4381, MakerOf<GMOvCheckMetadataConsistent>()},
        {4380, MakerOf<GMOvSelectMetadataConsistent>()},
        {4746, MakerOf<GMOvCheckMetadataType>()},
        {4745, MakerOf<GMOvSelectMetadataType>()},
        {4798, MakerOf<GMOvChangeRemoveNonWellFormedMetadata>()},
        {4749, MakerOf<GMOvChangePDFAVersionKey>()},
        {4741, MakerOf<GMOvChangePDFAXMPSchemas>()},
        {4750, MakerOf<GMOvCheckPDFAVersionKey>()},
        {4613, MakerOf<GMOvCheckPDFAXMPSchemas>()},
        {2049, MakerOf<GMOvChangeTrappedFlag>()},
        {3109, MakerOf<GMOvSelectByTrappedFlag>()},
        {4945, MakerOf<GMOvSelectInlineImageSyntax>()},
    };
    return makers;
}

class GMOvMetadataPanesTest : public panetest::LandedPaneTest {
protected:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        panetest::LandedPaneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        // Reverse of the set-up order: the kit goes down first, while the structure visitors it
        // registered are still installed.
        panetest::LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// Each pane's texts and items, and its widgets showing the action's defaults; the build writes
// nothing.
TEST_F(GMOvMetadataPanesTest, EachPaneShowsItsDefaults) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        std::vector<int32_t> defaults;
        // Read before the pane exists, so the comparisons below use values that the build cannot
        // have touched.
        for (const Bound& b : c.bound)
            defaults.push_back(ValueOf(*visitor, b));
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // Build goes through the factory, which may answer with GMOvUnknown instead of failing.
        // Checking the class name rules that out before any widget is looked up.
        ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
        const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
        ASSERT_NE(visitorPane, nullptr);
        // A binding that the pane has but the table does not list shows up here as a wrong count.
        EXPECT_EQ(visitorPane->HandlerCount(), int32_t(c.bound.size()));
        EXPECT_EQ(LabelsOf(pane.get()), c.labels);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            const Bound& b = c.bound[i];
            SCOPED_TRACE(b.key);
            if (b.kind != Kind::kCheckBox) {
                const auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(b.key));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(ItemsOf(combo), b.items);
            }
            EXPECT_EQ(Shown(pane.get(), b), IndexOf(b, defaults[i]));
            EXPECT_EQ(ValueOf(*visitor, b), defaults[i]) << "the build wrote nothing";
        }
    }
    // The check boxes' texts.
    const std::unique_ptr<GOVisitorBase> check(CreateVisitor(4381));
    const auto pane = Build(check.get());
    const auto* standard = pane->findChild<GvvCheckBoxWithVariable*>("CheckStandardList");
    const auto* creators = pane->findChild<GvvCheckBoxWithVariable*>("AllowMultipleAuthors");
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(creators, nullptr);
    EXPECT_EQ(standard->text(), QString::fromLatin1(kStandardText));
    EXPECT_EQ(creators->text(), QStringLiteral("Allow multiple creators"));
    const std::unique_ptr<GOVisitorBase> fix(CreateVisitor(4798));
    const auto fixPane = Build(fix.get());
    const auto* unfixable = fixPane->findChild<GvvCheckBoxWithVariable*>("RemoveIfUnfixable");
    ASSERT_NE(unfixable, nullptr);
    EXPECT_EQ(unfixable->text(), QStringLiteral("Remove XMP metadata if unfixable"));
}

// Every value of every bound widget once: the key takes it, the rebuilt pane shows it and an
// action read from the written record holds it.
TEST_F(GMOvMetadataPanesTest, EachWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        // One action serves all widgets and items of the case, so its settings carry over: a key
        // that is done stays at its last value while the next one is tried.
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.key);
            // The location popup is live only while its box is checked.
            if (std::string(b.key) == "Location") {
                Store(*visitor, kStandard, 1);
                visitor->LoadSettings();
            }
            for (size_t item = 0; item < b.values.size(); ++item) {
                SCOPED_TRACE(item);
                {
                    // The block ends this pane's life before the next one is built, so the rebuilt
                    // pane can know the pick only through the action's settings.
                    const auto pane = Build(visitor.get());
                    // From another value, so that every pick is a change.
                    Drive(pane.get(), b, int(item + 1) % int(b.values.size()));
                    // The spy starts after the first Drive, so that change is not counted. With
                    // three XMP versions, item 2 starts from (2 + 1) % 3 = 0 and is then picked,
                    // which gives exactly one signal.
                    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                    Drive(pane.get(), b, int(item));
                    EXPECT_EQ(changed.count(), 1);
                    EXPECT_EQ(ValueOf(*visitor, b), b.values[item]);
                }
                const auto rebuilt = Build(visitor.get());
                EXPECT_EQ(Shown(rebuilt.get(), b), int(item));
                // A second action, made from the written record. It holds the pick only if the
                // setting was really written, and under a type that can be read again.
                const auto read = ReadBackStored(*visitor);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(ValueOf(*read, b), b.values[item]);
                // The other widgets' values read back with it.
                for (const Bound& other : c.bound)
                    EXPECT_EQ(ValueOf(*read, other), ValueOf(*visitor, other)) << other.key;
            }
        }
    }
}

// Stored values no item stands for show no item and stay stored until a pick.
TEST_F(GMOvMetadataPanesTest, ValuesWithoutAnItemShowNone) {
    // Some rows hold numbers that would be valid as positions: 0 and 2 for 4746 and 1 for 4745 are
    // item indexes, while those popups store years. A pane that mixed up index and value would
    // show an item for them. The same goes for 0 in 2049, whose codes start at 1, and in 4741,
    // whose codes are 6 and 7.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
    } cases[] = {
        // "both metadata locations" is not offered.
        {4381, "Location", 3},
        {4380, "Location", 3},
        {4746, "Version", 0},
        {4746, "Version", 2},
        {4746, "Version", 2010},
        {4745, "Version", 1},
        {4745, "Version", 2017},
        // PDF/X codes, and codes of other numberings, in the PDF/A panes.
        {4749, "Version", 5},
        {4750, "Version", 6},
        {4741, "Version", 0},
        {4741, "Version", 8},
        {4613, "Version", 0},
        {4613, "Version", 4},
        {2049, "TrappedFlag", 0},
        {3109, "TrappedFlagCondition", 0},
        {3109, "ReadFrom", 5},
        {4945, "Type", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const PaneCase& pc = CaseOf(c.id);
        const Bound* bound = nullptr;
        for (const Bound& b : pc.bound) {
            if (std::string(b.key) == c.key)
                bound = &b;
        }
        ASSERT_NE(bound, nullptr);
        // A visitor of the id holding the value, as a stored list may bring it.
        PaneTestVisitor visitor(c.id);
        // The test visitor starts without settings, but the pane needs all its keys. The real
        // action lends its defaults, each under its proper type, and the value under test is then
        // stored over one of them.
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(c.id));
        ASSERT_NE(real, nullptr);
        for (const Bound& b : pc.bound)
            visitor.DeclareValue(b.key, real->GetSetting(GBuffer(b.key)));
        Store(visitor, *bound, c.stored);
        if (std::string(c.key) == "Location")
            Store(visitor, kStandard, 1);
        const auto pane = Build(&visitor);
        ASSERT_STREQ(pane->metaObject()->className(), pc.paneClass);
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), QString());
        EXPECT_EQ(ValueOf(visitor, *bound), c.stored);
        // Picking the last item is a change from index -1 and is therefore written. For
        // "TrappedFlag" that is index 2, "false", stored as 3.
        combo->setCurrentIndex(int(bound->values.size()) - 1);
        EXPECT_EQ(ValueOf(visitor, *bound), bound->values.back());
    }
}

// The edge cases the panes' behaviour turns on, each on the real action.
TEST_F(GMOvMetadataPanesTest, EdgeCases) {
    // "CheckStandardList" false disables the location popup of the check and the select; checking
    // the box enables it, and neither changes "Location".
    for (int32_t id : {4381, 4380}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        // Both settings are in place before the build, so the test covers the state the popup gets
        // from the start and not only after a toggle.
        Store(*visitor, kStandard, 0);
        Store(*visitor, kLocation, 1);
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* box = pane->findChild<GvvCheckBoxWithVariable*>("CheckStandardList");
        auto* combo = pane->findChild<QComboBox*>("Location");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(combo, nullptr);
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->currentText(), QStringLiteral("info dictionary"));
        box->setChecked(true);
        EXPECT_TRUE(combo->isEnabled());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Location"), 1);
        EXPECT_TRUE(SettingOf<bool>(*visitor, "CheckStandardList"));
        box->setChecked(false);
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Location"), 1);
        // The check's connector is a child of its pane; the select's pane holds its own.
        EXPECT_EQ(pane->findChildren<GalvCheckPaneConnector*>().size(), id == 4381 ? 1 : 0);
    }
    // Most rows have a value that differs from its position. For 3109 the stored 2 is the third
    // item, "trapped", and picking the second, "not trapped", writes 3. For 2049 the stored 3 is
    // "false", and "unknown" writes 1.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        const char* shown;
        const char* pick;
        int32_t written;
    } cases[] = {
        {4746, "Version", 2016, "XMP 2016", "XMP 2004", 2004},
        {4745, "Version", 2016, "XMP 2016", "XMP 2004", 2004},
        {2049, "TrappedFlag", 3, "false", "unknown", 1},
        {3109, "TrappedFlagCondition", 2, "trapped", "not trapped", 3},
        {4749, "Version", 4, "PDF/A-2u", "PDF/A-2b", 3},
        {4741, "Version", 7, "PDF/A-2", "PDF/A-1", 6},
        {4945, "Type", 2, "with invalid \"L(ength)\" key", "with \"L(ength)\" key", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const PaneCase& pc = CaseOf(c.id);
        const Bound* bound = nullptr;
        for (const Bound& b : pc.bound) {
            if (std::string(b.key) == c.key)
                bound = &b;
        }
        ASSERT_NE(bound, nullptr);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        Store(*visitor, *bound, c.stored);
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown));
        // findText gives -1 for a text that is not offered, and setCurrentIndex(-1) would just
        // clear the popup, so the index is checked before it is used.
        const int pick = combo->findText(QString::fromUtf8(c.pick));
        ASSERT_GE(pick, 0);
        combo->setCurrentIndex(pick);
        EXPECT_EQ(ValueOf(*visitor, *bound), c.written);
    }
    // The PDF/A panes offer no PDF version and no PDF/X standard.
    for (int32_t id : {4749, 4750, 4741, 4613}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>("Version");
        ASSERT_NE(combo, nullptr);
        for (const QString& item : ItemsOf(combo)) {
            EXPECT_TRUE(item.startsWith(QStringLiteral("PDF/A-"))) << item.toStdString();
            EXPECT_FALSE(item.contains(QStringLiteral("PDF/X"))) << item.toStdString();
            EXPECT_FALSE(item.contains(QStringLiteral("2.0"))) << item.toStdString();
        }
    }
}

// A key of another type than its widget needs stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvMetadataPanesTest, KeysOfAnotherTypeStopTheBuild) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const Bound& first = c.bound.front();
        PaneTestVisitor visitor(c.id);
        // The types have to match exactly: an int32_t is refused for a bool and also for the
        // InlineType enum, although ValueOf turns that enum into a number. The other popups hold
        // an int32_t, so a bool is the wrong type for them.
        if (first.kind == Kind::kCheckBox || first.kind == Kind::kInlineTypePopup)
            visitor.Declare(first.key, int32_t(1));
        else
            visitor.Declare(first.key, true);
        // Stays 0 if the constructor throws nothing, so a pane that accepts the wrong type fails
        // the comparison with 2450.
        int32_t errorId = 0;
        try {
            // Built without the factory, whose fallback pane would hide the exception and its id.
            std::unique_ptr<GMOvVisitorPane> direct(PaneMakers().at(c.id)(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
    // A later key of the wrong type fails as well, once the earlier ones have been read.
    const struct {
        int32_t id;
        const char* wrong;
    } later[] = {{4381, "Location"},
                 {4380, "AllowMultipleAuthors"},
                 {2049, "OnlyIfUnknown"},
                 {3109, "ReadFrom"}};
    for (const auto& c : later) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.wrong);
        const PaneCase& pc = CaseOf(c.id);
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(c.id));
        ASSERT_NE(real, nullptr);
        PaneTestVisitor visitor(c.id);
        // All keys but one get the real action's defaults, so the failure can come only from the
        // wrong one. For 4381 that means a readable "CheckStandardList" and a "Location" that
        // holds text.
        for (const Bound& b : pc.bound) {
            if (std::string(b.key) == c.wrong)
                visitor.Declare(b.key, b.kind == Kind::kCheckBox ? GString("1") : GString("x"));
            else
                visitor.DeclareValue(b.key, real->GetSetting(GBuffer(b.key)));
        }
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> direct(PaneMakers().at(c.id)(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        const auto pane = Build(&visitor);
        EXPECT_NE(qobject_cast<GMOvUnknown*>(pane.get()), nullptr);
    }
}

// The PDF/A version-key fix set to "PDF/A-2b" on its pane, saved and read back as its list keeps
// it, then run over corpus files with XMP metadata: exiftool reads part 2 and conformance B.
TEST_F(GMOvMetadataPanesTest, VersionKeyFixChosenOnItsPaneWritesTheIdentification) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("exiftool");
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4749));
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>("Version");
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(QStringLiteral("PDF/A-2b"));
        // In this popup position and stored value agree: "PDF/A-2b" is item 3 and stores 3.
        ASSERT_EQ(index, 3);
        combo->setCurrentIndex(index);
    }
    scratch::ScratchFolder folder;
    // Counts the files really used. It also names the outputs 0.pdf and 1.pdf and decides at the
    // end whether the test counts as skipped.
    int tried = 0;
    for (const char* file :
         {"pdfjs/annotation-text-widget.pdf", "pdfjs/ShowText-ShadingPattern.pdf"}) {
        const std::string source = testtools::CorpusPath(file);
        if (access(source.c_str(), R_OK) != 0)
            continue;
        SCOPED_TRACE(file);
        std::string before;
        // With -s3 exiftool prints bare values without tag names, so a file without pdfaid entries
        // gives empty output. Starting from nothing shows that the values read at the end come
        // from the fix.
        ASSERT_EQ(
            shellcommand::RunCommand("exiftool -s3 -XMP-pdfaid:all '" + source + "'", &before), 0);
        EXPECT_EQ(before, "") << "the file names no PDF/A part yet";
        const std::string output = folder.Path(std::to_string(tried++) + ".pdf");
        {
            // Each file gets an action of its own from the written record. read owns it and has to
            // outlive the plain pointer fix.
            const auto read = ReadBackStored(*visitor);
            auto* fix = dynamic_cast<GOVChangePDFAVersionKey*>(read.get());
            ASSERT_NE(fix, nullptr);
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            // The database serves this run until scope.End below. It is declared before scope, so
            // it is destroyed after it.
            GrReportDatabase::Push(&database, scope);
            GODocument document(pikepdffixtures::PathOf(source));
            fix->SetSeverity(GrDefaultLogging::kWarning);
            fix->PrepareRun();
            fix->PrepareRecordConfiguration();
            document.PushSelection(true);
            {
                // Makes the document the current one while it is processed and left; the scope
                // ends before the selection is popped.
                finding::ContextScope context;
                context.Add(GOContextStack::SetCurrentDocument(&document));
                document.Process(*fix);
                fix->LeaveDocument(&document);
            }
            document.Pop();
            fix->FinishRun();
            // Saving comes after the run has finished and goes to the scratch folder, so the
            // corpus file keeps its content.
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
            scope.End();
        }
        std::string after;
        ASSERT_EQ(
            shellcommand::RunCommand(
                "exiftool -s3 -XMP-pdfaid:Part -XMP-pdfaid:Conformance '" + output + "'", &after),
            0);
        // One line for each requested tag, in the order of the command: "PDF/A-2b" splits into
        // part 2 and conformance B.
        EXPECT_EQ(after, "2\nB\n");
    }
    // If no file was readable, the loop has checked nothing, and the test says so instead of
    // passing.
    if (tried == 0)
        GTEST_SKIP() << "no corpus file with XMP metadata in " << testtools::CorpusPath("pdfjs");
}

} // namespace gmovmetadatapanestest
