import Quorvel

PagePlaceholder {
    objectName: "UpdatePage"
    route: "/update"
    pageName: "UpdatePage"
}
