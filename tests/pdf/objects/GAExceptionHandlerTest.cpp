/*
 * Raises one exception per table row, passes control to a recording handler from inside a
 * catch-all block, and then compares which operation ran, the id it saw and whether the exception
 * came out again. HandleException takes no argument, so it can work only on the exception being
 * handled at that moment and must be called inside a catch block. Rows that expect an operation
 * also expect nothing to escape.
 */
#include "pdf/objects/GAExceptionHandler.h"

#include "core/streams/GException.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GASimpleException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Keeps the last operation called and its error id. An empty slot with id 0 means that no
// operation ran, as the core and foreign rows expect.
class RecordingHandler : public GAExceptionHandler {
public:
    void OnSimpleException(const GASimpleException& e) override { Record("simple", e); }
    void OnLowLevelException(const GAExLowLevel& e) override { Record("low level", e); }
    void OnWrongObjectType(const GAExWrongObjectType& e) override { Record("wrong type", e); }
    void OnException(const GAException& e) override { Record("general", e); }

    std::string mSlot;
    int32_t mId = 0;

private:
    void Record(const char* slot, const GException& e) {
        mSlot = slot;
        mId = e.GetErrorId();
    }
};

// A subclass of the layer's base that the handler has no operation for, as the document model's
// failures are.
class OtherLayerException : public GAException {
public:
    OtherLayerException() : GAException(1112030) {}
};

TEST(GAExceptionHandlerTest, HandleExceptionSortsByMostDerivedClass) {
    struct Case {
        const char* name;
        void (*raise)();
        std::string slot; // empty: the exception travels on
        int32_t id;
    };
    const Case cases[] = {
        {"native low level", [] { throw GAExLowLevelNative(1000114); }, "low level", 1000114},
        {"low level", [] { throw GAExLowLevel(1000002); }, "low level", 1000002},
        {"wrong type", [] { throw GAExWrongObjectType(); }, "wrong type", 1000000},
        {"simple", [] { throw GASimpleException(1000127); }, "simple", 1000127},
        {"layer base", [] { throw GAException(1000001); }, "general", 1000001},
        {"subclass of the base", [] { throw OtherLayerException(); }, "general", 1112030},
        {"core failure", [] { throw GSimpleException(2454); }, "", 0},
        {"foreign", [] { throw std::runtime_error("x"); }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHandler handler;
        bool travelled = false;
        try {
            // The inner try delivers the raised exception to the handler. Whatever the handler
            // lets out leaves the inner catch block and reaches the outer one, which a single try
            // could not tell apart.
            try {
                c.raise();
            } catch (...) {
                handler.HandleException();
            }
        } catch (...) {
            travelled = true;
        }
        EXPECT_EQ(handler.mSlot, c.slot);
        EXPECT_EQ(handler.mId, c.id);
        EXPECT_EQ(travelled, c.slot.empty());
    }
}

} // namespace
