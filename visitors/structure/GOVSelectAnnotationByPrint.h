/*
 * Declares a select that keeps annotations by the state of their Print flag, with one boolean
 * choosing which state is wanted. The overrides let the visitor framework copy the select, name it
 * and carry that boolean through stored and published settings.
 */
#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects annotations whose Print flag is set ("PrintSet" on) or clear (off); an annotation
// without flags does not print.
class GOVSelectAnnotationByPrint : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3179;
    // A mask, not a bit index: 0x4 is the third bit, so flags of 6 contain it and flags of 3 do
    // not.
    static constexpr int32_t kPrintFlag = 0x4;
    enum : int32_t { kPrintSetTag = 1 };

    explicit GOVSelectAnnotationByPrint(bool printSet);
    GOVSelectAnnotationByPrint(const GOVSelectAnnotationByPrint& other);
    ~GOVSelectAnnotationByPrint() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectAnnotation(GOAnnotation* annotation) override;

    bool GetPrintSet() const { return mPrintSet; }

private:
    bool mPrintSet;
};

void CreateSelectAnnotationByPrint(GOVisitorRegistration& registration);
