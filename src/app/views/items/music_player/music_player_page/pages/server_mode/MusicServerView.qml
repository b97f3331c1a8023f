import QtQuick
import Quorvel

// The catalogue storage of the music page: five tabs (home, songs, artists, playlists, search) chosen by the page's tab bar.
Item {
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    property int currentTab: 0
    // Shows the search tab with a new search for the text.
    function search(text: string) {}
}
