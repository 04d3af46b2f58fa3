/*
 * Defines the process-wide variables with their starting values and derives the program's folders.
 * DataRootFromSetting makes a full path of a configuration value; SetDataFolder normalises a root
 * and looks up each subfolder with FolderIn. Two folders lie inside others set by the same call,
 * so the order of its assignments matters.
 */
#include "store/Globals.h"

#include "platform/text/Text.h"

#include <QDir>
#include <QFileInfo>

bool ProgramClosing = false;
bool FirstStartMode = false;
bool CloseWithoutAsking = false;
bool SeasonPositioned = false;

QString ProgramFolder;
QString DataFolder;
QString TablesFolder;
QString TicketsFolder;
QString PackFolder;
QString PackTemplateFolder;
QString HelpFolder;
QString UpdateFolder;
QString UpdatesDownloadFolder;
QString PicturesFolder;
QString FiltersFolder;
QString ConfigFilePath;

bool OddsIntoMatchBuffer = false;
bool AsOfDateMode = false;
double AsOfDate = 0;
int CurrentTipTemplate = 1;
bool OddsArchivePresent = false;
bool CompactOddsTable = false;
// A reference to the same variable, so a write through either name is seen through both.
bool& CompactOddsPresent = CompactOddsTable;
double CetToLocalShift = 0;
double& LocalTimeShift = CetToLocalShift;

bool MapsAvailable = true;
bool CountdownActive = false;
double CasDalsihoZapasu = 0;
const int CountdownPeriodSecs = 2;
bool IndexRebuildRunning = false;
bool ConnectionError = false;
// Day numbers (days since 30 Dec 1899).
const double EarliestDate = -7303;   // 1.1.1880
const double LatestDate = 109575;    // 1.1.2200
const double DefaultListDate = 39083; // 1.1.2007
// Exact midnight, stored as 0, lies one second below this bound.
const double NightFrom = 1.0 / 86400;
const double NightTo = (6 * 60 + 59) / 1440.0;
const double NightShownAs = (23 * 60 + 55) / 1440.0;
QString DisketteDrive = QStringLiteral("a");

QString FolderIn(const QString& parent, const QString& name)
{
    const QString found = ztext::findFileCaseInsensitive(parent, name);
    // A plain file of that name does not count; the joined path is then returned, whether or not
    // such a folder exists.
    if (!found.isEmpty() && QFileInfo(found).isDir())
        return QDir::cleanPath(found);
    return ztext::joinPath(parent, name);
}

QString DataRootFromSetting(const QString& value, const QString& programFolder)
{
    // fromNativeSeparators changes backslashes only on Windows, so replace does it elsewhere.
    const QString path = QDir::fromNativeSeparators(value.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Outside Windows "D:/Zondal" does not count as absolute, so the drive letter is tested
    // separately.
    const bool drive = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
    if (drive || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(programFolder + QLatin1Char('/') + path);
}

void SetDataFolder(const QString& folder)
{
    // Paths from a Windows configuration file may still use backslashes.
    DataFolder = QDir::fromNativeSeparators(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A root of "/" alone keeps its slash.
    while (DataFolder.endsWith(QLatin1Char('/')) && DataFolder.size() > 1)
        DataFolder.chop(1);
    TablesFolder = FolderIn(DataFolder, QStringLiteral("Data"));
    TicketsFolder = FolderIn(DataFolder, QStringLiteral("TIKETY"));
    PackFolder = FolderIn(DataFolder, QStringLiteral("PAKOVANI"));
    // Needs PackFolder from the line above.
    PackTemplateFolder = FolderIn(PackFolder, QStringLiteral("PRAZDNE"));
    HelpFolder = FolderIn(DataFolder, QStringLiteral("help"));
    UpdateFolder = FolderIn(DataFolder, QStringLiteral("AKTUAL"));
    UpdatesDownloadFolder = FolderIn(UpdateFolder, QStringLiteral("Updates"));
    PicturesFolder = FolderIn(DataFolder, QStringLiteral("OBRAZKY"));
    FiltersFolder = FolderIn(DataFolder, QStringLiteral("FILTRY"));
}

TTableZones TableZones;
bool SeasonHasSets = false;

bool MimoDavku = true;
bool DavkaPavouku = false;
bool NeTipujTabulku = false;
bool Neautomatizuj = false;
unsigned char SilentTaskRun = 0;
