/*
 * Keeps program launchers as .desktop files in group folders below one root folder. CreateGroup
 * makes a folder and remembers it as the current group; AddItem and DeleteItem reach their file
 * through ItemFile in that group, so they throw until CreateGroup has succeeded. GroupFolder and
 * ItemFile answer a bad name with an empty path, which the methods that touch the disk turn into
 * EProgManError.
 */
#include "ui/common/Pm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A name becomes one path element: no separators, no "." or "..".
bool plainName(const QString& name)
{
    // Tested trimmed because GroupFolder and ItemFile trim too: a name of blanks counts as empty.
    const QString n = name.trimmed();
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(u'/') &&
           !n.contains(u'\\') && !n.contains(u'\0');
}

// A value of a .desktop file: no line breaks.
QString desktopValue(const QString& v)
{
    QString s = v;
    // Backslashes go first; done last, this step would double the ones added for line breaks.
    s.replace(u'\\', QLatin1String("\\\\"));
    s.replace(u'\n', QLatin1String("\\n"));
    s.replace(u'\r', QLatin1String("\\r"));
    return s;
}

}  // namespace

TProgMan::TProgMan(const QString& applications)
{
    root_ = applications.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) : applications;
    if (root_.isEmpty())
        throw EProgManError(QStringLiteral("Nelze zapojit DDE Link pro vytvoření nového seskupení"));
}

QString TProgMan::GroupFolder(const QString& GroupName) const
{
    return plainName(GroupName) ? QDir(root_).filePath(GroupName.trimmed()) : QString();
}

QString TProgMan::ItemFile(const QString& ItemName) const
{
    if (!plainName(ItemName) || group_.isEmpty())
        return {};
    return QDir(group_).filePath(ItemName.trimmed() + QStringLiteral(".desktop"));
}

void TProgMan::CreateGroup(const QString& GroupName)
{
    const QString dir = GroupFolder(GroupName);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        throw EProgManError(QStringLiteral("Nelze vytvořit seskupení ") + GroupName);
    if (!QFileInfo(dir).isDir())
        throw EProgManError(QStringLiteral("Nemohu najít seskupení ") + GroupName);
    // Set last, so a failed call leaves the earlier group current. An existing folder passes
    // mkpath and simply becomes current.
    group_ = dir;
}

void TProgMan::DeleteGroup(const QString& GroupName)
{
    const QString dir = GroupFolder(GroupName);
    // An empty path must not reach removeRecursively, as QDir takes it for the working directory.
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || !QDir(dir).removeRecursively())
        throw EProgManError(QStringLiteral("Nemohu smazat seskupení s názvem: ") + GroupName);
    // With group_ cleared, AddItem and DeleteItem throw until the next CreateGroup.
    if (group_ == dir)
        group_.clear();
}

void TProgMan::AddItem(const QString& CmdLine, const QString& ItemName)
{
    const QString path = ItemFile(ItemName);
    QFile f(path);
    // Truncate lets a second call with the same name replace the launcher.
    if (path.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EProgManError(QStringLiteral("Nemohu přidat program ") + ItemName);
    // The program ships no icon: the menu shows its own for a launcher without one. The
    // categories put the entry in the desktop menu's office section.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nCategories=Office;Database;\n")
                             .arg(desktopValue(ItemName.trimmed()), desktopValue(CmdLine));
    if (f.write(text.toUtf8()) < 0)
        throw EProgManError(QStringLiteral("Nemohu přidat program ") + ItemName);
}

void TProgMan::DeleteItem(const QString& ItemName)
{
    const QString path = ItemFile(ItemName);
    if (path.isEmpty() || !QFile::remove(path))
        throw EProgManError(QStringLiteral("Nemohu vymazat program ") + ItemName);
}
