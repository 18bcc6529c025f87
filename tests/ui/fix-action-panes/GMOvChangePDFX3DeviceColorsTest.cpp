// The PDF/X device-colours fix's pane over the real action: the three profile choosers written by
// the pane's own slots, the standard whose output intent counts, the rebuilt pane and the stored
// record. Gray and RGB profiles come from icc-profiles-free, the CMYK profile from the tree's
// resources.
#include "ui/fix-action-panes/GMOvChangePDFX3DeviceColors.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/ui/IccChooserDriving.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/colour/GOUniformColorSpaceValue.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <memory>
#include <string>

using panetest::PaneTestVisitor;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangepdfx3devicecolorstest {

using boundwidgets::Build;
using iccchooser::ChooseNone;
using iccchooser::ChooseProfile;
using iccchooser::Profile;
using iccchooser::ProfileHandle;
using iccchooser::ProfileOfSpace;
using iccchooser::SameProfile;
using Space = GSharedObject<GOUniformColorSpace>;

// Every test makes its action from this id through CreateVisitor, and ReadBackStored asks the
// action itself for its id, so the record is always read by an action of the same kind.
constexpr int32_t kDeviceColorsID = 4325;
const std::string kGrayProfile = "/usr/share/color/icc/Gray.icc";
const std::string kRGBProfile = "/usr/share/color/icc/sRGB.icc";
const std::string kCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

class GMOvChangePDFX3DeviceColorsTest : public panetest::LandedPaneTest {
protected:
    // The gray and RGB profiles depend on an installed package, which QZV_NEED names in its
    // message. The CMYK profile comes with the source tree, so its absence is a plain test
    // failure.
    void SetUp() override {
        QZV_NEED(!Profile(kGrayProfile).IsNull(), kGrayProfile + " (icc-profiles-free)");
        QZV_NEED(!Profile(kRGBProfile).IsNull(), kRGBProfile + " (icc-profiles-free)");
        ASSERT_FALSE(Profile(kCMYKProfile).IsNull()) << kCMYKProfile;
    }
};

// What an action list stores of the visitor, its header with the versions included, read into a
// fresh action of its id. The spaces travel as colours of the list's object repository.
std::unique_ptr<GOVisitorBase> ReadBackStored(GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    EXPECT_NE(fresh, nullptr);
    // EXPECT_NE records a failure but carries on, and the ASSERT macros cannot be used in a
    // function that returns a value, so the null case has to leave by hand.
    if (!fresh)
        return fresh;
    GODocument list(true);
    GOObjectRepository repository(&list, GRectBase<double>(0, 0, 100, 100), false, false);
    GOTaggedRecord record(GADict(list.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // Set before anything is written, because the spaces are stored as colours of this repository.
    // The same record, with the same repository, then serves the reading.
    record.SetRepository(&repository);
    visitor.WriteHeader(record);
    EXPECT_TRUE(fresh->ReadSettings(record));
    // Held looks at values through GetSetting, so what was read is published before the action is
    // handed back. The record, repository and list end with this function; only the fresh action
    // leaves it.
    fresh->PublishValues();
    return fresh;
}

template <class W>
W* Child(const QWidget* pane, const char* name) {
    // findChild searches the whole widget tree by object name and type, so a widget with the right
    // name but another class also comes back null. The failure is recorded here; a caller that
    // goes on to use the pointer more than once can still assert on it.
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

template <typename T>
T Held(const GOVisitorBase& visitor, const char* key) {
    // The shared handle is kept in a local so that the raw pointer taken from it stays valid until
    // the value has been copied out.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key;
    // The fallback is 0 for a number and a null handle for a space, both of which tests also
    // expect as real results. The failure recorded above is what tells a missing or wrongly typed
    // value from those.
    return value ? *value : T();
}

// The profile of the ICCBased space held under the key, null without one.
ProfileHandle HeldProfile(const GOVisitorBase& visitor, const char* key) {
    // The temporary space handle lives until the end of the full expression, so the pointer passed
    // on is valid for the whole call.
    return ProfileOfSpace(Held<Space>(visitor, key).Get());
}

// The path is held by address, so building the table does not read the strings.
struct ChooserCase {
    const char* key;
    const std::string* path;
};
const ChooserCase kChoosers[] = {
    {"GrayTag", &kGrayProfile}, {"RGBTag", &kRGBProfile}, {"CMYKTag", &kCMYKProfile}};

TEST_F(GMOvChangePDFX3DeviceColorsTest, ShowsTheDefaultsAndTheTenStandardsWithPDFALast) {
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kDeviceColorsID));
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_NE(pane, nullptr);
    // Build returns a general pane, so the run-time class name shows which pane was really made
    // for the id.
    EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangePDFX3DeviceColors");

    QStringList labels;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Gray", "RGB", "CMYK", "Use Output Intent from"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;

    auto* standard = Child<QComboBox>(pane.get(), "PDFXVersion");
    ASSERT_NE(standard, nullptr);
    QStringList items;
    for (int i = 0; i < standard->count(); ++i)
        items << standard->itemText(i);
    // The whole list is compared, so a missing, extra or reordered item fails. The next test
    // depends on exactly this order.
    EXPECT_EQ(items,
              (QStringList{"PDF/X-1a:2001", "PDF/X-3:2002", "PDF/X-1a:2003", "PDF/X-3:2003",
                           "PDF/X-4", "PDF/X-4p", "PDF/X-6", "PDF/X-6p", "PDF/A-1", "PDF/A-2"}));
    EXPECT_EQ(standard->currentIndex(), 0) << "PDFXVersion 0 is PDF/X-1a:2001";

    // No profile is chosen; each chooser offers "None" and only profiles of its own kind.
    for (const ChooserCase& c : kChoosers) {
        SCOPED_TRACE(c.key);
        auto* chooser = Child<GovSelectICCProfilePane>(pane.get(), c.key);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeNone);
        EXPECT_TRUE(chooser->GetFlag());
        // findData gives -1 when no item carries the data, so any index from 0 up proves the entry
        // exists.
        EXPECT_GE(
            chooser->GetPopup()->findData(QString::fromLatin1(GovSelectICCProfilePane::kNoneData)),
            0);
        // Held also fails when the key has no value of the space type, so this asks for a value
        // that is present and holds a null space.
        EXPECT_TRUE(Held<Space>(*visitor, c.key).IsNull());
    }
    auto* gray = Child<GovSelectICCProfilePane>(pane.get(), "GrayTag");
    EXPECT_LT(gray->GetProfiles().IndexOf(Profile(kRGBProfile)), 0) << "the gray chooser";
    auto* cmyk = Child<GovSelectICCProfilePane>(pane.get(), "CMYKTag");
    EXPECT_LT(cmyk->GetProfiles().IndexOf(Profile(kGrayProfile)), 0) << "the CMYK chooser";
}

TEST_F(GMOvChangePDFX3DeviceColorsTest, EachStandardStoresItsCodeAndReadsBack) {
    // Item order against the standards' codes: the PDF/A entries, codes 6 and 7, come last.
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 8, 9, 6, 7};
    // Each round starts from a fresh action, so no standard is carried over. Item 6 must store 8
    // and item 8 must store 6, which a pane storing the plain index would get wrong.
    for (int index = 9; index >= 0; --index) {
        SCOPED_TRACE(index);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kDeviceColorsID));
        {
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Child<QComboBox>(pane.get(), "PDFXVersion")->setCurrentIndex(index);
            // A combo box signals only when its index changes. A fresh pane already stands at 0,
            // so choosing item 0 announces nothing and the stored 0 is the default.
            EXPECT_EQ(changed.count(), index == 0 ? 0 : 1);
            EXPECT_EQ(Held<int32_t>(*visitor, "PDFXVersion"), codes[index]);
        }
        // The first pane is gone by now, so the index can only come from the stored code: a stored
        // 6 has to lead back to item 8.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Child<QComboBox>(rebuilt.get(), "PDFXVersion")->currentIndex(), index);
        EXPECT_EQ(Held<int32_t>(*ReadBackStored(*visitor), "PDFXVersion"), codes[index]);
    }

    // A code no item stands for shows no item, and building writes nothing back.
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kDeviceColorsID));
    // 10 lies just past 9, the highest code in the table above.
    visitor->SetSetting(GBuffer("PDFXVersion"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(10)));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    EXPECT_EQ(Child<QComboBox>(pane.get(), "PDFXVersion")->currentIndex(), -1);
    EXPECT_EQ(Held<int32_t>(*visitor, "PDFXVersion"), 10);
}

