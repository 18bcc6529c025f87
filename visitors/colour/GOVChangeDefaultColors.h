#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOContainer;
class GOUniformColorSpace;
class GOVisitorRegistration;

// "Change default color spaces": gives every page and form the DefaultGray, DefaultRGB and
// DefaultCMYK wanted for it, or none, for the device colour kinds its content uses, keeping
// what the content means: objects that used an old default get the device space back first,
// objects in a device space then the new default. Defaults of kinds the content does not use
// are dropped without a report.
class GOVChangeDefaultColors : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3200;
    using Space = GSharedObject<GOUniformColorSpace>;
    // What happens to one kind's default.
    enum : int32_t { kKeep = 0, kDropUnused = 1, kRemove = 3, kAdd = 6, kReplace = 7 };

    // Each space may be empty.
    GOVChangeDefaultColors(const Space& gray, const Space& rgb, const Space& cmyk);
    GOVChangeDefaultColors(const GOVChangeDefaultColors& other);
    ~GOVChangeDefaultColors() override;

    void SetOnlyIfAbsent(bool flag) { mOnlyIfAbsent = flag; }
    bool GetOnlyIfAbsent() const { return mOnlyIfAbsent; }
    const Space& GetGray() const { return mSpaces[kGray]; }
    const Space& GetRGB() const { return mSpaces[kRGB]; }
    const Space& GetCMYK() const { return mSpaces[kCMYK]; }

    GOVisitorBase* Clone() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;

    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeForm(GOForm* form) override;

private:
    // Kinds in the order the actions are decided.
    enum : int32_t { kCMYK = 0, kRGB = 1, kGray = 2 };
    // Whether the container changed in a way that is reported.
    bool ChangeContainer(GOContainer& container);
    void BringSpacesInto(const GADoc& doc);

    Space mSpaces[3];
    bool mOnlyIfAbsent;
    bool mSpacesToBring;
};

void CreateChangeDefaultColors(GOVisitorRegistration&);
