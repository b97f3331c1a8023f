/*
 * Exercises StorageManager, which keeps keys and texts in one JSON file, through restarts, damaged
 * files, symbolic links, unwritable folders and size limits. Most of the work goes through a
 * global store made on first use over global settings; init() points those settings at a new
 * temporary folder and restart() replaces the store, so that later reads come from the file.
 * Several tests repeat their checks around a restart() to cover memory and file alike. The program
 * is also its own child process: two environment variables make main() write the restart table or
 * run the full-disk checks instead of the tests.
 */
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "services/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTest>

#include <optional>
#include "support/test_session.h"

namespace {

// Set in the environment of the second process of the restart test: it writes
// the restart table into this folder and exits.
const char kWriterEnv[] = "QUORVEL_TEST_STORE_WRITER_DIR";
// Set for the process that runs on a tiny file system of its own (the full
// disk test): the folder it is mounted on.
const char kFullDiskEnv[] = "QUORVEL_TEST_STORE_FULL_DIR";

using Pairs = QList<QPair<QString, QString>>;

// Distinctive values: tests look for them in the printed messages.
Pairs restartTable()
{
    // The values include an empty text, JSON with quotes, non-ASCII letters and slashes, each of
    // which must come back from the file unchanged.
    return {
        {"user", "value-U2FsdGVkX1+q3bW/enciphered=="},
        {"mobile", "value-09120000001"},
        {"locale", "value-en"},
        {"isDark", "false"},
        {"AppVersion", ""},
        {"Settings_42", R"({"a":1,"b":"value-x"})"},
        {"deviceFolders", "[\"C:/Music\",\"/home/ü/موسیقی\"]"},
        {"Remotes_42_version", "7"},
    };
}

const QStringList kKnownKeys = {
    "user", "mobile", "guest", "uuid", "ServerConfigs", "AppVersion", "CrmInfo", "hiddenMessages",
    "forceSync", "forceDbUpdate", "isTP", "locale", "isDark", "showLogout", "deviceFolders",
    "Remotes_42", "Remotes_42_version", "Settings_42",
};

// The store under test, over the folder of its settings. A start of the
// client makes a new one over the same file.
AppConfig g_settings;
std::optional<StorageManager> g_store;

// The store is built from g_settings on the first call, so a test that changes dataDir or
// settingsMaxBytes does so before it calls this.
StorageManager &store()
{
    if (!g_store)
        g_store.emplace(g_settings);
    return *g_store;
}

// What a start of the client sees: the store as its file holds it.
void restart()
{
    // Dropping the old object discards its memory, so whatever the new store holds must have come
    // from the file.
    g_store.reset();
    store().init();
}

// Runs in the child process; the result becomes its exit code, 0 when every write succeeded.
int writeForRestartTest(const QString &dir)
{
    g_settings.dataDir = dir;
    store().init();
    bool ok = true;
    // The call stands to the left of ok, so the remaining keys are still written after one has
    // failed.
    for (const auto &[key, value] : restartTable())
        ok = store().writeString(key, value) && ok;
    // A key is written and removed again so that the parent process can check that the removal
    // reached the file too.
    ok = store().writeString("CrmInfo", "[]") && store().remove("CrmInfo") && ok;
    return ok ? 0 : 1;
}

// Takes the warnings of the code under test for itself, so a test can check
// what was reported, and that no value was printed.
class WarningCapture
{
public:
    // Qt takes a plain function as its message handler, so the list and the previous handler are
    // static. Captures must therefore not overlap, and each new one starts by emptying the list.
    WarningCapture()
    {
        s_warnings.clear();
        s_previous = qInstallMessageHandler(&handle);
    }
    ~WarningCapture() { qInstallMessageHandler(s_previous); }
    QStringList warnings() const { return s_warnings; }

private:
    // Messages of other kinds go on to the handler that was installed before, so Qt Test's own
    // output is not swallowed.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg)
            s_warnings << text;
        else
            s_previous(type, context, text);
    }
    static inline QStringList s_warnings;
    static inline QtMessageHandler s_previous = nullptr;
};

