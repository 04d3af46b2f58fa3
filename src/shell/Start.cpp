#include "shell/Start.h"

#include "data/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/Globals.h"
#include "shell/PrvniS.h"
#include "shell/Uvodni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString CestaSekce = QStringLiteral("Cesta");

bool canWriteInto(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile probe(folder + QStringLiteral("/.zondal-zapis"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

QString findEntry(const QString& folder, const QString& name)
{
    return ztext::findFileCaseInsensitive(folder, name);
}

bool isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Deletes the files of `folder` matching the patterns, except the catalogue's own index.
void deleteIndexFiles(const QString& folder, const QStringList& patterns)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.toLower().contains(QLatin1String("vytvor.px")))
            continue;
        dir.remove(name);
    }
}

void writeDataFolder()
{
    QDir().mkpath(QFileInfo(ConfigFilePath).absolutePath());
    IniFile ini(ConfigFilePath);
    ini.writeString(CestaSekce, QStringLiteral("Data"), DataFolder);
    if (!ini.save())
        qWarning("Cannot write %s", qUtf8Printable(ConfigFilePath));
}

}  // namespace

QString ResolveProgramFolder(const QString& executableFolder)
{
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(executableFolder));
    if (canWriteInto(folder))
        return folder;
    QString user = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (user.isEmpty())
        user = QDir::homePath() + QStringLiteral("/.local/share/zondal");
    QDir().mkpath(user);
    return QDir::cleanPath(user);
}

ProgramStart::ProgramStart(const QString& programFolder)
    : programFolder_(QDir::cleanPath(QDir::fromNativeSeparators(programFolder)))
{
}

bool ProgramStart::SwapDownloadedDataSet(const QString& programFolder)
{
    const QString download = findEntry(programFolder, QStringLiteral("download"));
    if (!isDir(download) || findEntry(download, QStringLiteral("instal.txt")).isEmpty())
        return false;

    QDir root(programFolder);
    const QString backupName = QStringLiteral("data_backup");
    // The whole previous backup goes: the original kept the catalogue's index and any
    // subfolder in it, so the backup could not be removed and no later set was ever swapped in.
    const QString oldBackup = findEntry(programFolder, backupName);
    if (!oldBackup.isEmpty()) {
        QDir(oldBackup).removeRecursively();
        if (QFileInfo::exists(oldBackup))
            return false;
    }

    // The downloaded set takes the name the tables folder has now ("Data" when there is none).
    const QString data = findEntry(programFolder, QStringLiteral("data"));
    const QString dataName = data.isEmpty() ? QStringLiteral("Data") : QFileInfo(data).fileName();
    if (!data.isEmpty() && !root.rename(dataName, backupName))
        return false;
    if (!root.rename(QFileInfo(download).fileName(), dataName)) {
        // Put the old set back rather than leave the program without tables.
        if (!data.isEmpty())
            root.rename(backupName, dataName);
        return false;
    }

    // Index files never travel with a backup; the catalogue's own index stays.
    const QString backup = root.filePath(backupName);
    if (!data.isEmpty()) {
        const QString vytvor = findEntry(backup, QStringLiteral("vytvor.px"));
        const QString aside = backup + QStringLiteral("/vytvor.pxp");
        if (!vytvor.isEmpty())
            QFile::rename(vytvor, aside);
        deleteIndexFiles(backup, {QStringLiteral("*.?g?")});
        deleteIndexFiles(backup, {QStringLiteral("*.px")});
        if (!vytvor.isEmpty())
            QFile::rename(aside, backup + QStringLiteral("/vytvor.px"));
    }
    const QString marker = findEntry(root.filePath(dataName), QStringLiteral("instal.txt"));
    if (!marker.isEmpty())
        QFile::remove(marker);
    return true;
}

void ProgramStart::SetPaths()
{
    ProgramFolder = programFolder_;
    const QString found = findEntry(programFolder_, QStringLiteral("Konfig/Zondal9.INI"));
    ConfigFilePath = !found.isEmpty()
                         ? found
                         : ztext::joinPath(FolderIn(programFolder_, QStringLiteral("Konfig")), QStringLiteral("Zondal9.INI"));
}

bool ProgramStart::HasCatalogue(const QString& tablesFolder)
{
    if (!isDir(tablesFolder) || !QFileInfo::exists(ztext::joinPath(tablesFolder, QString::fromLatin1(zdb::Database::FileName))))
        return false;
    try {
        zdb::Database db;
        db.open(tablesFolder);
        return db.tableExists(QString::fromLatin1(IndexCatalogueTable));
    } catch (const std::exception&) {
        return false;
    }
}

