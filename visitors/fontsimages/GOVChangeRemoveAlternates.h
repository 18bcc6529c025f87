#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the alternate images of the image XObjects of page and form contents, first putting
// in the image's place the alternate that Keep names: 0 the first default for printing, 1 the
// one with the fewest pixels when it has fewer than the image, 2 the one with the most pixels
// when it has more. Any other Keep acts, and is reported, as 2.
class GOVChangeRemoveAlternates : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3134;
    enum : int32_t { kKeepTag = 1 };
    enum Keep : int32_t { kKeepDefaultForPrinting = 0, kKeepLowest = 1, kKeepHighest = 2 };

    explicit GOVChangeRemoveAlternates(int32_t keep);
    GOVChangeRemoveAlternates(const GOVChangeRemoveAlternates& other);
    ~GOVChangeRemoveAlternates() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeImage(GOImage* image) override;
    void ConfigurationCreated() override;

    int32_t GetKeep() const { return mKeep; }

private:
    int32_t mKeep;
};

void CreateChangeRemoveAlternates(GOVisitorRegistration& registration);
