#include "visitors/structure/GOOCVisibilitySettings.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {

enum : int32_t {
    kJudgeVisibleAt = 0,
    kVisibleAt = 1,
    kJudgeOrderAt = 2,
    kInOrderAt = 3,
    kPatternAt = 4,
    kIgnoreCaseAt = 5,
    kSubstringAt = 6,
    kNegationAt = 7,
    kAllLayersAt = 8,
    kRegexAt = 9,
    kOnlySelectedAt = 10,
};

} // namespace

GOOCVisibilitySettings::GOOCVisibilitySettings(bool judgeOrder)
    : mJudgeVisible(true), mVisible(true), mJudgeOrder(judgeOrder), mInOrder(judgeOrder),
      mIgnoreCase(true), mSubstring(false), mNegation(false), mAllLayers(true), mRegex(false),
      mOnlySelected(true) {}

void GOOCVisibilitySettings::Write(const GOTaggedRecord& record, int32_t firstTag) const {
    record.WriteBool(firstTag + kJudgeVisibleAt, mJudgeVisible);
    record.WriteBool(firstTag + kVisibleAt, mVisible);
    record.WriteBool(firstTag + kJudgeOrderAt, mJudgeOrder);
    record.WriteBool(firstTag + kInOrderAt, mInOrder);
    record.WriteText(firstTag + kPatternAt, mPattern);
    record.WriteBool(firstTag + kIgnoreCaseAt, mIgnoreCase);
    record.WriteBool(firstTag + kSubstringAt, mSubstring);
    record.WriteBool(firstTag + kNegationAt, mNegation);
    record.WriteBool(firstTag + kAllLayersAt, mAllLayers);
    if (mRegex || mOnlySelected)
        record.WriteBool(firstTag + kRegexAt, mRegex);
    if (mOnlySelected)
        record.WriteBool(firstTag + kOnlySelectedAt, mOnlySelected);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mOnlySelected ? 3 : (mRegex ? 2 : 1)});
}

void GOOCVisibilitySettings::ResetUnversioned() {
    mRegex = false;
    mOnlySelected = false;
}

void GOOCVisibilitySettings::Read(const GOTaggedRecord& record, int32_t version, int32_t firstTag) {
    if (version < 1 || version > 3)
        return;
    if (version == 3)
        record.ReadBool(firstTag + kOnlySelectedAt, mOnlySelected);
    if (version >= 2)
        record.ReadBool(firstTag + kRegexAt, mRegex);
    record.ReadBool(firstTag + kJudgeVisibleAt, mJudgeVisible);
    record.ReadBool(firstTag + kVisibleAt, mVisible);
    record.ReadBool(firstTag + kJudgeOrderAt, mJudgeOrder);
    record.ReadBool(firstTag + kInOrderAt, mInOrder);
    record.ReadText(firstTag + kPatternAt, mPattern);
    record.ReadBool(firstTag + kIgnoreCaseAt, mIgnoreCase);
    record.ReadBool(firstTag + kSubstringAt, mSubstring);
    record.ReadBool(firstTag + kNegationAt, mNegation);
    record.ReadBool(firstTag + kAllLayersAt, mAllLayers);
}

void GOOCVisibilitySettings::Publish(GOVisitorBase& visitor, Keys keys, bool declare) const {
    const bool flags[kSettingCount] = {mJudgeVisible, mVisible,     mJudgeOrder,  mInOrder,
                                       false,         !mIgnoreCase, mSubstring,   mNegation,
                                       !mAllLayers,   mRegex,       mOnlySelected};
    for (int32_t i = 0; i < kSettingCount; ++i) {
        GSharedObject<GValueImp> value(
            i == kPatternAt ? static_cast<GValueImp*>(new GConcreteValueImp<GString>(mPattern))
                            : new GConcreteValueImp<bool>(flags[i]));
        if (declare)
            visitor.DeclareSetting(GBuffer(keys[i]), value);
        else
            visitor.SetSetting(GBuffer(keys[i]), value);
    }
}

void GOOCVisibilitySettings::Load(const GOVisitorBase& visitor, Keys keys) {
    bool* members[kSettingCount] = {&mJudgeVisible, &mVisible,    &mJudgeOrder,  &mInOrder,
                                    nullptr,        &mIgnoreCase, &mSubstring,   &mNegation,
                                    &mAllLayers,    &mRegex,      &mOnlySelected};
    for (int32_t i = 0; i < kSettingCount; ++i) {
        const GSharedObject<GValueImp> value = visitor.GetSetting(GBuffer(keys[i]));
        if (i == kPatternAt) {
            if (const GString* pattern = GetValueAs<GString>(value.Get()))
                mPattern = *pattern;
            continue;
        }
        if (const bool* flag = GetValueAs<bool>(value.Get()))
            *members[i] = (i == kIgnoreCaseAt || i == kAllLayersAt) ? !*flag : *flag;
    }
}

bool GOOCVisibilitySettings::Chooses(const GString& name) const {
    return mAllLayers || mPattern.Matches(name, mIgnoreCase, mSubstring, mNegation, mRegex);
}
