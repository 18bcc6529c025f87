#pragma once

#include "model/native/GOOCGroupImp.h"

// The PDF-backed layer keeps everything in its dictionary: neither notification has work to do.
class GONativeOCGroupImp : public GOOCGroupImp {
public:
    ~GONativeOCGroupImp() override;

    void NameChanged(const GString& name) override;
    void StateChanged(bool on) override;
};
