#pragma once

class GString;

// What a layer's implementation hears of it: its name was set, a configuration switched it.
class GOOCGroupImp {
public:
    GOOCGroupImp() = default;
    GOOCGroupImp(const GOOCGroupImp&) = delete;
    GOOCGroupImp& operator=(const GOOCGroupImp&) = delete;
    virtual ~GOOCGroupImp();

    virtual void NameChanged(const GString& name) = 0;
    virtual void StateChanged(bool on) = 0;
};