TEST_F(GMOvChangePDFX3DeviceColorsTest, EachChooserWritesItsProfileAndNoneWritesNoSpace) {
    for (const ChooserCase& c : kChoosers) {
        SCOPED_TRACE(c.key);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kDeviceColorsID));
        {
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            ASSERT_TRUE(ChooseProfile(Child<GovSelectICCProfilePane>(pane.get(), c.key), *c.path));
            EXPECT_EQ(changed.count(), 1);
            EXPECT_TRUE(SameProfile(HeldProfile(*visitor, c.key), Profile(*c.path)));
            for (const ChooserCase& other : kChoosers) {
                // Comparing the pointers is enough, as both entries come from the same array.
                if (other.key != c.key) {
                    EXPECT_TRUE(Held<Space>(*visitor, other.key).IsNull()) << other.key;
                }
            }
        }
        {
            // Built after the choosing pane is destroyed, so the selection shown comes from the
            // action alone.
            const auto rebuilt = Build(visitor.get());
            auto* chooser = Child<GovSelectICCProfilePane>(rebuilt.get(), c.key);
            EXPECT_EQ(chooser->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
            EXPECT_TRUE(SameProfile(chooser->GetSelectedProfile(), Profile(*c.path)));
            // Has to run before "None" is chosen below, which replaces the profile in the same
            // action.
            EXPECT_TRUE(
                SameProfile(HeldProfile(*ReadBackStored(*visitor), c.key), Profile(*c.path)));

            // "None" writes the key with no space and commits.
            QSignalSpy changed(rebuilt.get(), SIGNAL(VisitorChanged()));
            ASSERT_TRUE(ChooseNone(chooser));
            EXPECT_EQ(changed.count(), 1);
            EXPECT_TRUE(Held<Space>(*visitor, c.key).IsNull());
        }
        EXPECT_TRUE(Held<Space>(*ReadBackStored(*visitor), c.key).IsNull());
        const auto again = Build(visitor.get());
        EXPECT_EQ(Child<GovSelectICCProfilePane>(again.get(), c.key)->GetSelectionMode(),
                  GovSelectICCProfilePane::kModeNone);
    }
}