// On a file system of 64 KiB: a small store is written, a value larger than
// the space left is refused with "the disk is full", and the file, the
// store's memory and the folder are as before. Prints what went wrong.
int fullDiskChild(const QString &dir)
{
    g_settings.dataDir = dir;
    // The parent looks for this line on standard output to learn that the small file system was
    // mounted. The temporary stream flushes at the end of the statement, so the line is out before
    // the first write to the store.
    QTextStream(stdout) << "on the small file system\n";
    QTextStream err(stderr);
    if (!store().writeString("locale", "en")) {
        err << "the first, small write failed\n";
        return 1;
    }
    QStringList warnings;
    bool written = true;
    {
        WarningCapture capture;
        // The value takes 200 * 1024 = 204800 bytes, over three times the 65536 of the file system
        // but far below the default size limit of 8388608, so the refusal must come from the disk.
        written = store().writeString("Settings_1", QString(200 * 1024, QLatin1Char('x')));
        warnings = capture.warnings();
    }
    const QString said = warnings.join('\n');
    int failures = 0;
    // Each failed check is printed and counted without stopping, so one run of the child shows
    // everything that went wrong.
    auto check = [&](bool ok, const char *what) {
        if (!ok) {
            err << what << " (said: " << said << ")\n";
            ++failures;
        }
    };
    check(!written, "a write beyond the free space was reported as done");
    check(warnings.size() == 1 && said.contains("the disk is full") && said.contains(store().filePath()),
          "the failure does not say the disk is full");
    check(!said.contains("Unknown error"), "the failure says \"Unknown error\"");
    restart();
    check(store().readString("locale") == "en" && !store().containsKey("Settings_1"), "the file changed");
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // be noticed.
    check(QDir(dir).entryList(QDir::Files | QDir::Hidden) == QStringList{"settings.json"},
          "something else was left in the folder");
    return failures == 0 ? 0 : 1;
}

// `levels` lists inside each other.
QByteArray nested(int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

// An unreadable file gives a marker text instead of empty bytes, so it cannot pass for an empty
// file in a comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file is flushed and closed as the function returns, so a store opened afterwards sees the
// whole content.
bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns full paths sorted by name, which lets two listings be compared directly and lets callers
// look for a path in a warning.
QStringList damagedCopies()
{
    const QFileInfo file(store().filePath());
    // System: a set-aside symbolic link that leads nowhere is listed too.
    QStringList names = file.dir().entryList({file.fileName() + ".damaged-*"},
                                             QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    for (QString &name : names)
        name = file.dir().filePath(name);
    return names;
}

// The permission bits that matter, without Qt's "current user" duplicates.
QFileDevice::Permissions modeOf(const QString &path)
{
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                     | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo(path).permissions() & all;
}

} // namespace

class TestStorageManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void freshStore_data();
    void freshStore();
    void absentVersusEmpty();
    void readJson_data();
    void readJson();
    void sessionHoldsOneStore();
    void removeCrmInfo();
    void clearErasesEverything();
    void survivesRestartInAnotherProcess();
    void fileIsOwnerOnly_data();
    void fileIsOwnerOnly();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void deepValueIsRefusedAlone();
    void earlierDamagedCopyIsKept();
    void onlyTheNewestCopiesAreKept();
    void unwritableFolder_data();
    void unwritableFolder();
    void writeOverTheLimitIsRefused();
    void symlinkIsReplacedNotFollowed_data();
    void symlinkIsReplacedNotFollowed();
    void fullDiskSaysSo();
    void setAsideKeepsTheOtherKeys_data();
    void setAsideKeepsTheOtherKeys();

private:
    std::optional<QTemporaryDir> m_dir;
};

void TestStorageManager::init()
{
    m_dir.emplace();
    // Some tests change the folder or the size limit, so the settings go back to their defaults
    // before each test.
    g_settings = AppConfig();
    g_settings.dataDir = m_dir->path();
    // The store is only dropped here, not built, which leaves a test free to adjust g_settings
    // first.
    g_store.reset();
}

void TestStorageManager::cleanup()
{
    // The store goes before the folder that holds its file is deleted.
    g_store.reset();
    m_dir.reset();
}

void TestStorageManager::freshStore_data()
{
    QTest::addColumn<QString>("key");
    for (const QString &key : kKnownKeys)
        QTest::newRow(qPrintable(key)) << key;
}

void TestStorageManager::freshStore()
{
    QFETCH(QString, key);
    store().init();
    // An absent key reads as an empty text, so containsKey() is checked separately below.
    QCOMPARE(store().readString(key), QString());
    QVERIFY(!store().containsKey(key));
    QVERIFY(!store().readJson(key));
    QVERIFY(!QFileInfo::exists(store().filePath())); // reading never creates the file
}

