"""The cloud's endpoint table: every REST path the client calls, the server it
lives on and the HTTP method.

"main" is the main server (account, buildings, catalogues, remotes, music,
stored files); "second" is the second server (tickets, CRM data, help pages).
Paths are kept with a leading "/"; the client may send two of them without it,
and the request URI is the same either way.
"""

MAIN = "main"
SECOND = "second"
SERVERS = (MAIN, SECOND)
POST = "POST"
GET = "GET"

# Calls the client makes without a bearer token.
NO_AUTH = frozenset({"checkPhone", "login", "loginGuest", "checkVersion", "information", "messagePicture",
                     "musicFile", "helpPage"})


class Endpoint:
    __slots__ = ("name", "path", "segments", "server", "method", "auth")

    def __init__(self, name, path, server, method):
        self.name = name
        self.path = path if path.startswith("/") else "/" + path
        self.segments = [seg for seg in self.path.split("/") if seg]
        self.server = server
        self.method = method
        self.auth = name not in NO_AUTH

    def __repr__(self):
        return "Endpoint(%s %s %s %s)" % (self.name, self.server, self.method, self.path)


_TABLE = [
    ("checkPhone", "/api/newCheckPhone", MAIN, POST),
    ("login", "/api/mobileLogin", MAIN, POST),
    ("loginGuest", "/api/guest/login", MAIN, POST),
    ("synchronization", "/api/synchronization", MAIN, POST),
    ("guestSynchronization", "/api/guest/synchronization", MAIN, POST),
    ("getStatus", "/api/getStatus", MAIN, POST),
    ("downloadConfig", "/api/downloadConfig", MAIN, POST),
    ("initDataCrm", "/api/initData", SECOND, POST),
    ("getUsers", "/api/building/getUsers", MAIN, POST),
    ("removeUser", "/api/building/removeUser", MAIN, POST),
    ("checkVersion", "/api/checkVersion", MAIN, POST),
    ("getEmployeeAccessTime", "/api/building/users/employeeAccessTime", MAIN, POST),
    ("displayImage", "api/building/floors/displayImage", MAIN, GET),
    # Not REST: the pictures of the server messages, plain files of the main
    # web server (which the client takes to be the main server unless told).
    ("messagePicture", "/images/messages", MAIN, GET),
    ("getHelpList", "/api/Helps/tagSearch", SECOND, POST),
    # The help pages themselves, opened in the browser: "/helps/<uuid>?limitationTag=<tag>".
    ("helpPage", "/helps", SECOND, GET),
    ("tickets", "/api/tickets/index", SECOND, POST),
    ("getConversation", "/api/tickets/getConversation", SECOND, POST),
    ("ticketAnswer", "/api/tickets/answer", SECOND, POST),
    ("ticketDownload", "api/tickets/download", SECOND, POST),
    ("getApiFileInDirectory", "/api/building/apiStorage/getFilesInDirectory", MAIN, POST),
    ("downloadApiFile", "/api/building/apiStorage/downloadFile", MAIN, POST),
    ("saveToApiStorage", "/api/building/apiStorage/saveFile", MAIN, POST),
    ("getRemotesVersion", "/api/remotes/getRemotesVersion", MAIN, POST),
    ("downloadRemotes", "/api/remotes/downloadRemotes", MAIN, POST),
    ("uploadRemotes", "/api/remotes/uploadRemotes", MAIN, POST),
    ("guestAdminConfirmation", "/api/building/guest/adminConfirmation", MAIN, POST),
    ("renameGroup", "/api/building/items/renameItemGroup", MAIN, POST),
    ("renameItem", "/api/building/items/update", MAIN, POST),
    ("editGsm", "/api/building/items/gsm/update", MAIN, POST),
    ("editStair", "/api/building/items/stair/update", MAIN, POST),
    ("editTouchPanel", "/api/building/items/touchPanel/update", MAIN, POST),
    ("addSecurityUser", "/api/building/security/addUser", MAIN, POST),
    ("setSecurityAdmin", "/api/building/security/makeAdmin", MAIN, POST),
    ("deleteSecurityUser", "/api/building/security/deleteUser", MAIN, POST),
    ("changeSecurityPassword", "/api/building/security/changePassword", MAIN, POST),
    ("changeSecurityPasswordVerification", "/api/building/security/changePasswordVerification", MAIN, POST),
    ("getIRDevices", "/api/remotes/getDevices", MAIN, POST),
    ("getIRBrands", "/api/remotes/getBrands", MAIN, POST),
    ("getIRFrames", "/api/remotes/getFrames", MAIN, POST),
    ("getIRButtons", "/api/remotes/getButtons", MAIN, POST),
    ("setIRBrand", "/api/remotes/setBrand", MAIN, POST),
    ("setIRFrame", "/api/remotes/setFrame", MAIN, POST),
    ("setIRButtons", "/api/remotes/setButtons", MAIN, POST),
    ("activeIREditingAccess", "/api/remotes/activeEditingAccess", MAIN, POST),
    ("inactiveIREditingAccess", "/api/remotes/inactiveEditingAccess", MAIN, POST),
    ("getSongs", "/api/musicManager/songs/getSongs", MAIN, POST),
    ("likeSong", "/api/musicManager/songs/likeSong", MAIN, POST),
    ("getPlaylists", "/api/musicManager/playlists/getPlaylists", MAIN, POST),
    ("createPlaylist", "/api/musicManager/playlists/createPlaylist", MAIN, POST),
    ("deletePlaylist", "/api/musicManager/playlists/deletePlaylist", MAIN, POST),
    ("addToPlaylist", "/api/musicManager/playlists/addToPlaylist", MAIN, POST),
    ("removeFromPlaylist", "/api/musicManager/playlists/removeFromPlaylist", MAIN, POST),
    ("playlistFollowChanged", "/api/musicManager/playlists/followChanged", MAIN, POST),
    ("getArtists", "/api/musicManager/artists/getArtists", MAIN, POST),
    ("artistFollowChanged", "/api/musicManager/artists/artistFollowChanged", MAIN, POST),
    ("getAlbums", "/api/musicManager/albums/getAlbums", MAIN, POST),
    # Not REST: the music catalogue's files and pictures, plain files of the
    # file host (which the client takes to be the main server unless told).
    ("musicFile", "/musicFiles", MAIN, GET),
    ("storeFloor", "/api/building/floors/store", MAIN, POST),
    ("storeRegion", "/api/building/regions/store", MAIN, POST),
    ("destroyRegion", "/api/building/regions/destroy", MAIN, POST),
    ("editItem", "/api/building/items/moveItem", MAIN, POST),
    ("editProfile", "/api/user/editProfile", MAIN, POST),
    ("verifyEmail", "/api/user/verifyEmail", MAIN, POST),
    ("editBuilding", "/api/building/editBuilding", MAIN, POST),
    ("addUser", "/api/building/addUser", MAIN, POST),
    ("changeBuildingAdmin", "/api/building/changeBuildingAdmin", MAIN, POST),
    ("changeBuildingAdminConfirmation", "/api/building/changeBuildingAdminConfirmation", MAIN, POST),
    ("enableEmployeeAccess", "/api/building/users/activeEmployeeAccess", MAIN, POST),
    ("cancelEmployeeAccess", "/api/building/users/cancelEmployeeAccess", MAIN, POST),
    ("getQrCode", "/api/building/guest/getQrCode", MAIN, POST),
    ("getActiveSessions", "/api/building/guest/getActiveSession", MAIN, POST),
    ("removeSession", "/api/building/guest/removeSession", MAIN, POST),
    ("clearSessions", "/api/building/guest/clearSessions", MAIN, POST),
    ("addCamera", "/api/building/cameras/store", MAIN, POST),
    ("removeCamera", "/api/building/cameras/removeCamera", MAIN, POST),
    ("addCameraToRegion", "/api/building/cameras/addCameraToRegion", MAIN, POST),
    ("removeCameraFromRegion", "/api/building/cameras/removeCameraFromRegion", MAIN, POST),
    ("information", "/api/information", MAIN, POST),
    ("deviceReservation", "/api/device/deviceReservation", MAIN, POST),
    ("deviceReservationDetails", "/api/device/deviceReservationDetails", MAIN, POST),
    ("getVersionDefaultItemTypes", "/api/device/getVersionDefaultItemTypes", MAIN, POST),
]

ENDPOINTS = [Endpoint(*row) for row in _TABLE]
BY_NAME = {e.name: e for e in ENDPOINTS}


def find(segments):
    """The endpoint whose path segments begin `segments` (the request path split
    at "/" and percent-decoded), with the segments that follow it (the URL
    parameters); (None, []) when no endpoint matches. The longest path wins."""
    best = None
    for e in ENDPOINTS:
        own = e.segments
        if segments[:len(own)] == own and (best is None or len(own) > len(best.segments)):
            best = e
    if best is None:
        return None, []
    return best, list(segments[len(best.segments):])
