import Quorvel

PagePlaceholder {
    objectName: "GuestWaitingPage"
    route: "/guestWaiting"
    pageName: "GuestWaitingPage"
}
