/*
 * Carries the program from process start to the event loop. Run calls Prepare, which swaps in a
 * downloaded data set, fixes the paths, settles on a data folder, checks it, locks it and either
 * finds an installed database or creates one and ends the process. CreateMainWindow then builds
 * the main window and connects the other windows to it through form registrations and hook
 * functions. The steps share the session: Ses().Folders holds the paths, and Ses().Run.Closing is
 * set on the failure and cancel paths of Prepare. The order matters, because each step relies on
 * the paths or the lock left by the one before.
 */
#include "app/Start.h"
#include "ui/standings/Poradi.h"

#include "store/DataSchema.h"
#include "ui/data/KontDat.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseFile.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "platform/ui/Dialogs.h"
#include "ui/shell/FDiar.h"
#include "ui/shell/Heslo.h"
#include "ui/common/Pm.h"
#include "app/Konfig.h"
#include "ui/competitions/BodyNavi.h"
#include "ui/competitions/ParSout.h"
#include "ui/competitions/SkupBody.h"
#include "ui/competitions/InstSout.h"
#include "ui/matches/Najit.h"
#include "ui/matches/SeznZap.h"
#include "ui/matches/ZapDne.h"
#include "ui/odds/Kancelar.h"
#include "ui/odds/OddsWindows.h"
#include "ui/odds/ViceKursu.h"
#include "ui/odds/ZmenyKursu.h"
#include "ui/odds/stazene.h"
#include "ui/odds/sureBet.h"
#include "ui/odds/valueBet.h"
#include "ui/matches/Infozap.h"
#include "ui/matches/Rozest.h"
#include "ui/competitions/ZadSoute.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/Zapas.h"
#include "ui/competitions/ZadSesku.h"
#include "ui/series/SerieVSe.h"
#include "ui/teams/Bodyhrac.h"
#include "ui/teams/Mapa.h"
#include "ui/teams/Dettymu.h"
#include "ui/teams/OTym.h"
#include "ui/teams/Pozntym.h"
#include "ui/teams/Zmenajme.h"
#include "ui/teams/Prestupy.h"
#include "ui/teams/Vyber.h"
#include "ui/teams/VybTym.h"
#include "ui/tennis/Pavoucek.h"
#include "ui/tennis/OTurnaji.h"
#include "ui/tennis/OTenis.h"
#include "ui/tennis/Dettenis.h"
#include "ui/tennis/Ctyrhry.h"
#include "ui/tennis/Serialy.h"
#include "ui/teams/Tabroz.h"
#include "ui/teams/HodnHrac.h"
#include "ui/teams/SeznHodn.h"
#include "ui/teams/Sezhracu.h"
#include "ui/matches/Strelec.h"
#include "ui/matches/SestKola.h"
#include "ui/matches/ZadVylou.h"
#include "ui/matches/ZapasSestavy.h"
#include "ui/competitions/Nazligy.h"
#include "ui/competitions/Souvisi.h"
#include "ui/competitions/VyberSout.h"
#include "ui/competitions/ZadSpor.h"
#include "ui/exchange/FiltrRozp.h"
#include "ui/filters/FiltSout.h"
#include "ui/filters/FiltrZap.h"
#include "ui/filters/SkupFiltr.h"
#include "ui/exchange/Odsouhla.h"
#include "ui/exchange/Pakovani.h"
#include "ui/exchange/PakDotaz.h"
#include "ui/exchange/Ztotsout.h"
#include "ui/exchange/IntAkt.h"
#include "ui/exchange/uForum.h"
#include "ui/exchange/AktVysl.h"
#include "ui/exchange/NovyEXE.h"
#include "ui/exchange/uWebTipy.h"
#include "platform/ui/KeyringSecretStore.h"
#include "store/Session.h"
#include "ui/shell/Hints.h"
#include "ui/tickets/Kombinat.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/Rozpisy.h"
#include "ui/tickets/GrafTik.h"
#include "ui/tickets/InfoSerie.h"
#include "ui/tickets/SazkKancl.h"
#include "ui/tickets/TikCelkem.h"
#include "ui/tickets/SeznTik.h"
#include "ui/offer/NaVikend.h"
#include "ui/filters/FiltrSout.h"
#include "ui/filters/FiltrTymy.h"
#include "ui/filters/UlozAnal.h"
#include "ui/filters/Ukoly.h"
#include "ui/filters/VsechFiltry.h"
#include "ui/filters/ZUkolu.h"
#include "ui/shell/Napoveda.h"
#include "ui/shell/OProgr.h"
#include "ui/shell/Okna.h"
#include "ui/shell/PoznDiar.h"
#include "store/PrvniS.h"
#include "ui/shell/SOken.h"
#include "app/Uvodni.h"
#include "app/UvodniUdrzba.h"
#include "domain/standings/PoradiVypocet.h"
#include "ui/tips/JakKoncilKurs.h"
#include "ui/tips/Tip.h"
#include "ui/tips/Uspprog.h"
#include "ui/tips/Uspesnos.h"
#include "ui/tips/VyberTip.h"
#include "ui/tips/VyhTipu.h"
#include "ui/tips/skupTipu.h"
#include "ui/tips/tiptym.h"
#include "ui/tips/uZapisTipu.h"
#include "ui/tips/zebrTipu.h"
#include "ui/web/Odkazy.h"
#include "ui/web/Sazkovky.h"
#include "ui/web/VsazTiket.h"
#include "ui/web/wwwin.h"
#include "store/ATPPoradi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

