#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GName;
class GOVisitorRegistration;

// Sets or removes one of the six standard information entries, in the Info dictionary and in
// the XMP metadata alike. The new value may hold text placeholders, expanded for each document.
class GOVChangeDocumentInfo : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2048;
    enum : int32_t { kChangeTag = 1, kRemoveTag = 2, kNewValueTag = 3, kOldKeyPresentTag = 4 };
    // Change indexes 0 Producer, 1 Title, 2 Subject, 3 Author, 4 Creator, 5 Keywords.
    enum : int32_t { kProducer = 0, kLastChangeIndex = 5 };

    // With the Producer and remove off the new value becomes "Unknown".
    GOVChangeDocumentInfo(int32_t changeIndex, bool remove, const GString& newValue);
    GOVChangeDocumentInfo(const GOVChangeDocumentInfo& other);
    ~GOVChangeDocumentInfo() override;

    // The key of a change index; false outside 0 to 5.
    static bool KeyOfChangeIndex(int32_t changeIndex, GName& key);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The Producer may not be removed, and needs a value (or a variable bound to it).
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetChangeIndex() const { return mChangeIndex; }
    bool GetRemove() const { return mRemove; }
    const GString& GetNewValue() const { return mNewValue; }
    bool GetOldKeyPresent() const { return mOldKeyPresent; }

private:
    int32_t mChangeIndex;
    bool mRemove;
    // As set: its placeholders are expanded into a copy for each document, so that every
    // document of a run gets values of its own.
    GString mNewValue;
    bool mOldKeyPresent;
};

void CreateChangeDocumentInfo(GOVisitorRegistration& registration);
