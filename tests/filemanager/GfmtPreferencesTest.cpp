/*
 * Checks preferences with three states by comparing the number a getter returns with the text in
 * the preference store, first from text to number and then from number to text. The tests run over
 * one shared table of keys and member functions, so a key is checked together with its own getter
 * and setter. The fixture clears the stored values and the singleton after each test. The last
 * test counts module starts against exits by asking for the registered texts.
 */
#include "filemanager/GfmtPreferences.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const GBuffer kGroup("FileManagerTools_ControlPanelDialogStates");

struct Question {
    const char* key;
    int32_t (GfmtPreferences::*get)() const;
    void (GfmtPreferences::*set)(int32_t);
};

// A further preference of this kind needs only a row here to be covered by both fixture tests and
// by the clean-up.
const Question kQuestions[] = {
    {"EditLotsOfFilesWarning", &GfmtPreferences::GetEditLotsOfFilesWarning,
     &GfmtPreferences::SetEditLotsOfFilesWarning},
    {"RemoveFromFavoritesWarning", &GfmtPreferences::GetRemoveFromFavoritesWarning,
     &GfmtPreferences::SetRemoveFromFavoritesWarning},
    {"UseLocalInstead", &GfmtPreferences::GetUseLocalInstead, &GfmtPreferences::SetUseLocalInstead},
};

std::string GfmtPreferencesUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class Counter : public GReceiver<GEmptyMessage> {
public:
    void Receive(int32_t, const GEmptyMessage&) override { ++mCount; }
    int mCount = 0;
};

class GfmtPreferencesTest : public ::testing::Test {
protected:
    // The values go before the instance, so the next test starts with nothing stored and a new
    // singleton.
    void TearDown() override {
        for (const Question& q : kQuestions)
            RemovePreferenceAtLevel(kPrefLevelUser, kGroup, GBuffer(q.key));
        GfmtPreferences::DeleteInstance();
    }
};

} // namespace

TEST_F(GfmtPreferencesTest, StoredTextsReadAsThreeStates) {
    const struct {
        const char* stored; // null: no value
        int32_t state;
    } cases[] = {
        {"true", 2}, {"false", 0}, {"ask", 1}, {"TRUE", 1},  {"False", 1},
        {"yes", 1},  {"1", 1},     {"", 1},    {" true", 1}, {nullptr, 1},
    };
    // One instance answers for all the cases while the store changes beneath it, so a getter has
    // to follow the store and not a value remembered from an earlier read.
    GfmtPreferences& preferences = GfmtPreferences::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        for (const Question& q : kQuestions) {
            SCOPED_TRACE(q.key);
            if (c.stored)
                SetPreference(kPrefLevelUser, kGroup, GBuffer(q.key), c.stored);
            else
                RemovePreferenceAtLevel(kPrefLevelUser, kGroup, GBuffer(q.key));
            EXPECT_EQ((preferences.*q.get)(), c.state);
        }
    }
}

TEST_F(GfmtPreferencesTest, StatesAreStoredForTheUserAndAnnounced) {
    const struct {
        int32_t state;
        const char* stored;
    } cases[] = {{2, "true"}, {0, "false"}, {1, "ask"}, {3, "ask"}, {-1, "ask"}};
    Counter counter;
    counter.Connect(GfmtPreferences::kStateChangedMessage);
    GfmtPreferences& preferences = GfmtPreferences::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        for (const Question& q : kQuestions) {
            SCOPED_TRACE(q.key);
            // Reset for each call, so the expected 1 means one message per set, even for 3 and -1,
            // which end up as "ask".
            counter.mCount = 0;
            (preferences.*q.set)(c.state);
            EXPECT_EQ(GfmtPreferencesUtf8(
                          GetPreferenceValueAtLevel(kPrefLevelUser, kGroup, GBuffer(q.key))),
                      c.stored);
            EXPECT_EQ(counter.mCount, 1);
        }
    }
}

TEST(GfmModuleTest, TheFirstStartRegistersTheTexts) {
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {11023000, "copy"},
        {11023001, "Favorites"},
        {11023002, "Recent"},
        {11023010, "Save failed"},
        {11023011, "The changes could not be saved in this location."},
        {11023013, "Changes cannot be saved in a read-only location. Do you want to save in the "
                   "\"Local\" category instead?"},
    };
    GfmModuleInit();
    // Two starts and one exit leave one start open, so the texts must still be there for the loop.
    GfmModuleInit();
    GfmModuleExit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GfmtPreferencesUtf8(GetLocalizedString(c.id)), c.text);
    }
    // This id lies between registered ones but has no text of its own, and the lookup answers an
    // empty string.
    EXPECT_EQ(GfmtPreferencesUtf8(GetLocalizedString(11023012)), "");
    // This exit balances the second start.
    GfmModuleExit();
    // A balanced exit more does nothing.
    GfmModuleExit();
}
