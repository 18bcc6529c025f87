#pragma once

#include "variables/GvOperator.h"

// Stands for an operator type this program does not know (a file of a newer or another
// product): it keeps the id and, through its base, the data it was read with, so the file is
// written back unchanged; evaluating it fails.
class GvOperatorUnknown : public GvOperator {
public:
    explicit GvOperatorUnknown(const GName& type);
    ~GvOperatorUnknown() override;

    GName GetOperatorType() const override { return mType; }
    // Throws GvException 4380103 naming the type.
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment& environment,
                            GvArguments& arguments) override;
    GAutoPtr<GvOperator> Clone() const override;
    // Any data of any version is accepted as understood: it is only kept.
    bool ReadData(const _xmlNode* element, int32_t version) override;

private:
    GName mType;
};
