// The socket set over poll and the socket pair over the loopback address.

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tsocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

struct ZQ_TSocketSet::Sets {
    struct Handles {
        ZQ_TUInt32 count = 0;
        int handles[ZQ_TSocketSet::kMaximumMembers];

        bool Has(int handle) const {
            for (ZQ_TUInt32 i = 0; i < count; ++i) {
                if (handles[i] == handle) {
                    return true;
                }
            }
            return false;
        }
        void Add(int handle) {
            if (!Has(handle) && count < ZQ_TSocketSet::kMaximumMembers) {
                handles[count++] = handle;
            }
        }
        void Remove(int handle) {
            for (ZQ_TUInt32 i = 0; i < count; ++i) {
                if (handles[i] == handle) {
                    for (ZQ_TUInt32 j = i + 1; j < count; ++j) {
                        handles[j - 1] = handles[j];
                    }
                    --count;
                    return;
                }
            }
        }
    };
    Handles members;
    Handles readable;
    Handles failed;
};

namespace {

ZQ_TObject* ZQTSocketSetFactory() {
    return new ZQ_TSocketSet;
}

ZQ_TObject* ZQTSocketPairFactory() {
    return new ZQ_TSocketPair;
}

} // namespace

ZQ_TSocketSet::ZQ_TSocketSet() : m_sets(new Sets) {}

ZQ_TSocketSet::ZQ_TSocketSet(const ZQ_TSocket& socket) : m_sets(new Sets) {
    Add(socket);
}

ZQ_TSocketSet::ZQ_TSocketSet(const ZQ_TSocketSet& other)
    : ZQ_IInterface(), ZQ_TObject(other), m_sets(new Sets) {
    m_sets->members = other.m_sets->members;
}

ZQ_TSocketSet::~ZQ_TSocketSet() {
    delete m_sets;
}

ZQ_TSocketSet ZQ_TSocketSet::Union(const ZQ_TSocketSet& other) const {
    ZQ_TSocketSet result(*this);
    result.Add(other);
    return result;
}

ZQ_TSocketSet ZQ_TSocketSet::Union(const ZQ_TSocket& socket) const {
    ZQ_TSocketSet result(*this);
    result.Add(socket);
    return result;
}

ZQ_TSocketSet ZQ_TSocketSet::Difference(const ZQ_TSocketSet& other) const {
    ZQ_TSocketSet result(*this);
    result.Remove(other);
    return result;
}

ZQ_TSocketSet ZQ_TSocketSet::Difference(const ZQ_TSocket& socket) const {
    ZQ_TSocketSet result(*this);
    result.Remove(socket);
    return result;
}

ZQ_TSocketSet& ZQ_TSocketSet::Assign(const ZQ_TSocketSet& other) {
    if (&other != this) {
        const Sets::Handles members = other.m_sets->members;
        *m_sets = Sets();
        m_sets->members = members;
    }
    return *this;
}

ZQ_TSocketSet& ZQ_TSocketSet::Assign(const ZQ_TSocket& socket) {
    *m_sets = Sets();
    return Add(socket);
}

ZQ_TSocketSet& ZQ_TSocketSet::Add(const ZQ_TSocketSet& other) {
    const Sets::Handles members = other.m_sets->members;
    for (ZQ_TUInt32 i = 0; i < members.count; ++i) {
        m_sets->members.Add(members.handles[i]);
    }
    return *this;
}

ZQ_TSocketSet& ZQ_TSocketSet::Add(const ZQ_TSocket& socket) {
    m_sets->members.Add(socket.GetHandle());
    return *this;
}

ZQ_TSocketSet& ZQ_TSocketSet::Remove(const ZQ_TSocketSet& other) {
    const Sets::Handles members = other.m_sets->members;
    for (ZQ_TUInt32 i = 0; i < members.count; ++i) {
        m_sets->members.Remove(members.handles[i]);
    }
    return *this;
}

ZQ_TSocketSet& ZQ_TSocketSet::Remove(const ZQ_TSocket& socket) {
    m_sets->members.Remove(socket.GetHandle());
    return *this;
}

ZQ_TSocketSet& ZQ_TSocketSet::ClearResults() {
    m_sets->readable.count = 0;
    m_sets->failed.count = 0;
    return *this;
}

