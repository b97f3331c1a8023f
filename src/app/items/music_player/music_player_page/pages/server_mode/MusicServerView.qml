import QtQuick
import QtQuick.Layouts
import Quorvel.items
// The catalogue storage of the music page: five tabs (home, songs, artists,
// playlists, search) chosen by the page's tab bar through `currentTab`; no
// swiping between them. A tab is made the first time it is shown and then
// kept, with its lists and scroll place, while the user moves between tabs.
// A "See all" of the home tab asks the page for another tab with changeTab.
//   MusicServerView { buildingId: 1; itemId: 112; currentTab: bar.currentIndex
//                     onChangeTab: (index) => bar.currentIndex = index }
Item {
    id: view
    // The zone shown: its building and its item id.
    property int buildingId
    property int itemId
    property int currentTab: 0
    // The page's bars over the view (see the tabs' insets).
    property real topInset: 0
    property real bottomInset: 0
    // A tab asks to be shown (the page's tab bar follows, then currentTab).
    signal changeTab(int index)
    // Shows the search tab with a new search for the text.
    function search(text: string) {
        view.changeTab(4)
        searchLoader.active = true
        (searchLoader.item as MusicSearchTab).search(text)
    }

    objectName: "musicServerView"

    StackLayout {
        id: stack
        anchors.fill: parent
        currentIndex: view.currentTab

        Loader {
            objectName: "serverHomeLoader"
            active: view.currentTab === 0 || item !== null
            sourceComponent: ServerHomeTab {
                buildingId: view.buildingId
                itemId: view.itemId
                topInset: view.topInset
                bottomInset: view.bottomInset
                onChangeTab: (index) => view.changeTab(index)
            }
        }
        Loader {
            objectName: "serverMusicsLoader"
            active: view.currentTab === 1 || item !== null
            sourceComponent: ServerMusicsTab {
                buildingId: view.buildingId
                itemId: view.itemId
                topInset: view.topInset
                bottomInset: view.bottomInset
            }
        }
        Loader {
            objectName: "serverArtistsLoader"
            active: view.currentTab === 2 || item !== null
            sourceComponent: ServerArtistsTab {
                buildingId: view.buildingId
                itemId: view.itemId
                topInset: view.topInset
                bottomInset: view.bottomInset
            }
        }
        Loader {
            objectName: "serverPlaylistsLoader"
            active: view.currentTab === 3 || item !== null
            sourceComponent: ServerPlaylistsTab {
                buildingId: view.buildingId
                itemId: view.itemId
                topInset: view.topInset
                bottomInset: view.bottomInset
            }
        }
        Loader {
            id: searchLoader
            objectName: "serverSearchLoader"
            active: view.currentTab === 4 || item !== null
            sourceComponent: MusicSearchTab {
                buildingId: view.buildingId
                itemId: view.itemId
                topInset: view.topInset
                bottomInset: view.bottomInset
            }
        }
    }
}