void TestStorageManager::absentVersusEmpty()
{
    QVERIFY(store().writeString("AppVersion", ""));
    // The first round checks the store that made the write and the second one a new store over the
    // same file. Other tests repeat their checks in this way for the same reason.
    for (int run = 0; run < 2; ++run) {
        QVERIFY(store().containsKey("AppVersion"));
        // QString() compares equal to "", so readString() answers alike for an empty and an absent
        // key; containsKey() is what tells them apart.
        QCOMPARE(store().readString("AppVersion"), QString());
        QVERIFY(!store().readJson("AppVersion"));
        QVERIFY(!store().containsKey("mobile"));
        QCOMPARE(store().readString("mobile"), QString());
        restart();
    }
}

void TestStorageManager::readJson_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("object"); // compact text of the expected object, "" for nullopt
    // The key z comes before a on purpose: the object must keep the order of the text instead of
    // being sorted.
    QTest::newRow("object in key order") << R"({"z":1,"a":{"b":[true,null]}})" << R"({"z":1,"a":{"b":[true,null]}})";
    QTest::newRow("empty object") << "{}" << "{}";
    QTest::newRow("list") << "[1,2]" << "";
    QTest::newRow("json text") << R"("text")" << "";
    QTest::newRow("number") << "12" << "";
    QTest::newRow("not json") << "{\"a\":" << "";
    QTest::newRow("empty") << "" << "";
    // 64 levels is the deepest text taken; deeper ones are refused before parsing.
    const QString deepest = "{\"a\":" + QString::fromLatin1(nested(63)) + "}";
    // The outer object is one level and the 63 lists inside it make 64; the next row adds one list
    // and must be refused.
    QTest::newRow("64 levels") << deepest << deepest;
    QTest::newRow("65 levels") << "{\"a\":" + QString::fromLatin1(nested(64)) + "}" << "";
    QTest::newRow("nested 100,000 deep") << "{\"a\":" + QString::fromLatin1(nested(100000)) + "}" << "";
    // Brackets inside a string are not nesting, so this text is one level deep. The escaped quote
    // after them must not be taken for the end of the string.
    QTest::newRow("brackets inside a text")
        << "{\"a\":\"" + QString(1000, '[') + "\\\"\"}" << "{\"a\":\"" + QString(1000, '[') + "\\\"\"}";
}

void TestStorageManager::readJson()
{
    QFETCH(QString, value);
    QFETCH(QString, object);
    QVERIFY(store().writeString("Settings_7", value));
    const auto read = store().readJson("Settings_7");
    // The empty column can stand for nullopt without confusion, because even an empty object is
    // dumped as "{}".
    QCOMPARE(read ? QString::fromStdString(json::dump(*read)) : QString(), object);
}

void TestStorageManager::sessionHoldsOneStore()
{
    {
        TestSession session;
        // The folder is set before the session is first asked for its store, so that the store
        // opens there.
        session.settings().dataDir = m_dir->path();
        StorageManager &held = session.store();
        // Asking twice must give the same object, so that all users of a session share one view of
        // the file.
        QCOMPARE(&session.store(), &held);
        QCOMPARE(held.filePath(), store().filePath());
        QVERIFY(held.writeString("locale", "en"));
        QVERIFY(held.writeString("locale", "fa"));
    }
    // The next start's session reads what the last one wrote.
    TestSession next;
    next.settings().dataDir = m_dir->path();
    QCOMPARE(next.store().readString("locale"), "fa");
    // This store was made before the two writes, but had only been asked for its path. Reading
    // "fa" shows that it loads the file no earlier than its first read.
    QCOMPARE(store().readString("locale"), "fa");
}

void TestStorageManager::removeCrmInfo()
{
    QVERIFY(store().writeString("CrmInfo", R"([{"id":1}])"));
    QVERIFY(store().writeString("mobile", "09120000001"));
    QVERIFY(store().remove("CrmInfo"));
    for (int run = 0; run < 2; ++run) {
        QVERIFY(!store().containsKey("CrmInfo"));
        // The neighbouring key is checked to show that remove() leaves the rest of the store
        // alone.
        QCOMPARE(store().readString("mobile"), "09120000001");
        restart();
    }
    QVERIFY(store().remove("CrmInfo")); // removing an absent key is harmless
}

void TestStorageManager::clearErasesEverything()
{
    for (const QString &key : kKnownKeys)
        QVERIFY(store().writeString(key, "value-" + key));
    QVERIFY(store().clear());
    for (int run = 0; run < 2; ++run) {
        for (const QString &key : kKnownKeys)
            QVERIFY2(!store().containsKey(key), qPrintable(key));
        QCOMPARE(store().readString("locale"), QString());
        QCOMPARE(store().readString("isDark"), QString());
        restart();
    }
}

