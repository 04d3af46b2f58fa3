#pragma once
// The start-up sequence: the swap of a downloaded complete data set, the configuration path,
// the choice of the data root, and the two roads (first start: the database is installed and
// the process ends; normal start: the main window is made). Every step takes the program
// folder from the object, so tests run it on a temporary folder.
#include "platform/db/DataFolderLock.h"

#include <QString>
#include <QStringList>
#include <memory>

class TUvod;

// The folder the program keeps its files in (Konfig/Zondal9.INI and, by default, the data):
// `homeOption` (--home DIR) when given, else $ZONDAL_HOME, else the executable's folder when it
// already holds Konfig/ (a portable installation), else the user's data folder
// ($XDG_DATA_HOME/zondal, i.e. ~/.local/share/zondal). Never the build folder by accident.
QString ResolveProgramFolder(const QString& executableFolder, const QString& homeOption = {});
// The value of "--home DIR" or "--home=DIR" among the program's arguments; empty when absent.
QString HomeOption(const QStringList& arguments);
// The program's own arguments (the program name and --home left out); the folder of "dal DIR"
// made absolute from `startFolder`, the current folder when the program was started.
QStringList ProgramArguments(const QStringList& arguments, const QString& startFolder);
// Takes the data root from [Cesta] Data of the configuration file, the program folder when the
// key is missing (false then), and keeps the value as written (TFolders::DataSetting).
bool UseDataSetting(const QString& programFolder);
// Writes the data root back to [Cesta] Data (TFolders::DataSettingValue) and keeps what was
// written; false when the file cannot be written.
bool WriteDataSetting();
// The caption of the folder choice when the data root is not found.
QString DataFolderCaption();

class ProgramStart {
public:
    enum class Outcome {
        End,         // the sequence ended as it should (the first start installed the data)
        Failed,      // start-up failed or the user gave up: the process ends with an error status
        NormalStart  // the main window is to be made
    };
    enum class RootChoice {
        Accepted,       // the configured root (or the program folder for a missing key) holds a database
        ProgramFolder,  // fell back to the program folder; written to the configuration file
        Picked,         // the user picked the folder; written to the configuration file
        NewInstall,     // no key and no Data folder: a new installation in the program folder
        Cancelled       // the user cancelled the folder choice: the program ends
    };

    explicit ProgramStart(const QString& programFolder);

    // Swaps `download` in as `data` when `download/instal.txt` exists; the old `data` becomes
    // `data_backup`. Failures of the renames are silent and leave the marker for the next start;
    // a download without a complete data set is refused with a message. Symbolic links are
    // removed, never followed, when something is deleted. Returns whether the swap was made.
    static bool SwapDownloadedDataSet(const QString& programFolder);

    // Sets ProgramFolder and ConfigFilePath.
    void SetPaths();
    // Chooses DataFolder (and the folder globals derived from it).
    RootChoice ChooseDataFolder();
    // True when the data root can be written; otherwise tells the user.
    bool DataFolderWritable();
    // The problems of the databases of the data root (damaged, another program's, read-only),
    // one paragraph each; empty when both can be used.
    static QString DatabaseProblems();
    // The first start: installs the database, offers the menu entry, tells the user to start
    // again. False when the installation failed (the user has been told).
    bool FirstStart();
    // Asks whether the desktop's application menu is to get the program's entry (a launcher in
    // the group "Zondal" of the user's applications folder) and makes it on Yes.
    void OfferMenuEntry();
    // One instance per data root: the lock of DataFolder, held while this object lives (the
    // system drops it when the process ends, however). False when another instance holds it
    // or it cannot be taken; the user has been told, naming the folder.
    bool LockDataFolder();

    // The whole sequence up to the choice of the road; End means the process is to end.
    Outcome Prepare();
    // The normal start: makes the main window (nullptr when its creation ended the program).
    std::unique_ptr<TUvod> CreateMainWindow();
    // The whole program: start-up, then the message loop until the main window closes. The
    // process's exit status: 0 after a first start or a normal close, 1 when start-up failed
    // or the user gave up.
    int Run();

    // `tablesFolder` holds the index catalogue (the original's vytvor.db).
    static bool HasCatalogue(const QString& tablesFolder);
    // The database of `tablesFolder` is installed with its indexes (the original's souteze.xg0).
    static bool DatabaseInstalled(const QString& tablesFolder);

    QString programFolder() const { return programFolder_; }

private:
    QString programFolder_;
    zdb::DataFolderLock lock_;
};
