#pragma once
// Keeps every line the process prints (qDebug to qFatal) while it lives, so a
// test can check that no secret was printed. Lines still reach the handler
// that was installed before; one capture at a time.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class PrintedLines
{
public:
    // passOn: lines also go to the previous handler (the test's output).
    explicit PrintedLines(bool passOn = true);
    ~PrintedLines();
    PrintedLines(const PrintedLines &) = delete;
    PrintedLines &operator=(const PrintedLines &) = delete;

    const QStringList &lines() const { return m_lines; }
    // The first line that contains `text`, or an empty string.
    QString lineWith(const QString &text) const;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QStringList m_lines;
    bool m_passOn;
    QtMessageHandler m_previous = nullptr;
};
