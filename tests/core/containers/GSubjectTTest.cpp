#include "core/containers/GSubjectT.h"
#include "core/containers/GObserverT.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Subject = GSubjectT<int32_t>;

class SubjectTRecorder : public GObserverT<int32_t> {
public:
    SubjectTRecorder(char name, std::string* log) : mName(name), mLog(log) {}

    void Changed(Subject* subject, const int32_t& value) override {
        static_cast<void>(subject);
        *mLog += mName;
        mLastValue = value;
        if (mOnChanged)
            mOnChanged();
    }

    char mName;
    std::string* mLog;
    int32_t mLastValue = 0;
    std::function<void()> mOnChanged;
};

class BlockableSubject : public Subject {
public:
    void Block() { ++mBlockCount; }
};

std::string Order(const Subject& subject) {
    std::string order;
    for (int32_t i = 0; i < subject.GetObservers().GetCount(); ++i)
        order += static_cast<SubjectTRecorder*>(subject.GetObservers()[i])->mName;
    return order;
}

TEST(GSubjectTTest, HigherPriorityFirstThenAttachOrder) {
    std::string log;
    SubjectTRecorder a('A', &log), b('B', &log), c('C', &log), d('D', &log);
    Subject subject;
    subject.Attach(&a, 0);
    subject.Attach(&b, 5);
    subject.Attach(&c, 5);
    subject.Attach(&d, 10);
    EXPECT_EQ(Order(subject), "DBCA");
    subject.Notify(1, 42);
    EXPECT_EQ(log, "DBCA");
    EXPECT_EQ(a.mLastValue, 42);
}

