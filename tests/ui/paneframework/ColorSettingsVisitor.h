#pragma once

// A visitor for the colour-entry tests: it declares a fill colour with its nine component
// percentages, keeps the colour as a member the way an action does (rebuilt from the
// percentages on load), and writes and reads the colour and the percentages as a tagged record
// whose colour is kept in an object repository.

#include "core/memory/GConcreteValueImp.h"
#include "model/GOObjectRepository.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <cstdint>

namespace panetest {

class ColorSettingsVisitor : public PaneTestVisitor {
public:
    // The colour and the component keys, in the order gray, red, green, blue, cyan, magenta,
    // yellow, black, tint.
    static const char* Key(int32_t index) {
        static const char* const kKeys[10] = {
            "FillColor",       "FillColor_Gray", "FillColor_Red",     "FillColor_Green",
            "FillColor_Blue",  "FillColor_Cyan", "FillColor_Magenta", "FillColor_Yellow",
            "FillColor_Black", "FillColor_Tint"};
        return kKeys[index];
    }
    // The colour's tag, then one per percentage.
    enum : int32_t { kColorTag = 1, kFirstPercentTag = 2 };

    explicit ColorSettingsVisitor(GOObjectRepository* repository = nullptr,
                                  const GOColorSpec& colour = GOColorSpec())
        : PaneTestVisitor(4855, "Colour settings"), mRepository(repository), mFill(colour) {
        Call(&GOVisitorBase::DeclareColorSetting, mFill);
    }

    GOVisitorBase* Clone() const override { return new ColorSettingsVisitor(*this); }

    void LoadSettings() override {
        PaneTestVisitor::LoadSettings();
        LoadColorSetting(GBuffer(Key(0)), GBuffer(Key(1)), GBuffer(Key(2)), GBuffer(Key(3)),
                         GBuffer(Key(4)), GBuffer(Key(5)), GBuffer(Key(6)), GBuffer(Key(7)),
                         GBuffer(Key(8)), GBuffer(Key(9)), mFill);
    }
    void PublishValues() override {
        PaneTestVisitor::PublishValues();
        Call(&GOVisitorBase::PublishColorSetting, mFill);
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        int32_t tag = kColorTag;
        record.WriteColorSetting(mRepository, tag, GBuffer("Fill"), mFill);
        for (int32_t i = 0; i < 9; ++i)
            record.WriteDouble(kFirstPercentTag + i, Get<double>(Key(i + 1)));
    }
    bool ReadSettings(const GOTaggedRecord& record) override {
        int32_t tag = kColorTag;
        bool found = false;
        record.ReadColorSetting(mRepository, tag, mFill, found);
        bool ok = found;
        Call(&GOVisitorBase::PublishColorSetting, mFill);
        for (int32_t i = 0; i < 9; ++i) {
            double percent = 0;
            ok = record.ReadDouble(kFirstPercentTag + i, percent) && ok;
            SetSetting(GBuffer(Key(i + 1)),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(percent)));
        }
        return ok;
    }

    GOObjectRepository* mRepository;
    GOColorSpec mFill;

private:
    using ColorSettingCall = void (GOVisitorBase::*)(const GBuffer&, const GBuffer&, const GBuffer&,
                                                     const GBuffer&, const GBuffer&, const GBuffer&,
                                                     const GBuffer&, const GBuffer&, const GBuffer&,
                                                     const GBuffer&, const GOColorSpec&);
    void Call(ColorSettingCall call, const GOColorSpec& colour) {
        (this->*call)(GBuffer(Key(0)), GBuffer(Key(1)), GBuffer(Key(2)), GBuffer(Key(3)),
                      GBuffer(Key(4)), GBuffer(Key(5)), GBuffer(Key(6)), GBuffer(Key(7)),
                      GBuffer(Key(8)), GBuffer(Key(9)), colour);
    }
};

} // namespace panetest
