#pragma once
// Keeps a flood of refusals from flooding the log: per source (a sender's
// address, a broker topic), at most kLinesPerWindow lines in each window of
// kWindowMs; the lines left out are counted and the next line printed for
// that source says how many. Anybody who can reach our port chooses how
// many datagrams we refuse, so the log must not grow with them.
//
// The clock is given at construction (the session gives its own); without
// one, a monotonic clock of its own.

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <functional>

class LogThrottle
{
public:
    using Clock = std::function<qint64()>; // milliseconds

    static constexpr int kLinesPerWindow = 3;
    static constexpr qint64 kWindowMs = 1000;
    // Sources tracked at once; past it the quiet ones are forgotten, and when
    // all are busy the rest share one allowance.
    static constexpr int kMaxSources = 256;

    explicit LogThrottle(Clock clock = {});

    // Whether a line about `source` may be printed now. When it may,
    // *leftOut (if given) is the number of lines about that source refused
    // since its last printed line.
    bool admit(const QString &source, qint64 *leftOut = nullptr);

    void clear() { m_sources.clear(); }

    // Refused input (datagrams, broker frames): prints `line` as a warning,
    // followed by the count of lines about the same source left out before
    // it, unless the source has had its share.
    void refused(const QString &source, const QString &line);
    // A handler that met input it could not use (a reply of the wrong shape,
    // a body that is not JSON): one throttled line naming the handler and the
    // reason, without the input itself, which may hold what is not ours to print.
    void failed(const char *where, const std::exception &e);
    // The same for a caller that may have no session (a board of no
    // account): throttled by the session's throttle when there is one.
    static void refused(LogThrottle *throttle, const QString &source, const QString &line);
    static void failed(LogThrottle *throttle, const char *where, const std::exception &e);

private:
    struct Source
    {
        qint64 windowStart = 0;
        int printed = 0;
        qint64 leftOut = 0;
    };
    qint64 now() const;
    void prune(qint64 now);

    Clock m_clock;
    QHash<QString, Source> m_sources;
};
