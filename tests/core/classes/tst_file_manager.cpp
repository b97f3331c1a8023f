// Local files: the folders are settings, saving keeps existing files unless
// asked (trying new names until one is free), server-given names cannot leave
// their folder, and the music listing.

#include "classes/file_manager/file_manager.h"
#include "classes/file_manager/save_file/save_file_io.h"
#include "constants/app_config.h"
#include "services/session.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "support/test_session.h"

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestFileManager : public QObject
{
    Q_OBJECT
private slots:
    // Each test its own session, whose settings name the folders.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_session = std::make_unique<TestSession>(std::make_unique<FakeClock>());
        m_session->settings().documentsDir = m_dir.path() + "/docs/Quorvel";
        m_session->settings().downloadsDir = m_dir.path() + "/downloads";
    }
    void cleanup() { m_session.reset(); }

    void foldersAreSettings()
    {
        const AppConfig &settings = m_session->settings();
        QCOMPARE(FileManager::getDocumentsPath(settings), m_dir.path() + "/docs/Quorvel");
        QCOMPARE(FileManager::getDownloadsPath(settings), m_dir.path() + "/downloads");
        QCOMPARE(FileManager::getDownloadMusicsPath(settings), m_dir.path() + "/downloads/Music");
        // The folders of the settings given, whichever session is newest.
        AppConfig other;
        other.documentsDir = m_dir.path() + "/elsewhere/";
        QCOMPARE(FileManager::getDocumentsPath(other), m_dir.path() + "/elsewhere");
        QCOMPARE(FileManager::musicsPathFrom("C:\\Users\\a\\AppData\\Local\\Temp"), QString("C:\\Users\\a\\Music"));
        QCOMPARE(FileManager::musicsPathFrom("/tmp"), QString("/tmp"));
    }

    // Without overWrite an existing name gets 4 random characters (before the
    // extension, after " - "); with it the file is replaced.
    void collisionRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("extension") << "report.pdf" << "^report - [A-Za-z0-9]{4}\\.pdf$";
        QTest::newRow("no extension") << "README" << "^README[A-Za-z0-9]{4}$";
        QTest::newRow("leading dot only") << ".profile" << "^\\.profile[A-Za-z0-9]{4}$";
        QTest::newRow("two dots") << "a.tar.gz" << "^a\\.tar - [A-Za-z0-9]{4}\\.gz$";
    }
    void collisionRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        const QString folder = m_dir.path() + "/collide_" + QString::number(qHash(name));
        writeFile(folder + "/" + name, "old");
        const auto saved = FileManager::saveFile("new", name, folder, false);
        QVERIFY(saved);
        QVERIFY2(QRegularExpression(pattern).match(*saved).hasMatch(), qPrintable(*saved));
        QCOMPARE(readFile(folder + "/" + name), QByteArray("old"));
        QCOMPARE(readFile(folder + "/" + *saved), QByteArray("new"));

        const auto replaced = FileManager::saveFile("newer", name, folder, true);
        QCOMPARE(*replaced, name);
        QCOMPARE(readFile(folder + "/" + name), QByteArray("newer"));
    }

    // The changed name is tested again: a second collision draws again
    // instead of overwriting the file that already has the changed name.
    void changedNameIsTestedAgain()
    {
        const QString folder = m_dir.path() + "/again";
        writeFile(folder + "/report.pdf", "first");
        writeFile(folder + "/report - AAAA.pdf", "second");
        QStringList draws{"AAAA", "AAAA", "BBBB"};
        SaveFileIO saver([&draws] { return draws.takeFirst(); });
        const auto saved = saver.save("third", "report.pdf", folder, false);
        QCOMPARE(*saved, QString("report - BBBB.pdf"));
        QCOMPARE(readFile(folder + "/report - AAAA.pdf"), QByteArray("second"));
        QCOMPARE(readFile(folder + "/report - BBBB.pdf"), QByteArray("third"));
        QVERIFY(draws.isEmpty());
    }

    // Where a file goes is the caller's to say: no folder, no file (it used
    // to land in the documents folder of whichever session was newest).
    void savedInTheDocumentsAndDeleted()
    {
        const AppConfig &settings = m_session->settings();
        QVERIFY(!FileManager::saveFile("x", "plan.png", QString(), true));
        QVERIFY(!QFileInfo::exists(FileManager::getDocumentsPath(settings)));
        QCOMPARE(*FileManager::saveFile("x", "plan.png", FileManager::getDocumentsPath(settings), true),
                 QString("plan.png"));
        QCOMPARE(readFile(FileManager::getDocumentsPath(settings) + "/plan.png"), QByteArray("x"));
        QVERIFY(FileManager::deleteFile(settings, "plan.png"));
        QVERIFY(!FileManager::deleteFile(settings, "plan.png")); // nothing left to delete
    }

    // Names from the server keep only their last part and never leave the folder.
    void pathTraversalGuard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("savedAs"); // "" = refused
        QTest::newRow("parent") << "../escape.txt" << "escape.txt";
        QTest::newRow("deep parent") << "a/../../../etc/passwd" << "passwd";
        QTest::newRow("windows path") << "..\\..\\win.ini" << "win.ini";
        QTest::newRow("drive") << "C:\\evil\\run.bat" << "run.bat";
        QTest::newRow("absolute") << "/etc/hosts" << "hosts";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("folder only") << "a/b/" << "";
        QTest::newRow("control characters") << QString("x\x01y.txt") << "xy.txt";
    }
    void pathTraversalGuard()
    {
        QFETCH(QString, name);
        QFETCH(QString, savedAs);
        const QString folder = m_dir.path() + "/guard";
        const auto saved = FileManager::saveFile("data", name, folder, true);
        if (savedAs.isEmpty()) {
            QVERIFY(!saved);
        } else {
            QCOMPARE(*saved, savedAs);
            QVERIFY(QFileInfo::exists(folder + "/" + savedAs));
        }
        QVERIFY(!QFileInfo::exists(m_dir.path() + "/escape.txt"));
        QCOMPARE(SaveFileIO::pathInside(folder, name).isEmpty(), savedAs.isEmpty());
        // Deleting by such a name reaches the documents path only.
        writeFile(m_dir.path() + "/docs/keep.txt", "keep");
        QVERIFY(!FileManager::deleteFile(m_session->settings(), "../keep.txt"));
        QVERIFY(QFileInfo::exists(m_dir.path() + "/docs/keep.txt"));
    }

    // A download name with folders in it is refused before any request.
    void downloadRefusesPathNames()
    {
        bool called = false;
        std::optional<QString> result = QString("x");
        FileManager::downloadAndSave(*m_session, Urls::ticketDownload, "../../x", "5",
                                     [&](const std::optional<QString> &saved) {
                                         called = true;
                                         result = saved;
                                     });
        QVERIFY(called);
        QVERIFY(!result);
    }

    void dirContents()
    {
        const QString folder = m_dir.path() + "/music";
        writeFile(folder + "/x.mp3", "");
        writeFile(folder + "/z.wav", "");
        writeFile(folder + "/loud.MP3", "");
        writeFile(folder + "/sub/y.mp3", "");
        writeFile(folder + "/sub/a.b.mp3", "");
        QStringList found = FileManager::dirContents(folder);
        found.sort();
        QCOMPARE(found, (QStringList{folder + "/sub/a.b.mp3", folder + "/sub/y.mp3", folder + "/x.mp3"}));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Session> m_session;
};

QTEST_GUILESS_MAIN(TestFileManager)
#include "tst_file_manager.moc"
