/*
 * Resolves the folders of an installation and manages the life of a Session's data module and
 * season buffers. SetDataFolder derives the table and ticket folders that Connect hands to the
 * data module, so the folders must be set before connecting. CreateDataModule makes the module and
 * then the buffers, and CloseData drops them in the opposite order. One pointer, set by
 * MakeCurrent, lets Ses() find a Session for callers that were given none.
 */
#include "store/Session.h"

#include "platform/text/Text.h"
#include "store/ATPPoradi.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/SerieTypes.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/UvodniGoly.h"
#include "store/WriteAnnouncer.h"

#include "platform/db/Error.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFileInfo>

namespace {
Session* g_current = nullptr;
}

QString FolderIn(const QString& parent, const QString& name)
{
    const QString found = ztext::findFileCaseInsensitive(parent, name);
    // A plain file of that name does not count; without a folder the joined path is returned,
    // though nothing may exist there yet.
    if (!found.isEmpty() && QFileInfo(found).isDir())
        return QDir::cleanPath(found);
    return ztext::joinPath(parent, name);
}

QString DataRootFromSetting(const QString& value, const QString& programFolder)
{
    const QString path = QDir::fromNativeSeparators(value.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Tested by hand because Qt does not take a path such as D:/Liga as absolute outside Windows.
    const bool drive = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
    if (drive || QDir::isAbsolutePath(path))
        return path;
    // An empty value ends up as the program folder itself, since cleanPath drops the trailing
    // slash.
    return QDir::cleanPath(programFolder + QLatin1Char('/') + path);
}

void TFolders::SetDataFolder(const QString& folder)
{
    // Paths from a Windows configuration file may still use backslashes.
    Data = QDir::fromNativeSeparators(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The size check keeps a bare root "/" from becoming empty.
    while (Data.endsWith(QLatin1Char('/')) && Data.size() > 1)
        Data.chop(1);
    Tables = FolderIn(Data, QStringLiteral("Data"));
    Tickets = FolderIn(Data, QStringLiteral("TIKETY"));
    Pack = FolderIn(Data, QStringLiteral("PAKOVANI"));
    PackTemplate = FolderIn(Pack, QStringLiteral("PRAZDNE"));
    Help = FolderIn(Data, QStringLiteral("help"));
    Update = FolderIn(Data, QStringLiteral("AKTUAL"));
    UpdatesDownload = FolderIn(Update, QStringLiteral("Updates"));
    Pictures = FolderIn(Data, QStringLiteral("OBRAZKY"));
    Filters = FolderIn(Data, QStringLiteral("FILTRY"));
}

QString TFolders::DataSettingValue() const
{
    const QString root = QDir::cleanPath(Data);
    // Both sides are resolved and cleaned first, so a value spelled ./data is kept just as the
    // file has it.
    if (DataSetting && QDir::cleanPath(DataRootFromSetting(*DataSetting, Program)) == root)
        return *DataSetting;
    if (Program.isEmpty())
        return root;
    const QString relative = QDir(Program).relativeFilePath(root);
    // With Program /opt/z, the root /opt/z/data is written as data, while /opt/data gives ../data
    // and stays absolute. On Windows a root on another drive comes back absolute.
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return root;
    return relative;
}

Session::Session()
    : settings_(std::make_unique<TNastaveni>()),
      colours_(std::make_unique<TBarvy>()),
      resultColours_(std::make_unique<TBarvyVysledku>()),
      goals_(std::make_unique<TGolyZapasu>()),
      changes_(std::make_unique<Changes>()),
      announcer_(std::make_unique<WriteAnnouncer>(*this)),
      Settings(*settings_),
      Colours(*colours_),
      ResultColours(*resultColours_),
      Goals(*goals_),
      Ladders(std::make_unique<TATPPoradi>(*this)),
      Changed(*changes_),
      Announcer(*announcer_)
{
}

Session::~Session()
{
    // Left to member destruction, the data module would go before the buffers, because Data is
    // declared after them.
    CloseData();
    delete TeamSeriesList;
    delete CompetitionSeriesList;
    if (g_current == this)
        g_current = nullptr;
}

void Session::CreateDataModule()
{
    // An existing module is kept, but the buffers are made anew and start without a season.
    if (!Data)
        Data = std::make_unique<TData>(*this);
    CreateBuffers();
}

void Session::CreateBuffers()
{
    FreeBuffers();
    teams_ = std::make_unique<TBufTymy>(*this);
    matches_ = std::make_unique<TBufZapasy>(*this);
    Teams = teams_.get();
    Matches = matches_.get();
}

void Session::FreeBuffers()
{
    // A buffer put here by another owner is left in place, as it is not the Session's to free.
    if (Teams == teams_.get())
        Teams = nullptr;
    if (Matches == matches_.get())
        Matches = nullptr;
    teams_.reset();
    matches_.reset();
}

void Session::Connect()
{
    if (!Data)
        CreateDataModule();
    Data->Connect(Folders.Tables, Folders.Tickets);
}

void Session::CloseData()
{
    FreeBuffers();
    Data.reset();
}

void Session::MakeCurrent()
{
    g_current = this;
}

Session& Ses()
{
    if (g_current)
        return *g_current;
    // Built on the first call that finds no current Session and shared by later such calls; it
    // does not become current.
    static Session empty;
    return empty;
}

int TChoice::AktualniSoutez() const
{
    if (!Souteze || !Souteze->active() || !Souteze->hasRow())
        return 0;
    return Souteze->field(QStringLiteral("Kod souteze")).asInt();
}

TData& Session::RequireData()
{
    if (!Data || !Data->DBZon.isOpen())
        throw zdb::DbError(zdb::DbError::NotOpen, QStringLiteral("Data nejsou otevřena."));
    return *Data;
}
