#pragma once

// The face that images and inline images share.
class GOImageInterface {
public:
    virtual ~GOImageInterface() = default;
};
