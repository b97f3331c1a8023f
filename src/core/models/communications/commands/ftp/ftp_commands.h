#pragma once
// Commands of group 3: the control messages of a file transfer with a board
// (start, done, cancel, failed) and the SD-card browser of a music board
// (list a folder, new folder, rename, delete folder, delete and move files).
// Board paths: "/0:" is the board's own file system, "/1:" its SD card.

#include "models/communications/command.h"

#include <QList>
#include <QStringList>

// One entry of an SD-card folder listing, as the board writes it. Every key is
// optional (missing or null: 0, "" or false); a present value of another type
// fails the read.
struct SongListingEntry
{
    int id = 0;
    QString name;
    QString enName;
    QString artist;
    int artistId = 0;
    bool selected = false;
    qint64 size = 0;
    bool folder = false;
    QString path;
    bool isPlaying = false;
    int index = 0;
    int uploadPercent = 0;
    int progress = 0;

    static SongListingEntry fromJson(const Json &j);
    // {"id", "name", "enName", "artist", "artist_id", "selected", "size",
    //  "folder", "path", "isPlaying", "index", "uploadPercent", "progress"}
    Json toJson() const;
};

// Opens a transfer (rw 1 client to board, 0 board to client); the board
// answers with the same type, its window size in "buff" and its number in "tag".
class COMM_FTP_START : public Command
{
public:
    COMM_FTP_START(int key, const QString &path, int rw, int size, bool replace = false,
                   bool crc = true, int buff = 0, int tag = 0,
                   std::optional<int> r = std::nullopt, std::optional<int> tick = std::nullopt);
    // The board's answer: "buff", "size", "tag", "rw", "key" integers, "replace"
    // and "crc" flags and "path" text are required; "r" and "tick" optional.
    static COMM_FTP_START fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_START; }
    // {"buff", "size", "tag", "rw", "key", "replace", "path", "crc", "r", "tick", "user"}
    Json toJson() const override;

    int buff = 0; // chunks per window, chosen by the board
    int size = 0; // bytes
    int tag = 0;  // the board's number for the transfer
    int rw = 0;
    int key = 0; // the client's number for the transfer
    bool replace = false;
    QString path;
    bool crc = true; // the client's chunks carry a CRC-32
};

// The end of a transfer: sent by the client after a read (r 0, key 0, the
// board's tag), by the board after a write (its result and the client's key).
class COMM_FTP_DONE : public Command
{
public:
    explicit COMM_FTP_DONE(std::optional<int> r = std::nullopt, int tag = 0, int key = 0,
                           std::optional<int> tick = std::nullopt);
    // "tag" and "key" integers required; "r" and "tick" optional.
    static COMM_FTP_DONE fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_DONE; }
    // {"tag", "key", "r", "tick", "user"}
    Json toJson() const override;

    int tag = 0;
    int key = 0;
};

// Asks the board to drop a transfer; tag and key are set after construction.
class COMM_FTP_CANCEL : public Command
{
public:
    COMM_FTP_CANCEL() = default;
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_CANCEL; }
    // {"tag", "key", "r", "tick", "user"}
    Json toJson() const override;

    int tag = 0;
    int key = 0;
};

// The board's report that a transfer failed.
class COMM_FTP_FAILED : public Command
{
public:
    explicit COMM_FTP_FAILED(std::optional<int> r = std::nullopt, int tag = 0, int key = 0,
                             std::optional<int> tick = std::nullopt);
    // "tag" and "key" integers required; "r" and "tick" optional.
    static COMM_FTP_FAILED fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_FAILED; }
    // {"tag", "key", "r", "tick", "user"}
    Json toJson() const override;

    int tag = 0;
    int key = 0;
};