bool ProgramStart::DatabaseInstalled(const QString& tablesFolder)
{
    if (!HasCatalogue(tablesFolder))
        return false;
    try {
        zdb::Database db;
        db.open(tablesFolder);
        const zdb::TableDef& souteze = SchemaDef(QStringLiteral("Souteze"));
        if (!db.tableExists(souteze.name))
            return false;
        for (const zdb::IndexDef& index : souteze.indexes) {
            if (!db.indexExists(souteze.name, index.name))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

ProgramStart::RootChoice ProgramStart::ChooseDataFolder()
{
    const QString chyba = QStringLiteral("CHYBA");
    QString folder = IniFile(ConfigFilePath).readString(CestaSekce, QStringLiteral("data"), chyba);
    const bool keyMissing = folder == chyba;
    if (keyMissing)
        folder = programFolder_;

    SetDataFolder(folder);
    if (HasCatalogue(TablesFolder))
        return RootChoice::Accepted;

    RootChoice choice;
    if (isDir(findEntry(programFolder_, QStringLiteral("Data")))) {
        SetDataFolder(programFolder_);
        choice = RootChoice::ProgramFolder;
    } else if (keyMissing) {
        // Nothing installed yet: the first start creates the database in the program folder.
        SetDataFolder(programFolder_);
        return RootChoice::NewInstall;
    } else {
        MessageBox(QStringLiteral("Nepodařilo se načíst ze souboru ZONDAL.INI cestu k souborům programu.\n"
                                  "V dalším okně vyberte složku, kde je Zondal instalován."),
                   QStringLiteral("Chyba"), MB_OK);
        DataFolder.clear();
        const QString picked = SelectFolderDialog(QString(), QString());
        if (picked.isEmpty()) {
            ProgramClosing = true;
            return RootChoice::Cancelled;
        }
        SetDataFolder(picked);
        choice = RootChoice::Picked;
    }
    writeDataFolder();
    return choice;
}

bool ProgramStart::DataFolderWritable()
{
    if (canWriteInto(TablesFolder)) {
        const QString db = ztext::joinPath(TablesFolder, QString::fromLatin1(zdb::Database::FileName));
        if (!QFileInfo::exists(db) || QFileInfo(db).isWritable())
            return true;
    }
    MessageBox(QStringLiteral("Do složky s daty programu nelze zapisovat:\n%1\n"
                              "Zkontrolujte přístupová práva ke složce, nebo v souboru %2 (sekce Cesta, klíč Data) "
                              "nastavte jinou složku.")
                   .arg(QDir::toNativeSeparators(TablesFolder), QDir::toNativeSeparators(ConfigFilePath)),
               QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
    return false;
}

void ProgramStart::FirstStart()
{
    FirstStartMode = true;
    SetDataFolder(DataFolder);
    QDir().mkpath(FiltersFolder);
    QDir().mkpath(PackTemplateFolder);
    try {
        NainstalujDatabazi(TablesFolder, TicketsFolder);
        MessageDlg(QStringLiteral("Dokončeno. Spusťte, prosím, program znovu."), mtInformation, {mbOK});
    } catch (const std::exception& e) {
        MessageBox(QStringLiteral("Databázi programu se nepodařilo vytvořit ve složce\n%1\n\n%2")
                       .arg(QDir::toNativeSeparators(TablesFolder), QString::fromUtf8(e.what())),
                   QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
    }
    CloseWithoutAsking = true;
    ProgramClosing = true;
}

ProgramStart::Outcome ProgramStart::Prepare()
{
    SwapDownloadedDataSet(programFolder_);
    SetPaths();
    if (ChooseDataFolder() == RootChoice::Cancelled)
        return Outcome::End;
    if (!DataFolderWritable()) {
        ProgramClosing = true;
        return Outcome::End;
    }
    if (DatabaseInstalled(TablesFolder))
        return Outcome::NormalStart;
    FirstStart();
    return Outcome::End;
}

std::unique_ptr<TUvod> ProgramStart::CreateMainWindow()
{
    FirstStartMode = false;
    auto uvod = std::make_unique<TUvod>();
    if (uvod->KonecProgramu)
        return nullptr;
    return uvod;
}
