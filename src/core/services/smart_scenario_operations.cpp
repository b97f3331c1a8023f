/*
 * Carries programs between the client and a board: saving and loading go through a file transfer,
 * while deleting, switching and listing each take one command to the board. save and load check
 * their input, connect to a fresh FTP object and start it; the outcome comes later, in lambdas
 * that end when this object does and that turn it into the signals. Those lambdas hold the board
 * or the program weakly, so either may be gone when an answer arrives.
 */
#include "services/smart_scenario_operations.h"

#include "classes/clock.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/ftp/ftp.h"
#include "models/knx_device.h"
#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/then.h"

#include <QDebug>

namespace {
// The program object in a file as the board keeps it: whatever follows its
// last "}" (padding, a stray zero) is dropped before it is read.
Json programObject(const QByteArray &bytes)
{
    // The bytes {"a":1} followed by two zeros have their last brace at index 6, so the first 7
    // bytes are parsed. An empty file gives -1 and throws like one without a brace.
    const qsizetype end = bytes.lastIndexOf('}');
    if (end < 0)
        throw JsonReadError("the file holds no object");
    const QString text = QString::fromUtf8(bytes.left(end + 1)).trimmed();
    QString why;
    const std::optional<Json> j = json::parse(text, why);
    if (!j)
        throw JsonReadError(why.toStdString());
    if (!j->is_object())
        throw JsonReadError("the file is not an object");
    return *j;
}
} // namespace

SmartScenarioOperations::SmartScenarioOperations(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
}

bool SmartScenarioOperations::save(const std::shared_ptr<SmartScenario> &program,
                                   const std::shared_ptr<KnxDevice> &board)
{
    if (!program || !board)
        return false;
    // A new id goes into this copy first, so a refusal further down leaves the caller's program
    // without one.
    SmartScenario written = *program;
    if (written.id.isEmpty())
        written.id = SmartScenario::createNewUniqueID(m_clock.nowMs());
    if (!SmartScenario::isSafeId(written.id)) {
        qWarning().noquote() << "program not saved: its id cannot name a file";
        return false;
    }
    QByteArray bytes;
    try {
        bytes = QByteArray::fromStdString(json::dump(written.toJson()));
    } catch (const JsonWriteError &e) {
        qWarning().noquote() << "program" << written.id << "not saved:" << e.what();
        emit saveFailed(written.id, kNotWritable);
        return false;
    }
    const QString id = written.id;
    const std::weak_ptr<KnxDevice> weakBoard = board;
    auto ftp = std::make_shared<FTP>(board);
    // Connected before send, so that no answer can come unheard.
    connect(ftp.get(), &FTP::sent, this, [this, id, weakBoard](int r) {
        // The list is asked for whatever the answer: the board's copy is
        // what the views show next.
        if (const std::shared_ptr<KnxDevice> b = weakBoard.lock())
            requestList(*b);
        if (r == 0)
            emit saved(id);
        else
            emit saveFailed(id, r);
    });
    if (!ftp->send(true, SmartScenario::folder() + id, bytes, true, true))
        return false;
    // Set only once the transfer has been accepted. A later saveFailed does not take them back, so
    // another save writes the same file instead of making a second id.
    program->id = id;
    program->active = SmartScenario::Ready;
    return true;
}

bool SmartScenarioOperations::load(const std::shared_ptr<SmartScenario> &program,
                                   const std::shared_ptr<KnxDevice> &board)
{
    if (!program || !board || !SmartScenario::isSafeId(program->id))
        return false;
    const QString id = program->id;
    // When the file arrives after the program is gone, it is dropped and neither loaded nor
    // loadFailed follows.
    const std::weak_ptr<SmartScenario> weak = program;
    auto ftp = std::make_shared<FTP>(board);
    connect(ftp.get(), &FTP::received, this, [this, id, weak](const QByteArray &bytes) {
        const std::shared_ptr<SmartScenario> p = weak.lock();
        if (!p)
            return;
        try {
            // programObject throws before fillFromJson starts, so a file without a readable object
            // leaves the program as it was.
            p->fillFromJson(programObject(bytes), false);
        } catch (const std::exception &e) {
            qWarning().noquote() << "program file" << id << "not read:" << e.what();
            emit loadFailed(id, QString::fromUtf8(e.what()));
            return;
        }
        // The file belongs to the program asked for, whatever id it carries
        // inside (none, or another): the list's id names its file and is
        // what every view finds it by.
        p->id = id;
        emit loaded(id);
    });
    connect(ftp.get(), &FTP::failed, this, [this, id](int r) {
        emit loadFailed(id, QStringLiteral("the board did not send the file (%1)").arg(r));
    });
    return ftp->receive(SmartScenario::folder() + id);
}

bool SmartScenarioOperations::remove(const SmartScenario &program, KnxDevice &board)
{
    if (!SmartScenario::isSafeId(program.id))
        return false;
    // The command takes bare names and their folder apart, where save and load join the two into
    // one path.
    board.sendCommand(COMM_FTP_DELETE_FILES({program.id}, SmartScenario::folder()));
    return true;
}

void SmartScenarioOperations::changeState(const SmartScenario &program, KnxDevice &board)
{
    board.sendCommand(COMM_BR_CHANGE_SMART_SCENE_STATE::forProgram(program.id, program.active));
}

void SmartScenarioOperations::requestList(KnxDevice &board)
{
    board.sendCommand(COMM_BR_GET_SMART_SCENE());
}
