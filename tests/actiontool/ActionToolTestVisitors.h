#pragma once

// Named test actions registered as prototypes for the length of a test: the action tool learns
// names and kinds only from what the registry can make.

#include "core/text/GString.h"
#include "tests/visitors/framework/GOTestVisitor.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstdint>
#include <memory>
#include <vector>

class GONamedTestVisitor : public GOTestVisitor {
public:
    GONamedTestVisitor(int32_t id, int32_t kind, const char* name)
        : GOTestVisitor(id, kind), mName(name) {}
    GOVisitorBase* Clone() const override { return new GONamedTestVisitor(*this); }
    void GetName(GString& out) const override { out = GString(mName); }

private:
    const char* mName;
};

struct TestPrototype {
    int32_t mID;
    int32_t mKind;
    const char* mName;
};

// Registers the prototypes while it lives. Register functions take no context, so the list
// waits in a process-wide slot while the registration runs.
class ScopedTestPrototypes {
public:
    explicit ScopedTestPrototypes(std::vector<TestPrototype> prototypes) {
        Pending() = std::move(prototypes);
        mRegistration = std::make_unique<GOVisitorRegistration>(&RegisterPending, &Nothing);
        Pending().clear();
    }

private:
    static std::vector<TestPrototype>& Pending() {
        static std::vector<TestPrototype> pending;
        return pending;
    }
    static void RegisterPending(GOVisitorRegistration&) {
        for (const TestPrototype& prototype : Pending())
            Register(new GONamedTestVisitor(prototype.mID, prototype.mKind, prototype.mName));
    }
    static void Nothing(GOVisitorRegistration&) {}

    std::unique_ptr<GOVisitorRegistration> mRegistration;
};
