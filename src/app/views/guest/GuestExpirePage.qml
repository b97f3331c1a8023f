import Quorvel

PagePlaceholder {
    objectName: "GuestExpirePage"
    route: "/guestExpired"
    pageName: "GuestExpirePage"
}
