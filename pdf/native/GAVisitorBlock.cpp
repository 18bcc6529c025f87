/*
 * Passes each callback of a walk on to all listed visitors before returning, so they see the same
 * events in step. The block keeps no walk state of its own; each visitor maintains its own key
 * path or list.
 */
#include "pdf/native/GAVisitorBlock.h"

GAVisitorBlock::GAVisitorBlock(const GTable<GAVisitor*>& visitors) : mVisitors(visitors) {}

GAVisitorBlock::GAVisitorBlock(std::initializer_list<GAVisitor*> visitors) : mVisitors(visitors) {}

GAVisitorBlock::~GAVisitorBlock() = default;

// The macro supplies the closing semicolon, so its uses have none. An argument named i would be
// captured by the loop variable.
#define GA_FORWARD(call)                                                                           \
    for (int32_t i = 0; i < mVisitors.GetCount(); ++i)                                             \
        mVisitors[i]->call;

void GAVisitorBlock::VisitArrayIndex(int32_t index) {
    GA_FORWARD(VisitArrayIndex(index))
}
void GAVisitorBlock::VisitDictKey(const GName& key) {
    GA_FORWARD(VisitDictKey(key))
}
void GAVisitorBlock::VisitDoc(const GADoc& doc) {
    GA_FORWARD(VisitDoc(doc))
}
void GAVisitorBlock::VisitStream(const GAStream& stream) {
    GA_FORWARD(VisitStream(stream))
}
// Only VisitDict is forwarded, without a VisitObject beside it: a visitor such as
// GAVGatherSaveInfo makes that call itself and would otherwise handle the dictionary twice.
void GAVisitorBlock::VisitDict(const GADict& dict) {
    GA_FORWARD(VisitDict(dict))
}
void GAVisitorBlock::VisitArray(const GAArray& array) {
    GA_FORWARD(VisitArray(array))
}
void GAVisitorBlock::VisitString(const GAString& string) {
    GA_FORWARD(VisitString(string))
}
void GAVisitorBlock::VisitName(const GAName& name) {
    GA_FORWARD(VisitName(name))
}
void GAVisitorBlock::VisitNumber(const GANumber& number) {
    GA_FORWARD(VisitNumber(number))
}
void GAVisitorBlock::VisitBool(const GABool& value) {
    GA_FORWARD(VisitBool(value))
}
void GAVisitorBlock::VisitNull(const GANull& null) {
    GA_FORWARD(VisitNull(null))
}
void GAVisitorBlock::VisitObject(const GAObject& object) {
    GA_FORWARD(VisitObject(object))
}
void GAVisitorBlock::LeaveDoc(const GADoc& doc) {
    GA_FORWARD(LeaveDoc(doc))
}
void GAVisitorBlock::LeaveStream(const GAStream& stream) {
    GA_FORWARD(LeaveStream(stream))
}
// Leaving runs in list order too, not reversed, so visitors must not rely on being nested in one
// another.
void GAVisitorBlock::LeaveDict(const GADict& dict) {
    GA_FORWARD(LeaveDict(dict))
}
void GAVisitorBlock::LeaveArray(const GAArray& array) {
    GA_FORWARD(LeaveArray(array))
}

#undef GA_FORWARD
