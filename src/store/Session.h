#pragma once
// One open data folder and everything the program keeps for it: the data module over its
// databases, the season buffers, the settings and colours, the folders, the program date, the
// run mode and the user's current choice that computations read. Store and domain code takes
// the Session (or the part it needs) as a parameter; two Sessions over two folders live side by
// side without touching each other.
#include "store/NastaveniTipu.h"
#include "store/Navigator.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include "store/Session.h"

class TData;
class TBufTymy;
class TBufZapasy;
struct TGolyZapasu;
class TATPPoradi;
class Changes;
class WriteAnnouncer;
struct TNastaveni;
struct TBarvy;
struct TBarvyVysledku;
struct TTymSerie;
struct TTymSerieSoutez;
namespace zdb { class Table; }

// The folders of one installation. All are built with '/' and have no trailing separator.
// Data is the data root; the others but Program and ConfigFile derive from it (an existing
// folder whose name differs only in case is used).
struct TFolders {
    QString Program;          // Konfig/Zondal9.INI and, by default, the data
    QString Data;             // the data root
    QString Tables;           // Data/Data     (alias Zondal2Data)
    QString Tickets;          // Data/TIKETY   (alias Zondal2Tikety)
    QString Pack;             // Data/PAKOVANI (alias Zondal2Pakovani)
    QString PackTemplate;     // Data/PAKOVANI/PRAZDNE (alias Zondal2PakovaniPr)
    QString Help;             // Data/help
    QString Update;           // Data/AKTUAL
    QString UpdatesDownload;  // Data/AKTUAL/Updates
    QString Pictures;         // Data/OBRAZKY
    QString Filters;          // Data/FILTRY
    QString ConfigFile;       // Program/Konfig/Zondal9.INI
    // [Cesta] Data as the configuration file holds it; none when the key is missing.
    std::optional<QString> DataSetting;

    // Sets the data root and derives every folder below it.
    void SetDataFolder(const QString& folder);
    // What [Cesta] Data is written as: the value the file holds while it still names the data
    // root, else the root relative to Program when it lies inside it, so that a copied or moved
    // program folder keeps to its own data; an absolute path only for a root outside.
    QString DataSettingValue() const;
};

// The data root a value of the configuration file names: an empty or relative path is taken
// relative to `programFolder` (never the current folder); a Windows drive path stays as written.
QString DataRootFromSetting(const QString& value, const QString& programFolder);
// `parent`/`name`, or the existing entry of `parent` whose name differs from `name` only in case.
QString FolderIn(const QString& parent, const QString& name);

// What the program is doing as a whole; handlers and computations read it.
struct TRunMode {
    // Set just before the program ends; buffers, lookups and new-record handlers then stop
    // touching tables.
    bool Closing = false;
    // True while the indexes are built (first start, index rebuild); the main window's
    // handlers do nothing then.
    bool FirstStart = false;
    // The main window closes without asking "Opravdu chcete ukončit program?".
    bool CloseWithoutAsking = false;
    // A season of the tree has been made current once.
    bool SeasonPositioned = false;
    bool IndexRebuild = false;
    // Batch runs over the seasons: false while one runs (the match buffer and the standings
    // read it), the bracket's batch mark, the standings must not tip, the idle pass starts no
    // automatic work.
    bool MimoDavku = true;
    bool DavkaPavouku = false;
    bool NeTipujTabulku = false;
    bool Neautomatizuj = false;
    // 1 while the stored search tasks run: the offer window neither shows itself nor repaints.
    unsigned char SilentTaskRun = 0;
    // Cleared while the offer analysis fills its work table, set again when it ends.
    bool AnalyzaNabidkyHotova = true;
    // PBKDF2 rounds of a newly stored program password (tests lower it to save time).
    int PasswordRounds = 120000;
};

// The table zones of the current season; the standings colour their table by them.
struct TTableZones {
    int Postup = 0;  // promotion places
    int UEFA = 0;    // places for the European cups
    int Sestup = 0;  // relegation places
    int Baraz = 0;   // play-off places
};

// The user's current choice in the main window, as computations read it. The main window
// writes it (its fields of the same names are these); without a main window (tests, tools)
// it keeps what was set here.
struct TChoice {
    int TedKancl = 0;                   // the current bookmaker
    QString SpSazkaIDDom, SpSazkaIDHos; // descriptions of the special offer chosen
    int Sport = 0;                      // the sport chosen in the sport box (0: none)
    int SoutezSport = 0, Soutez = 0;    // the current competition and its sport
    // The main window's seasons cursor standing on the current season (nullptr without one),
    // its teams cursor and its table of names changes.
    zdb::Table* Souteze = nullptr;
    zdb::Table* PomTymy = nullptr;
    zdb::Table* ZmenJmen = nullptr;
    int TipTemplate = 1;                // the user's tip template
    bool TenisSamost = false;           // tennis matches live in ZapasT
    QString TStat;                      // the country whose pairs of names.txt apply
    // The doubles pair being identified by an import.
    QString TymKratce, VAktTym1, VAktTym2;
    int MeloByBytCt1 = -1, MeloByBytCt2 = -1;
    bool NeomezujPoradi = false;        // table places also further back than KMesicu months
    bool DelamJednoPoradi = false;      // one batch of table computations runs
    QSet<int> BPoradi;                  // seasons whose per-date tables the batch stored already
    TTableZones TableZones;
    bool SeasonHasSets = false;         // the current season's sport is played in sets
    int SoutezeStat = 0;                // the country of the current season's competition
    double DatumKadr = 0;               // the date the squads are shown at
    int OdRoku = 0, DoRoku = 0;         // the span of years of the competition tree
    bool NedelejVyjimku = false;        // the next error passes without a message

