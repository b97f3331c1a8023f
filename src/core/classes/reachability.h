#pragma once
// "Can the cloud be reached at all?" behind a small interface, so the update
// check and the server status poll can ask it and tests can answer it.
//
// The real check opens a TCP connection to the main server's host and port
// (from the "mainServer" setting) with a short timeout: it needs no special
// rights, unlike an ICMP echo, and it tests the very server the client talks
// to. The answer arrives on the event loop, exactly once; it never fails,
// anything that goes wrong answers false.

#include <functional>
#include <memory>

class Reachability
{
public:
    using Done = std::function<void(bool reachable)>;
    virtual ~Reachability() = default;
    virtual void check(Done done) = 0;
};

class AppConfig;

class TcpReachability : public Reachability
{
public:
    explicit TcpReachability(const AppConfig &settings, int timeoutMs = 3000)
        : m_settings(settings), m_timeoutMs(timeoutMs)
    {
    }
    void check(Done done) override;

private:
    const AppConfig &m_settings;
    int m_timeoutMs;
};

// A stand-in with a fixed answer that counts how often it was asked.
class FixedReachability : public Reachability
{
public:
    explicit FixedReachability(bool reachable) : reachable(reachable) {}
    void check(Done done) override
    {
        ++calls;
        if (done)
            done(reachable);
    }
    bool reachable;
    int calls = 0;
};
