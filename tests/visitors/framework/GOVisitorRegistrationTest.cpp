// The visitor registry: prototypes by id, registrations that end with their prototypes, nested
// registrations with their own ids, clones that are independent, and the refusal of an id that
// is already registered.
#include "visitors/framework/GOVisitorRegistration.h"

#include "tests/visitors/framework/GOTestVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Register functions are plain functions, so what they do and what the tests see of it goes
// through these.
std::vector<std::string> gEvents;
// Filled by RegisterOuterWithInner, since a register function returns nothing; the test that runs
// it takes ownership through a unique_ptr.
GOVisitorRegistration* gInnerRegistration = nullptr;

// Counts live prototypes so that a leaked or twice-deleted prototype shows.
int gLiveVisitors = 0;
// Clones count as well as prototypes, so a test must have destroyed both kinds by its end for the
// count to return to zero.
class CountedVisitor : public GOTestVisitor {
public:
    explicit CountedVisitor(int32_t id) : GOTestVisitor(id) { ++gLiveVisitors; }
    // Clone goes through this constructor. Without its own increment, destroying a clone would
    // lower the count below the number of live objects.
    CountedVisitor(const CountedVisitor& other) : GOTestVisitor(other) { ++gLiveVisitors; }
    ~CountedVisitor() override { --gLiveVisitors; }
    GOVisitorBase* Clone() const override { return new CountedVisitor(*this); }
};

void RegisterNothing(GOVisitorRegistration&) {
    gEvents.push_back("register nothing");
}

void RegisterFirstGroup(GOVisitorRegistration& registration) {
    // Register takes no registration argument, so the one being built has to be current while its
    // register function runs.
    EXPECT_EQ(GetCurrentRegistration(), &registration);
    Register(new CountedVisitor(901));
    Register(new CountedVisitor(902));
}

void RegisterSecondGroup(GOVisitorRegistration&) {
    Register(new CountedVisitor(903));
}

void RegisterInner(GOVisitorRegistration&) {
    Register(new CountedVisitor(912));
}

// The inner registration is built between two calls of Register. Its constructor has to put the
// outer one back as current, not merely clear it, or 913 would not land beside 911.
void RegisterOuterWithInner(GOVisitorRegistration& registration) {
    Register(new CountedVisitor(911));
    gInnerRegistration = new GOVisitorRegistration(&RegisterInner, nullptr);
    EXPECT_EQ(GetCurrentRegistration(), &registration);
    Register(new CountedVisitor(913));
}

void RegisterDuplicate(GOVisitorRegistration&) {
    Register(new CountedVisitor(921));
    // Caught here so that the refusal does not leave the register function and abort the
    // construction; the registration then lives on with the first 921.
    try {
        Register(new CountedVisitor(921));
        gEvents.push_back("second accepted");
    } catch (const std::logic_error&) {
        gEvents.push_back("second refused");
    }
}

void RegisterAndThrow(GOVisitorRegistration&) {
    throw std::runtime_error("creator failed");
}

// The count it logs shows the order of the ending: RegisterFirstGroup adds two ids, yet the test
// sees 0 here, so the ids are gone before this call.
void Unregistered(GOVisitorRegistration& registration) {
    gEvents.push_back("unregistered with " + std::to_string(registration.GetIDs().GetCount()) +
                      " ids");
}

// The caller owns what CreateVisitor returns; the unique_ptr deletes the clone on return, which
// leaves gLiveVisitors as it was.
bool Creates(int32_t id) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
    return visitor != nullptr && visitor->GetID() == id;
}

class GOVisitorRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        gLiveVisitors = 0;
    }
    // Runs after the test body's locals are destroyed, so registrations and clones held there have
    // already ended.
    void TearDown() override { EXPECT_EQ(gLiveVisitors, 0); }
};

TEST_F(GOVisitorRegistrationTest, AnEmptyRegistrationStillEnds) {
    {
        GOVisitorRegistration registration(&RegisterNothing, &Unregistered);
        EXPECT_EQ(registration.GetIDs().GetCount(), 0);
        EXPECT_EQ(GetCurrentRegistration(), nullptr);
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"register nothing", "unregistered with 0 ids"}));
}

