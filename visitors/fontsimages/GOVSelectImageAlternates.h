/*
 * Declares a select visitor whose whole state of its own is one flag, handed to the image query in
 * SelectImage. The settings overrides move that flag between the member, a tagged record and the
 * published settings.
 */
#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the image XObjects that have alternate images; with DefaultForPrintOnly only those
// with an alternate that is the default for printing.
class GOVSelectImageAlternates : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3209;
    // Writing and reading share this tag, so renumbering it would keep records already written
    // from being read back.
    enum : int32_t { kDefaultForPrintOnlyTag = 1 };

    explicit GOVSelectImageAlternates(bool defaultForPrintOnly);
    GOVSelectImageAlternates(const GOVSelectImageAlternates& other);
    ~GOVSelectImageAlternates() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectImage(GOImage* image) override;

    bool GetDefaultForPrintOnly() const { return mDefaultForPrintOnly; }

private:
    bool mDefaultForPrintOnly;
};

void CreateSelectImageAlternates(GOVisitorRegistration& registration);
