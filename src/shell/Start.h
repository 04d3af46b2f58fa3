#pragma once
// The start-up sequence: the swap of a downloaded complete data set, the configuration path,
// the choice of the data root, and the two roads (first start: the database is installed and
// the process ends; normal start: the main window is made). Every step takes the program
// folder from the object, so tests run it on a temporary folder.
#include <QString>
#include <memory>

class TUvod;

// The folder the program keeps its files in: the executable's folder, or the user's data
// folder (~/.local/share/zondal) when that cannot be written.
QString ResolveProgramFolder(const QString& executableFolder);

class ProgramStart {
public:
    enum class Outcome { End, NormalStart };
    enum class RootChoice {
        Accepted,       // the configured root (or the program folder for a missing key) holds a database
        ProgramFolder,  // fell back to the program folder; written to the configuration file
        Picked,         // the user picked the folder; written to the configuration file
        NewInstall,     // no key and no Data folder: a new installation in the program folder
        Cancelled       // the user cancelled the folder choice: the program ends
    };

    explicit ProgramStart(const QString& programFolder);

    // Swaps `download` in as `data` when `download/instal.txt` exists; the old `data` becomes
    // `data_backup`. Failures are silent and leave the marker for the next start. Returns
    // whether the swap was made.
    static bool SwapDownloadedDataSet(const QString& programFolder);

    // Sets ProgramFolder and ConfigFilePath.
    void SetPaths();
    // Chooses DataFolder (and the folder globals derived from it).
    RootChoice ChooseDataFolder();
    // True when the data root can be written; otherwise tells the user.
    bool DataFolderWritable();
    // The first start: installs the database, tells the user to start again.
    void FirstStart();

    // The whole sequence up to the choice of the road; End means the process is to end.
    Outcome Prepare();
    // The normal start: makes the main window (nullptr when its creation ended the program).
    std::unique_ptr<TUvod> CreateMainWindow();

    // `tablesFolder` holds the index catalogue (the original's vytvor.db).
    static bool HasCatalogue(const QString& tablesFolder);
    // The database of `tablesFolder` is installed with its indexes (the original's souteze.xg0).
    static bool DatabaseInstalled(const QString& tablesFolder);

    QString programFolder() const { return programFolder_; }

private:
    QString programFolder_;
};