// Shared by UseDataSetting and WriteDataSetting, so the data folder is read from the same section
// it was written to.
const QString CestaSekce = QStringLiteral("Cesta");

// Tests by doing: a real file is created and removed, since permission bits alone do not tell
// whether a write will succeed. It has a side effect, as a missing folder is created, so a caller
// that must not create one tests isDir first, as DatabaseProblems does.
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

// An empty result means that nothing matches; callers test for that instead of checking the disk
// again. The name may hold a subfolder, as "Konfig/Zondal9.INI" does in SetPaths.
QString findEntry(const QString& folder, const QString& name)
{
    return ztext::findFileCaseInsensitive(folder, name);
}

// Takes the result of findEntry directly: an empty path, meaning not found, counts as no folder.
bool isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Deletes a folder with everything in it; a symbolic link is removed, never followed.
bool removeTree(const QString& path)
{
    const QFileInfo fi(path);
    // The link test has to come first: isDir() follows a link, so a link to a folder would
    // otherwise go on to the recursive delete. A plain file is also removed here.
    if (fi.isSymLink() || !fi.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// Deletes the files of `folder` matching the patterns, except the catalogue's own index.
// Nothing is deleted through a symbolic link to a folder elsewhere.
void deleteIndexFiles(const QString& folder, const QStringList& patterns)
{
    if (QFileInfo(folder).isSymLink())
        return;
    QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        // Compares in lower case, so "VYTVOR.PX" is spared too. The pattern match of entryList
        // ignores case by default, which is why such a name can turn up in the list.
        if (name.toLower().contains(QLatin1String("vytvor.px")))
            continue;
        dir.remove(name);
    }
}

// A failed write is just logged. The start goes on with the folder already set in the session, and
// the next start reads whatever the configuration file still holds.
void writeDataFolder()
{
    if (!WriteDataSetting())
        qWarning("Cannot write %s", qUtf8Printable(Ses().Folders.ConfigFile));
}

// On cancel the data folder stays empty and Closing is set, while the configuration file keeps its
// old value. A picked folder is stored without a check of its contents; Prepare examines it
// afterwards with DatabaseProblems and DataFolderWritable.
ProgramStart::RootChoice pickDataFolder()
{
    Ses().Folders.Data.clear();
    const QString picked = SelectFolderDialog(DataFolderCaption(), QString());
    if (picked.isEmpty()) {
        Ses().Run.Closing = true;
        return ProgramStart::RootChoice::Cancelled;
    }
    Ses().Folders.SetDataFolder(picked);
    writeDataFolder();
    return ProgramStart::RootChoice::Picked;
}

QString folderNotWritable(const QString& folder)
{
    return QStringLiteral("Do složky s daty programu nelze zapisovat:\n%1\n"
                          "Zkontrolujte přístupová práva ke složce, nebo v souboru %2 (sekce Cesta, klíč Data) "
                          "nastavte jinou složku.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(Ses().Folders.ConfigFile));
}

}  // namespace

// The first source that gives a folder wins: the --home option, the ZONDAL_HOME variable, the
// executable's own folder if it contains "Konfig", and last "zondal" in the user's data location,
// for example ~/.local/share/zondal. The portable folder is returned as it is, since it exists;
// the others are created when missing.
QString ResolveProgramFolder(const QString& executableFolder, const QString& homeOption)
{
    QString home = homeOption.isEmpty() ? qEnvironmentVariable("ZONDAL_HOME") : homeOption;
    if (home.isEmpty()) {
        const QString portable = QDir::cleanPath(QDir::fromNativeSeparators(executableFolder));
        if (isDir(findEntry(portable, QStringLiteral("Konfig"))))
            return portable;
        QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (shared.isEmpty())
            shared = QDir::homePath() + QStringLiteral("/.local/share");
        home = shared + QStringLiteral("/zondal");
    }
    // A relative home is made absolute against the current folder, so this has to run before
    // anything changes that folder. Later code can then join paths to the result without caring
    // where the process stands.
    home = QDir::cleanPath(QDir(QDir::fromNativeSeparators(home)).absolutePath());
    QDir().mkpath(home);
    return home;
}

// Strips the program name and the --home option, leaving the arguments meant for the main window.
// Started in /work with "zondal --home /srv/z dal sada", it returns "dal" and "/work/sada"; "dal
// nic" passes unchanged, because "nic" is not taken as a folder.
QStringList ProgramArguments(const QStringList& arguments, const QString& startFolder)
{
    QStringList argumenty = arguments.mid(1);
    // The index moves on only when nothing was removed. After a removal the next argument has slid
    // into position i and must be looked at as well.
    for (qsizetype i = 0; i < argumenty.size();) {
        // Removes the option with its value. When --home is the last argument there is no value,
        // and min() limits the removal to the one item left.
        if (argumenty[i] == QLatin1String("--home"))
            argumenty.remove(i, std::min<qsizetype>(2, argumenty.size() - i));
        else if (argumenty[i].startsWith(QLatin1String("--home=")))
            argumenty.remove(i);
        else
            ++i;
    }
    // The folder of "dal" as the user typed it, from where the program was started.
    if (argumenty.size() == 2 && argumenty[0] == QLatin1String("dal") && argumenty[1] != QLatin1String("nic"))
        argumenty[1] = QDir::cleanPath(QDir(startFolder).absoluteFilePath(argumenty[1]));
    return argumenty;
}

// Returns whether the configuration file has the key, and sets the session's data folder in both
// cases. SetPaths must have run before, because the file's path comes from the session.
bool UseDataSetting(const QString& programFolder)
{
    // Serves as the default value of the read, to tell a missing key from one that is present but
    // empty. An empty value still counts as a setting and goes through DataRootFromSetting.
    const QString chyba = QStringLiteral("CHYBA");
    const QString value = IniFile(Ses().Folders.ConfigFile).readString(CestaSekce, QStringLiteral("data"), chyba);
    const bool keyMissing = value == chyba;
    // The raw text is kept as well as the folder derived from it; nullopt records that the file
    // has no such key.
    Ses().Folders.DataSetting = keyMissing ? std::nullopt : std::optional<QString>(value);
    Ses().Folders.SetDataFolder(keyMissing ? programFolder : DataRootFromSetting(value, programFolder));
    return !keyMissing;
}

// Stores the session's current data folder in the configuration file, so SetDataFolder has to be
// called first. On a new installation the folder of the file may not exist yet, hence the mkpath.
bool WriteDataSetting()
{
    QDir().mkpath(QFileInfo(Ses().Folders.ConfigFile).absolutePath());
    IniFile ini(Ses().Folders.ConfigFile);
    const QString value = Ses().Folders.DataSettingValue();
    ini.writeString(CestaSekce, QStringLiteral("Data"), value);
    if (!ini.save())
        return false;
    // Updated after a successful save, so that the session's copy of the setting matches what the
    // file holds. After a failed save it keeps the previous value.
    Ses().Folders.DataSetting = value;
    return true;
}

QString DataFolderCaption()
{
    return QStringLiteral("Vyberte složku, kde je Zondal instalován");
}

// Starts at 1 to skip the program name, and the first match wins. "--home /srv/z" and
// "--home=/srv/z" both give "/srv/z": in the second form mid(7) drops the six characters of the
// option and the equals sign. A trailing --home without a value gives an empty string, which
// ResolveProgramFolder treats as no option.
QString HomeOption(const QStringList& arguments)
{
    const QString option = QStringLiteral("--home");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(option + QLatin1Char('=')))
            return arguments[i].mid(option.size() + 1);
    }
    return QString();
}