void TestStorageManager::survivesRestartInAnotherProcess()
{
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable turns this same program into the writer, which exits without running any test.
    env.insert(kWriterEnv, m_dir->path());
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(writer.waitForFinished(60000), qPrintable(writer.errorString()));
    // An exit code means something only after a normal exit, so a crash is checked for first; the
    // child's error output explains a failure.
    QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
             writer.readAllStandardError().constData());

    store().init(); // this process has not touched the store before
    for (const auto &[key, value] : restartTable()) {
        QVERIFY2(store().containsKey(key), qPrintable(key));
        QCOMPARE(store().readString(key), value);
    }
    QVERIFY(!store().containsKey("CrmInfo"));
    // A file written by another process must be taken as sound, with nothing set aside.
    QVERIFY(damagedCopies().isEmpty());
}

void TestStorageManager::fileIsOwnerOnly_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<QByteArray>("earlierFile"); // written world-readable before the store opens
    // The folder's mode is checked only when the store has to create the folder itself; in the
    // other rows it is the temporary folder, which exists already.
    QTest::newRow("new file") << false << QByteArray();
    QTest::newRow("new folder") << true << QByteArray();
    QTest::newRow("world-readable file") << false << QByteArray(R"({"mobile":"09120000001"})");
}

void TestStorageManager::fileIsOwnerOnly()
{
    QFETCH(bool, folderMissing);
    QFETCH(QByteArray, earlierFile);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString folder = m_dir->path() + "/sub/Quorvel";
    if (folderMissing)
        g_settings.dataDir = folder;
    const QString path = store().filePath();
    if (!earlierFile.isEmpty()) {
        QVERIFY(putFile(path, earlierFile));
        // This is mode 0644: the owner may read and write, while the group and others may read.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    // The first write has to load the earlier file before replacing it: the mode becomes
    // owner-only, yet the mobile key is still there below.
    QVERIFY(store().writeString("user", "value-enciphered"));
    QCOMPARE(modeOf(path), ownerOnly);
    if (folderMissing)
        QCOMPARE(modeOf(folder), ownerOnly | QFileDevice::ExeOwner);
    if (!earlierFile.isEmpty())
        QCOMPARE(store().readString("mobile"), "09120000001");
    QVERIFY(store().remove("user"));
    // Removing and clearing write the file as well, so the mode is checked again after each of
    // them.
    QCOMPARE(modeOf(path), ownerOnly);
    QVERIFY(store().clear());
    QCOMPARE(modeOf(path), ownerOnly);
}

void TestStorageManager::damagedFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("kept");    // key=value pairs the store keeps
    QTest::addColumn<QStringList>("reported"); // what the warning must say
    QTest::addColumn<QStringList>("lost");    // keys that must be absent
    QTest::addColumn<QByteArray>("copied");   // JSON of the keys set aside; "": the whole file

    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end. The "value-" mark in the damaged data lets the test see whether a warning quotes any
    // content.
    QTest::newRow("garbage") << (QByteArray("\x00\xff\x13", 3) + "value-garbage{") << QStringList()
                             << QStringList{"is not JSON", "starting empty"} << QStringList() << QByteArray();
    // A file of no bytes counts as damaged, unlike a missing file, which is a fresh store.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList{"is not JSON"} << QStringList() << QByteArray();
    QTest::newRow("bad utf-8") << QByteArray("{\"user\":\"value-\xff\"}") << QStringList()
                               << QStringList{"is not JSON"} << QStringList{"user"} << QByteArray();
    QTest::newRow("list") << QByteArray(R"(["user","value-U2Fsd"])") << QStringList()
                          << QStringList{"is not a JSON object"} << QStringList{"user"} << QByteArray();
    QTest::newRow("text") << QByteArray(R"("value-text")") << QStringList()
                          << QStringList{"is not a JSON object"} << QStringList() << QByteArray();
    // Only the key whose value is not a text is set aside: of three keys two stay, and the warning
    // names the third.
    QTest::newRow("one value not a text")
        << QByteArray(R"({"mobile":"value-0912","forceSync":true,"locale":"value-en"})")
        << QStringList{"mobile=value-0912", "locale=value-en"}
        << QStringList{"\"forceSync\"", "keeping the other 2 keys"} << QStringList{"forceSync"}
        << QByteArray(R"({"forceSync":true})");
    QTest::newRow("object and null values")
        << QByteArray(R"({"Settings_1":{"inner":"value-S3CR3T"},"uuid":null,"user":"value-U2Fsd"})")
        << QStringList{"user=value-U2Fsd"} << QStringList{"\"Settings_1\", \"uuid\""}
        << QStringList{"Settings_1", "uuid"}
        << QByteArray(R"({"Settings_1":{"inner":"value-S3CR3T"},"uuid":null})");
    // Too deep to be read safely at all: set aside whole before it is parsed.
    QTest::newRow("nested 100,000 deep")
        << QByteArray(R"({"mobile":"value-0912","x":)") + nested(100000) + "}" << QStringList()
        << QStringList{"is nested deeper than 64 levels", "starting empty"} << QStringList{"mobile", "x"} << QByteArray();
    QTest::newRow("brackets only") << nested(100000) << QStringList()
                                   << QStringList{"is nested deeper than 64 levels"} << QStringList() << QByteArray();
    QTest::newRow("unclosed brackets") << QByteArray(200000, '{') << QStringList()
                                       << QStringList{"is nested deeper than 64 levels"} << QStringList() << QByteArray();
    // Sound but over the limit of 8 MiB: refused unread, not rewritten at every save.
    QTest::newRow("larger than the limit")
        << QByteArray(R"({"locale":"value-en","pad":")") + QByteArray(8 * 1024 * 1024, 'x') + "\"}"
        << QStringList() << QStringList{"is larger than its limit of 8388608 bytes", "starting empty"}
        << QStringList{"locale"} << QByteArray();
}

