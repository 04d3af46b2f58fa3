#pragma once
// Process-wide state owned by the shell and read by the data layer and the helpers.
#include <QString>

// Set just before the program ends; buffers, lookups and new-record handlers then stop touching tables.
extern bool ProgramClosing;
// True while the indexes are built (first start, index rebuild); the main window's handlers do nothing then.
extern bool FirstStartMode;
// The main window closes without asking "Opravdu chcete ukončit program?".
extern bool CloseWithoutAsking;
// A season of the tree has been made current once.
extern bool SeasonPositioned;

// Folders. All are built with '/' and have no trailing separator. DataFolder is the data
// root; the others derive from it (an existing folder whose name differs only in case is used).
extern QString ProgramFolder;
extern QString DataFolder;
extern QString TablesFolder;          // DataFolder/Data     (alias Zondal2Data)
extern QString TicketsFolder;         // DataFolder/TIKETY   (alias Zondal2Tikety)
extern QString PackFolder;            // DataFolder/PAKOVANI (alias Zondal2Pakovani)
extern QString PackTemplateFolder;    // DataFolder/PAKOVANI/PRAZDNE (alias Zondal2PakovaniPr)
extern QString HelpFolder;            // DataFolder/help
extern QString UpdateFolder;          // DataFolder/AKTUAL
extern QString UpdatesDownloadFolder; // DataFolder/AKTUAL/Updates
extern QString PicturesFolder;        // DataFolder/OBRAZKY
extern QString FiltersFolder;         // DataFolder/FILTRY
extern QString ConfigFilePath;        // ProgramFolder/Konfig/Zondal9.INI

// Derives every folder global above from the data root.
void SetDataFolder(const QString& folder);
// The data root a value of the configuration file names: an empty or relative path is taken
// relative to `programFolder` (never the current folder); a Windows drive path stays as written.
QString DataRootFromSetting(const QString& value, const QString& programFolder);
// `parent`/`name`, or the existing entry of `parent` whose name differs from `name` only in case.
QString FolderIn(const QString& parent, const QString& name);

extern bool OddsIntoMatchBuffer;
extern bool AsOfDateMode;
extern double AsOfDate;
extern int CurrentTipTemplate;
extern bool OddsArchivePresent;
extern bool CompactOddsTable;
extern bool& CompactOddsPresent;  // the shell's name for CompactOddsTable
extern double CetToLocalShift;    // local time minus Central European time, in days
extern double& LocalTimeShift;    // the shell's name for CetToLocalShift

// Initial values of the main window's module, read by many windows.
// Team towns and country maps are offered (the groupings editor shows its city controls).
extern bool MapsAvailable;
extern bool CountdownActive;
extern double CasDalsihoZapasu;          // CET date and time of the counted-down match (0 none)
extern const int CountdownPeriodSecs;   // least time between two countdown refreshes
extern bool IndexRebuildRunning;
extern bool ConnectionError;            // set by the update client's connection events
extern const double EarliestDate;       // 1.1.1880, lower bound of date ranges
extern const double LatestDate;         // 1.1.2200, upper bound of date ranges
extern const double DefaultListDate;    // 1.1.2007
// A match time between NightFrom and NightTo is shown as NightShownAs of the day before.
extern const double NightFrom;          // 00:00:01
extern const double NightTo;            // 06:59
extern const double NightShownAs;       // 23:55
// Drive letter of the diskette ("a"; the configuration file may name another).
extern QString DisketteDrive;

// The table zones of the current season; the standings colour their table by them.
struct TTableZones {
    int Postup = 0;  // promotion places
    int UEFA = 0;    // places for the European cups
    int Sestup = 0;  // relegation places
    int Baraz = 0;   // play-off places
};
extern TTableZones TableZones;
// The current season's sport is played in sets and its sets are entered.
extern bool SeasonHasSets;

// Batch runs over the seasons (UvodniDavky.cpp): false while one runs (the match buffer and the
// standings read it), the bracket's batch mark, the standings must not tip, the idle pass
// starts no automatic work.
extern bool MimoDavku;
extern bool DavkaPavouku;
extern bool NeTipujTabulku;
extern bool Neautomatizuj;
// 1 while the stored search tasks run: the offer window neither shows itself nor repaints.
extern unsigned char SilentTaskRun;
