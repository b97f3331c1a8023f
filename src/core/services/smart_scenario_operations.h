#pragma once
// What the client does with programs on the main board: writes a program's
// file, reads it back, deletes it, switches the program on or off and asks
// for the program list. Each open view makes its own and hears the outcome of
// its own requests through the signals; the list and the switch echo come
// through ScenarioManagement.

#include <QObject>
#include <QString>

#include <memory>

class Clock;
class KnxDevice;
class SmartScenario;

class SmartScenarioOperations : public QObject
{
    Q_OBJECT
public:
    // The result saveFailed carries for a program that cannot be written
    // (a remote action without its key code).
    static constexpr int kNotWritable = -3;

    // `clock` gives new programs their ids.
    explicit SmartScenarioOperations(Clock &clock, QObject *parent = nullptr);

    // Writes the program file (an id from the clock for a new program); the
    // program then holds that id and is ready to run (active 1). When the
    // board has answered, the program list is asked for again and saved or
    // saveFailed follows. False, with nothing sent and nothing changed, when
    // a transfer of the file is pending, the id cannot name a file or there
    // is no board; also false after saveFailed(kNotWritable).
    bool save(const std::shared_ptr<SmartScenario> &program, const std::shared_ptr<KnxDevice> &board);
    // Reads the program file into the program (its run state kept): loaded,
    // or loadFailed with the program unchanged. False, emitting nothing, as
    // for save.
    bool load(const std::shared_ptr<SmartScenario> &program, const std::shared_ptr<KnxDevice> &board);
    // Asks the board to delete the file; no answer is awaited. False for an
    // id that cannot name a file.
    bool remove(const SmartScenario &program, KnxDevice &board);
    // Asks the board to switch the program: on when it is off (active 0),
    // off otherwise. Its answer sets the run state.
    void changeState(const SmartScenario &program, KnxDevice &board);
    void requestList(KnxDevice &board);

signals:
    void saved(const QString &programId);
    // result: the board's code, FTP::kAbandoned or kNotWritable. The program
    // keeps its edits.
    void saveFailed(const QString &programId, int result);
    void loaded(const QString &programId);
    void loadFailed(const QString &programId, const QString &reason);

private:
    Clock &m_clock;
};