void TestStorageManager::damagedFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, reported);
    QFETCH(QStringList, lost);
    QFETCH(QByteArray, copied);
    const QString path = store().filePath();
    // The damaged bytes must be in place before init() opens the store; asking for the path above
    // does not read the file.
    QVERIFY(putFile(path, bytes));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));

    QStringList warnings;
    {
        WarningCapture capture;
        store().init();
        warnings = capture.warnings();
    }
    const QStringList copies = damagedCopies();
    QCOMPARE(copies.size(), 1);
    // A readable file gives up only its unusable keys; the copy never keeps
    // the damaged file's looser mode.
    const QByteArray copy = fileBytes(copies.first());
    // A file set aside whole must be copied byte for byte. A copy of single keys is written anew,
    // so it is compared as parsed JSON, where spacing does not count.
    if (copied.isEmpty())
        QCOMPARE(copy, bytes);
    else
        QCOMPARE(json::parse(copy.toStdString()), json::parse(copied.toStdString()));
    QCOMPARE(modeOf(copies.first()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // One warning has to carry everything: the file, the copy and each expected reason.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(path), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().contains(copies.first()), qPrintable(warnings.first()));
    for (const QString &part : reported)
        QVERIFY2(warnings.first().contains(part), qPrintable(warnings.first()));
    // Values may be private, so the warning may name keys but must not contain the mark that the
    // test values carry.
    QVERIFY2(!warnings.first().contains("value-"), qPrintable(warnings.first()));

    // The readable keys are there now and after the next start, which finds a
    // sound file and sets nothing more aside.
    for (int run = 0; run < 2; ++run) {
        for (const QString &pair : kept) {
            // The pair is split at its first equals sign, so a value may itself contain one.
            const QString key = pair.section('=', 0, 0);
            QCOMPARE(store().readString(key), pair.section('=', 1));
        }
        for (const QString &key : lost)
            QVERIFY2(!store().containsKey(key), qPrintable(key));
        // A new capture in each round starts with an empty list, so a warning seen here belongs to
        // this restart.
        WarningCapture capture;
        restart();
        QCOMPARE(capture.warnings(), QStringList());
    }
    QCOMPARE(damagedCopies(), copies);
    // The copy must also stay as it was: the later starts may neither add to it nor write it
    // again.
    QCOMPARE(fileBytes(copies.first()), copy);

    // The store works on as usual.
    QVERIFY(store().writeString("locale", "fa"));
    restart();
    QCOMPARE(store().readString("locale"), "fa");
}

void TestStorageManager::deepValueIsRefusedAlone()
{
    // A sound file whose value is a deep text: the file and its other keys
    // stay; only a reader that parses that value refuses it.
    const QByteArray deep = nested(100000); // a text of brackets, a list when parsed
    // The brackets sit inside a JSON string, so the file itself is one level deep and passes the
    // depth check that would refuse the same brackets outside a string.
    const QByteArray file = "{\"mobile\":\"value-0912\",\"Settings_42\":\"" + deep
                            + "\",\"locale\":\"value-en\"}";
    QVERIFY(putFile(store().filePath(), file));
    WarningCapture capture;
    restart();
    QCOMPARE(capture.warnings(), QStringList());
    QVERIFY(damagedCopies().isEmpty());
    QVERIFY(!store().readJson("Settings_42"));
    QCOMPARE(store().readString("Settings_42"), QString::fromLatin1(deep));
    QCOMPARE(store().readString("mobile"), "value-0912");
    QCOMPARE(store().readString("locale"), "value-en");
    // This write saves the deep value again along with the changed key, and the restart shows that
    // the file is still accepted.
    QVERIFY(store().writeString("locale", "fa"));
    restart();
    QCOMPARE(store().readString("locale"), "fa");
    QVERIFY(damagedCopies().isEmpty());
}

void TestStorageManager::earlierDamagedCopyIsKept()
{
    const QString path = store().filePath();
    // The three contents differ, so a later copy written over an earlier one would show up as a
    // missing entry in the comparison below.
    const QList<QByteArray> damages = {"first damage", "[\"second damage\"]", "third damage"};
    WarningCapture capture;
    for (const QByteArray &bytes : damages) {
        QVERIFY(putFile(path, bytes));
        restart();
    }
    QCOMPARE(capture.warnings().size(), damages.size());
    const QStringList copies = damagedCopies();
    QCOMPARE(copies.size(), damages.size());
    QList<QByteArray> found;
    for (const QString &copy : copies)
        found << fileBytes(copy);
    // Both lists are sorted because the test asks that each content is kept, not in which order
    // the copies are listed.
    std::sort(found.begin(), found.end());
    QList<QByteArray> expected = damages;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
}

void TestStorageManager::onlyTheNewestCopiesAreKept()
{
    // A file damaged at every start: the copies stop at five, the newest.
    const QString path = store().filePath();
    QStringList said;
    // Eight starts with a limit of five copies leave those of starts 4 to 8; the copies of starts
    // 1 to 3 have to go.
    for (int start = 1; start <= 8; ++start) {
        QVERIFY(putFile(path, "damage " + QByteArray::number(start)));
        WarningCapture capture;
        restart();
        said << capture.warnings();
    }
    // One warning per start makes eight, so dropping an old copy must not add a warning of its
    // own.
    QCOMPARE(said.size(), 8);
    const QStringList copies = damagedCopies();
    QCOMPARE(copies.size(), 5);
    QList<QByteArray> found;
    for (const QString &copy : copies)
        found << fileBytes(copy);
    std::sort(found.begin(), found.end());
    QCOMPARE(found, (QList<QByteArray>{"damage 4", "damage 5", "damage 6", "damage 7", "damage 8"}));

    // Keys set aside by a reader count among them too.
    QVERIFY(store().writeString("uuid", "value-link"));
    WarningCapture capture;
    QVERIFY(store().setAside({"uuid"}, "cannot be restored"));
    QCOMPARE(damagedCopies().size(), 5);
    // The copies are listed by name and the first must be the oldest, so the names have to sort by
    // age. The new copy pushes that one out and the count stays at five.
    QVERIFY(!damagedCopies().contains(copies.first()));
}

void TestStorageManager::unwritableFolder_data()
{
    // A regular file in the way blocks the folder for every user, whereas a folder without write
    // permission would not stop root.
    QTest::addColumn<QString>("dataDir"); // under a regular file named "blocker"
    QTest::newRow("parent is a file") << "blocker/Quorvel";
    QTest::newRow("folder is a file") << "blocker";
}

void TestStorageManager::unwritableFolder()
{
    QFETCH(QString, dataDir);
    QVERIFY(putFile(m_dir->path() + "/blocker", "a regular file"));
    g_settings.dataDir = m_dir->path() + '/' + dataDir;

    WarningCapture capture;
    QVERIFY(!store().writeString("user", "value-U2Fsd"));
    QVERIFY(!store().remove("user"));
    QVERIFY(!store().clear());
    const QStringList warnings = capture.warnings();
    // Each of the three refused calls reports exactly once, and each warning must name the path
    // that is in the way.
    QCOMPARE(warnings.size(), 3);
    for (const QString &warning : warnings) {
        QVERIFY2(warning.contains(m_dir->path() + "/blocker"), qPrintable(warning));
        QVERIFY2(!warning.contains("value-"), qPrintable(warning));
    }
    // The blocking file must not be replaced or emptied in an attempt to make room for the folder.
    QCOMPARE(fileBytes(m_dir->path() + "/blocker"), QByteArray("a regular file"));
}

void TestStorageManager::writeOverTheLimitIsRefused()
{
    // The lower limit is set before the first call to store(), so the store is built with it.
    g_settings.settingsMaxBytes = 4096;
    QVERIFY(store().writeString("locale", "en"));
    QVERIFY(store().writeString("Settings_1", "value-first"));
    const QByteArray before = fileBytes(store().filePath());
    WarningCapture capture;
    // The 5000 letters alone exceed 4096 bytes. One refused write would replace a key that exists
    // and the next would add a new one; the old value and the absence must both survive.
    QVERIFY(!store().writeString("Settings_1", "value-" + QString(5000, 'x')));
    QVERIFY(!store().writeString("Remotes_1", "value-" + QString(5000, 'x')));
    QCOMPARE(capture.warnings().size(), 2);
    for (const QString &warning : capture.warnings()) {
        QVERIFY2(warning.contains("over its limit of 4096"), qPrintable(warning));
        QVERIFY2(!warning.contains("value-"), qPrintable(warning));
    }
    // Nothing of the refused writes is kept, in memory or on disk.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(store().readString("Settings_1"), "value-first");
        QVERIFY(!store().containsKey("Remotes_1"));
        QCOMPARE(fileBytes(store().filePath()), before);
        restart();
    }
    // A small write still succeeds, which it could not if a refused value had stayed in memory and
    // been saved along with it.
    QVERIFY(store().writeString("locale", "fa"));
    QVERIFY(damagedCopies().isEmpty());
}

