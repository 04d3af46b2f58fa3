/*
 * Keeps window positions and grid column widths between runs by writing them to the session's
 * configuration file and reading them back. Save and load build the same keys from a section, a
 * prefix and a suffix, so a key changed on one side loses the stored value. With no configuration
 * file set, the functions return without touching the window or grid. The store class at the end
 * passes a window on when it is a TForm and ignores other widgets.
 */
#include "ui/common/WindowPlacement.h"

#include "platform/ini/IniFile.h"
#include "platform/ui/GridView.h"
#include "store/Session.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QString Okna = QStringLiteral("Okna");
const QString Mrizky = QStringLiteral("Mrizky");
QString iniPath()
{
    return Ses().Folders.ConfigFile;
}

bool sizeable(const QWidget& w)
{
    // Equal minimum and maximum sizes mean a fixed size, as does the fixed-size dialog flag.
    return w.minimumSize() != w.maximumSize() && !w.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace

void SaveFormPlacement(TForm& window, const QString& prefix)
{
    if (iniPath().isEmpty())
        return;
    IniFile ini(iniPath());
    const bool maximized = window.isMaximized() || window.windowState().testFlag(Qt::WindowMaximized);
    // While maximized, the geometry keys are not written, so the values of an earlier normal save
    // are not replaced by the screen-filling ones.
    if (!maximized) {
        const QRect g = window.geometry();
        ini.writeInteger(Okna, prefix + QStringLiteral("Horni"), g.top());
        ini.writeInteger(Okna, prefix + QStringLiteral("Levy"), g.left());
        ini.writeInteger(Okna, prefix + QStringLiteral("Sirka"), g.width());
        ini.writeInteger(Okna, prefix + QStringLiteral("Vyska"), g.height());
    }
    ini.writeInteger(Okna, prefix + QStringLiteral("Spec"), window.Tag);
    ini.writeBool(Okna, prefix + QStringLiteral("Maxim"), maximized);
    ini.save();   // a failure to write is not the user's concern here
}

void LoadFormPlacement(TForm& window, const QString& prefix)
{
    if (iniPath().isEmpty())
        return;
    const IniFile ini(iniPath());
    QRect g = window.geometry();
    // The current geometry is the default, so a window without stored keys stays where it is.
    QPoint pos(ini.readInteger(Okna, prefix + QStringLiteral("Levy"), g.left()),
               ini.readInteger(Okna, prefix + QStringLiteral("Horni"), g.top()));
    QScreen* screen = QGuiApplication::screenAt(pos);
    if (!screen) {
        // The monitor it was on is gone.
        screen = QGuiApplication::primaryScreen();
        if (screen)
            pos = screen->availableGeometry().topLeft();
    }
    g.moveTopLeft(pos);
    if (sizeable(window)) {
        int w = ini.readInteger(Okna, prefix + QStringLiteral("Sirka"), g.width());
        int h = ini.readInteger(Okna, prefix + QStringLiteral("Vyska"), g.height());
        // A width of 2560 stored on a larger monitor becomes 1920 on a screen 1920 wide. Zero or
        // negative sizes are dropped below and the present size stays.
        if (screen) {
            w = std::min(w, screen->geometry().width());
            h = std::min(h, screen->geometry().height());
        }
        if (w > 0 && h > 0)
            g.setSize(QSize(w, h));
    }
    // The normal geometry is set before the maximized state, so that leaving that state has a
    // normal size to return to.
    window.setGeometry(g);
    if (ini.readBool(Okna, prefix + QStringLiteral("Maxim"), false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.Tag = ini.readInteger(Okna, prefix + QStringLiteral("Spec"), window.Tag);
    window.update();
}

void SaveGridColumnWidths(GridView& grid, const QString& prefix)
{
    if (grid.gridRowOffset() == 0 || iniPath().isEmpty())
        return;
    IniFile ini(iniPath());
    for (int c = 0; c < grid.gridColCount(); ++c) {
        const QString header = grid.headerText(c);
        // Columns without a header text, or headed "=", get no stored width.
        if (header.isEmpty() || header == QLatin1String("="))
            continue;
        // Prefix "Tab", column 2 and header "Body" give the key "Tab2Body"; after a column is
        // moved or renamed, its old width is no longer found.
        ini.writeInteger(Mrizky, prefix + QString::number(c) + header, grid.colWidth(c));
    }
    ini.save();
}

void LoadGridColumnWidths(GridView& grid, const QString& prefix)
{
    if (grid.gridRowOffset() == 0 || iniPath().isEmpty())
        return;
    const IniFile ini(iniPath());
    for (int c = 0; c < grid.gridColCount(); ++c) {
        // -1 stands for a missing key. Widths outside 0 to 9999 are ignored and the column keeps
        // its present width.
        const int w = ini.readInteger(Mrizky, prefix + QString::number(c) + grid.headerText(c), -1);
        if (w != -1 && w >= 0 && w < 10000)
            grid.setColWidth(c, w);
    }
}

void ConfigPlacementStore::load(QWidget* window, const QString& name)
{
    if (auto* form = qobject_cast<TForm*>(window))
        LoadFormPlacement(*form, name);
}

void ConfigPlacementStore::save(const QWidget* window, const QString& name)
{
    // The cast is needed because SaveFormPlacement takes a non-const window, though it just reads
    // from it.
    if (auto* form = qobject_cast<const TForm*>(window))
        SaveFormPlacement(const_cast<TForm&>(*form), name);
}

ConfigPlacementStore& ConfigPlacement()
{
    // Created at the first call and shared by later callers.
    static ConfigPlacementStore store;
    return store;
}
