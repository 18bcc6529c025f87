#pragma once

#include "core/text/GString.h"

#include <memory>
#include <vector>

class GOOCGroup;

// One entry of a configuration's layer order: a layer, or a labelled sub-list; the children
// are the sub-list below it.
class GOOCOrderNode {
public:
    GOOCOrderNode() = default;
    GOOCOrderNode(GOOCOrderNode* parent, GOOCGroup* group);
    GOOCOrderNode(const GOOCOrderNode&) = delete;
    GOOCOrderNode& operator=(const GOOCOrderNode&) = delete;
    virtual ~GOOCOrderNode();

    GOOCOrderNode* AppendChild(GOOCGroup* group);

    GOOCOrderNode* mParent = nullptr;
    GString mLabel;
    GOOCGroup* mGroup = nullptr;
    std::vector<std::unique_ptr<GOOCOrderNode>> mChildren;
};
