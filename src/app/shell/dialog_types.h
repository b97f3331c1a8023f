#pragma once
// Every dialog of the module in one place: its QML type and its file. A
// dialog is a module type whose root is a popup (ModalPopup, the dialog frame
// BaseDialogStructure, or another dialog); the two frames themselves are not
// dialogs. Views declare the dialogs they open; C++ without a QML view opens
// a row through DialogHost::openWith (as a component of the row's file; every
// host is handed the table as it is made), the kinds' dialogs come from their
// rows, and the gallery draws each one.
// A new dialog file gets its row here (a test fails while one is missing).
//
//   for (const DialogType &d : DialogTypes::all()) ...   // d.type, d.file
//   DialogTypes::contains("RenameDialog")                 // true

#include "toolkit/dialog_host.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace DialogTypes {

// In the order of their files.
const std::vector<DialogType> &all();
bool contains(const QString &type);
// The popup types a dialog is built on, not dialogs of their own.
QStringList frames();

} // namespace DialogTypes