void TestStorageManager::symlinkIsReplacedNotFollowed_data()
{
    QTest::addColumn<QByteArray>("target"); // what the link leads to; "" for nothing
    QTest::addColumn<QString>("kept");      // a key read through the link at the start
    QTest::addColumn<int>("copies");        // damaged copies: the link itself when unreadable
    QTest::newRow("to a store elsewhere") << QByteArray(R"({"mobile":"value-0912"})") << "mobile" << 0;
    QTest::newRow("to another file") << QByteArray("#!/bin/sh\necho value-script\n") << "" << 1;
    // A link that leads nowhere is not a fresh store: the link itself is set aside, which counts
    // as one copy.
    QTest::newRow("to nothing") << QByteArray() << "" << 1;
}

void TestStorageManager::symlinkIsReplacedNotFollowed()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, kept);
    QFETCH(int, copies);
    const QString path = store().filePath();
    const QString targetPath = m_dir->path() + "/elsewhere/file";
    QVERIFY(QDir().mkpath(m_dir->path() + "/elsewhere"));
    // Mode 0744 differs from the owner-only mode the store gives its own file, so a change made
    // through the link would be noticed.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!target.isEmpty()) {
        QVERIFY(putFile(targetPath, target));
        QVERIFY(QFile::setPermissions(targetPath, mode));
    }
    // The first argument is what the link leads to and the second is where the link is made, here
    // in the place of the store's file.
    QVERIFY(QFile::link(targetPath, path));
    if (!kept.isEmpty())
        QCOMPARE(store().readString(kept), "value-0912");
    // The first write has to replace the link with a regular file, and the second has to work on
    // that new file.
    QVERIFY(store().writeString("locale", "fa"));
    QVERIFY(store().writeString("isDark", "false"));

    const QFileInfo written(path);
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QCOMPARE(modeOf(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (target.isEmpty()) {
        QVERIFY(!QFileInfo::exists(targetPath)); // nothing was made where the link led
    } else {
        // The file the link led to must keep both its content and its mode, since the writes went
        // to a new file beside the link's place.
        QCOMPARE(fileBytes(targetPath), target);
        QCOMPARE(modeOf(targetPath), mode);
    }
    QCOMPARE(damagedCopies().size(), copies);
    // After the restart nothing is read through the link any more, so the key that came from its
    // target must have been carried into the new file.
    restart();
    QCOMPARE(store().readString("locale"), "fa");
    if (!kept.isEmpty())
        QCOMPARE(store().readString(kept), "value-0912");
}

void TestStorageManager::fullDiskSaysSo()
{
    // A file system of its own that really fills up: a tmpfs of 64 KiB in a
    // private mount namespace, where the machine allows one.
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty())
        QSKIP("no unshare(1) here");
    const QString mountPoint = m_dir->path() + "/small";
    QVERIFY(QDir().mkpath(mountPoint));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFullDiskEnv, mountPoint);
    child.setProcessEnvironment(env);
    // The user namespace maps the caller to root, which lets an ordinary user mount. In the shell
    // command "sh" becomes $0, the mount point $1 and this program $2; exec replaces the shell, so
    // the exit code seen here is the program's own.
    child.start(unshare, {"--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                          R"(mount -t tmpfs -o size=64k tmpfs "$1" && exec "$2")", "sh",
                          mountPoint, QCoreApplication::applicationFilePath()});
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
    const QByteArray said = child.readAllStandardError();
    // If the mount failed, the program was not started and its first line is missing. That says
    // something about the machine and not about the store, so the test is skipped instead of
    // failed.
    if (!child.readAllStandardOutput().contains("on the small file system"))
        QSKIP(qPrintable("no private tmpfs on this machine: " + QString::fromLocal8Bit(said)));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said.constData());
}

