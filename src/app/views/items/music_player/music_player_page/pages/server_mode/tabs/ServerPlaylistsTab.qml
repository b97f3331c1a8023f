import QtQuick
import Quorvel

// The catalogue's playlists: the best ones or the user's own, with edit and delete on the user's own.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId

}
