#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects inline images by the state of their length entry (L, or Length).
class GOVSelectInlineImageSyntax : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4945;
    enum : int32_t { kTypeTag = 1 };
    enum Type : int32_t {
        // Neither L nor Length.
        kWithoutLength = 0,
        kWithLength = 1,
        // A length entry that is no number or differs from the byte length of the data.
        kLengthMismatch = 2,
    };

    explicit GOVSelectInlineImageSyntax(Type type);
    GOVSelectInlineImageSyntax(const GOVSelectInlineImageSyntax& other);
    ~GOVSelectInlineImageSyntax() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // An absent tag reads as kWithLength.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectInlineImage(GOInlineImage* image) override;

    Type GetType() const { return mType; }

private:
    Type mType;
};

QZV_VALUE_TYPE_CODE(1070, GOVSelectInlineImageSyntax::Type);

void CreateSelectInlineImageSyntax(GOVisitorRegistration& registration);
