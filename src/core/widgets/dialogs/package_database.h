#pragma once
// The default board database of an installer package: one item row for each
// output the package's hardware versions provide by default, one board row per
// device of the package (main board first, at bus address 4353), marked as a
// default database and bound to no building.
//
//   const std::vector<int> ids = PackageDatabase::versionDefaultIds(main, reserved);
//   // ... the cloud answers with the default item-type rows of those ids ...
//   const QByteArray bytes = PackageDatabase::generate(main, reserved, rows, user);
//
// Everything that reaches the file was checked first: the rows came from the
// cloud and a board will act on them, so a row whose type is not in the
// account's catalogue, or whose fields have the wrong type, stops the whole
// build instead of giving a board a half database.

#include "constants/json.h"

#include <QByteArray>

#include <vector>

class User;

namespace PackageDatabase {

// The first board address of a package; board n (1 = the main board) sits at
// kFirstAddress + n.
constexpr int kFirstAddress = 4352;
// The most outputs one default row may ask for: a board has far fewer, and a
// cloud reply asking for more is not a database any board could hold.
constexpr int kMaxOutputsPerRow = 256;

// The "version_default_id" of the main board, then of each reserved device,
// duplicates dropped keeping the first. Throws JsonReadError when a record has
// no integer "version_default_id".
std::vector<int> versionDefaultIds(const Json &mainDevice, const Json &reservedDevices);

// Writes "address" into each record (mainDevice and every entry of
// reservedDevices, in place) and returns the file content (compact UTF-8 JSON).
// `defaultRows` is the cloud's "versionDefaultItemType" list. Throws
// JsonReadError or std::runtime_error on a malformed record or row, a type not
// in the user's catalogue or a count above kMaxOutputsPerRow.
QByteArray generate(Json &mainDevice, Json &reservedDevices, const Json &defaultRows, const User &user);

} // namespace PackageDatabase