void TestStorageManager::setAsideKeepsTheOtherKeys_data()
{
    QTest::addColumn<QStringList>("keys"); // to set aside
    QTest::addColumn<QStringList>("moved"); // those the store held
    QTest::newRow("the session") << QStringList{"user", "mobile"} << QStringList{"user", "mobile"};
    // The restart table holds neither key. The test writes uuid separately and leaves guest
    // absent.
    QTest::newRow("one of them absent") << QStringList{"guest", "uuid"} << QStringList{"uuid"};
    // With nothing to move, setAside() still succeeds, but makes no copy and prints no warning.
    QTest::newRow("none held") << QStringList{"guest"} << QStringList();
}

void TestStorageManager::setAsideKeepsTheOtherKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, moved);
    for (const auto &[key, value] : restartTable())
        QVERIFY(store().writeString(key, value));
    QVERIFY(store().writeString("uuid", "value-link"));
    QStringList warnings;
    {
        WarningCapture capture;
        QVERIFY(store().setAside(keys, "cannot be restored (the reason)"));
        warnings = capture.warnings();
    }
    QCOMPARE(warnings.size(), moved.isEmpty() ? 0 : 1);
    QCOMPARE(damagedCopies().size(), moved.isEmpty() ? 0 : 1);
    if (!moved.isEmpty()) {
        QVERIFY2(warnings.first().contains("cannot be restored (the reason)"), qPrintable(warnings.first()));
        QVERIFY2(!warnings.first().contains("value-"), qPrintable(warnings.first()));
        // The copy holds the keys set aside, as they were, and owner-only.
        const QString copy = damagedCopies().first();
        QCOMPARE(modeOf(copy), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto held = json::parse(fileBytes(copy).toStdString());
        QVERIFY(held && held->is_object());
        // Equal sizes, together with the value check for each moved key, show that the copy holds
        // nothing beyond those keys.
        QCOMPARE(int(held->size()), int(moved.size()));
        // The expected values are collected from the table and the separately written uuid,
        // because the moved keys may come from either.
        QMap<QString, QString> before{{"uuid", "value-link"}};
        for (const auto &[key, value] : restartTable())
            before.insert(key, value);
        for (const QString &key : moved)
            QCOMPARE(QString::fromStdString(held->value(key.toStdString(), "")), before.value(key));
    }
    for (int run = 0; run < 2; ++run) {
        for (const QString &key : moved)
            QVERIFY2(!store().containsKey(key), qPrintable(key));
        // The keys that were not asked for must keep their values in the running store and, after
        // the restart, in the file.
        for (const auto &[key, value] : restartTable())
            if (!moved.contains(key))
                QCOMPARE(store().readString(key), value);
        restart();
    }
}

// The usual Qt Test macro is not used because the two child roles have to be recognised before any
// test runs.
int main(int argc, char **argv)
{
    // The application object comes first because the tests ask it for the path of this program
    // when they start a child.
    QCoreApplication app(argc, argv);
    const QString writerDir = qEnvironmentVariable(kWriterEnv);
    // A child returns here or below without reaching the tests, so it does not start children of
    // its own.
    if (!writerDir.isEmpty())
        return writeForRestartTest(writerDir);
    const QString fullDir = qEnvironmentVariable(kFullDiskEnv);
    if (!fullDir.isEmpty())
        return fullDiskChild(fullDir);
    TestStorageManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storage_manager.moc"