    // The code of the season the seasons cursor stands on (0 without one).
    int AktualniSoutez() const;
};

class Session {
    // Declared first: the references below are bound to them.
    std::unique_ptr<TNastaveni> settings_;
    std::unique_ptr<TBarvy> colours_;
    std::unique_ptr<TBarvyVysledku> resultColours_;
    std::unique_ptr<TGolyZapasu> goals_;
    std::unique_ptr<TBufTymy> teams_;
    std::unique_ptr<TBufZapasy> matches_;
    std::unique_ptr<Changes> changes_;
    std::unique_ptr<WriteAnnouncer> announcer_;

public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TFolders Folders;
    TRunMode Run;
    TChoice Choice;
    TNavigator Navigator;  // requests of the data layer that open windows answer

    TNastaveni& Settings;
    TBarvy& Colours;
    TBarvyVysledku& ResultColours;
    bool SettingsLoaded = false;  // a read of the configuration file has finished
    QString UpdateSubPath;        // appended by the update client to the update address

    // The data module (nullptr until made).
    std::unique_ptr<TData> Data;
    // The data module with its main database open, for a computation that cannot run without
    // it; throws zdb::DbError (NotOpen) instead of letting the computation find nothing.
    TData& RequireData();
    // The buffers of the loaded season (nullptr when none): the Session's own ones after
    // CreateBuffers, or others that their owner puts here.
    TBufTymy* Teams = nullptr;
    TBufZapasy* Matches = nullptr;
    TGolyZapasu& Goals;
    std::unique_ptr<TATPPoradi> Ladders;
    Changes& Changed;
    // Announces the committed writes of the data module's databases through Changed.
    WriteAnnouncer& Announcer;

    // The program date: with AsOfDateMode, results after AsOfDate are treated as not played.
    bool AsOfDateMode = false;
    double AsOfDate = 0;

    // Facts about the database, found when it is opened.
    bool OddsIntoMatchBuffer = false;
    bool OddsArchivePresent = false;
    bool CompactOddsTable = false;
    double CetToLocalShift = 0;  // local time minus Central European time, in days

    // The match format of the current competition: parts of a match (0 to 7) and the playing
    // time in minutes (kept in one byte).
    uint8_t CurrentPartCount = 0;
    uint8_t CurrentPartMinutes = 0;

    // State the odds lookups leave for their callers.
    int DefaultOddsTypeCache = 0;   // dropped whenever TypKurz is written
    bool OtherOddsTypes = false;    // FindMatchOdds: the bookmaker has odds of another type
    int UsedOddsType = 0;           // MatchOddsWithChanges: the type whose odds it returned
    std::map<int, int> BKursy;      // other odds types met by the latest-mode search

    // The tip buffer's write-back and the last played part of the loaded season.
    int LastPlayedPart = 0;
    bool RegularMatchPlayed = false;
    double TipsChangedFrom = -1;

    QString LastEventDetail;  // detail of the event code found last by VratCisloUd
    // The result-series engine's lists (nullptr until the first run).
    TTymSerie* TeamSeriesList = nullptr;
    TTymSerieSoutez* CompetitionSeriesList = nullptr;
    uint8_t RankLookupLimited = 0;  // ladder ranks looked up in at most five snapshots

    // The tip setting in force (NactiNastaveniTipu), the sport and setting it was loaded for
    // and from which data module; TipParametersStale makes the next load read it again.
    TNastaveniTipu TipSettings;
    int TipSettingsSport = -1, TipSettingsCode = -1;
    const TData* TipSettingsData = nullptr;
    bool TipParametersStale = false;

    // Makes the data module over the folders (not yet connected) and empty buffers.
    void CreateDataModule();
    // Makes the Session's own empty buffers and puts them in Teams and Matches.
    void CreateBuffers();
    // Frees the Session's own buffers (Teams and Matches become nullptr when they were those).
    void FreeBuffers();
    // Connects the data module to the tables and tickets folders.
    void Connect();
    // Frees the buffers and the data module.
    void CloseData();

    // The Session the code not yet given one reaches (the one made current last; an empty one
    // when none is).
    void MakeCurrent();

    // A cache of one kind, made on first use and kept as long as the Session: lookups remember
    // their last answers here, so that no answer of one data folder serves another.
    // A kind made from a Session is made from this one.
    template <class T>
    T& Cache()
    {
        std::shared_ptr<void>& slot = caches_[std::type_index(typeid(T))];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, Session&>)
                slot = std::make_shared<T>(*this);
            else
                slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> caches_;

};

Session& Ses();
