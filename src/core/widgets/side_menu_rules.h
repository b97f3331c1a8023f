#pragma once
// The drawer of the building list without its view: which rows it shows for
// the signed-in account, in order, and how the e-mail row reads.
//
//   SideMenuRules::rows(SideMenuRules::factsOfSession(auth, statics, store))// [Name, Email, Mobile, ...]
//   SideMenuRules::rowName(SideMenuRules::Row::Inbox)      // "inbox" (the view's row name)
//
// A touch panel shows only what a wall panel may do; a guest session neither
// synchronises nor manages boards.

#include <QString>

#include <vector>

class Auth;
class Statics;
class StorageManager;

namespace SideMenuRules {

enum class Row {
    Name,            // the account's name ("Touch Panel" on a panel)
    Email,           // register, confirm or show the e-mail address
    Mobile,          // the account's mobile number
    Synchronize,     // download the account again
    AddDevice,       // find a board on the network
    PackageManager,  // installer packages
    Version,         // this client's version
    DownloadVersion, // a newer version to download
    Settings,        // the application settings (long press: advanced)
    Inbox,           // the server's messages
    Logout,          // sign out (its own list, under the rest)
};

struct Facts
{
    bool touchPanel = false;
    bool guest = false;
    QString role;              // "admin", "employee_devices", ...
    bool hasMessages = false;
    bool newerVersion = false; // the server announced a version above ours
    bool showLogout = true;    // the stored "showLogout" read as a boolean
};

// The rows in drawer order.
std::vector<Row> rows(const Facts &facts);
bool shows(const Facts &facts, Row row);
// The row's name for the views ("name", "email", ..., "logout").
QString rowName(Row row);

enum class EmailState { Register, Confirm, Address };
// No address: Register; an address not verified (email_verified not 1): Confirm.
EmailState emailState(const QString &email, int emailVerified);

// The facts of the account signed in at `auth`, the versions (the server's
// as `statics` last heard it) and the settings store now.
Facts factsOfSession(const Auth &auth, const Statics &statics, const StorageManager &store);

} // namespace SideMenuRules