TEST(GSubjectTTest, ReattachingMovesOrKeepsTheObserver) {
    struct Case {
        const char* name;
        int32_t newPriority;
        const char* order;
    };
    const Case cases[] = {{"same priority", 5, "DBCA"},
                          {"raised", 20, "BDCA"},
                          {"lowered", 1, "DCBA"},
                          {"equal to another", 10, "DBCA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        SubjectTRecorder a('A', &log), b('B', &log), cc('C', &log), d('D', &log);
        Subject subject;
        subject.Attach(&a, 0);
        subject.Attach(&b, 5);
        subject.Attach(&cc, 5);
        subject.Attach(&d, 10);
        subject.Attach(&b, c.newPriority);
        EXPECT_EQ(Order(subject), c.order);
        EXPECT_EQ(b.GetSubjects().GetCount(), 1);
    }
}

TEST(GSubjectTTest, DetachOfAStrangerChangesNothing) {
    std::string log;
    SubjectTRecorder a('A', &log), stranger('S', &log);
    Subject subject;
    subject.Attach(&a, 0);
    subject.Detach(&stranger);
    EXPECT_EQ(Order(subject), "A");
    subject.Detach(&a);
    EXPECT_EQ(Order(subject), "");
    EXPECT_EQ(a.GetSubjects().GetCount(), 0);
}

TEST(GSubjectTTest, DetachingDuringNotifyIsSafe) {
    struct Case {
        const char* name;
        char actor;
        char victim;
        const char* called;
    };
    const Case cases[] = {
        {"detach the next observer", 'A', 'B', "AC"},
        {"detach itself", 'B', 'B', "ABC"},
        {"detach an earlier observer", 'C', 'A', "ABC"},
        {"first detaches itself", 'A', 'A', "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        SubjectTRecorder a('A', &log), b('B', &log), cc('C', &log);
        SubjectTRecorder* byName[] = {&a, &b, &cc};
        Subject subject;
        for (SubjectTRecorder* r : byName)
            subject.Attach(r, 0);
        SubjectTRecorder* victim = byName[c.victim - 'A'];
        byName[c.actor - 'A']->mOnChanged = [&subject, victim] { subject.Detach(victim); };
        subject.Notify(0, 1);
        EXPECT_EQ(log, c.called);
        EXPECT_EQ(victim->GetSubjects().GetCount(), 0);
    }
}

TEST(GSubjectTTest, AttachDuringNotifyIsCalledOnlyWhenPlacedAfter) {
    std::string log;
    SubjectTRecorder a('A', &log), b('B', &log), late('L', &log), early('E', &log);
    Subject subject;
    subject.Attach(&a, 10);
    subject.Attach(&b, 0);
    a.mOnChanged = [&] {
        subject.Attach(&late, 5);
        subject.Attach(&early, 20);
    };
    subject.Notify(0, 1);
    EXPECT_EQ(log, "ALB");
    EXPECT_EQ(Order(subject), "EALB");
}

TEST(GSubjectTTest, BlockedSubjectCallsNobody) {
    std::string log;
    SubjectTRecorder a('A', &log);
    BlockableSubject subject;
    subject.Attach(&a, 0);
    subject.Block();
    subject.Notify(0, 1);
    EXPECT_EQ(log, "");
}

TEST(GSubjectTTest, AnExceptionStopsTheNotification) {
    std::string log;
    SubjectTRecorder a('A', &log), b('B', &log);
    Subject subject;
    subject.Attach(&a, 1);
    subject.Attach(&b, 0);
    a.mOnChanged = [] { throw std::runtime_error("observer failed"); };
    EXPECT_THROW(subject.Notify(0, 1), std::runtime_error);
    EXPECT_EQ(log, "A");
    a.mOnChanged = nullptr;
    subject.Notify(0, 1);
    EXPECT_EQ(log, "AAB");
}

TEST(GSubjectTTest, DestroyingEitherSideCleansTheOther) {
    std::string log;
    auto subject = std::make_unique<Subject>();
    Subject other1, other2;
    SubjectTRecorder a('A', &log), b('B', &log), c('C', &log), d('D', &log);
    for (SubjectTRecorder* r : {&a, &b, &c, &d})
        subject->Attach(r, 0);
    other1.Attach(&a, 0);
    other2.Attach(&a, 3);
    ASSERT_EQ(a.GetSubjects().GetCount(), 3);
    subject.reset();
    for (SubjectTRecorder* r : {&b, &c, &d})
        EXPECT_EQ(r->GetSubjects().GetCount(), 0);
    ASSERT_EQ(a.GetSubjects().GetCount(), 2);

    {
        SubjectTRecorder e('E', &log);
        other1.Attach(&e, 9);
        other2.Attach(&e, 9);
    }
    EXPECT_EQ(Order(other1), "A");
    EXPECT_EQ(Order(other2), "A");
}

TEST(GSubjectTTest, DestroyingAnObserverRemovesItFromAllSubjects) {
    std::string log;
    Subject s1, s2, s3;
    {
        SubjectTRecorder a('A', &log);
        s1.Attach(&a, 0);
        s2.Attach(&a, 0);
        s3.Attach(&a, 0);
    }
    for (Subject* s : {&s1, &s2, &s3}) {
        EXPECT_EQ(s->GetObservers().GetCount(), 0);
        EXPECT_EQ(s->GetPriorities().GetCount(), 0);
    }
}

TEST(GSubjectTTest, ObserverDestroyedDuringNotifyIsNotCalled) {
    std::string log;
    Subject subject;
    SubjectTRecorder a('A', &log);
    auto b = std::make_unique<SubjectTRecorder>('B', &log);
    SubjectTRecorder c('C', &log);
    subject.Attach(&a, 0);
    subject.Attach(b.get(), 0);
    subject.Attach(&c, 0);
    a.mOnChanged = [&b] { b.reset(); };
    subject.Notify(0, 1);
    EXPECT_EQ(log, "AC");
    EXPECT_EQ(Order(subject), "AC");
}

class UpdateOverrider : public GObserverT<> {
public:
    void Update(GSubjectT<>*, int32_t hint) override { mHints += std::to_string(hint); }
    void Changed(GSubjectT<>*) override { ++mChanged; }
    std::string mHints;
    int32_t mChanged = 0;
};

TEST(GSubjectTTest, PlainNotifyReachesChangedPastUpdate) {
    GSubjectT<> subject;
    UpdateOverrider observer;
    subject.Attach(&observer, 0);
    subject.Notify();
    EXPECT_EQ(observer.mChanged, 1);
    EXPECT_EQ(observer.mHints, "");
    subject.Notify(7);
    EXPECT_EQ(observer.mChanged, 1);
    EXPECT_EQ(observer.mHints, "7");
}

class Owned {
public:
    explicit Owned(int32_t* deaths) : mDeaths(deaths) {}
    ~Owned() { ++*mDeaths; }
    int32_t* mDeaths;
};

TEST(GSubjectTTest, OwnedObjectsDieWithTheSubject) {
    int32_t deaths = 0;
    {
        GSubjectT<> subject;
        subject.AddOwnedObject(new Owned(&deaths));
        subject.AddOwnedObject(new Owned(&deaths));
    }
    EXPECT_EQ(deaths, 2);
}

} // namespace