TEST_F(GMOvChangePDFX3DeviceColorsTest, WrongTypesRaise2450AndTheFactoryShowsNoAttributes) {
    // The tags hold spaces, so a bool and an integer are both wrong for them. PDFXVersion holds an
    // integer, so only the bool is wrong there.
    const struct {
        const char* key;
        bool asBool;
    } cases[] = {
        {"GrayTag", true},
        {"RGBTag", false},
        {"CMYKTag", true},
        {"PDFXVersion", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(kDeviceColorsID));
        ASSERT_NE(real, nullptr);
        // Guards the table: with a misspelt key, the Declare below would not replace the type of a
        // real setting.
        ASSERT_TRUE(real->HasSetting(GBuffer(c.key)));
        const std::unique_ptr<PaneTestVisitor> test = boundwidgets::Mimic(*real);
        if (c.asBool)
            test->Declare(c.key, true);
        else
            test->Declare(c.key, int32_t(4));
        // Stays 0 if the constructor does not throw, so the check against 2450 fails in that case
        // too.
        int32_t errorId = 0;
        try {
            const GMOvChangePDFX3DeviceColors pane(test.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        // The same mistyped settings now go through the factory, outside any try block: the error
        // must not reach the caller, who gets a substitute pane instead.
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(test.get(), &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangepdfx3devicecolorstest