// Lists one SD-card folder; the board answers in pages of the same type.
class COMM_FTP_SCAN_PATH : public Command
{
public:
    explicit COMM_FTP_SCAN_PATH(const QString &path = {}, int append = 0, int done = -1,
                                const QList<SongListingEntry> &list = {},
                                std::optional<int> r = std::nullopt,
                                std::optional<int> tick = std::nullopt);
    // A listing page: "list" (when present a list; null entries are skipped),
    // "append" (0), "done" (-1), "path" (""), "r" (-1), "tick" (0).
    static COMM_FTP_SCAN_PATH fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_SCAN_PATH; }
    // The request: {"path", "r", "tick", "user"}.
    Json toJson() const override;

    // Whether this page continues the pages received so far (else it starts anew).
    bool continuesListing() const { return append == 1; }
    // Whether this is the last page: done 1, or -1 (which a page without "done" has).
    bool completesListing() const { return done == 1 || done == -1; }

    QString path;
    int append = 0;
    int done = -1;
    QList<SongListingEntry> list;
};

// Deletes files of one folder (path ends with "/"). Sent as a command for
// scenes and programs, written as the command file "/deleteFiles" for the SD card.
class COMM_FTP_DELETE_FILES : public Command
{
public:
    COMM_FTP_DELETE_FILES(const QStringList &files, const QString &path);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_DELETE_FILES; }
    // {"path", "files", "r", "tick", "user"}
    Json toJson() const override;

    // The board file the SD-card deletion is written to.
    static QString commandFilePath();

    QString path;
    QStringList files;
};

// Creates a folder; path is the new folder's full path with a closing "/".
class COMM_FTP_NEW_FOLDER : public Command
{
public:
    explicit COMM_FTP_NEW_FOLDER(const QString &path = {}, std::optional<int> r = std::nullopt,
                                 std::optional<int> tick = std::nullopt);
    // "path" text required; "r" and "tick" optional.
    static COMM_FTP_NEW_FOLDER fromJson(const Json &j);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_NEW_FOLDER; }
    // {"path", "r", "tick", "user"}
    Json toJson() const override;

    QString path;
};

// Renames an SD-card entry; old_name and new_name are full paths.
class COMM_FTP_RENAME : public Command
{
public:
    COMM_FTP_RENAME(const QString &newName, const QString &oldName, const QString &path,
                    std::optional<int> r = std::nullopt, std::optional<int> tick = std::nullopt);
    // The SD browser's form: renaming `entry` to `newEntry` in the folder `folder`
    // sends path folder + "/" and both names prefixed with it.
    static COMM_FTP_RENAME inFolder(const QString &folder, const QString &entry,
                                    const QString &newEntry);
    // "path", "old_name", "new_name" texts required; "r" and "tick" optional.
    static COMM_FTP_RENAME fromJson(const Json &j);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_RENAME; }
    // {"path", "old_name", "new_name", "r", "tick", "user"}
    Json toJson() const override;

    QString path;
    QString old_name;
    QString new_name;
};

// Deletes an SD-card folder; the browser sends dir and path both the folder's path.
class COMM_FTP_DELETE_FOLDER : public Command
{
public:
    COMM_FTP_DELETE_FOLDER(const QString &dir, const QString &path,
                           std::optional<int> r = std::nullopt,
                           std::optional<int> tick = std::nullopt);
    // "path" and "dir" texts required; "r" and "tick" optional.
    static COMM_FTP_DELETE_FOLDER fromJson(const Json &j);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_DELETE_FOLDER; }
    // {"path", "dir", "r", "tick", "user"}
    Json toJson() const override;

    QString path;
    QString dir;
};

// Moves SD-card files; never sent as a command, only written as the command
// file "/moveFiles". Filled by the browser's cut (src, files) and paste (dest).
class COMM_FTP_MOVE_FILES : public Command
{
public:
    COMM_FTP_MOVE_FILES() = default;
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_MOVE_FILES; }
    // {"dest", "src", "path", "files", "r", "tick", "user"}
    Json toJson() const override;

    // The board file the move is written to.
    static QString commandFilePath();

    QString dest;
    QString src;
    QString path;
    QStringList files;
};