bool ZQ_TSocketSet::Wait(ZQ_TInt32 milliseconds) {
    const Sets::Handles& members = m_sets->members;
    pollfd watched[kMaximumMembers];
    for (ZQ_TUInt32 i = 0; i < members.count; ++i) {
        watched[i] = pollfd{members.handles[i], POLLIN | POLLPRI, 0};
    }
    int result;
    do {
        result = poll(watched, members.count, milliseconds < 0 ? -1 : milliseconds);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        ZQ_Raise<ZQ_ECouldNotListenOnSocket>(kZQ_SourceTSocket, __LINE__);
    }
    ClearResults();
    for (ZQ_TUInt32 i = 0; i < members.count; ++i) {
        if ((watched[i].revents & (POLLIN | POLLHUP)) != 0) {
            m_sets->readable.Add(watched[i].fd);
        }
        if ((watched[i].revents & (POLLPRI | POLLERR | POLLNVAL)) != 0) {
            m_sets->failed.Add(watched[i].fd);
        }
    }
    return result > 0;
}

bool ZQ_TSocketSet::IsReadable(const ZQ_TSocket& socket) const {
    return m_sets->readable.Has(socket.GetHandle());
}

bool ZQ_TSocketSet::HasFailed(const ZQ_TSocket& socket) const {
    return m_sets->failed.Has(socket.GetHandle());
}

ZQ_TUInt32 ZQ_TSocketSet::GetCount() const {
    return m_sets->members.count;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TSocketSet, ZQ_TObject, &ZQTSocketSetFactory, nullptr, nullptr)

void* ZQ_TSocketSet::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TSocketSet")) {
        return const_cast<ZQ_TSocketSet*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}

ZQ_TSocketPair::ZQ_TSocketPair() {
    ZQ_TSocket listening;
    ZQ_TSocket connecting;
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    loopback.sin_port = 0;
    if (bind(listening.GetHandle(), reinterpret_cast<sockaddr*>(&loopback), sizeof(loopback)) !=
            0 ||
        listen(listening.GetHandle(), 1) != 0) {
        ZQ_Raise<ZQ_ECouldNotListenOnSocket>(kZQ_SourceTSocket, __LINE__);
    }
    listening.GetConnection()->isBound = true;
    const ZQ_TUInt16 port = listening.GetLocalPort();
    std::thread connector;
    try {
        connector = std::thread([&connecting, port] {
            try {
                if (!connecting.Connect(INADDR_LOOPBACK, port)) {
                    std::fputs("Unable to connect ...\n", stderr);
                    std::fflush(stderr);
                }
            } catch (...) {
            }
        });
    } catch (const std::system_error&) {
        ZQ_Raise<ZQ_ECouldNotCreateSocket>(kZQ_SourceTSocket, __LINE__);
    }
    // The accept gives up after 5 s rather than waiting for ever on a connection that never
    // comes.
    pollfd pending{listening.GetHandle(), POLLIN, 0};
    int ready;
    do {
        ready = poll(&pending, 1, 5000);
    } while (ready < 0 && errno == EINTR);
    ZQ_TSocket* accepted = nullptr;
    try {
        if (ready <= 0) {
            errno = ready == 0 ? ETIMEDOUT : errno;
            ZQ_Raise<ZQ_ENoConnectionForAccept>(kZQ_SourceTSocket, __LINE__);
        }
        accepted = listening.Accept();
    } catch (...) {
        listening.Close();
        connector.join();
        throw;
    }
    listening.Close();
    connector.join();
    ZQ_TSocket::Connection* own = connecting.GetConnection();
    ++own->refCount;
    m_ends[0] = accepted;
    m_ends[1] = new ZQ_TSocket(own);
}

ZQ_TSocketPair::~ZQ_TSocketPair() {
    delete m_ends[0];
    delete m_ends[1];
}

ZQ_TSocket& ZQ_TSocketPair::Get(ZQ_TInt32 index) const {
    return *m_ends[index <= 0 ? 0 : 1];
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TSocketPair, ZQ_TObject, &ZQTSocketPairFactory, nullptr, nullptr)

void* ZQ_TSocketPair::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TSocketPair")) {
        return const_cast<ZQ_TSocketPair*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}
