import QtQuick
import Quorvel

// Searching the catalogue for songs, artists, albums or playlists.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    // Starts a new search for the text.
    function search(text: string) {}
}
