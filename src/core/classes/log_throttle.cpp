/*
 * Decides, one line at a time, whether a warning reaches qWarning. failed() turns an exception
 * into a line and passes it to refused(), which asks admit(); admit() finds the source's record in
 * m_sources, opens or continues its window, and either counts the line as left out or hands back
 * the count so far. The static forms take a throttle that may be null.
 */
#include "classes/log_throttle.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

const QString kOverflowSource = QStringLiteral("(other sources)");

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

LogThrottle::LogThrottle(Clock clock) : m_clock(std::move(clock)) {}

qint64 LogThrottle::now() const { return m_clock ? m_clock() : monotonicMs(); }

void LogThrottle::prune(qint64 now)
{
    // A quiet source with nothing left to report can be forgotten.
    for (auto it = m_sources.begin(); it != m_sources.end();) {
        // A record with lines still unreported stays even when quiet, since erasing it would lose
        // the count.
        if (now - it->windowStart >= kWindowMs && it->leftOut == 0)
            it = m_sources.erase(it);
        else
            ++it;
    }
}

bool LogThrottle::admit(const QString &source, qint64 *leftOut)
{
    const qint64 t = now();
    QString key = source;
    if (!m_sources.contains(key) && m_sources.size() >= kMaxSources) {
        prune(t);
        // The shared record is added on top of the others, so m_sources can reach kMaxSources + 1
        // entries.
        if (m_sources.size() >= kMaxSources)
            key = kOverflowSource;
    }
    Source &s = m_sources[key];
    // A new record has windowStart 0, so printed == 0 starts its window at the current time; a
    // clock that went backwards also opens a new one. Lines at 0, 10, 20, 30 and 40 ms print three
    // and count two; one at 1000 ms prints with leftOut 2.
    if (s.printed == 0 || t - s.windowStart >= kWindowMs || t < s.windowStart) {
        s.windowStart = t;
        s.printed = 0;
    }
    if (s.printed >= kLinesPerWindow) {
        ++s.leftOut;
        return false;
    }
    ++s.printed;
    if (leftOut)
        *leftOut = s.leftOut;
    s.leftOut = 0;
    return true;
}

void LogThrottle::refused(const QString &source, const QString &line)
{
    qint64 leftOut = 0;
    if (!admit(source, &leftOut))
        return;
    if (leftOut > 0)
        qWarning().noquote() << line
                             << QStringLiteral("(%1 more like it from %2 left out)").arg(leftOut).arg(source);
    else
        qWarning().noquote() << line;
}

void LogThrottle::failed(const char *where, const std::exception &e)
{
    // The JSON reader quotes the text it stopped at; that text is input.
    QString reason = QString::fromUtf8(e.what());
    const qsizetype quoted = reason.indexOf(QLatin1String("; last read"));
    if (quoted >= 0)
        reason.truncate(quoted);
    const QString source = QString::fromLatin1(where);
    // Both values go into one arg() call, so a "%2" inside the source is not taken for a place
    // marker.
    refused(source, QStringLiteral("%1: input not used (%2)").arg(source, reason.left(160)));
}

void LogThrottle::refused(LogThrottle *throttle, const QString &source, const QString &line)
{
    if (throttle)
        throttle->refused(source, line);
    else
        qWarning().noquote() << line;
}

void LogThrottle::failed(LogThrottle *throttle, const char *where, const std::exception &e)
{
    if (throttle)
        throttle->failed(where, e);
    else
        LogThrottle().failed(where, e); // a first line of its own source always passes
}
