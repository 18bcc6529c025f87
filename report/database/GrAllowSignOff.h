#pragma once

class GADoc;
class GAObject;

// Whether the findings of one record configuration may be signed off. Stored as a boolean
// object.
class GrAllowSignOff {
public:
    explicit GrAllowSignOff(bool allowed) : mAllowed(allowed) {}
    // The boolean's value; any other object (the number 1 too) reads as false.
    explicit GrAllowSignOff(const GAObject& stored);
    GrAllowSignOff(const GrAllowSignOff&) = delete;
    GrAllowSignOff& operator=(const GrAllowSignOff&) = delete;
    virtual ~GrAllowSignOff();

    // A new direct boolean object of the document.
    virtual GAObject Write(const GADoc& document) const;

    bool IsAllowed() const { return mAllowed; }

private:
    bool mAllowed;
};
