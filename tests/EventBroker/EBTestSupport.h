#pragma once

// What the listener's tests share: a recorder of what the owner saw and of the log lines, a
// listener whose hooks and handlers are recorded, and the small events they send.

#include "EventBroker/eb_tlistener.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"
#include "tests/RIZAror/hub/HubCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace ebtest {

using hub::Bytes;
using hub::Writer;

inline constexpr int kWait = 10000;

// Standard output captured while it lives. When a failed assertion leaves before Take, what was
// captured (the failure's own message included) goes to standard error and the capture ends, so
// that the next test may capture again.
class StdoutCapture {
public:
    StdoutCapture() { ::testing::internal::CaptureStdout(); }
    ~StdoutCapture() {
        if (!m_taken)
            std::fputs(::testing::internal::GetCapturedStdout().c_str(), stderr);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    std::string Take() {
        m_taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool m_taken = false;
};

// An event of the hub's own codec: {"Seq": n}.
inline Bytes SeqEvent(int n) {
    return Writer().Dict({{"Seq", Writer().AnyInt32(n).Get()}}).Get();
}

// What the owner saw, in order: "Seq n" for events, "drop", "up" for the pseudo-events.
class Recorder {
public:
    void Add(const std::string& entry) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_entries.push_back(entry);
        m_changed.notify_all();
    }
    void Log(const ZQ_TString& line) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_log.emplace_back(line.GetUTF8());
        m_changed.notify_all();
    }
    bool WaitForEntries(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kWait),
                                  [&] { return m_entries.size() >= count; });
    }
    // Waits for a log line starting with the text.
    bool WaitForLog(const std::string& start, int milliseconds = kWait) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [&] { return CountLocked(start) > 0; });
    }
    int CountLog(const std::string& start) {
        std::lock_guard<std::mutex> guard(m_mutex);
        return CountLocked(start);
    }
    std::vector<std::string> Entries() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_entries;
    }
    std::vector<std::string> LogLines() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_log;
    }

private:
    int CountLocked(const std::string& start) const {
        int count = 0;
        for (const std::string& line : m_log) {
            count += line.compare(0, start.size(), start) == 0 ? 1 : 0;
        }
        return count;
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_entries;
    std::vector<std::string> m_log;
};

// A listener whose hooks are recorded too.
class RecordingListener : public EB_TListener {
public:
    explicit RecordingListener(Recorder& recorder)
        : EB_TListener(ZQ_TString(), false), m_recorder(recorder) {
        // The hooks name the recorder, not this listener: the listener's threads run on while the
        // base class's destructor stops them, after this object's own members are gone.
        SetLogFunction([&recorder](const ZQ_TString& line) { recorder.Log(line); });
        SetEventHandler([&recorder](ZQ_TDict& event) {
            recorder.Add("Seq " + std::to_string(event.Get("Seq").ToInt32()));
        });
        SetDropHandler([&recorder] { recorder.Add("drop handler"); });
        SetRestoreHandler([&recorder] { recorder.Add("up handler"); });
    }
    void OnConnectionDropped() override { m_recorder.Add("drop"); }
    void OnConnectionRestored() override { m_recorder.Add("up"); }

private:
    Recorder& m_recorder;
};

inline ZQ_TDict TypeFilter(const char* type) {
    ZQ_TDict filter;
    filter.Set("Type", ZQ_TAny(ZQ_TString(type)));
    return filter;
}

} // namespace ebtest