TEST_F(GOVisitorRegistrationTest, EndingARegistrationRemovesOnlyItsPrototypes) {
    // Held by pointer so that it can end before the registration made after it.
    auto first = std::make_unique<GOVisitorRegistration>(&RegisterFirstGroup, &Unregistered);
    GOVisitorRegistration second(&RegisterSecondGroup, nullptr);
    EXPECT_EQ(gLiveVisitors, 3);
    for (int32_t id : {901, 902, 903})
        EXPECT_TRUE(Creates(id)) << id;
    EXPECT_EQ(CreateVisitor(904), nullptr);
    // The kind is the prototype's while it is registered, -1 once it is not.
    const int32_t kind = std::unique_ptr<GOVisitorBase>(CreateVisitor(901))->GetKind();
    EXPECT_EQ(GetRegisteredVisitorKind(901), kind);
    EXPECT_EQ(GetRegisteredVisitorKind(904), -1);

    first.reset();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"unregistered with 0 ids"}));
    // Three prototypes less 901 and 902 leaves 903.
    EXPECT_EQ(gLiveVisitors, 1);
    EXPECT_EQ(CreateVisitor(901), nullptr);
    EXPECT_EQ(CreateVisitor(902), nullptr);
    EXPECT_EQ(GetRegisteredVisitorKind(901), -1);
    EXPECT_TRUE(Creates(903));
}

TEST_F(GOVisitorRegistrationTest, ClonesAreIndependent) {
    GOVisitorRegistration registration(&RegisterFirstGroup, nullptr);
    std::unique_ptr<GOVisitorBase> one(CreateVisitor(901));
    std::unique_ptr<GOVisitorBase> two(CreateVisitor(901));
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    one->SetSetting(GOTestVisitor::kDepthKey,
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(40)));
    one->SetSeverity(3);
    std::unique_ptr<GOVisitorBase> three(CreateVisitor(901));
    // The clone made before the change shows that clones share no state; the one made after it
    // shows that the prototype kept its depth of 4 and severity of 1.
    for (const GOVisitorBase* other : {two.get(), three.get()}) {
        EXPECT_EQ(*GetValueAs<int32_t>(other->GetSetting(GOTestVisitor::kDepthKey).Get()), 4);
        EXPECT_EQ(other->GetSeverity(), 1);
    }
}

TEST_F(GOVisitorRegistrationTest, NestedRegistrationsKeepTheirOwnIds) {
    {
        GOVisitorRegistration outer(&RegisterOuterWithInner, nullptr);
        // Declared after outer, so the inner registration is deleted first even if an assertion
        // leaves the test early.
        std::unique_ptr<GOVisitorRegistration> inner(gInnerRegistration);
        EXPECT_EQ(GetCurrentRegistration(), nullptr);
        ASSERT_EQ(outer.GetIDs().GetCount(), 2);
        EXPECT_EQ(outer.GetIDs()[0], 911);
        EXPECT_EQ(outer.GetIDs()[1], 913);
        ASSERT_EQ(inner->GetIDs().GetCount(), 1);
        EXPECT_EQ(inner->GetIDs()[0], 912);
        inner.reset();
        EXPECT_EQ(CreateVisitor(912), nullptr);
        EXPECT_TRUE(Creates(911));
        EXPECT_TRUE(Creates(913));
    }
    EXPECT_EQ(CreateVisitor(911), nullptr);
}

// A second prototype under an id would leave the first without an owner (or delete it twice at
// the end): it is refused, and the first keeps serving.
TEST_F(GOVisitorRegistrationTest, RegisterRefusesAnIdAlreadyRegistered) {
    {
        GOVisitorRegistration registration(&RegisterDuplicate, nullptr);
        EXPECT_EQ(gEvents, (std::vector<std::string>{"second refused"}));
        EXPECT_EQ(registration.GetIDs().GetCount(), 1);
        // The test keeps no pointer to the refused visitor, so a count of 1 means that Register
        // deleted it.
        EXPECT_EQ(gLiveVisitors, 1);
        EXPECT_TRUE(Creates(921));
    }
    EXPECT_EQ(CreateVisitor(921), nullptr);
}

TEST_F(GOVisitorRegistrationTest, RegisterOutsideARegistrationIsRefused) {
    // The refused visitor must be deleted by Register here too, or TearDown would find a count of
    // 1.
    EXPECT_THROW(Register(new CountedVisitor(931)), std::logic_error);
    EXPECT_EQ(CreateVisitor(931), nullptr);
}

TEST_F(GOVisitorRegistrationTest, TheCurrentRegistrationIsRestoredWhenRegisteringThrows) {
    GOVisitorRegistration outer(&RegisterNothing, nullptr);
    // An object whose constructor throws gets no destructor call, so the constructor itself must
    // restore the current registration while the exception passes through.
    EXPECT_THROW(GOVisitorRegistration(&RegisterAndThrow, nullptr), std::runtime_error);
    EXPECT_EQ(GetCurrentRegistration(), nullptr);
}

} // namespace
