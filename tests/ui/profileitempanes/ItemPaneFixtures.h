#pragma once

// Profile items of any type with whatever settings a test stores, and windows that tell item
// panes what the profile editor window or the fixes window would tell them.

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileitempanes/GpevItemPaneWindow.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class SettingsItem : public GpetProfileItem {
public:
    explicit SettingsItem(int32_t type) : GpetProfileItem(type, 15002, 0, true, false) {
        SetDefaults();
    }

    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override { Store<int32_t>(kSeverityKey, kSeverityWarning); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    void ReadSettings(const GOTaggedRecord&) override {}
    void AppendSummary(GpetItemSummary&) const override {}

    template <typename T>
    void Store(int32_t key, const T& value) {
        SetSetting(key, MakeSettingValue<T>(value));
    }
    // Fails the test when the setting is missing or of another type.
    template <typename T>
    T Stored(int32_t key) const {
        const ValueHandle* stored = GetSetting(key);
        const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
        EXPECT_NE(value, nullptr) << "setting " << key;
        return value ? *value : T();
    }
};

class ItemPaneWindow : public QWidget, public GpevItemPaneWindow {
public:
    // generalItems general items (category 115) with the two switches.
    ItemPaneWindow(int32_t kind, int32_t generalItems, bool allowFixes, bool allowSignOff)
        : mKind(kind) {
        for (int32_t i = 0; i < generalItems; ++i) {
            auto item = std::make_unique<SettingsItem>(141);
            item->Store<bool>(2000, allowFixes);
            item->Store<bool>(2010, allowSignOff);
            mGeneral.push_back(std::move(item));
        }
    }

    int32_t GetItemPaneWindowKind() const override { return mKind; }
    const GpetItemList* FindCategoryItems(int32_t category) const override {
        return category == 115 ? &mGeneral : nullptr;
    }

private:
    int32_t mKind;
    GpetItemList mGeneral;
};

// The pane texts, as the profile editor's module registers them.
class ItemPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProfileEditorTexts(); }
};
