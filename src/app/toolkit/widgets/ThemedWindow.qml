import QtQuick
import QtQuick.Controls.Material
import Quorvel.toolkit

// A bare window in the theme's colours for views shown outside the client's
// own window (the gallery's pictures, the render checks). The toolkit's
// controls and popups in it take the theme's palette from here, as they take
// it from the client's window (Main), so dark and light follow the theme.
//   ThemedWindow { width: 600; height: 960 }
Window {
    color: Theme.buildingBackground
    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.background: Theme.buildingBackground
    Material.foreground: Theme.textColor
    Material.accent: Theme.accent

    FocusMark {}
    ToolTipColours {}
}
