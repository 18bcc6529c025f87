// TCP sockets, socket sets and socket pairs on 127.0.0.1, ports chosen by the system, every wait
// bounded.

#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_exceptions.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZQSocketTestClock = std::chrono::steady_clock;

// Every blocking read of a test ends after 5 s at the latest.
void ZQSocketTestBound(ZQ_TSocket& socket) {
    socket.SetReceiveTimeout(5000);
}

// Sleeps on the calling thread, so callers run it on a thread of its own while the test waits on
// the other end. The text must end in a null character, which is not sent itself.
void ZQSocketTestSendLater(ZQ_TSocket& socket, const char* text, int delayMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    socket.Write(text, static_cast<ZQ_TUInt32>(std::strlen(text)));
}

// Runs the command through the shell and gathers its standard output in pieces of up to 255
// characters. If the pipe cannot be opened the result is empty, so a caller has to check for that
// before comparing.
std::string ZQSocketTestCommand(const char* command) {
    std::string out;
    if (FILE* pipe = popen(command, "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    // Commands such as uname end their output with a newline, which would spoil an exact
    // comparison.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

} // namespace

// The writer sends 4 bytes at once and 6 more after 100 ms, so a request for 10 tells the modes
// apart: Complete waits for all 10, Partial returns with the first 4. The exact Read accepts no
// short result, so in Partial mode those 4 bytes make it raise.
TEST(ZQ_TSocketTest, TheReceiveLoopWaitsAsItsModeSays) {
    struct Case {
        const char* name;
        ZQ_TInt32 mode;
        bool exactRead;
        ZQ_TUInt32 expected; // 0: the read raises
    };
    const Case cases[] = {
        {"Complete receive", ZQ_TSocket::Complete, false, 10},
        {"Partial receive", ZQ_TSocket::Partial, false, 4},
        {"Partial exact read", ZQ_TSocket::Partial, true, 0},
        {"Complete exact read", ZQ_TSocket::Complete, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZQ_TSocketPair pair;
        ZQ_TSocket& reader = pair.Get(0);
        ZQ_TSocket& writer = pair.Get(1);
        ZQSocketTestBound(reader);
        // SetMode answers the mode it replaces, which also shows that a new pair starts out in
        // Complete.
        EXPECT_EQ(reader.SetMode(c.mode), ZQ_TSocket::Complete);
        EXPECT_EQ(reader.GetMode(), c.mode);
        // The second piece has to be sent while this thread is blocked in the read, hence the
        // separate thread.
        std::thread peer([&] {
            writer.Write("abcd", 4);
            ZQSocketTestSendLater(writer, "efghij", 100);
        });
        char buffer[16] = {};
        if (c.expected == 0) {
            EXPECT_THROW(reader.Read(buffer, 10), ZQ_ECouldNotReadFromSocket);
        } else if (c.exactRead) {
            reader.Read(buffer, 10);
            // The buffer was zeroed and has 16 bytes, so the 10 received ones are followed by a
            // terminator.
            EXPECT_STREQ(buffer, "abcdefghij");
        } else {
            EXPECT_EQ(reader.Receive(buffer, 10), c.expected);
            EXPECT_EQ(std::string(buffer, c.expected), std::string("abcdefghij", c.expected));
        }
        // The thread uses the writer by reference, so it must end before the pair goes out of
        // scope. In the Partial cases it is still waiting to send its last 6 bytes here.
        peer.join();
    }
}

// A length or maximum of 0 answers 0 without taking anything, and a minimum above the maximum (3
// against 2) raises before a byte is consumed. The last read proves it by still finding both
// bytes.
TEST(ZQ_TSocketTest, EmptyAndImpossibleReadsTouchNothing) {
    ZQ_TSocketPair pair;
    ZQ_TSocket& reader = pair.Get(0);
    ZQSocketTestBound(reader);
    pair.Get(1).Write("xy", 2);
    char buffer[4] = {};
    EXPECT_EQ(reader.Receive(buffer, 0), 0U);
    EXPECT_EQ(reader.Peek(buffer, 0), 0U);
    EXPECT_EQ(reader.Read(buffer, 0, 4), 0U);
    EXPECT_THROW(reader.Read(buffer, 3, 2), ZQ_ECouldNotReadFromSocket);
    // Nothing was taken: both bytes are still there.
    EXPECT_EQ(reader.Read(buffer, 2, 4), 2U);
    EXPECT_STREQ(buffer, "xy");
}

// A silent peer and a closed peer must be told apart by the exception type. The first block lets
// 200 ms pass without data, the second closes after 3 of the 10 bytes wanted.
TEST(ZQ_TSocketTest, ATimeOutAndAClosingPeerRaiseTheirOwnFailures) {
    {
        ZQ_TSocketPair pair;
        ZQ_TSocket& reader = pair.Get(0);
        reader.SetReceiveTimeout(200);
        char buffer[10];
        const auto start = ZQSocketTestClock::now();
        EXPECT_THROW(reader.Receive(buffer, 10), ZQ_ESocketTimeOutException);
        const auto waited = ZQSocketTestClock::now() - start;
        // The lower limit leaves 10 ms for timer rounding, the upper one 2 s for a busy machine.
        EXPECT_GE(waited, std::chrono::milliseconds(190));
        EXPECT_LT(waited, std::chrono::milliseconds(2200));
        EXPECT_THROW(reader.Peek(buffer, 1), ZQ_ESocketTimeOutException);
    }
    {
        ZQ_TSocketPair pair;
        ZQ_TSocket& reader = pair.Get(0);
        ZQSocketTestBound(reader);
        pair.Get(1).Write("abc", 3);
        pair.Get(1).Close();
        char buffer[10];
        try {
            reader.Receive(buffer, 10);
            ADD_FAILURE() << "no failure";
        } catch (const ZQ_ESocketTimeOutException&) {
            ADD_FAILURE() << "a closing peer is no time-out";
        } catch (const ZQ_ECouldNotReadFromSocket& failure) {
            EXPECT_STREQ(failure.GetFile().GetUTF8(), "ZQTypes/Private/Source/zq_tsocket");
        }
    }
}

// For the system's socket option a time of 0 means waiting without end. A request for 0 is
// therefore stored as 1 ms, and a negative one is what switches the limit off.
TEST(ZQ_TSocketTest, TimeOutsStoreOneMillisecondForZeroAndNoneForNegative) {
    ZQ_TSocket socket;
    const struct {
        ZQ_TInt32 set;
        ZQ_TInt32 stored;
    } cases[] = {{250, 250}, {0, 1}, {-5, 0}, {1500, 1500}, {-1, 0}};
    ZQ_TInt32 previousReceive = socket.GetReceiveTimeout();
    ZQ_TInt32 previousSend = socket.GetSendTimeout();
    EXPECT_EQ(previousReceive, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(socket.SetReceiveTimeout(c.set), previousReceive);
        EXPECT_EQ(socket.SetSendTimeout(c.set), previousSend);
        // Read back through the platform's own option.
        timeval value{};
        socklen_t length = sizeof(value);
        ASSERT_EQ(getsockopt(socket.GetHandle(), SOL_SOCKET, SO_RCVTIMEO, &value, &length), 0);
        // The system keeps whole clock ticks: a time may come back rounded up by up to 10 ms.
        const auto read = static_cast<ZQ_TInt32>(value.tv_sec * 1000 + value.tv_usec / 1000);
        EXPECT_GE(read, c.stored);
        // No limit must come back as exactly 0, while 250 may come back as anything from 250 to
        // 260.
        EXPECT_LE(read, c.stored == 0 ? 0 : c.stored + 10);
        // The next setter call is expected to return the value the system kept, which may be
        // rounded, so the getter's answer is carried over and not the number that was set.
        previousReceive = socket.GetReceiveTimeout();
        previousSend = socket.GetSendTimeout();
        EXPECT_EQ(previousReceive, read);
        EXPECT_EQ(previousSend, read);
    }
}

TEST(ZQ_TSocketTest, BufferedWritesLeaveInOnePieceAtFlush) {
    ZQ_TSocketPair pair;
    ZQ_TSocket& writer = pair.Get(1);
    ZQ_TSocket& reader = pair.Get(0);
    ZQSocketTestBound(reader);
    EXPECT_FALSE(writer.SetBuffered(true));
    std::vector<ZQ_TUInt8> block(400);
    // Pending bytes grow to 400, 800 and 1200. The first two totals fit into 1024; the third does
    // not, and the capacity goes to 2048.
    const ZQ_TUInt32 capacities[] = {1024, 1024, 2048};
    for (int i = 0; i < 3; ++i) {
        std::fill(block.begin(), block.end(), static_cast<ZQ_TUInt8>('a' + i));
        writer.Write(block.data(), 400);
        EXPECT_EQ(writer.GetPendingCapacity(), capacities[i]);
    }
    EXPECT_EQ(writer.GetPendingLength(), 1200U);
    // Gives bytes that were sent too early time to arrive, as otherwise the check for 0 available
    // bytes could pass by chance.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(reader.Available(), 0U);
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(writer.GetPendingLength(), 0U);
    std::vector<ZQ_TUInt8> got(1200);
    reader.Read(got.data(), 1200);
    // The blocks lie in writing order: a fills 0 to 399, b 400 to 799 and c 800 to 1199.
    EXPECT_EQ(got[0], 'a');
    EXPECT_EQ(got[400], 'b');
    EXPECT_EQ(got[1199], 'c');

    // A copy carries the pending bytes; switching buffering off flushes them.
    writer.Write("pending", 7);
    {
        // The copy shares the connection but has its own pending buffer, so the same 7 bytes reach
        // the reader twice: once when the copy flushes and once when the original does.
        ZQ_TSocket copy(writer);
        EXPECT_EQ(copy.GetPendingLength(), 7U);
        EXPECT_TRUE(copy.SetBuffered(false));
        EXPECT_EQ(copy.GetPendingLength(), 0U);
        char text[8] = {};
        reader.Read(text, 7);
        EXPECT_STREQ(text, "pending");
    }
    EXPECT_TRUE(writer.SetBuffered(false));
    char text[8] = {};
    reader.Read(text, 7); // the original's own pending copy
    EXPECT_STREQ(text, "pending");
}

// All copies refer to one handle. Destroying one leaves the connection open for the others, but an
// explicit Close on one closes it for all of them, which then report kNoHandle.
TEST(ZQ_TSocketTest, CopiesShareOneConnection) {
    ZQ_TSocketPair pair;
    ZQSocketTestBound(pair.Get(0));
    auto copy = std::make_unique<ZQ_TSocket>(pair.Get(1));
    ZQ_TSocket assigned;
    assigned = *copy;
    EXPECT_EQ(assigned.GetHandle(), pair.Get(1).GetHandle());
    // The object that was assigned from goes away first, so the write below works only if the
    // assigned socket keeps the connection alive by itself.
    copy.reset();
    assigned.Write("ok", 2);
    char text[3] = {};
    pair.Get(0).Read(text, 2);
    EXPECT_STREQ(text, "ok");
    EXPECT_TRUE(assigned.Close());
    EXPECT_EQ(pair.Get(1).GetHandle(), ZQ_TSocket::kNoHandle);
    EXPECT_TRUE(pair.Get(1).IsDisconnected());
    // Renew gives the object a fresh unconnected socket of its own.
    assigned.Renew();
    EXPECT_NE(assigned.GetHandle(), ZQ_TSocket::kNoHandle);
    EXPECT_EQ(assigned.GetPeerPort(), 0);
}

TEST(ZQ_TSocketTest, IsDisconnectedOnlyOnceThePeerClosedAndItsDataIsRead) {
    ZQ_TSocketPair pair;
    ZQ_TSocket& watcher = pair.Get(0);
    ZQSocketTestBound(watcher);
    EXPECT_FALSE(watcher.IsDisconnected());
    pair.Get(1).Write("z", 1);
    // The state is queried without waiting, so the byte first needs time to cross the loopback
    // connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(watcher.HasData());
    EXPECT_FALSE(watcher.IsDisconnected());
    // The peer ends its sending side in order (an abortive close would drop the byte).
    ASSERT_EQ(shutdown(pair.Get(1).GetHandle(), SHUT_WR), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(watcher.IsDisconnected()); // the byte is still there
    EXPECT_EQ(watcher.Read(), 'z');
    // Only now is the end of the stream next in line. It counts as a disconnect and not as data,
    // so HasData turns false.
    EXPECT_TRUE(watcher.IsDisconnected());
    EXPECT_FALSE(watcher.HasData());
}

TEST(ZQ_TSocketTest, ConnectByNameAndAcceptOverAListener) {
    ZQ_TSocket unbound;
    EXPECT_THROW(unbound.Accept(), ZQ_ENoConnectionForAccept);
    EXPECT_THROW(unbound.Listen(1), ZQ_ECouldNotListenOnSocket);

    ZQ_TSocket listener;
    // Port 0 lets the system choose a free port, which is read back below. Bind returns the
    // socket, so Listen can be chained.
    listener.Bind(0, true).Listen(4);
    const ZQ_TUInt16 port = listener.GetLocalPort();
    ASSERT_NE(port, 0);
    EXPECT_FALSE(listener.IsDisconnected());

    ZQ_TSocket nowhere;
    // Names under .invalid are reserved and never resolve. Connect answers a failed lookup with
    // false and does not raise.
    EXPECT_FALSE(nowhere.Connect(ZQ_TString("no-such-host.invalid"), port));
    EXPECT_EQ(nowhere.GetPeerPort(), 0);

    ZQ_TSocket client;
    ASSERT_TRUE(client.Connect(ZQ_TString(""), port)); // "localhost"
    EXPECT_EQ(client.GetPeerAddress(), 0x7F000001U);
    EXPECT_EQ(client.GetPeerPort(), port);
    // No second thread is needed: the system completes the connection in the listener's queue
    // before Accept is called. The accepted socket belongs to the caller.
    std::unique_ptr<ZQ_TSocket> served(listener.Accept());
    EXPECT_EQ(served->GetPeerAddress(), 0x7F000001U);
    EXPECT_EQ(served->GetPeerPort(), client.GetLocalPort());
    EXPECT_EQ(served->GetLocalPort(), port);

    // A second listener on the same port without reuse cannot bind.
    ZQ_TSocket clash;
    EXPECT_THROW(clash.Bind(port, false), ZQ_ECouldNotBindSocket);
}

// An abortive close resets the connection, so the peer's recv fails with -1. A graceful one ends
// the stream in order, and recv returns 0.
TEST(ZQ_TSocketTest, TheCloseIsAbortiveUnlessAGracefulOneWasAsked) {
    const struct {
        bool graceful;
        long peerSees; // what the peer's next receive answers
    } cases[] = {{false, -1}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graceful);
        ZQ_TSocketPair pair;
        ZQ_TSocket& closing = pair.Get(0);
        ZQ_TSocket& peer = pair.Get(1);
        ZQSocketTestBound(peer);
        ZQSocketTestBound(closing);
        if (c.graceful) {
            // kGracefulClose goes in through SetMode but does not replace the receive mode:
            // GetMode still answers Complete afterwards.
            EXPECT_EQ(closing.SetMode(ZQ_TSocket::kGracefulClose), ZQ_TSocket::Complete);
            EXPECT_EQ(closing.GetMode(), ZQ_TSocket::Complete);
        }
        // A receive of one byte can only return -1, 0 or 1, so 99 would show that the thread never
        // stored a result.
        long seen = 99;
        std::thread watcher([&] {
            char byte;
            seen = recv(peer.GetHandle(), &byte, 1, 0);
            peer.Close(); // lets the graceful close end
        });
        if (!c.graceful) {
            // Lets the watcher enter recv first, so that the reset meets a waiting receive.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(closing.Close());
        // The thread writes seen without a lock, so the value may be read only after the join.
        watcher.join();
        EXPECT_EQ(seen, c.peerSees);
    }
}

TEST(ZQ_TSocketTest, TheHostNameIsTheSystemsAndItsShortFormTheFirstLabel) {
    const std::string expected = ZQSocketTestCommand("uname -n");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::string(ZQ_TSocket::GetHostName().GetUTF8()), expected);
    // The search starts at index 1, so a dot in first place does not cut the name down to nothing.
    const size_t dot = expected.find('.', 1);
    EXPECT_EQ(std::string(ZQ_TSocket::GetHostName(true).GetUTF8()),
              dot == std::string::npos ? expected : expected.substr(0, dot));
}

TEST(ZQ_TSocketSetTest, HoldsAtMost512AndWaitsForReadableMembers) {
    std::vector<std::unique_ptr<ZQ_TSocket>> sockets;
    ZQ_TSocketSet set;
    // Each socket is added twice and counts once. The 513th is turned away without an exception,
    // so only the count shows that it is missing.
    for (int i = 0; i < 513; ++i) {
        sockets.push_back(std::make_unique<ZQ_TSocket>());
        set.Add(*sockets.back());
        set.Add(*sockets.back()); // no duplicates
    }
    EXPECT_EQ(set.GetCount(), 512U);
    set.Remove(*sockets[0]);
    EXPECT_EQ(set.GetCount(), 511U);
    // This is the socket refused above; the removal has made room for it.
    set.Add(*sockets[512]);
    EXPECT_EQ(set.GetCount(), 512U);
    sockets.clear();

    ZQ_TSocketPair first;
    ZQ_TSocketPair second;
    ZQ_TSocketSet watched(first.Get(0));
    watched.Add(second.Get(0));
    // Union and Difference leave the set itself alone: watched has 2 members before and after, as
    // its union with itself confirms.
    EXPECT_EQ(watched.Union(first.Get(1)).GetCount(), 3U);
    EXPECT_EQ(watched.Difference(ZQ_TSocketSet(second.Get(0))).GetCount(), 1U);
    EXPECT_EQ(watched.Union(watched).GetCount(), 2U);

    // A time of 0 only polls and returns at once.
    EXPECT_FALSE(watched.Wait(0));
    const auto start = ZQSocketTestClock::now();
    EXPECT_FALSE(watched.Wait(100));
    EXPECT_GE(ZQSocketTestClock::now() - start, std::chrono::milliseconds(99));

    std::thread peer([&] { ZQSocketTestSendLater(second.Get(1), "!", 30); });
    EXPECT_TRUE(watched.Wait(5000));
    peer.join();
    EXPECT_TRUE(watched.IsReadable(second.Get(0)));
    EXPECT_FALSE(watched.IsReadable(first.Get(0)));
    EXPECT_FALSE(watched.HasFailed(second.Get(0)));
    // Copies of a socket are the same member; results are not copied.
    ZQ_TSocket copy(second.Get(0));
    EXPECT_TRUE(watched.IsReadable(copy));
    ZQ_TSocketSet copied(watched);
    EXPECT_FALSE(copied.IsReadable(copy));
    // The byte was never read, so the socket is still readable. IsReadable turns false because it
    // answers from the results of the last Wait and does not ask the system again.
    watched.ClearResults();
    EXPECT_FALSE(watched.IsReadable(copy));
}

TEST(ZQ_TSocketPairTest, BothEndsCarryBytesBothWays) {
    // The pair is created by its class information and reached by a cast by name. The cast pointer
    // refers to the object that made owns, so it must not be deleted.
    std::unique_ptr<ZQ_TObject> made(ZQ_TSocketPair::StaticClassInfo()->CreateInstance());
    auto* pair = static_cast<ZQ_TSocketPair*>(made->CastTo("ZQ_TSocketPair"));
    ASSERT_NE(pair, nullptr);
    // An index outside 0 and 1 is clamped to the nearer end: -3 gives end 0, the accepted one, and
    // 7 gives end 1, the connecting one.
    EXPECT_EQ(&pair->Get(-3), &pair->Get(0));
    EXPECT_EQ(&pair->Get(7), &pair->Get(1));
    const struct {
        ZQ_TInt32 from;
        ZQ_TInt32 to;
        const char* text;
    } cases[] = {{0, 1, "to the connecting end"}, {1, 0, "to the accepted end"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ZQSocketTestBound(pair->Get(c.to));
        const auto length = static_cast<ZQ_TUInt32>(std::strlen(c.text));
        pair->Get(c.from).Write(c.text, length);
        std::string got(length, 0);
        pair->Get(c.to).Read(&got[0], length);
        EXPECT_EQ(got, c.text);
    }
    EXPECT_EQ(pair->Get(0).GetPeerAddress(), 0x7F000001U);
    EXPECT_EQ(pair->Get(0).GetPeerPort(), pair->Get(1).GetLocalPort());
}
