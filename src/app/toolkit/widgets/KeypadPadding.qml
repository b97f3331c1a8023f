import QtQuick

// The empty room between two keys of the keypad.
Item {
    implicitWidth: 1
    implicitHeight: 1
}
