#include "model/resources/GOOCOrderNode.h"

GOOCOrderNode::GOOCOrderNode(GOOCOrderNode* parent, GOOCGroup* group)
    : mParent(parent), mGroup(group) {}

GOOCOrderNode::~GOOCOrderNode() = default;

GOOCOrderNode* GOOCOrderNode::AppendChild(GOOCGroup* group) {
    mChildren.push_back(std::make_unique<GOOCOrderNode>(this, group));
    return mChildren.back().get();
}
