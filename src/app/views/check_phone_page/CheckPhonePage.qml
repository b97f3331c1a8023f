import Quorvel

PagePlaceholder {
    objectName: "CheckPhonePage"
    route: "/checkPhone"
    pageName: "CheckPhonePage"
}
