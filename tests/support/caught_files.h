#pragma once
// A session's files for the boards kept by the test instead of written:
//
//   session.setBoardFiles(std::make_unique<CaughtFiles>(&m_files));            // each ends at once, done
//   session.setBoardFiles(std::make_unique<CaughtFiles>(&m_files, &m_ends));   // each ends when the test says
//
// The lists belong to the test and outlive the session's use of them.

#include "services/board_files.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CaughtFiles final : public BoardFiles
{
public:
    struct File
    {
        QString path;
        QByteArray bytes;
    };

    explicit CaughtFiles(std::vector<File> *files, std::vector<std::function<void(bool ok)>> *ends = nullptr)
        : m_files(files), m_ends(ends)
    {
    }

    bool send(const std::shared_ptr<KnxDevice> &, const QString &path, const QByteArray &bytes,
              std::function<void(bool ok)> done) override
    {
        if (m_files)
            m_files->push_back({path, bytes});
        if (m_ends)
            m_ends->push_back(std::move(done));
        else if (done)
            done(true);
        return true;
    }

private:
    std::vector<File> *m_files;
    std::vector<std::function<void(bool ok)>> *m_ends;
};
