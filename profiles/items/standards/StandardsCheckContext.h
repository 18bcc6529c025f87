#pragma once

#include "core/containers/GTable.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>
#include <functional>

class GOVisitorBase;
class GOVisitorList;
class GpetProfileItem;

// What a standards item's check sequence is built with: the item's log level and sign-off, one
// share of its violation flag, and the list being filled. Checks get the level and sign-off and
// join the flag unless added unshared; selects and report contexts are only appended.
class StandardsCheckContext {
public:
    // The severities of the capped checks: never above a warning.
    static constexpr int32_t kCautionLevel = 2;

    StandardsCheckContext(const GpetProfileItem& item,
                          const GOPDFXSupport::GOPartialPDFXCheck& violation, GOVisitorList& out);
    StandardsCheckContext(const StandardsCheckContext&) = delete;
    StandardsCheckContext& operator=(const StandardsCheckContext&) = delete;

    int32_t GetLevel() const { return mLevel; }
    bool GetSignOff() const { return mSignOff; }

    // The check with the level and sign-off, sharing the violation flag.
    void AddCheck(GOVisitorBase* check);
    // The same without the flag: what it finds does not count against the standard.
    void AddUnsharedCheck(GOVisitorBase* check);
    // Sharing the flag, its level at most a warning and no sign-off.
    void AddCautionCheck(GOVisitorBase* check);
    void AddSelect(GOVisitorBase* select);
    void AddOperator(int32_t code);
    void AddSetReportContext(int32_t context);
    void AddResetReportContext();
    void AddSelectAnnotation(int32_t kinds);
    // Reports the action types outside the allowed ones.
    void AddCheckActions(const GTable<int32_t>& allowed);
    void AddCheckDocEncryption(int32_t type, bool mustBe);
    // The three overprint-mode checks of CMYK content under a CMYK output intent of that version,
    // each under its report context: fills, strokes, and the rest with the images. beforeCheck
    // adds what comes between each selection and its check.
    void AddOverprintModeGroups(int32_t intentVersion,
                                const std::function<void()>& beforeCheck = nullptr);

private:
    void Share(GOVisitorBase* check) const;

    int32_t mLevel;
    bool mSignOff;
    GOPDFXSupport::GOPartialPDFXCheck mViolation;
    GOVisitorList& mOut;
};