ProgramStart::ProgramStart(const QString& programFolder)
    : programFolder_(QDir::cleanPath(QDir::fromNativeSeparators(programFolder)))
{
}

// Replaces the tables folder by "download" through renames inside the program folder, keeping the
// old tables as "data_backup". The marker instal.txt in "download" is what asks for the swap;
// without it nothing is touched. True means the new set is in place. Prepare ignores the result,
// because after false it goes on to the normal checks of whatever data folder is there.
bool ProgramStart::SwapDownloadedDataSet(const QString& programFolder)
{
    const QString download = findEntry(programFolder, QStringLiteral("download"));
    const QString downloadMarker = isDir(download) ? findEntry(download, QStringLiteral("instal.txt")) : QString();
    if (downloadMarker.isEmpty())
        return false;
    // Only a complete data set of this program replaces the user's tables.
    if (!HasCatalogue(download)) {
        MessageBox(QStringLiteral("Stažená data ve složce %1 nejsou úplná, program je nepoužije.\n"
                                  "Data programu zůstávají beze změny.")
                       .arg(QDir::toNativeSeparators(download)),
                   QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
        // Told once: the refused set is not offered again at every start.
        QFile::rename(downloadMarker, downloadMarker + QStringLiteral(".odmitnuto"));
        return false;
    }

    QDir root(programFolder);
    const QString backupName = QStringLiteral("data_backup");
    // The whole previous backup goes: the original kept the catalogue's index and any
    // subfolder in it, so the backup could not be removed and no later set was ever swapped in.
    const QString oldBackup = findEntry(programFolder, backupName);
    if (!oldBackup.isEmpty()) {
        removeTree(oldBackup);
        // removeTree may have failed halfway, so the disk is asked again. The link is tested
        // separately because exists() follows it and reports false for a link whose target is
        // gone. The backup name must be free before the rename below.
        if (QFileInfo::exists(oldBackup) || QFileInfo(oldBackup).isSymLink())
            return false;
    }

    // The downloaded set takes the name the tables folder has now ("Data" when there is none).
    const QString data = findEntry(programFolder, QStringLiteral("data"));
    // Keeps the spelling already on the disk: if the tables folder is called "DATA", the new set
    // is named "DATA" too.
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
        // While the patterns run, the catalogue's index carries a name that neither of them
        // matches: "vytvor.pxp" does not end in ".px", and the second letter of its extension is
        // not "g". It gets its name back after the deletion, in lower case whatever the spelling
        // was before.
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

// Looks for the configuration file without regard to case and falls back to the path where it is
// to be created. The file need not exist yet; WriteDataSetting makes its folder. UseDataSetting
// reads ConfigFile, so this must come first.
void ProgramStart::SetPaths()
{
    Ses().Folders.Program = programFolder_;
    const QString found = findEntry(programFolder_, QStringLiteral("Konfig/Zondal9.INI"));
    Ses().Folders.ConfigFile = !found.isEmpty()
                         ? found
                         : ztext::joinPath(FolderIn(programFolder_, QStringLiteral("Konfig")), QStringLiteral("Zondal9.INI"));
}

// The weaker of the two database tests: the folder holds this program's database file and the
// catalogue table is in it. It decides whether a folder can be adopted or swapped in. An exception
// while opening counts as no, so callers need no handler of their own.
bool ProgramStart::HasCatalogue(const QString& tablesFolder)
{
    // Looked at before it is opened: opening writes to the file.
    if (!isDir(tablesFolder) || zdb::inspectDatabaseFile(tablesFolder).kind != zdb::DatabaseFileState::Ours)
        return false;
    try {
        zdb::Database db;
        db.open(tablesFolder);
        return db.tableExists(QString::fromLatin1(IndexCatalogueTable));
    } catch (const std::exception&) {
        return false;
    }
}

// Goes further than HasCatalogue by requiring the table "Souteze" with each index its schema
// defines. One missing index is enough for false, and Prepare then takes the path of the first
// start.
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
    // Sets the session's folders as well as the flag; the checks below read Folders.Tables and
    // Folders.Tickets, so they look at the configured place first.
    const bool keyMissing = !UseDataSetting(programFolder_);

    // Data that are there but cannot be used are never passed over for another folder in
    // silence: the user is told why and decides.
    const QString problems = DatabaseProblems();
    if (!problems.isEmpty()) {
        if (MessageDlg(problems + QStringLiteral("\n\nChcete vybrat jinou složku s daty?"), mtError, mbYesNo) != mrYes) {
            Ses().Run.Closing = true;
            return RootChoice::Cancelled;
        }
        return pickDataFolder();
    }
    if (HasCatalogue(Ses().Folders.Tables))
        return RootChoice::Accepted;

    RootChoice choice;
    // The configured place has no catalogue, but the program folder has a "Data" folder, so that
    // is used and written to the configuration file at the end. If the setting pointed to a disk
    // that is not mounted, for instance, the next start goes straight to the program folder.
    if (isDir(findEntry(programFolder_, QStringLiteral("Data")))) {
        Ses().Folders.SetDataFolder(programFolder_);
        choice = RootChoice::ProgramFolder;
    } else if (keyMissing) {
        // Nothing installed yet: the first start creates the database in the program folder.
        Ses().Folders.SetDataFolder(programFolder_);
        // Returns before writeDataFolder, so a new installation leaves the configuration file
        // without the key. The following start falls back to the program folder in UseDataSetting
        // and finds the catalogue there.
        return RootChoice::NewInstall;
    } else {
        MessageBox(QStringLiteral("Nepodařilo se načíst ze souboru %1 cestu k souborům programu.\n"
                                  "V dalším okně vyberte složku, kde je Zondal instalován.")
                       .arg(QDir::toNativeSeparators(Ses().Folders.ConfigFile)),
                   QStringLiteral("Chyba"), MB_OK);
        return pickDataFolder();
    }
    writeDataFolder();
    return choice;
}

// Gathers one message for each folder with a problem, separated by a blank line; an empty string
// means nothing stands in the way. ChooseDataFolder asks about the configured folder and Prepare
// asks again about the one finally chosen.
QString ProgramStart::DatabaseProblems()
{
    QStringList problems;
    for (const QString& folder : {Ses().Folders.Tables, Ses().Folders.Tickets}) {
        // A folder that does not exist is not tested for writing, since canWriteInto would create
        // it. For an unwritable folder the database file is not examined, so the user gets one
        // reason per folder.
        if (isDir(folder) && !canWriteInto(folder)) {
            problems << folderNotWritable(folder);
            continue;
        }
        const QString problem = zdb::databaseFileProblem(zdb::inspectDatabaseFile(folder));
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems.join(QStringLiteral("\n\n"));
}

// Unlike DatabaseProblems, this creates a missing tables folder, which the first start needs. The
// database file is tested separately, because a read-only file can lie in a writable folder; a
// missing file is fine, as FirstStart makes it. It shows its own message, so the caller must not
// add another.
bool ProgramStart::DataFolderWritable()
{
    if (canWriteInto(Ses().Folders.Tables)) {
        const QString db = ztext::joinPath(Ses().Folders.Tables, QString::fromLatin1(zdb::Database::FileName));
        if (!QFileInfo::exists(db) || QFileInfo(db).isWritable())
            return true;
    }
    MessageBox(folderNotWritable(Ses().Folders.Tables), QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
    return false;
}

namespace {

// One argument of a launcher's Exec line, quoted as the desktop entry format wants it.
QString execArgument(const QString& a)
{
    QString s = a;
    // The backslash has to be first in the list. Handled later, it would double the backslashes
    // just put before the other characters. The text a\$ becomes a\\$ and then a\\\$.
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        s.replace(c, QStringLiteral("\\") + c);
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

void ProgramStart::OfferMenuEntry()
{
    if (MessageDlg(QStringLiteral("Přidat program Zondal do nabídky aplikací?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The entry opens this installation's data, wherever --home or ZONDAL_HOME put it.
    const QString prikaz = execArgument(QCoreApplication::applicationFilePath()) + QStringLiteral(" --home ")
        + execArgument(QDir::toNativeSeparators(programFolder_));
    // Caught here so that a failed menu entry does not reach the handler in FirstStart, which
    // would report that the database could not be created.
    try {
        TProgMan pm;
        pm.CreateGroup(QStringLiteral("Zondal"));
        pm.AddItem(prikaz, QStringLiteral("Zondal"));
    } catch (const EProgManError& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

// Creates the database and returns whether that succeeded. Either way this run ends: both closing
// flags are set, and Prepare does not return NormalStart after it. The user starts the program
// again to work with the new data.
bool ProgramStart::FirstStart()
{
    bool installed = false;
    Ses().Run.FirstStart = true;
    Ses().Folders.SetDataFolder(Ses().Folders.Data);
    QDir().mkpath(Ses().Folders.Filters);
    QDir().mkpath(Ses().Folders.PackTemplate);
    try {
        NainstalujDatabazi(Ses().Folders.Tables, Ses().Folders.Tickets);
        // Set right after the installation and before the menu offer, so trouble with the later
        // dialogs does not turn a finished database into a failure.
        installed = true;
        OfferMenuEntry();
        MessageDlg(QStringLiteral("Dokončeno. Spusťte, prosím, program znovu."), mtInformation, {mbOK});
    } catch (const std::exception& e) {
        MessageBox(QStringLiteral("Databázi programu se nepodařilo vytvořit ve složce\n%1\n\n%2")
                       .arg(QDir::toNativeSeparators(Ses().Folders.Tables), QString::fromUtf8(e.what())),
                   QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
    }
    Ses().Run.CloseWithoutAsking = true;
    Ses().Run.Closing = true;
    return installed;
}

// Reserves the data folder for this process. The lock is a member, so it is held after this call
// and throughout Run, until it is released or the ProgramStart object goes away. A folder held by
// another run and a lock file that cannot be locked get different messages, but both set Closing
// and return false.
bool ProgramStart::LockDataFolder()
{
    const QString folder = QDir::toNativeSeparators(Ses().Folders.Data);
    switch (lock_.lock(Ses().Folders.Data)) {
    case zdb::DataFolderLock::Locked:
        return true;
    case zdb::DataFolderLock::HeldElsewhere:
        MessageBox(QStringLiteral("S daty ve složce %1 už pracuje jiné spuštění programu Zondal.\n"
                                  "Dvě spuštění nad stejnými daty by si navzájem přepisovala změny; použijte okno, "
                                  "které už je otevřené.")
                       .arg(folder),
                   QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
        break;
    default:
        MessageBox(QStringLiteral("Složku s daty %1 nelze vyhradit pro toto spuštění programu: soubor %2 nelze "
                                  "zamknout (%3).")
                       .arg(folder, QDir::toNativeSeparators(lock_.filePath()), lock_.errorString()),
                   QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
        break;
    }
    Ses().Run.Closing = true;
    return false;
}

ProgramStart::Outcome ProgramStart::Prepare()
{
    // Must come before anything opens the database, since the tables folder itself is renamed.
    SwapDownloadedDataSet(programFolder_);
    SetPaths();
    if (ChooseDataFolder() == RootChoice::Cancelled)
        return Outcome::Failed;
    // A folder the user picked is looked at as closely as the configured one.
    QString problems = DatabaseProblems();
    // The order of the condition matters: DataFolderWritable is called only if there are no other
    // problems, and it reports its own failure. The message box below therefore appears just for
    // the problems collected above, and the user sees one message.
    if (!problems.isEmpty() || !DataFolderWritable()) {
        if (!problems.isEmpty())
            MessageBox(problems, QStringLiteral("Chyba"), MB_OK | MB_ICONERROR);
        Ses().Run.Closing = true;
        return Outcome::Failed;
    }
    // Taken before the database is examined or created, so that two starts at the same moment
    // cannot both run the installation on one folder.
    if (!LockDataFolder())
        return Outcome::Failed;
    if (DatabaseInstalled(Ses().Folders.Tables))
        return Outcome::NormalStart;
    const bool installed = FirstStart();
    // The process ends after the first start: the folder is free for the next one.
    lock_.unlock();
    return installed ? Outcome::End : Outcome::Failed;
}

namespace {

// Where the program keeps secrets: the desktop keyring; headless (tests, no screen) only for the
// run, so that no test ever reaches a real keyring.
znet::SecretStore& ProgramSecrets()
{
    // The platform variable is read once; later changes to it have no effect. Both stores are
    // function statics, so the reference passed to RegisterVyslInternet stays valid after this
    // call.
    static const bool headless = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"));
    if (headless) {
        static znet::MemorySecretStore memory;
        return memory;
    }
    static znet::KeyringSecretStore keyring(QStringLiteral("Zondal"));
    return keyring;
}

}  // namespace

// Returns the main window, not yet shown, with the forms registered and the hooks set, or null
// when its constructor has already decided to end the program. The caller owns the window, and the
// small windows made with new are its children. It expects Prepare to have returned NormalStart,
// because the folders must be final by then.
std::unique_ptr<TUvod> ProgramStart::CreateMainWindow()
{
    Ses().Run.FirstStart = false;
    auto uvod = std::make_unique<TUvod>();
    if (uvod->KonecProgramu)
        return nullptr;
    RegisterKonfiguraceForm();
    // The shell's long-lived small windows, in the order of the start; the main window owns them.
    new TAboutBox(uvod.get());
    new TSeznamOken(uvod.get());
    new TNapoveda(uvod.get());
    new TSezOken(uvod.get());
    new TFZapPozn(uvod.get());
    InstallHelpHook();
    RegisterDiarForm();
    RegisterDiarPoznamkaForm();
    RegisterHintsForm();
    RegisterKontrolaDatForm();
    RegisterZadaniSoutezi();
    RegisterSkupBodyForm();
    CreateLeagueTableWindow(uvod.get());
    RegisterTipovaniForms();
    RegisterUspesnostPrognozForm();
    RegisterJakKoncilKursForm();
    RegisterUspesnostForms();
    RegisterVyberTip();
    RegisterZapisTipu();
    RegisterZmenaSablony();
    RegisterNejviceTipovane();
    RegisterWebTipy();
    RegisterForum();
    RegisterTipTym();
    RegisterVyhodnoceniTipu();
    RegisterInstSoutezeForm();
    InstallMaintenanceHooks();
    RegisterFormZadaniZap();
    RegisterParamSouteze();
    RegisterZadaniBodu();
    RegisterJdiNaForm();
    RegisterSeznamZapasuForm();
    RegisterZapDneForm();
    RegisterViceKursuForms();
    RegisterKancelarForm();
    RegisterZmenyKursu();
    RegisterValueBet();
    RegisterSureBet();
    RegisterStazeneKursy();
    RegisterNajitForm();
    RegisterInfoOZapase();
    RegisterRozestaveniHracu();
    RegisterZadaniSeskupeni();
    RegisterVyberTymy();
    RegisterVyberTym();
    RegisterPakovaniS();
    RegisterVyslInternet(ProgramSecrets());
    RegisterNovyEXE();
    // The hooks let other modules reach the main window without depending on it. Those that call
    // it test the global Uvod at each call, not once here, so a call made when there is no window
    // does nothing or returns false.
    SluzbaAktualizaci.Connected = [](const QString& Jak) { return Uvod && Uvod->Connected(Jak); };
    SluzbaAktualizaci.KdyPoslAkt = [] {
        if (Uvod)
            Uvod->KdyPoslAkt();
    };
    SluzbaAktualizaci.ZjistiUpdates = [](bool Vynutit) {
        if (Uvod)
            Uvod->ZjistiUpdates(Vynutit);
    };
    SluzbaAktualizaci.VyprazdniChciNacist = [] { Ses().Cache<TStavAktualizace>().ChciNacist.clear(); };
    XMLKursy = [] {
        if (Uvod)
            Uvod->XMLKursy();
    };
    RegisterOdsouhlasRozp();
    RegisterFiltrRozpakovani();
    RegisterVyberSoutez();
    RegisterPakovaniDotaz();
    RegisterSerieVSeForm();
    RegisterPavouk();
    RegisterInfoOTurnaji();
    RegisterOTenistovi();
    RegisterDetailyOTenisu();
    RegisterEvidenceCtyrher();
    RegisterSerialy();
    RegisterPrestupyHracu();
    RegisterOTymuForm();
    RegisterPoznamkyKTymu();
    RegisterJineNazvy();
    RegisterDetailyOTymu();
    RegisterOHraci();
    RegisterMapa();
    RegisterRozhodciForms();
    RegisterVyberSouteze();
    RegisterNazevLigy();
    RegisterSouvisi();
    RegisterZadaniSportu();
    // Line-up picker and ratings.
    RegisterSeznamHracu();
    RegisterHodnoceniHracu();
    RegisterSeznamHodnoceni();
    InstallPickerPlacement();
    RegisterZadaniStrelcu();
    RegisterZadaniVyloucenych();
    RegisterSestavaKolaForms();
    RegisterKombinator();
    RegisterRozpis();
    RegisterRozpisy();
    RegisterSeznamTiketu();
    RegisterGrafTiketu();
    RegisterInfoOSerii();
    RegisterSazkKancl();
    RegisterTikSoucty();
    // "Na kupon" of the tipping window and of the match list put the bet on the current ticket.
    PridejZapasNaKupon = [](const TZapasNaKupon& z) {
        if (Uvod)
            Uvod->PridejZapasSpec(z.Datum, z.Cas, z.Soutez, z.Dom, z.Hos, z.Tip, z.Kurs, z.KodZapasu, z.KodDom, z.KodHos,
                                  z.TypKurzu);
    };
    PridejZapasNaTiket = [](const TPridejZapas& z) {
        if (Uvod)
            Uvod->PridejZapasSpec(z.Datum, z.Cas, z.Soutez, z.Domaci, z.Hoste, z.Tip, z.Kurs, z.Zapas, z.KodDom, z.KodHos,
                                  z.TypKursu);
    };
    RegisterTipyNaVikend();
    // The match filter editor, its statistics and archive, and the filter groups (made now, kept).
    RegisterFiltrZapasu();
    RegisterFiltSout();
    {
        // The hook captures this pointer directly. The window belongs to the main window, so the
        // hook may be used as long as the main window lives.
        auto* skupiny = new TFSkupFiltr(uvod.get());
        UkazSkupinyFiltru = [skupiny] { skupiny->Show(); };
    }
    // Saved analyses, batch runs, search tasks and the lists filters use.
    RegisterUlozAnal();
    RegisterVsechFiltry();
    RegisterUkoly();
    RegisterZUkolu();
    RegisterFiltrSout();
    RegisterFiltrTymy();
    SpustHledani = [](int jaky) {
        if (Uvod)
            Uvod->ZkontrolujUkoly(jaky);
    };
    // The web-page windows, the links of objects and the placement of tickets.
    RegisterWWWInfoForms();
    RegisterOdkazyForm();
    RegisterVsazTikForm();
    TelefonSynotTip = [] { return Uvod ? Uvod->TlfTeletip->text() : QString(); };
    InstallBookmakerOpeners();
    StahniSoubor = [](const QString& adresa, const QString& soubor) {
        // Gets the window through the form registry, so it must have been registered above. If no
        // such window can be had, the download is reported as failed.
        auto* v = EnsureFormAs<TVyslInternet>(VyslInternetFormNumber);
        return v && v->StahniSOubor(adresa, soubor);
    };
    // The web window's download of a new program version installs it.
    InovujEXE = [](const QString& KdeJsou) { InovujProgram(Ses(), KdeJsou, false, false); };
    SluzbaAktualizaci.SpustAktualizator = [](const QString& Program, const QStringList& Argumenty) {
        return Uvod && Uvod->SpustAktualizator(Program, Argumenty);
    };
    // The argument true brings the update page forward even if the settings dialog is already open
    // on another page.
    SluzbaAktualizaci.UkazNastaveni = [] { UkazKonfiguraci(true); };
    SluzbaAktualizaci.SkoncenaAkt = [] {
        if (Uvod)
            Uvod->SkoncenaAkt = true;
    };
    {
        // The functions are collected in one structure and handed over together at the end of the
        // block, so a new one has to be set before RegisterAktualizaceVysledku.
        TUvodAktualizace u;
        u.Prepocitej = [] {
            if (Uvod)
                Uvod->PrepocetPoNacteni();
        };
        // Answers true when there is no main window, unlike the other queries here, which answer
        // false or empty: without a window nothing holds the permission back.
        u.MuzuZondalEXE = [] { return !Uvod || Uvod->MuzuZondalEXE; };
        u.NastavMuzuZondalEXE = [](bool b) {
            if (Uvod)
                Uvod->MuzuZondalEXE = b;
        };
        u.PoZkracene = [] {
            if (Uvod)
                Uvod->PoZkraceneAktualizaci();
        };
        u.Stahni = [](int Dni) {
            if (Uvod)
                Uvod->Stahni(Dni);
        };
        RegisterAktualizaceVysledku(u);
    }
    SluzbaAktualizaci.PovolNovouVerzi = [](bool Povolit) {
        // The button is tested as well as the window, because the window may exist without it.
        if (Uvod && Uvod->BNovaVerze)
            Uvod->BNovaVerze->setEnabled(Povolit);
    };
    return uvod;
}

// Returns the exit code of the process: 0 after a completed first start or when the program is
// closed during the start, 1 when the preparation or the main window failed, otherwise the result
// of the event loop. The window is a local variable, so it is destroyed before the folder lock,
// which belongs to this object.
int ProgramStart::Run()
{
    switch (Prepare()) {
    case Outcome::End:
        return 0;
    case Outcome::Failed:
        return 1;
    case Outcome::NormalStart:
        break;
    }
    // Read before the main window makes the data folder the current one.
    const QStringList argumenty = ProgramArguments(QCoreApplication::arguments(), QDir::currentPath());
    std::unique_ptr<TUvod> uvod = CreateMainWindow();
    if (!uvod)
        return 1;
    // Handed over before Show, because showing runs pending events and code started from them may
    // already need the arguments.
    uvod->Argumenty = argumenty;
    uvod->InstalujNecinnost();
    uvod->Show();
    // The showing lets pending events run: the program may have been closed meanwhile.
    if (Ses().Run.Closing || !Ses().Data || !Ses().Data->Connected())
        return 0;
    // The program password, asked when the main window is up.
    if (!KontrolaHeslaPriStartu(Ses().Data->DBZon))
        return 0;
    // Reached only with a connected database and after the password check has passed; a refused
    // password ends the program with 0, like an ordinary close.
    return QApplication::exec();
}
