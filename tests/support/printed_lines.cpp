/*
 * Catches Qt's messages through a handler that must be a plain function, so the one living capture
 * is reached by a file-level pointer.
 */
#include "support/printed_lines.h"

namespace {
PrintedLines *g_current = nullptr;
} // namespace

PrintedLines::PrintedLines(bool passOn) : m_passOn(passOn)
{
    Q_ASSERT(!g_current);
    // Set before the handler is installed, so the first message already finds its capture.
    g_current = this;
    m_previous = qInstallMessageHandler(&PrintedLines::record);
}

PrintedLines::~PrintedLines()
{
    qInstallMessageHandler(m_previous);
    g_current = nullptr;
}

QString PrintedLines::lineWith(const QString &text) const
{
    for (const QString &line : m_lines)
        if (line.contains(text))
            return line;
    return {};
}

void PrintedLines::record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!g_current)
        return;
    g_current->m_lines << text;
    if (g_current->m_passOn && g_current->m_previous)
        g_current->m_previous(type, context, text);
}
